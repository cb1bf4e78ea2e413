/*
 * Answers a tap on a Fuben board: the touch becomes a cell, the class of the element there picks
 * the reaction, and the plugin is then told to end. Pieces and gifts only get a flag here, while a
 * bomb is resolved at once on the core's board state and its events are carried over to the
 * elements.
 */
#include "rules/COperation_GameClick.h"

#include "board/CCoordTransform.h"
#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "board/CFubenElement.h"
#include "board/CFubenZhadanElement.h"
#include "board/CGiftElement.h"
#include "core/EventDefine.h"
#include "rules/CPluginBase.h"
#include "rules/RulesCommon.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/TapRules.h"

namespace
{

// The bomb goes off on the rules core's board; its hits and blasts are applied to the elements.
void HitBomb(CElementMgr* mgr, sCoord cell)
{
    rules::core::sBoardState& state = rules::core::FightBoard();
    static rules::core::CRulesEvents events;
    events.Clear();
    rules::core::HitBomb(state, state.Index(cell), events);
    for (const rules::core::sRulesEvent& e : events)
    {
        if (e.type == rules::core::eRulesEvent::Exploded)
        {
            CFubenZhadanElement::PlayBlast(state.Coord(e.cell));
            continue;
        }
        CElement* element = mgr->GetNode(state.Coord(e.cell));
        // A hit counts only while the cell holds the element with the event's id; an empty cell or
        // another element is skipped.
        if (e.type != rules::core::eRulesEvent::Hit || !element || element->GetID() != e.id)
            continue;
        element->SetChange(true);
        // The event carries the resulting value, so it is set and not subtracted.
        element->SetHp(e.value);
        element->SetDeadReasion(e.reason);
    }
    // Marked only after the loop, once the hits have reached the elements.
    rules::core::MarkFightBoardApplied();
}

} // namespace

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
        HitBomb(mgr, cell);
        break;
    default:
        break;
    }
    // Also reached for classes the switch leaves alone, so a tap on any element ends the run.
    if (CPluginBase* plugin = GetPlugin())
        plugin->LaucnEnd(true);
    return true;
}
