#include "app/level/PkBot.h"

#include "board/CElementMgr.h"
#include "board/CMapElement.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/Matching.h"

namespace
{

using rules::core::sBoardState;
using rules::core::sLine;
using rules::core::sSwapScheme;

// A combining pair clears far more than any line; a group of four also gives another move.
constexpr int kPairValue = 1000;
constexpr int kExtraMoveValue = 6;

int SchemeValue(const sBoardState& state, const sSwapScheme& scheme)
{
    int value = 0;
    for (const sLine* line : {&scheme.firstLine, &scheme.secondLine})
        for (int i = 0; i < line->count; ++i)
        {
            const rules::core::sStateCell& cell = state.Cell(line->cells[i]);
            if (cell.paintable)
                value += cell.camp == eCampType_Enemy ? 2 : cell.camp == eCampType_None ? 1 : 0;
        }
    if (scheme.firstLine.count >= 4 || scheme.secondLine.count >= 4)
        value += kExtraMoveValue;
    return value;
}

sBotMove MoveOf(const sBoardState& state, int first, int second)
{
    sBotMove move;
    move.from = state.Coord(first);
    move.to = state.Coord(second);
    move.valid = true;
    return move;
}

} // namespace

sBotMove CPkBot::Choose()
{
    if (!CElementMgr::FindElementMgr("ElementMgr"))
        return {};
    return Choose(rules::core::FightBoard());
}

sBotMove CPkBot::Choose(const sBoardState& state)
{
    static rules::core::sSwapSchemes swaps;
    static rules::core::sSpecialPairs pairs;
    rules::core::FindSwaps(state, swaps);
    rules::core::FindSpecialPairs(state, pairs);
    const int candidates = swaps.count + pairs.count;
    if (candidates == 0)
        return {};
    auto swapMove = [&](int i) { return MoveOf(state, swaps.schemes[i].first, swaps.schemes[i].second); };
    auto pairMove = [&](int i) { return MoveOf(state, pairs.pairs[i].first, pairs.pairs[i].second); };
    if (m_kind == CLevelBot::eKind::Random)
    {
        const int pick = static_cast<int>(static_cast<size_t>(m_random.NextLong()) % static_cast<size_t>(candidates));
        return pick < swaps.count ? swapMove(pick) : pairMove(pick - swaps.count);
    }
    // The pairs are weighed first, then the swaps; a tie is drawn among them in that order.
    int best = -1;
    int ties[rules::core::sSwapSchemes::kRoom + rules::core::sSpecialPairs::kRoom];
    int tied = 0;
    for (int i = 0; i < candidates; ++i)
    {
        const int value = i < pairs.count ? kPairValue : SchemeValue(state, swaps.schemes[i - pairs.count]);
        if (value > best)
        {
            best = value;
            tied = 0;
        }
        if (value == best)
            ties[tied++] = i;
    }
    const int chosen = ties[static_cast<size_t>(m_random.NextLong()) % static_cast<size_t>(tied)];
    return chosen < pairs.count ? pairMove(chosen) : swapMove(chosen - pairs.count);
}
