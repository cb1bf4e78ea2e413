/*
 * Chooses a bot's next move in two stages. Candidates plays every distinct legal swap once on a
 * copy of the board and keeps the best by greedy value; Choose then spends its rollouts on those
 * and returns the one with the highest mean. The generator is drawn from once for the trial births
 * and once per rollout, so with a repeatable rollout the same seed and views give the same moves.
 */
#include "app/level/RolloutSearch.h"

#include <algorithm>
#include <cmath>

namespace
{

// Moves weighed per decision, and UCB1's exploration constant on values of about 0 to 1.2.
constexpr size_t kCandidates = 6;
constexpr double kExplore = 0.7;

bool SameSwap(const sBotMove& a, const sBotMove& b)
{
    return (a.from == b.from && a.to == b.to) || (a.from == b.to && a.to == b.from);
}

} // namespace

std::vector<sBotMove> CRolloutSearch::Candidates(const sBotView& view, size_t most, const eng::Rand48& births)
{
    struct sScored
    {
        sBotMove move;
        double value;
    };
    std::vector<sScored> scored;
    const CBotTrials trials(view, false);
    for (const sBotMove& move : view.legal)
    {
        // A swap and its reverse would split the rollouts between two entries, so just the
        // direction listed first is kept.
        if (std::any_of(scored.begin(), scored.end(), [&](const sScored& s) { return SameSwap(s.move, move); }))
            continue;
        scored.push_back({move, CLevelBot::Value(trials.Play(move, births).outcome, view.goals)});
    }
    // Stable, so swaps of equal value stay in the view's order and the cut at `most` is
    // repeatable.
    std::stable_sort(scored.begin(), scored.end(), [](const sScored& a, const sScored& b) { return a.value > b.value; });
    std::vector<sBotMove> out;
    for (size_t i = 0; i < scored.size() && i < most; ++i)
        out.push_back(scored[i].move);
    return out;
}

sBotMove CRolloutSearch::Choose(const sBotView& view, const Rollout& rollout)
{
    const std::vector<sBotMove> moves = Candidates(view, kCandidates, eng::Rand48(m_random.NextLong()));
    if (moves.size() <= 1)
        return moves.empty() ? sBotMove{} : moves.front();
    std::vector<double> total(moves.size(), 0);
    std::vector<int> count(moves.size(), 0);
    // At least one rollout per candidate, whatever was asked for (4 rollouts with 6 moves become
    // 6), since the means below divide by each count.
    const int budget = std::max(m_rollouts, static_cast<int>(moves.size()));
    for (int n = 0; n < budget; ++n)
    {
        size_t pick = 0;
        if (static_cast<size_t>(n) < moves.size())
            pick = static_cast<size_t>(n);
        else
        {
            double best = -1;
            for (size_t i = 0; i < moves.size(); ++i)
            {
                // Mean so far plus a bonus that shrinks as a move is tried: at n = 20 a move with
                // 4 rollouts gets 0.7 * sqrt(ln 20 / 4), about 0.61.
                const double ucb = total[i] / count[i] + kExplore * std::sqrt(std::log(n) / count[i]);
                if (ucb > best)
                {
                    best = ucb;
                    pick = i;
                }
            }
        }
        total[pick] += rollout(moves[pick], m_random.NextLong());
        ++count[pick];
    }
    size_t best = 0;
    // The plain mean decides, without the bonus; on a tie the earlier move, with the better greedy
    // value, stays.
    for (size_t i = 1; i < moves.size(); ++i)
        if (total[i] / count[i] > total[best] / count[best])
            best = i;
    return moves[best];
}
