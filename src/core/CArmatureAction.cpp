/*
 * Plays an armature movement as one step of an action. CArmatureAction's OnExecute only starts the
 * movement; the step ends later, when the armature's Complete event reaches OnMovement. The
 * no-wait variant ends inside OnExecute itself.
 */
#include "core/CArmatureAction.h"

CArmatureAction* CArmatureAction::create(eng::Armature* armature, const std::string& movement, bool removeWhenDone)
{
    return new CArmatureAction(armature, movement, removeWhenDone);
}

CArmatureAction::CArmatureAction(eng::Armature* armature, std::string movement, bool removeWhenDone)
    : m_pArmature(armature), m_movement(std::move(movement)), m_bRemoveWhenDone(removeWhenDone)
{
}

void CArmatureAction::OnExecute(void* data)
{
    m_pData = data;
    if (!m_pArmature)
        return;
    // Raised before Play, so a Release at any later moment knows that the callback is still
    // installed.
    m_bWaiting = true;
    m_pArmature->SetMovementCallback(
        [this](eng::Armature* armature, eng::MovementEvent type, const std::string&) { OnMovement(armature, type); });
    m_pArmature->StopAllActions();
    m_pArmature->Play(m_movement);
    m_pArmature->FinishInSettle();
}

void CArmatureAction::OnMovement(eng::Armature* armature, eng::MovementEvent type)
{
    if (type != eng::MovementEvent::Complete)
        return;
    m_bWaiting = false;
    // Taken off before the end is announced: cleared afterwards, it would wipe a callback that the
    // next step may have set on the same armature.
    armature->SetMovementCallback({});
    OnExecuteEnd(m_pData);
}

void CArmatureAction::Release()
{
    if (m_pArmature)
    {
        // Released before the movement completed: the armature must not call back into us.
        if (m_bWaiting)
            m_pArmature->SetMovementCallback({});
        if (m_bRemoveWhenDone)
            m_pArmature->RemoveFromParent(true);
    }
    // Last, because the armature fields are still needed above.
    CTyAction::Release();
}

CArmatureActionNoWait* CArmatureActionNoWait::create(eng::Armature* armature, const std::string& movement)
{
    return new CArmatureActionNoWait(armature, movement);
}

void CArmatureActionNoWait::OnExecute(void* data)
{
    if (m_pArmature)
    {
        m_pArmature->StopAllActions();
        m_pArmature->Play(m_movement);
    }
    OnExecuteEnd(data);
}
