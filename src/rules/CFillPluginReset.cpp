/*
 * Deals the board again when the core finds a stalemate. The core reshuffles its own state first,
 * then the pieces are taken off, recoloured and put back to match its events, and only then are
 * they shown on their new cells. The run ends after the moves, or with a failure if the core
 * cannot deal. Between the deal and the moves the host may show a window, and the run waits until
 * that closes.
 */
#include "rules/CFillPlugin.h"

#include "board/CElementMgr.h"
#include "board/CEliminateElement.h"
#include "core/CMoveToAction.h"
#include "core/CTyParallel.h"
#include "core/IClientGlobal.h"
#include "engine/base/Rand48.h"
#include "rules/IFillHost.h"
#include "rules/RulesCommon.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/Reshuffle.h"

#include <array>

namespace
{

// A fixed time rather than a speed, so near and far pieces arrive together and the parallel ends
// after half a second.
constexpr float kResetMoveSeconds = 0.5f;

CElementMgr* Pieces()
{
    static const CElementMgrRef pieces("ElementMgr");
    return pieces.Get();
}

bool HasTrusteeship()
{
    IClientGlobal* client = GetClientGlobal();
    return client && client->GetTrusteeshipEngine();
}

} // namespace

bool CFillPluginDrop::CheckReset()
{
    // Judged on the core's board, so the answer does not depend on where the displays stand.
    return rules::core::Stalemate(rules::core::FightBoard());
}

void CFillPluginDrop::ExResetElem(int animate)
{
    rules::core::sBoardState& state = rules::core::FightBoard();
    m_events.Clear();
    if (!rules::core::Reshuffle(state, eng::GlobalRandom(), m_events))
    {
        EndRun(false);
        return;
    }
    ApplyReshuffle(state);
    rules::core::MarkFightBoardApplied();

    // Init passes 0: the first board is put in place with no window and no movement.
    if (animate != 1)
    {
        OnExFillAction(0);
        return;
    }
    // Set before the window is asked for, because the host may call closed inside
    // ShowReshuffleWnd. If it does so and then returns false, the flag is already down and the
    // fallback below is skipped, so the run goes on once. A second close is ignored the same way.
    m_bWaitingWnd = true;
    std::weak_ptr<bool> alive = AliveToken();
    auto closed = [this, alive](int mode)
    {
        auto flag = alive.lock();
        if (!flag || !*flag || !m_bWaitingWnd)
            return;
        m_bWaitingWnd = false;
        OnExFillAction(mode);
    };
    IFillHost* host = GetFillHost();
    if (host && host->ShowReshuffleWnd(closed))
        return;
    // No window to wait for: the pieces still move to their new cells and the run ends.
    if (m_bWaitingWnd)
    {
        m_bWaitingWnd = false;
        OnExFillAction(1);
    }
}

void CFillPluginDrop::ApplyReshuffle(const rules::core::sBoardState& state)
{
    CElementMgr* pieces = Pieces();
    // Every piece the reshuffle took off, by the cell it left: all leave before any is dealt.
    std::array<CElement*, rules::core::kMaxCells> taken{};
    for (const rules::core::sRulesEvent& e : m_events)
        if (e.type == rules::core::eRulesEvent::Moved || e.type == rules::core::eRulesEvent::Released)
            taken[static_cast<size_t>(e.cell)] = pieces->GetNode(state.Coord(e.cell));
    // Two pieces may trade cells, say 3 to 7 and 7 to 3: moved one at a time, the first would
    // arrive while the second still stands there.
    for (CElement* e : taken)
        if (e)
            pieces->RemoveNode(e);
    for (const rules::core::sRulesEvent& e : m_events)
    {
        // The deal's other events (Reshuffled, Planted) name no cell a piece left.
        if (e.type != rules::core::eRulesEvent::Moved && e.type != rules::core::eRulesEvent::Released)
            continue;
        CElement* piece = taken[static_cast<size_t>(e.cell)];
        if (!piece)
            continue;
        if (e.type == rules::core::eRulesEvent::Released)
        {
            piece->Release();
            continue;
        }
        auto* eliminate = dynamic_cast<CEliminateElement*>(piece);
        if (piece->GetValue() != e.value)
        {
            if (eliminate)
                eliminate->ReloadFace(static_cast<eElementValue>(e.value));
            else
                piece->SetValue(static_cast<eElementValue>(e.value));
        }
        const sCoord to = state.Coord(e.to);
        // InsertToMgr is given no cell, so the piece must carry its new coordinate before it is
        // inserted.
        if (eliminate)
            eliminate->ResetCoord(to);
        else
            piece->StoreCoordForMgr(to);
        // Dealt again, it takes the next id, as the core's state says.
        if (!piece->InsertToMgr(pieces))
            piece->Release();
    }
}

void CFillPluginDrop::OnExFillAction(int mode)
{
    CElementMgr* pieces = Pieces();
    // Without an engine to run the moves the pieces are shown in place at once.
    const bool animate = mode == 1 && HasTrusteeship();
    CTyParallel* moves = CTyParallel::create();
    std::vector<int> ids;
    pieces->GetAllNode(ids);
    for (int id : ids)
    {
        CElement* e = pieces->GetNode(id);
        // A piece without a display is skipped, since a move of no node would never end and would
        // hold up the run.
        if (!e || !e->GetRootNode())
            continue;
        if (animate)
            moves->PushBack(CMoveToActionTime::create(e->GetRootNode(), rules::CellCentre(e->GetCoord()),
                                                      kResetMoveSeconds, false));
        else
            e->SysFacadeCrood();
    }
    std::weak_ptr<bool> alive = AliveToken();
    // Without animation the parallel is empty, yet it still goes through RunAuto, so EndRun is
    // reached by the same path in both cases.
    rules::RunAuto(moves,
                   [this, alive](void*)
                   {
                       if (auto flag = alive.lock(); flag && *flag)
                           EndRun(true);
                   });
}
