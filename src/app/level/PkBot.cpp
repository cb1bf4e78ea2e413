#include "app/level/PkBot.h"

#include "board/CElementMgr.h"
#include "board/CMapElement.h"
#include "rules/core/Matching.h"

namespace
{

using rules::core::sBoardState;

// A group of four or more gives another move.
constexpr int kExtraMoveValue = 6;

// What the move took from the opponent: each cell it painted the player's, by what it was.
int Painted(const sBoardState& before, const sBotTrial& trial)
{
    int value = 0;
    const int cells = before.width * before.height;
    for (int i = 0; i < cells; ++i)
        if (before.Cell(i).paintable && trial.board.Cell(i).camp == eCampType_Player)
            value += before.Cell(i).camp == eCampType_Enemy ? 2 : before.Cell(i).camp == eCampType_None ? 1 : 0;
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

sBotMove CPkBot::Choose(CFightUnit* unit)
{
    if (!CElementMgr::FindElementMgr("ElementMgr"))
        return {};
    return Choose(CLevelBot::Look(unit));
}

sBotMove CPkBot::Choose(const sBotView& view)
{
    const sBoardState& state = view.board;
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
    // Every candidate meets the same births: each trial starts from the same copy.
    sBotView pk = view;
    pk.settings.elimination.pk = true;
    pk.settings.elimination.pkCamp = eCampType_Player;
    const CBotTrials trials(pk, true);
    // The pairs are weighed first, then the swaps; a tie is drawn among them in that order.
    int best = -1;
    int ties[rules::core::sSwapSchemes::kRoom + rules::core::sSpecialPairs::kRoom];
    int tied = 0;
    for (int i = 0; i < candidates; ++i)
    {
        const sBotMove move = i < pairs.count ? pairMove(i) : swapMove(i - pairs.count);
        const sBotTrial trial = trials.Play(move, m_random);
        int value = Painted(state, trial);
        if (i >= pairs.count)
        {
            const rules::core::sSwapScheme& s = swaps.schemes[i - pairs.count];
            if (s.firstLine.count >= 4 || s.secondLine.count >= 4)
                value += kExtraMoveValue;
        }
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
