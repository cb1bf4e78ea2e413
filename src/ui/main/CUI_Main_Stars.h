#pragma once

#include "engine/base/Ptr.h"
#include "ui/framework/CUIBase.h"

#include <functional>

class CSpriteBlur;
struct sStarGift;

// "UI_Main_Stars": one gift each time the player's stars reach the next threshold of the star
// gift table; prop 40 remembers the threshold of the last gift taken. Shown with an
// sWndCallback that runs whenever the window hides (the main screen refreshes its button).
class CUI_Main_Stars : public CUIBase
{
public:
    CUI_Main_Stars();

    bool OnLoadWiget() override;
    bool OnShowPre(void* args, int length) override;
    bool OnShowEnd(void* args, int length) override;
    bool OnHideEnd() override;

    // Fills the window from the next gift; false when no gift is left.
    bool Refresh();
    // Pays the next gift when the stars suffice; false when nothing was paid.
    bool OnClickSure();

    static constexpr const char* kName = "UI_Main_Stars";

protected:
    ~CUI_Main_Stars() override;

private:
    static const sStarGift* NextGift();

    std::function<void(int)> m_onClosed;
    eng::Ptr<CSpriteBlur> m_pBackdrop;
    bool m_bHasGift = false;
};
