/*
 * Implements a blocker that takes damage from neighbouring clears instead of from matches. Create
 * subscribes the box to the fight's elimination event; OnExecute filters each event down to an
 * orthogonally adjacent piece and turns it into one point of damage through ExCutHp, which updates
 * the hit points, announces the hit and plays the matching movement. Release and Destroy end the
 * subscription.
 */
#include "board/CWoodenBoxElement.h"

#include "board/BoardServices.h"
#include "core/EventDefine.h"
#include "engine/anim/Armature.h"

#include <cstdlib>
#include <cstring>

CWoodenBoxElement::CWoodenBoxElement()
{
    m_eValue = eElementValue_WoodenBox;
    m_bMove = false;
}

void CWoodenBoxElement::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId,
                                  char* context, int length)
{
    if (eventId != EVENT_FIGHT_ELEMENT_ELIMINATED || srcType != EVENT_SRC_FIGHT)
    {
        CEliminateElement::OnExecute(eventId, srcType, srcId, context, length);
        return;
    }
    // A box in the pool (or not yet placed) is off the board: nothing beside it can hurt it.
    if (!m_pMgr || !context || length < static_cast<int>(sizeof(sElement_Dead)))
        return;
    // Copied out rather than cast, since a char buffer need not be aligned for the record.
    sElement_Dead dead;
    std::memcpy(&dead, context, sizeof dead);
    // Only cleared colour pieces hurt a box; balloons and other boxes share the same class, so
    // they are ruled out by value.
    if (dead.elementClass != eElementClass_Eliminate || dead.value == eElementValue_Balloon ||
        dead.value == eElementValue_WoodenBox)
        return;
    // The distance must be exactly 1: for a box at (3, 4), a piece at (3, 5) gives 0 + 1 and hits,
    // while the diagonal (4, 5) gives 1 + 1 = 2 and does not.
    if (std::abs(dead.x - m_coord.x) + std::abs(dead.y - m_coord.y) != 1)
        return;
    sElementDeadReasion reason;
    reason.kind = eElementDead_Match;
    reason.pointX = static_cast<float>(dead.x);
    reason.pointY = static_cast<float>(dead.y);
    ExCutHp(1, &reason);
}

int CWoodenBoxElement::Create(int x, int y)
{
    board::SubscribeFight(this, EVENT_FIGHT_ELEMENT_ELIMINATED, "关注元素死亡事件");
    return CEliminateElement::Create(x, y);
}

void CWoodenBoxElement::Release()
{
    board::UnsubscribeFight(this, EVENT_FIGHT_ELEMENT_ELIMINATED);
    CEliminateElement::Release();
}

bool CWoodenBoxElement::compare(CElement* /*other*/)
{
    return false;
}

void CWoodenBoxElement::Destroy()
{
    board::UnsubscribeFight(this, EVENT_FIGHT_ELEMENT_ELIMINATED);
    Release();
}

void CWoodenBoxElement::ExCutHp(int damage, sElementDeadReasion* reason)
{
    board::NoteChange();
    m_nHp -= damage;
    if (m_nHp < 0)
        m_nHp = 0;
    // Without a reason the hit points still drop, but no event is fired and no movement plays.
    if (!reason)
        return;
    // Kept like any hit's cause, so whoever clears the box can tell why.
    m_deadReason = *reason;
    sElement_HpCut cut;
    cut.hp = m_nHp;
    cut.x = m_coord.x;
    cut.y = m_coord.y;
    cut.reason = *reason;
    board::FireFight(EVENT_FIGHT_HP_CUT, &cut, sizeof cut);
    m_bChange = true;
    board::NoteChange(); // again: the event above may have had the board taken
    // At 0 no movement plays here. A box going from 2 to 1 plays the one numbered 1.
    if (m_nHp >= 1)
        PlayMovement(board::NumberedName("xueliang", m_nHp));
}

void CWoodenBoxElement::SetHp(int hp)
{
    m_nHp = hp;
    board::NoteChange();
    if (hp > 0)
        PlayMovement(board::NumberedName("nomal", hp));
}

CBuff* CWoodenBoxElement::AddBuff(int /*type*/, int /*source*/)
{
    return nullptr;
}
