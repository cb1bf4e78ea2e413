#include "app/level/LevelBot.h"

#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "config/FightData.h"
#include "player/PlayerTypes.h"
#include "rules/CFightCondition.h"
#include "rules/CFightUnit.h"
#include "rules/CMathEliminate.h"
#include "rules/IFightHost.h"
#include "engine/base/Rand48.h"

#include <algorithm>

namespace
{

// Weights of the value of a move: a unit towards a goal, a goal reached, a row a balloon came
// down (while balloons are wanted), and one point of score.
constexpr double kGoalUnit = 500;
constexpr double kGoalReached = 2000;
constexpr double kBalloonRow = 150;
constexpr double kPoint = 0.2;
// Look-ahead: first moves followed up, born-piece draws per first move, and how much the best
// second move counts against a sure first one.
constexpr size_t kFollowedMoves = 6;
constexpr int kDraws = 3;
constexpr double kReplyWeight = 0.8;

sBotMove MoveOf(const sEliminateScheme& scheme)
{
    sBotMove move;
    if (!scheme.first || !scheme.second)
        return move;
    move.from = scheme.first->GetCoord();
    move.to = scheme.second->GetCoord();
    move.valid = true;
    return move;
}

bool SameSwap(const sBotMove& a, const sBotMove& b)
{
    return (a.from == b.from && a.to == b.to) || (a.from == b.to && a.to == b.from);
}

std::vector<sBotGoal> After(const std::vector<sBotGoal>& goals, const sBotOutcome& outcome)
{
    std::vector<sBotGoal> left = goals;
    for (sBotGoal& goal : left)
    {
        const int gain = goal.conditionClass == 2 ? outcome.coversBroken
                         : goal.value >= 0 && goal.value <= 8
                             ? outcome.cleared[static_cast<size_t>(goal.value)]
                             : 0;
        goal.remaining = std::max(0, goal.remaining - gain);
    }
    return left;
}

} // namespace

bool CLevelBot::ParseKind(const std::string& name, eKind& out)
{
    if (name == "random")
        out = eKind::Random;
    else if (name == "greedy")
        out = eKind::Greedy;
    else if (name == "lookahead")
        out = eKind::Lookahead;
    else
        return false;
    return true;
}

const char* CLevelBot::KindName(eKind kind)
{
    switch (kind)
    {
    case eKind::Random:
        return "random";
    case eKind::Greedy:
        return "greedy";
    case eKind::Lookahead:
        return "lookahead";
    }
    return "?";
}

sBotView CLevelBot::Look(CFightUnit* unit, CElementMgr* pieces)
{
    sBotView view;
    if (!pieces)
        pieces = CElementMgr::FindElementMgr("ElementMgr");
    if (!pieces)
        return view;
    view.board = CBotBoard::Capture(pieces, CElementMgr::FindElementMgr("BGEMgr"),
                                    CElementMgr::FindElementMgr("GridEMgr"));
    int progress = 0;
    if (IFightHost* host = GetFightHost(); host && host->GetThoughMaxPointID(progress))
        view.board.SetProgress(progress);

    std::vector<sEliminateScheme> schemes;
    CMathEliminate::GetAllSwapScheme(pieces, schemes);
    for (const sEliminateScheme& scheme : schemes)
        if (sBotMove move = MoveOf(scheme); move.valid)
            view.legal.push_back(move);
    CMathEliminate::GetAllSpecilScheme(pieces, schemes);
    for (const sEliminateScheme& scheme : schemes)
        if (sBotMove move = MoveOf(scheme); move.valid)
            view.legal.push_back(move);

    if (!unit)
        return view;
    std::vector<CFightCondition*> conditions;
    unit->GetFightCondition(conditions);
    for (CFightCondition* condition : conditions)
        if (condition)
            view.goals.push_back({condition->GetClass(), condition->GetValue(),
                                  std::max(0, condition->GetTargetNum() - condition->GetCurNum())});
    if (IFightHost* host = GetFightHost())
        view.stepsLeft = host->GetNumProp(PROP_STEPS_LIMIT) - host->GetNumProp(PROP_STEPS_USED);
    if (sFightData* data = unit->GetFightData())
    {
        std::copy(data->colorWeight, data->colorWeight + 6, view.weights);
        // What the copy cannot know of births it draws by the fight's weights, from a copy of
        // the game's generator, which the game's own draws never see.
        view.board.SetBirths(eng::GlobalRandom(), data->colorWeight, data->totalWeight);
    }
    return view;
}

