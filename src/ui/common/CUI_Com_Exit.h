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

protected:
    ~CUI_Com_Exit() override;

private:
    void RemoveBackdrop();

    eng::Ptr<CSpriteBlur> m_pBackdrop;
};
