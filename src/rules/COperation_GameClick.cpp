/*
 * Handles a tap in one step, keeping no selection or state of its own. The touched cell is looked
 * up in the piece manager, the element's class decides what is done to it, and the plugin's run is
 * then ended.
 */
#include "rules/COperation_GameClick.h"

#include "board/CCoordTransform.h"
#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "board/CFubenElement.h"
#include "board/CGiftElement.h"
#include "core/EventDefine.h"
#include "rules/CPluginBase.h"
#include "rules/RulesCommon.h"

void COperation_GameClick::Active()
{
    rules::FireFightEvent(EVENT_FIGHT_OPERATION_START, 0, nullptr, 0);
}

bool COperation_GameClick::OnTouchBegan(const eng::Touch& touch)
{
    CElementMgr* mgr = rules::PieceMgr();
    if (!mgr)
        return false;
    const sCoord cell = CCoordTransform::getInstance()->ScreenToCoord(touch.location);
    CElement* e = mgr->GetNode(cell.x, cell.y);
    if (!e)
        return false;
    switch (e->GetClass())
    {
    case eElementClass_Fuben:
        if (auto* piece = dynamic_cast<CFubenElement*>(e))
            piece->SetOperation(true);
        break;
    case eElementClass_Gift:
        if (auto* gift = dynamic_cast<CGiftElement*>(e))
            gift->SetOperation(true);
        break;
    case eElementClass_FubenZhadan:
    {
        sElementDeadReasion reason;
        reason.kind = eElementDead_Match;
        reason.pointX = static_cast<float>(cell.x);
        reason.pointY = static_cast<float>(cell.y);
        // The bomb is hit here and now, while the two cases above only set a flag on the element.
        e->ExCutHp(1, &reason);
        break;
    }
    default:
        break;
    }
    // Reached for the default case too, so a tap on any occupied cell ends the run, even when
    // nothing was marked.
    if (CPluginBase* plugin = GetPlugin())
        plugin->LaucnEnd(true);
    return true;
}
