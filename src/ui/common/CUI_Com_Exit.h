#pragma once

#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"

class CSpriteBlur;

// "UI_Com_Exit": asks whether to leave the game (the back key opens it). "Bt_Yes" asks the
// host to end the game, "Bt_Cancel" closes the window.
class CUI_Com_Exit : public CUIBase
{
public:
    CUI_Com_Exit();

    bool OnLoadWiget() override;
    // The pop-up entrance: centred, "dialog", the backdrop below, rising from half its
    // height below in 0.5 s.
    bool OnShowPre(void* args, int length) override;
    bool OnHideEnd() override;

    void OnCancel();
    void OnYes();

    static constexpr const char* kName = "UI_Com_Exit";
    static constexpr float kEntranceSeconds = 0.5f;
    // The line under the question: out of a fight, and in a fight still being played.
    static constexpr const char* kRestHint = "体力会在你离开时继续恢复哦";
    static constexpr const char* kFightHint = "这一关的进度不会保留，暂停请点暂停按钮";

protected:
    ~CUI_Com_Exit() override;

private:
    void RemoveBackdrop();

    eng::Ptr<CSpriteBlur> m_pBackdrop;
};
