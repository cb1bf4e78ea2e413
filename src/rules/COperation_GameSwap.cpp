/*
 * Turns touches into one swap of two pieces and carries it to the end of the move. The core's
 * decision picks MoveTological or MoveToInlogical, and when the animation is over its callback
 * either runs OnMoveCall or just drops the selection. Only displays move during the animation; in
 * a plain legal swap the cells change afterwards, first on the core's board state and then in the
 * manager. The selected id, the target cell and the busy flag carry the swap across the animation,
 * and Active resets the selection and the busy flag for a new run.
 */
#include "rules/COperation_GameSwap.h"

#include "board/CCoordTransform.h"
#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "board/CEliminateElement.h"
#include "core/CMoveToAction.h"
#include "core/CTyParallel.h"
#include "core/CTySerial.h"
#include "core/EventDefine.h"
#include "rules/CEffect.h"
#include "rules/CPluginBase.h"
#include "rules/IFightHost.h"
#include "rules/InputHelpers.h"
#include "rules/RulesCommon.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/SwapRules.h"

namespace
{

// One of the four buffs is enough. This affects only the look of a selected piece; whether it may
// swap is asked of the core in IsExchange.
bool IsCovered(CElement* e)
{
    for (int kind : {eElementBuffType_BingDong, eElementBuffType_MidBingDong, eElementBuffType_DaBingDong,
                     eElementBuffType_SuoKuang})
        if (e->GetBuff(kind))
            return true;
    return false;
}

// A move of the piece's display to the centre of a cell; null for a piece without one, so a
// board without display swaps at once.
CTyAction* MoveDisplay(CElement* e, sCoord cell)
{
    eng::Node* node = e->GetRootNode();
    return node ? CMoveToAction::create(node, rules::CellCentre(cell), COperation_GameSwap::kSwapSpeed, false)
                : nullptr;
}

// One buffer is kept between moves, so it must be cleared before each use.
rules::core::CRulesEvents& SwapEvents()
{
    static rules::core::CRulesEvents events;
    return events;
}

// The cells of the selected piece and of `cell` on the fight's state; false when either is off it.
bool Cells(const rules::core::sBoardState& state, CElement* selected, sCoord cell, int& from, int& to)
{
    // A null selection becomes kNoCell, so callers can pass GetSelected() unchecked. Both outputs
    // are written even on failure and are usable only when the result is true.
    from = selected ? state.IndexOrNone(selected->GetCoord()) : rules::core::kNoCell;
    to = state.IndexOrNone(cell);
    return from != rules::core::kNoCell && to != rules::core::kNoCell;
}

} // namespace

// Covers an operation deleted while a combination's look is still held.
COperation_GameSwap::~COperation_GameSwap()
{
    ReleaseEffect();
}

void COperation_GameSwap::Release()
{
    *m_pAlive = false;
    // The base deletes the object, so no member may be touched after this call.
    COperationBase::Release();
}

void COperation_GameSwap::Active()
{
    // The pieces forget their flags on the fight's state as on the managers, so a state the
    // last move left applied stays so and the first touch need not take the board again.
    rules::core::sBoardState& state = rules::core::FightBoard();
    rules::FireFightEvent(EVENT_FIGHT_OPERATION_START, 0, nullptr, 0);
    rules::core::ForgetOperation(state);
    rules::core::MarkFightBoardApplied();
    m_nSelectedId = 0;
    m_bBusy = false;
    ReleaseEffect();
    COperationBase::Active();
}

void COperation_GameSwap::Shut()
{
    // The piece is found through the selected id, so its look must be reset before the id is
    // cleared.
    if (CElement* selected = GetSelected())
        rules::PlayPieceMovement(selected, "normal");
    m_nSelectedId = 0;
    m_bBusy = false;
    ReleaseEffect();
    COperationBase::Shut();
}

// Looking the piece up by id on each call means that a piece gone from the manager gives null and
// not a stale pointer.
CElement* COperation_GameSwap::GetSelected() const
{
    CElementMgr* mgr = rules::PieceMgr();
    return mgr && m_nSelectedId != 0 ? mgr->GetNode(m_nSelectedId) : nullptr;
}

void COperation_GameSwap::Select(CElement* piece)
{
    m_nSelectedId = piece->GetID();
    rules::PlayPieceMovement(piece, "dianji");
}

