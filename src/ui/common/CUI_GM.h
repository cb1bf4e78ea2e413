#pragma once

#ifdef SN_DEVELOPER_PANEL

#include "engine/input/InputTypes.h"
#include "ui/framework/CUIBase.h"

#include <string>

// "UI_GM": the developers' panel (non-release builds only), toggled with F1. Opens any
// fight by id, adds gold, diamonds and stamina, forces a save and runs a background and
// foreground cycle through the host's lifecycle handlers.
class CUI_GM : public CUIBase
{
public:
    CUI_GM();

    // The host's lifecycle handlers live with the client, above the windows; the launch
    // installs them. Null clears them.
    using LifecycleCall = void (*)();
    static void SetLifecycleCalls(LifecycleCall background, LifecycleCall foreground);

    bool OnCreate() override;  // listens for F1
    bool OnRelease() override; // stops listening
    bool OnLoadWiget() override;
    bool OnShowPre(void* args, int length) override;

    // Shows the panel when hidden, hides it when shown.
    void Toggle();
    int GetLevelId() const { return m_nLevelId; }
    // Clamped to kMinLevelId..kMaxLevelId.
    void SetLevelId(int id);
    // Hides the panel and shows the fight layout with the chosen fight (hiding a fight that
    // is running first). False, with a status text, for an unknown fight or a fight class
    // nobody builds.
    bool OpenLevel();
    // Into the main player's bag; false without a player.
    bool AddGoods(int goodsId, int amount);
    bool ForceSave();
    // False when the handlers are not installed.
    bool RunBackgroundCycle();
    const std::string& GetStatus() const { return m_status; }

    static constexpr const char* kName = "UI_GM";
    static constexpr int kToggleKey = eng::kKeyF1;
    static constexpr int kMinLevelId = 1;
    static constexpr int kMaxLevelId = 99999;
    static constexpr int kGoldGoods = 1000;
    static constexpr int kDiamondGoods = 1001;
    static constexpr int kPowerGoods = 1009;
    static constexpr int kGoldStep = 10000;
    static constexpr int kDiamondStep = 1000;
    static constexpr int kPowerStep = 5;

private:
    void SetStatus(std::string text);
    void Refresh();

    eng::ListenerId m_nKeyListener = 0;
    int m_nLevelId = kMinLevelId;
    std::string m_status;
};

#endif
