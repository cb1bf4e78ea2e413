#pragma once

#include "app/level/LevelBot.h"
#include "engine/base/Rand48.h"

#include <functional>
#include <vector>

// A Monte Carlo search over the next move: the most promising legal moves (by the greedy bot's
// value on a copy of the board) are each played out to the end of the level several times, and the
// rollouts go by UCB1 to the moves that did best so far, a set number of them per move. What a
// rollout is worth (1 for a win, less for a loss that came close) is the caller's.
class CRolloutSearch
{
public:
    // Plays `first` and then the level to its end; `seed` varies what the rollout cannot know.
    using Rollout = std::function<double(const sBotMove& first, long long seed)>;

    CRolloutSearch(int rollouts, long long seed) : m_rollouts(rollouts), m_random(seed) {}

    // Invalid when the view has no legal move.
    sBotMove Choose(const sBotView& view, const Rollout& rollout);

    // The candidates a search weighs, best greedy value first, each played with births drawn
    // from a copy of `births` (for tests).
    static std::vector<sBotMove> Candidates(const sBotView& view, size_t most,
                                            const eng::Rand48& births = eng::Rand48(1));

private:
    int m_rollouts;
    eng::Rand48 m_random;
};