bool COperation_GameSwap::OnTouchBegan(const eng::Touch& touch)
{
    if (m_bBusy)
        return false;
    CElementMgr* mgr = rules::PieceMgr();
    const sCoord cell = CCoordTransform::getInstance()->ScreenToCoord(touch.location);
    CElement* touched = mgr ? mgr->GetNode(cell) : nullptr;
    if (!touched)
        return true;
    CElement* selected = GetSelected();
    if (!selected)
    {
        Select(touched);
    }
    else if (IsExchange(cell))
    {
        // A combination leaves here, skipping the covered check and the selection sound below. A
        // combination reached by dragging goes through TrySwap to the same MoveTological.
        if (IsSpecilElemCrash(cell))
        {
            MoveTological(cell);
            return true;
        }
        TrySwap(cell);
    }
    else
    {
        // The touched piece cannot trade with the selected one, so the selection moves to it and
        // the old piece loses its selected look.
        rules::PlayPieceMovement(selected, "normal");
        Select(touched);
    }
    // Covered pieces never show the selected look.
    if (CElement* now = GetSelected())
        if (IsCovered(now))
            rules::PlayPieceMovement(now, "normal");
    rules::PlayEffect("EliminateSelcet");
    return true;
}

void COperation_GameSwap::OnTouchMoved(const eng::Touch& touch)
{
    if (m_bBusy)
        return;
    CElementMgr* mgr = rules::PieceMgr();
    const sCoord cell = CCoordTransform::getInstance()->ScreenToCoord(touch.location);
    CElement* over = mgr ? mgr->GetNode(cell) : nullptr;
    CElement* selected = GetSelected();
    if (!over || !selected || !IsExchange(cell))
        return;
    rules::PlayPieceMovement(selected, "normal");
    // Starting the swap sets the busy flag, and its end drops the selection, so further movement
    // of the same drag cannot start a second swap.
    TrySwap(cell);
}

void COperation_GameSwap::TrySwap(sCoord cell)
{
    const rules::core::sBoardState& state = rules::core::FightBoard();
    int from = 0;
    int to = 0;
    // A pair that is not fully on the board counts as illegal and takes the false move.
    const rules::core::eSwapDecision decision = Cells(state, GetSelected(), cell, from, to)
                                                    ? rules::core::DecideSwap(state, from, to)
                                                    : rules::core::eSwapDecision::Illegal;
    if (decision == rules::core::eSwapDecision::Combination || decision == rules::core::eSwapDecision::Legal)
        MoveTological(cell);
    else
        MoveToInlogical(cell);
}

// Tells only whether the two may trade places; whether the trade achieves anything is left to
// TrySwap.
bool COperation_GameSwap::IsExchange(sCoord cell)
{
    const rules::core::sBoardState& state = rules::core::FightBoard();
    int from = 0;
    int to = 0;
    return Cells(state, GetSelected(), cell, from, to) && rules::core::CanExchange(state, from, to);
}

void COperation_GameSwap::MoveTological(sCoord cell)
{
    if (m_bBusy)
        return;
    CElementMgr* mgr = rules::PieceMgr();
    CElement* selected = GetSelected();
    CElement* other = mgr ? mgr->GetNode(cell) : nullptr;
    if (!selected || !other)
        return;
    // The busy flag, target and combination flag are set before the animation is started, because
    // without displays the swap can finish at once and OnMoveCall reads them.
    m_bBusy = true;
    m_target = cell;
    m_bCrash = IsSpecilElemCrash(cell);
    rules::PlayPieceMovement(selected, "normal");
    rules::PlayPieceMovement(other, "normal");
    CTyParallel* moves = CTyParallel::create();
    moves->PushBack(MoveDisplay(selected, cell));
    // The selected piece still reports its old cell here, since the manager is not changed until
    // the movement is over.
    moves->PushBack(MoveDisplay(other, selected->GetCoord()));
    std::weak_ptr<bool> alive = m_pAlive;
    rules::RunAuto(moves,
                   [this, alive](void*)
                   {
                       if (auto flag = alive.lock(); flag && *flag)
                           OnMoveCall();
                   });
}

