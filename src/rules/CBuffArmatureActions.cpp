/*
 * Starts a movement on a piece's armature, changes the piece in the same call and ends once the
 * movement completes, or immediately if it will not. Both actions share PlayAndWait, whose result
 * tells OnExecute whether the armature's callback or OnExecute itself must report the end;
 * ApplyToPiece is where their effect on the game differs.
 */
#include "rules/CBuffArmatureActions.h"

#include "board/CEliminateElement.h"
#include "rules/CMathUtil.h"
#include "rules/IFightHost.h"
#include "rules/RulesCommon.h"

CArmatureActionPlayBuff* CArmatureActionPlayBuff::create(CEliminateElement* piece,
                                                         const std::string& movement, eElementBuffType kind)
{
    return new CArmatureActionPlayBuff(piece, movement, kind);
}

bool CArmatureActionPlayBuff::PlayAndWait(const std::string& movement, void* data)
{
    m_pData = data;
    m_pArmature = m_pPiece ? m_pPiece->GetAmatureNode() : nullptr;
    if (!m_pArmature)
        return false;
    const bool completes = rules::MovementCompletes(m_pArmature, movement);
    if (completes)
    {
        // Hooked up before Play so that a completion cannot be missed; the data pointer sits in a
        // member because the callback does not carry it.
        m_bWaiting = true;
        m_pArmature->SetMovementCallback([this](eng::Armature* armature, eng::MovementEvent type,
                                                const std::string&) { OnMovement(armature, type); });
    }
    m_pArmature->StopAllActions();
    m_pArmature->Play(movement);
    if (completes)
        m_pArmature->FinishInSettle();
    return completes;
}

void CArmatureActionPlayBuff::OnExecute(void* data)
{
    const bool movable = m_pPiece && m_pPiece->ElementIsMove();
    const bool wait = PlayAndWait(movable ? m_movement : std::string("normal"), data);
    ApplyToPiece();
    if (!wait)
        OnExecuteEnd(data);
}

void CArmatureActionPlayBuff::ApplyToPiece()
{
    if (m_pPiece)
        m_pPiece->AddBuff(m_nKind, 1);
}

void CArmatureActionPlayBuff::OnMovement(eng::Armature* armature, eng::MovementEvent type)
{
    if (type != eng::MovementEvent::Complete)
        return;
    // Cleared first, so a Release that follows from ending leaves the armature's callback slot
    // alone.
    m_bWaiting = false;
    armature->SetMovementCallback({});
    OnExecuteEnd(m_pData);
}

void CArmatureActionPlayBuff::Release()
{
    // The callback holds a bare `this`; an action released mid-movement must unhook it, or the
    // armature would call a deleted object.
    if (m_bWaiting && m_pArmature)
        m_pArmature->SetMovementCallback({});
    CTyAction::Release();
}

CArmatureActionAndBuff* CArmatureActionAndBuff::create(CEliminateElement* piece, const std::string& movement)
{
    return new CArmatureActionAndBuff(piece, movement);
}

void CArmatureActionAndBuff::OnExecute(void* data)
{
    const bool wait = PlayAndWait(m_movement, data);
    ApplyToPiece();
    if (!wait)
        OnExecuteEnd(data);
}

void CArmatureActionAndBuff::ApplyToPiece()
{
    // Replaces the base step, so the kind 0 passed at construction is never read; the draw
    // includes both ends of its range.
    if (m_pPiece)
        m_pPiece->AddBuff(CMathUtil::GetRandomInt(eElementBuffType_Heng, eElementBuffType_Zong), 2);
    if (IFightHost* host = GetFightHost())
    {
        const int points = host->GetNumProp(IFightHost::eProp_DoubleScore) > 0 ? 3000 : 1500;
        host->AddNumProp(IFightHost::eProp_FightScore, points, true);
        host->AddNumProp(IFightHost::eProp_StepsUsed, 1, true);
    }
}
