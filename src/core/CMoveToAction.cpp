/*
 * Moves a node to a point as one step of an action, either through an engine action or, in the
 * settle setting, as a single queued jump. Both ways keep a handle to the pending end, which
 * Release uses to stop it.
 */
#include "core/CMoveToAction.h"

#include "engine/action/Flow.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"

CMoveToAction* CMoveToAction::create(eng::Node* node, eng::Vec2 target, float speed, bool removeWhenDone)
{
    return new CMoveToAction(node, target, speed, true, removeWhenDone);
}

CMoveToActionTime* CMoveToActionTime::create(eng::Node* node, eng::Vec2 target, float seconds, bool removeWhenDone)
{
    return new CMoveToActionTime(node, target, seconds, removeWhenDone);
}

CMoveToAction::CMoveToAction(eng::Node* node, eng::Vec2 target, float value, bool bySpeed, bool removeWhenDone)
    : m_pNode(node), m_target(target), m_fValue(value), m_bBySpeed(bySpeed), m_bRemoveWhenDone(removeWhenDone)
{
}

void CMoveToAction::OnExecute(void* data)
{
    m_pData = data;
    if (!m_pNode)
        return;
    if (eng::Settle::IsOn() && m_pNode->IsRunning())
    {
        // Nobody watches the way there: the move ends where it would, when it would.
        const float distance = m_pNode->GetPosition().DistanceTo(m_target);
        // At speed 200 a distance of 400 takes 2 seconds. A speed of 0 or less gives 0 seconds
        // instead of a division by zero.
        const float seconds = !m_bBySpeed ? m_fValue : m_fValue > 0 ? distance / m_fValue : 0;
        m_settled = eng::Settle::After(seconds,
                                       [this]
                                       {
                                           // Cleared before the end, so a Release that follows
                                           // from it has no old ticket to cancel.
                                           m_settled = {};
                                           m_pNode->SetPosition(m_target);
                                           OnExecuteEnd(m_pData);
                                       });
        return;
    }
    eng::Ptr<eng::Action> move;
    if (m_bBySpeed)
        move = eng::MoveAtSpeed::Create(m_fValue, m_target);
    else
        move = eng::MoveTo::Create(m_fValue, m_target);
    m_pRunning = eng::Sequence::Create(move, eng::Call::Create([this] {
        // Dropped first, so a Release set off by OnExecuteEnd does not stop the sequence that is
        // making this call.
        m_pRunning.Reset();
        OnExecuteEnd(m_pData);
    }));
    m_pNode->RunAction(m_pRunning);
}

void CMoveToAction::Release()
{
    eng::Settle::Cancel(m_settled);
    if (m_pNode)
    {
        // Left running, the sequence would later call into a released action.
        if (m_pRunning)
            m_pNode->StopAction(m_pRunning);
        if (m_bRemoveWhenDone)
            m_pNode->RemoveFromParent(true);
    }
    CTyAction::Release();
}
