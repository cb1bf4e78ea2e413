/*
 * Wears a cover down as pieces are cleared on its cell, then removes it. Elimination events arrive
 * in OnExecute, which passes on just those for this cell to ExCutHp. At 0 the cover stays on the
 * board while its break plays, and the movement callback then leads through Destroy to Release.
 * Release can also be called directly, so it drops the subscription itself.
 */
#include "board/CGridElement.h"

#include "board/BoardServices.h"
#include "core/EventDefine.h"
#include "engine/anim/Armature.h"

#include <cstring>

CGridElement::CGridElement()
{
    m_eClass = eElementClass_Grid;
}

void CGridElement::OnExecute(unsigned short eventId, unsigned char srcType, unsigned int /*srcId*/,
                             char* context, int length)
{
    if (eventId != EVENT_FIGHT_ELEMENT_ELIMINATED || srcType != EVENT_SRC_FIGHT)
        return;
    // The record is copied out of a raw byte buffer, so a missing or short one must be turned away
    // before the copy.
    if (!context || length < static_cast<int>(sizeof(sElement_Dead)))
        return;
    sElement_Dead dead;
    std::memcpy(&dead, context, sizeof dead);
    // Covers fire this event too, so the class test limits the cut to ordinary pieces; a wooden
    // box does not count.
    if (dead.elementClass != eElementClass_Eliminate || dead.value == eElementValue_WoodenBox)
        return;
    if (dead.x != m_coord.x || dead.y != m_coord.y)
        return;
    ExCutHp(1, &dead.reason);
}

int CGridElement::Create(int x, int y)
{
    board::SubscribeFight(this, EVENT_FIGHT_ELEMENT_ELIMINATED, "关注元素死亡事件");
    return CElement::Create(x, y);
}

void CGridElement::Release()
{
    board::UnsubscribeFight(this, EVENT_FIGHT_ELEMENT_ELIMINATED);
    if (m_pArmature)
    {
        m_pArmature->RemoveFromParent(true); // drops the break's end handler too
        m_pArmature.Reset();
    }
    FreeRootNode();
    CElement::Release();
}

bool CGridElement::OnLoadFacade()
{
    if (!m_pRootNode)
        return false;
    m_pArmature = board::MakeArmature(kArmatureName);
    if (!m_pArmature)
        return false;
    m_pRootNode->AddChild(m_pArmature);
    if (m_nHp > 0)
        m_pArmature->Play(board::NumberedName("nomal", m_nHp));
    return true;
}

void CGridElement::Destroy()
{
    // Stops listening before the death is announced, so an elimination set off by that
    // announcement cannot come back here.
    board::UnsubscribeFight(this, EVENT_FIGHT_ELEMENT_ELIMINATED);
    FireDied(1);
    Release();
}

void CGridElement::ExCutHp(int damage, sElementDeadReasion* reason)
{
    // A broken cover is still present during its break; without this test another hit would
    // announce it twice.
    if (m_nHp <= 0)
        return;
    CElement::ExCutHp(damage, reason);
    if (m_nHp > 0)
    {
        if (m_pArmature)
            m_pArmature->Play(board::NumberedName("xueliang", m_nHp));
        return;
    }
    m_nHp = 0; // a hit without a reason may overshoot; broken is broken
    board::NoteChange();
    sElement_Dead record = MakeDeadRecord(1);
    // The count is already 0, so a handler that hits this cover during the event is turned away by
    // the test at the top.
    board::FireFight(EVENT_FIGHT_ELEMENT_ELIMINATED, &record, sizeof record);
    if (m_pArmature)
    {
        m_pArmature->SetMovementCallback(
            [this](eng::Armature*, eng::MovementEvent type, const std::string&)
            {
                if (type == eng::MovementEvent::Complete)
                    Destroy();
            });
        if (m_pArmature->Play("xueliang0"))
        {
            m_pArmature->FinishInSettle();
            return;
        }
        // The movement did not start, so the handler is taken off and the cover is destroyed
        // directly below.
        m_pArmature->SetMovementCallback(nullptr);
    }
    // Without a break to wait for (no display, or content without the movement) nothing would
    // ever end the cover, so it goes at once.
    Destroy();
}
