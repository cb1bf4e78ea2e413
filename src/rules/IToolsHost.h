#pragma once

#include "board/ElementTypes.h"

#include <functional>
#include <string>

// What the buff operation hands the tools bar: the tapped piece's colour and cell, and the
// callable that takes the chosen buff kind (1 row, 2 column).
struct sToolsBuffMsg
{
    std::function<void(int kind)> callback;
    int value = 0;
    sCoord cell{-1, -1};
};

// What the tool operations need of the subsystems above the rules: the player's pack, the
// fight's windows and the analytics. Whoever shows the tools bar installs an adapter with
// SetToolsHost. Without one no goods can be taken, so a tool stops after its board step (as
// with a player without a pack).
class IToolsHost
{
public:
    // Pack containers a tool is taken from: the second tool store first, then the bag.
    static constexpr int kToolStore = 1;
    static constexpr int kBag = 0;

    // Takes one of the goods from the tool store, or from the bag when the store has none.
    // False, taking nothing, without a player, a pack part or either container; true
    // otherwise, even when neither held one.
    virtual bool TakeGoods(int goodsId) = 0;
    // Hides the window when it exists and is shown.
    virtual void HideWindow(const std::string& name) = 0;
    virtual void SendOssEvent(const std::string& category, const std::string& action,
                              const std::string& label) = 0;
    // Hands the message to the tools bar when it is shown; false (the callback is never
    // called) otherwise.
    virtual bool SendBuffChoice(const sToolsBuffMsg& msg) = 0;

protected:
    virtual ~IToolsHost() = default;
};

// Not owned; null until installed. Uninstall (SetToolsHost(nullptr)) before the host goes.
void SetToolsHost(IToolsHost* host);
IToolsHost* GetToolsHost();