void COperation_GameSwap::MoveToInlogical(sCoord cell)
{
    if (m_bBusy)
        return;
    CElementMgr* mgr = rules::PieceMgr();
    CElement* selected = GetSelected();
    CElement* other = mgr ? mgr->GetNode(cell) : nullptr;
    if (!selected || !other)
        return;
    m_bBusy = true;
    // With the selected piece on (2,3) and the other on (3,3), the displays go to (3,3) and (2,3),
    // then back to (2,3) and (3,3). The pieces' own cells stay as they are throughout.
    const sCoord from = selected->GetCoord();
    CTyParallel* over = CTyParallel::create();
    over->PushBack(MoveDisplay(selected, cell));
    over->PushBack(MoveDisplay(other, from));
    CTyParallel* back = CTyParallel::create();
    back->PushBack(MoveDisplay(selected, from));
    back->PushBack(MoveDisplay(other, cell));
    CTySerial* serial = CTySerial::create();
    serial->PushBack(over);
    serial->PushBack(back);
    rules::PlayPieceMovement(selected, "normal");
    rules::PlayPieceMovement(other, "normal");
    rules::PlayEffect("FalseMove");
    std::weak_ptr<bool> alive = m_pAlive;
    rules::RunAuto(serial,
                   [this, alive](void*)
                   {
                       if (auto flag = alive.lock(); !flag || !*flag)
                           return;
                       // No step is counted and the plugin is not ended, so the player can select
                       // again.
                       m_nSelectedId = 0;
                       m_bBusy = false;
                   });
}

// Both pieces are looked up anew, because the selection or the board may have changed while the
// displays were moving.
void COperation_GameSwap::OnMoveCall()
{
    CElementMgr* mgr = rules::PieceMgr();
    CElement* target = mgr ? mgr->GetNode(m_target) : nullptr;
    CElement* selected = GetSelected();
    // Must be cleared before the combination below, as ExSpecilElemCrash refuses to start while
    // busy.
    m_bBusy = false;
    if (!target || !selected)
    {
        // The operation was shut meanwhile (or the board changed under it): no move, and the
        // displays go back to the cells the pieces still hold.
        for (CElement* e : {target, selected})
            if (e)
                e->SysFacadeCrood();
        m_nSelectedId = 0;
        return;
    }
    if (m_bCrash)
    {
        // The combination looks after its own exchange, step and end of the move, so nothing below
        // may run for it.
        ExSpecilElemCrash(m_target);
        return;
    }
    rules::core::sBoardState& state = rules::core::FightBoard();
    int from = 0;
    int to = 0;
    if (Cells(state, selected, m_target, from, to))
    {
        rules::core::CRulesEvents& events = SwapEvents();
        events.Clear();
        rules::core::ExchangeSwap(state, from, to, events);
        // Tells the elimination where a special piece made by this move is born.
        for (CElement* e : {selected, target})
            if (auto* piece = dynamic_cast<CEliminateElement*>(e))
                piece->SetOperation(true);
        // The core has exchanged the pair on its own state only. The manager must do the same
        // before the state is marked as applied, or the two would disagree about who stands where.
        mgr->SwapNode(selected, target);
        rules::core::MarkFightBoardApplied();
    }
    m_nSelectedId = 0;
    OnOperationLegalEnd();
    // Sent last, after the step is counted and the plugin has been told to end.
    rules::FireFightEvent(EVENT_FIGHT_SWAP_DONE, 0, nullptr, 0);
}

void COperation_GameSwap::OnOperationLegalEnd()
{
    // Adds one to the stored count, so 4 steps used become 5; without a host nothing is counted.
    if (IFightHost* host = GetFightHost())
        host->SetNumProp(IFightHost::eProp_StepsUsed, host->GetNumProp(IFightHost::eProp_StepsUsed) + 1,
                         true);
    m_nSelectedId = 0;
    // Only a running move ends its plugin: an end from a stale animation must not start a loop.
    if (m_pPlugin && m_pPlugin->IsWorking())
        m_pPlugin->LaucnEnd(true);
}

// Goes straight to MoveTological without asking IsExchange or DecideSwap, so the caller must pass
// a pair whose swap is legal. An earlier selection is replaced.
bool COperation_GameSwap::ExSwapElement(sCoord from, sCoord to)
{
    CElementMgr* mgr = rules::PieceMgr();
    CElement* piece = mgr ? mgr->GetNode(from) : nullptr;
    // A found piece implies a manager, so the second lookup needs no null check of its own.
    if (m_bBusy || !piece || !mgr->GetNode(to))
        return false;
    m_nSelectedId = piece->GetID();
    MoveTological(to);
    return true;
}

void COperation_GameSwap::ReleaseEffect()
{
    if (m_pEffect)
    {
        // The member is cleared before the release, so a nested call finds null and cannot release
        // the effect twice.
        CEffect* effect = m_pEffect;
        m_pEffect = nullptr;
        effect->Release();
    }
}
