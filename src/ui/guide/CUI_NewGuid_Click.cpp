/*
 * Runs a guide step that asks for a click on a widget of another window. Showing it fires the
 * input-close event, puts the finger on the target and announces the widget's name. A touch that
 * ends on the target hides the step, reports it done, calls the target's window and fires the pass
 * event.
 */
#include "ui/guide/CUI_NewGuid_Click.h"

#include "core/EventDefine.h"
#include "engine/widget/Widget.h"
#include "ui/framework/CUIMgr.h"

#include <cmath>

CUI_NewGuid_Click::CUI_NewGuid_Click(std::string wndName, std::string layoutFile, std::string targetWnd,
                                     std::string targetWidget)
    : CUI_NewGuid_Base(std::move(wndName), std::move(layoutFile)), m_targetWnd(std::move(targetWnd)),
      m_targetWidget(std::move(targetWidget))
{
}

// Searched by name at each use, so no pointer is held while the other window may change.
eng::Widget* CUI_NewGuid_Click::FindTarget()
{
    CUIBase* window = CUIMgr::getInstance()->GetWnd(m_targetWnd);
    return window ? window->GetNode(m_targetWidget) : nullptr;
}

void CUI_NewGuid_Click::OnGuideShow()
{
    FireEvent(EVENT_FIGHT_INPUT_CLOSE, EVENT_SRC_FIGHT, nullptr, 0);
    if (eng::Widget* target = FindTarget())
        PlaceFinger(target->GetWorldPosition());
    std::string name = m_targetWidget;
    FireEvent(EVENT_UI_GUIDE_CLICK_SHOW, EVENT_SRC_UI, name.data(), static_cast<int>(name.size()));
}

void CUI_NewGuid_Click::OnGuideTouchEnded(const eng::Touch& touch)
{
    eng::Widget* target = FindTarget();
    if (!target || !target->IsVisible())
        return;
    const eng::Vec2 centre = target->GetWorldPosition();
    const eng::Size size = target->GetContentSize();
    // Half the size to each side, edges included: a width of 100 around x = 300 accepts 250 to
    // 350.
    if (std::fabs(touch.location.x - centre.x) > size.width * 0.5f ||
        std::fabs(touch.location.y - centre.y) > size.height * 0.5f)
        return;
    Hide();
    FireGuideDone();
    // The target may open the next step or change windows: it comes last.
    if (CUIBase* window = CUIMgr::getInstance()->GetWnd(m_targetWnd))
        window->OnNewGuidCallback(touch.location);
    FireEvent(EVENT_UI_GUIDE_CLICK_PASS, EVENT_SRC_UI, nullptr, 0);
}