double CLevelBot::Value(const sBotOutcome& outcome, const std::vector<sBotGoal>& goals)
{
    if (!outcome.lined)
        return 0;
    double value = kPoint * outcome.points;
    for (const sBotGoal& goal : goals)
    {
        if (goal.remaining <= 0)
            continue;
        const int gain = goal.conditionClass == 2 ? outcome.coversBroken
                         : goal.value >= 0 && goal.value <= 8
                             ? outcome.cleared[static_cast<size_t>(goal.value)]
                             : 0;
        value += kGoalUnit * std::min(gain, goal.remaining);
        if (gain >= goal.remaining)
            value += kGoalReached;
        if (goal.conditionClass == 1 && goal.value == 7)
            value += kBalloonRow * outcome.balloonRows;
    }
    return value;
}

sBotMove CLevelBot::Choose(const sBotView& view)
{
    if (view.legal.empty())
        return {};
    if (m_kind == eKind::Random)
        return view.legal[static_cast<size_t>(m_random.NextLong()) % view.legal.size()];
    return ChooseBest(view, m_kind == eKind::Lookahead && view.stepsLeft != 1);
}

double CLevelBot::BestReply(const CBotBoard& board, const std::vector<sBotGoal>& goals,
                            const float weights[6])
{
    double total = 0;
    for (int draw = 0; draw < kDraws; ++draw)
    {
        CBotBoard filled = board;
        filled.FillUnknown(m_random, weights);
        double best = 0;
        for (const auto& swap : filled.Swaps())
        {
            CBotBoard copy = filled;
            best = std::max(best, Value(copy.Swap(swap.first, swap.second), goals));
        }
        total += best;
    }
    return total / kDraws;
}

sBotMove CLevelBot::ChooseBest(const sBotView& view, bool lookAhead)
{
    struct sCandidate
    {
        sBotMove move;
        double value = 0;
        CBotBoard after;
        sBotOutcome outcome;
    };
    std::vector<sCandidate> candidates;
    for (const sBotMove& move : view.legal)
    {
        if (std::any_of(candidates.begin(), candidates.end(),
                        [&](const sCandidate& c) { return SameSwap(c.move, move); }))
            continue;
        sCandidate candidate;
        candidate.move = move;
        candidate.after = view.board;
        candidate.outcome = candidate.after.Swap(move.from, move.to);
        candidate.value = Value(candidate.outcome, view.goals);
        candidates.push_back(std::move(candidate));
    }
    if (lookAhead)
    {
        std::vector<size_t> order(candidates.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return candidates[a].value > candidates[b].value; });
        for (size_t rank = 0; rank < order.size(); ++rank)
        {
            sCandidate& c = candidates[order[rank]];
            if (rank < kFollowedMoves)
                c.value += kReplyWeight * BestReply(c.after, After(view.goals, c.outcome), view.weights);
            else
                c.value = -1; // not followed up: below every followed one
        }
    }
    double best = -2;
    std::vector<size_t> ties;
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        if (candidates[i].value > best)
        {
            best = candidates[i].value;
            ties.clear();
        }
        if (candidates[i].value == best)
            ties.push_back(i);
    }
    return candidates[ties[static_cast<size_t>(m_random.NextLong()) % ties.size()]].move;
}
