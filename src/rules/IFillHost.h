#pragma once

#include <functional>

// What the fill plugins need of the subsystems above the rules: the props the player carries
// into a level (a container of the main player's pack) and the reshuffle window. Whoever builds
// fights installs an adapter with SetFillHost, beside the fight host. Without one no props are
// taken in and an animated reshuffle moves the pieces without a window.
class IFillHost
{
public:
    // The pack container that holds the props taken into the next level.
    static constexpr int kTakeInContainer = 2;

    // Goods of that id in a container of the main player's pack; 0 without a player or pack.
    virtual int GetGoodsNum(int container, int goodsId) = 0;
    // Takes `count` goods out of the container; nothing without a player or pack.
    virtual void RemoveGoods(int container, int goodsId, int count) = 0;
    // Shows "UI_Fight_Chongpai" and hands it the callback, which the window calls once with the
    // number it passes when it has closed. False (and the callback is never called) when the
    // window does not exist or cannot be shown.
    virtual bool ShowReshuffleWnd(std::function<void(int mode)> callback) = 0;

protected:
    virtual ~IFillHost() = default;
};

// Not owned; null until installed. Uninstall (SetFillHost(nullptr)) before the host goes.
void SetFillHost(IFillHost* host);
IFillHost* GetFillHost();
