#include "ui/guide/CUI_NewGuid_Tips.h"

CUI_NewGuid_Tips::CUI_NewGuid_Tips(std::string wndName, std::string layoutFile, const std::string& highlight)
    : CUI_NewGuid_Base(std::move(wndName), std::move(layoutFile)), m_highlight(ParseCells(highlight))
{
}

void CUI_NewGuid_Tips::OnGuideShow()
{
    // Tips outside a fight (the main screen's) have no board to darken.
    if (RunningFight())
        DarkenBoard(m_highlight);
}

void CUI_NewGuid_Tips::OnGuideTouchEnded(const eng::Touch&)
{
    Hide();
    FireGuideDone();
}
