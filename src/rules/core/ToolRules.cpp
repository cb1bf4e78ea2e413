/*
 * Applies the player's tools to a board state. Each Use function tests its target first and
 * returns false before touching the state, then hands the change to the shared hit, swap or
 * special rules. The effect tool instead raises the counts itself and records one event per raised
 * piece. TakesToolBuff is the same test UseToolBuff makes, so a caller can ask about a cell
 * without changing it.
 */
#include "rules/core/ToolRules.h"

#include "rules/core/Matching.h"
#include "rules/core/SwapRules.h"

namespace rules::core
{

namespace
{

bool IsBlocker(const sStatePiece& p)
{
    return p.value == eElementValue_Balloon || p.value == eElementValue_WoodenBox;
}

// The range test runs before Piece(cell), so a bad index is refused without a lookup: on a 9 by 9
// board, cell 81 stops there.
bool OnBoard(const sBoardState& state, int cell)
{
    return cell >= 0 && cell < state.width * state.height && state.Piece(cell).Present();
}

} // namespace

bool UseSpoon(sBoardState& state, int cell, CRulesEvents& events)
{
    if (!OnBoard(state, cell) || state.Piece(cell).value == eElementValue_Balloon)
        return false;
    sElementDeadReasion reason;
    reason.kind = eElementDead_Spoon;
    HitPiece(state, cell, reason, events);
    return true;
}

bool UseExchange(sBoardState& state, int first, int second, CRulesEvents& events)
{
    if (!OnBoard(state, first) || !OnBoard(state, second) || first == second)
        return false;
    // Both cells must pass before anything moves, so a refusal of the second leaves the first
    // untouched.
    for (int cell : {first, second})
        if (!state.Piece(cell).movable || IsBlocker(state.Piece(cell)))
            return false;
    ExchangeSwap(state, first, second, events);
    return true;
}

bool TakesToolBuff(const sBoardState& state, int cell)
{
    return OnBoard(state, cell) && !IsBlocker(state.Piece(cell)) && state.Piece(cell).specials == 0;
}

bool UseToolBuff(sBoardState& state, int cell, int kind, CRulesEvents& events)
{
    if (!TakesToolBuff(state, cell) || kind < eElementBuffType_Heng || kind > eElementBuffType_SpeiclDanSe)
        return false;
    GiveSpecial(state, cell, kind, events);
    return true;
}

bool UseAddEffect(sBoardState& state, int cell, CRulesEvents& events)
{
    if (!OnBoard(state, cell) || IsBlocker(state.Piece(cell)) || state.Piece(cell).ice != 0)
        return false;
    // The chosen piece's own copy: it is raised too when it matches itself.
    const sStatePiece chosen = state.Piece(cell);
    const int cells = state.width * state.height;
    for (int i = 0; i < cells; ++i)
    {
        sStatePiece& p = state.Piece(i);
        if (p.cls != eElementClass_Eliminate || !Matches(chosen, p))
            continue;
        ++p.effectCount;
        sRulesEvent e;
        e.type = eRulesEvent::EffectRaised;
        e.cell = static_cast<int16_t>(i);
        e.id = p.id;
        e.value = p.effectCount;
        events.Add(e);
    }
    return true;
}

} // namespace rules::core
