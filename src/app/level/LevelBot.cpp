/*
 * Chooses a swap by trying the legal ones on copies of the board. Look gathers the board,
 * settings, goals and legal moves into a view; CBotTrials plays a move of that view through the
 * shared rules object and turns its events into an outcome, which Value prices against the goals.
 * Greedy choice stops there, while look-ahead prices a second move on the boards the best first
 * moves leave. The bot's generator advances with each choice, so the order and number of its draws
 * decide what a seed yields.
 */
#include "app/level/LevelBot.h"

#include "board/CElementMgr.h"
#include "config/FightData.h"
#include "player/PlayerTypes.h"
#include "rules/CFightCondition.h"
#include "rules/CFightUnit.h"
#include "rules/CFillPlugin.h"
#include "rules/IFightHost.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/Matching.h"

#include <algorithm>
#include <memory>

namespace
{

namespace core = rules::core;

// Weights of the value of a move: a unit towards a goal, a goal reached, a step a balloon came
// down (while balloons are wanted), and one point of score.
constexpr double kGoalUnit = 500;
// Worth four units, so finishing a goal beats up to three more units on another, other things
// being equal.
constexpr double kGoalReached = 2000;
constexpr double kBalloonRow = 150;
constexpr double kPoint = 0.2;
// Look-ahead: first moves followed up, born-piece draws per first move, and how much the best
// second move counts against a sure first one.
constexpr size_t kFollowedMoves = 6;
constexpr int kDraws = 3;
// A first move worth 500 with replies averaging 1000 counts 500 + 0.8 * 1000 = 1300.
constexpr double kReplyWeight = 0.8;

// A swap is the same in either direction, so A to B equals B to A.
bool SameSwap(const sBotMove& a, const sBotMove& b)
{
    return (a.from == b.from && a.to == b.to) || (a.from == b.to && a.to == b.from);
}

// The goals as a second move would find them. Works on a copy, since the view's own goals serve
// the other candidates too.
std::vector<sBotGoal> After(const std::vector<sBotGoal>& goals, const sBotOutcome& outcome)
{
    std::vector<sBotGoal> left = goals;
    for (sBotGoal& goal : left)
    {
        const int gain = goal.conditionClass == 2 ? outcome.coversBroken
                         : goal.value >= 0 && goal.value <= 8
                             ? outcome.cleared[static_cast<size_t>(goal.value)]
                             : 0;
        // Stops at zero when a move overshoots: 2 left and 5 cleared gives 0, which Value then
        // skips.
        goal.remaining = std::max(0, goal.remaining - gain);
    }
    return left;
}

// The rules and the event room every trial move goes through: the bots run single-threaded,
// and the room is too large to make per move.
struct sTrialRoom
{
    core::CMoveRules rules;
    core::CRulesEvents events;
};
// Built on first use and shared by every trial, so a trial must copy what it needs out of the
// events before the next one starts.
sTrialRoom& TrialRoom()
{
    static const std::unique_ptr<sTrialRoom> room = std::make_unique<sTrialRoom>();
    return *room;
}

} // namespace

// Matches exact lower-case names; `out` keeps its old value when the name is unknown.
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

// Fills the view in stages, and an early return leaves the later ones at their defaults. Without a
// board `legal` stays empty, which Choose answers with an invalid move.
sBotView CLevelBot::Look(CFightUnit* unit, CElementMgr* pieces)
{
    sBotView view;
    if (pieces)
    {
        // Only the piece manager is replaced; the other managers stay the registered ones.
        core::sBoardManagers managers = core::sBoardManagers::Registered();
        managers.pieces = pieces;
        if (!core::CaptureBoard(managers, view.board))
            return view;
    }
    else
    {
        if (!CElementMgr::FindElementMgr("ElementMgr"))
            return view;
        view.board = core::FightBoard();
    }
    if (IFightHost* host = GetFightHost())
    {
        int progress = 0;
        if (host->GetThoughMaxPointID(progress))
        {
            view.settings.elimination.knowsProgress = true;
            view.settings.elimination.progress = progress;
        }
        view.settings.stepsUsed = host->GetNumProp(PROP_STEPS_USED);
    }
    view.legal = LegalMoves(view.board);
    // Born colours a player cannot know: drawn by the weights, equal ones without a fight.
    core::sBirthRules& births = view.settings.births;
    // Six weights of 1 match the total of 6; both are replaced together below when the fight has
    // data.
    std::fill(births.weights, births.weights + 6, 1.0f);
    births.totalWeight = 6;
    if (!unit)
        return view;
    std::vector<CFightCondition*> conditions;
    unit->GetFightCondition(conditions);
    // Goals already met stay in the list with 0 remaining: a target of 10 with 12 done gives 0,
    // not -2.
    for (CFightCondition* condition : conditions)
        if (condition)
            view.goals.push_back({condition->GetClass(), condition->GetValue(),
                                  std::max(0, condition->GetTargetNum() - condition->GetCurNum())});
    if (IFightHost* host = GetFightHost())
        view.stepsLeft = host->GetNumProp(PROP_STEPS_LIMIT) - host->GetNumProp(PROP_STEPS_USED);
    // The weights and the balloons' schedule are the level's and known; the born file's
    // colours are not.
    if (const sFightData* data = unit->GetFightData())
    {
        std::copy(data->colorWeight, data->colorWeight + 6, births.weights);
        births.totalWeight = data->totalWeight;
        births.balloonNum = data->balloonNum;
        births.balloonStartStep = data->balloonStartStep;
        births.balloonGapStep = data->balloonGapStep;
    }
    // Another kind of fill plugin, or none, fails the cast and leaves the balloon count at its
    // default.
    if (auto* fill = dynamic_cast<CFillPluginDrop*>(unit->GetPlugin(ePlugin_Fill)))
        view.births.balloonsMade = fill->GetBirthProgress().balloonsMade;
    return view;
}

// The static buffers are reused from call to call, and the moves are copied into the returned
// vector. The list is not checked for repeats here; ChooseBest does that.
std::vector<sBotMove> CLevelBot::LegalMoves(const core::sBoardState& board)
{
    std::vector<sBotMove> legal;
    auto add = [&](int first, int second)
    {
        if (first != core::kNoCell && second != core::kNoCell)
            legal.push_back({board.Coord(first), board.Coord(second), true});
    };
    static const std::unique_ptr<core::sSwapSchemes> swaps = std::make_unique<core::sSwapSchemes>();
    static const std::unique_ptr<core::sSpecialPairs> pairs = std::make_unique<core::sSpecialPairs>();
    core::FindSwapPairs(board, *swaps);
    for (int i = 0; i < swaps->count; ++i)
        add(swaps->schemes[i].first, swaps->schemes[i].second);
    core::FindSpecialPairs(board, *pairs);
    for (int i = 0; i < pairs->count; ++i)
        add(pairs->pairs[i].first, pairs->pairs[i].second);
    return legal;
}

CBotTrials::CBotTrials(const sBotView& view, bool boardAfter)
    : m_view(view), m_basis(view.board), m_settings(&view.settings)
{
    // A reshuffle scores nothing and comes only when nothing is left to clear: when only the
    // outcome is wanted, the stalemate checks after the fills are spared.
    if (!boardAfter && view.settings.stalemateCheck)
    {
        m_judging = view.settings;
        m_judging.stalemateCheck = false;
        // Points into this object, which is why copying is disabled.
        m_settings = &m_judging;
    }
}

// Takes the generator by value, so the caller's copy does not advance and several moves can start
// from the same draws. A move off the board or refused by the rules returns the untouched start
// with `lined` false, worth 0 to Value.
sBotTrial CBotTrials::Play(const sBotMove& move, eng::Rand48 random) const
{
    sBotTrial trial(m_view.board, m_view.births);
    if (!m_view.board.Inside(move.from) || !m_view.board.Inside(move.to))
        return trial;
    sTrialRoom& room = TrialRoom();
    room.events.Clear();
    const core::sMoveResult result =
        room.rules.Play(trial.board, *m_settings, trial.births, m_view.board.Index(move.from),
                        m_view.board.Index(move.to), random, room.events);
    if (!result.played)
        return trial;
    trial.outcome = ReadOutcome(m_basis, room.events);
    trial.outcome.lined = true;
    // The first wave is the move's own: 3 waves make 2 cascades.
    trial.outcome.cascades = result.waves > 0 ? result.waves - 1 : 0;
    return trial;
}

sBotTrial CLevelBot::Play(const sBotView& view, const sBotMove& move, eng::Rand48 random, bool boardAfter)
{
    return CBotTrials(view, boardAfter).Play(move, random);
}

// Clearing 3 pieces of a goal with 3 left, for 100 points, is worth 20 + 1500 + 2000 = 3520.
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
        // Units beyond what the goal still needs earn nothing here.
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
    // With one step left there is no second move to plan for, so look-ahead plays as greedy. A
    // view without a unit keeps stepsLeft at 0 and still looks ahead.
    return ChooseBest(view, m_kind == eKind::Lookahead && view.stepsLeft != 1);
}

// Averages the best second move over several draws of births, so one lucky refill does not decide
// the value of the first move.
double CLevelBot::BestReply(const sBotView& view, const sBotTrial& first)
{
    sBotView next;
    next.board = first.board;
    next.births = first.births;
    next.settings = view.settings;
    // The first move has used a step, and the rules read the step count from the settings.
    next.settings.stepsUsed += 1;
    next.goals = After(view.goals, first.outcome);
    next.legal = LegalMoves(next.board);
    const CBotTrials trials(next, false);
    double total = 0;
    for (int draw = 0; draw < kDraws; ++draw)
    {
        // One seed per draw, shared by all replies, so they are compared on equal births.
        const eng::Rand48 births(m_random.NextLong());
        // Starting at 0 means a board with no legal reply adds nothing to the average.
        double best = 0;
        for (const sBotMove& move : next.legal)
            best = std::max(best, Value(trials.Play(move, births).outcome, next.goals));
        total += best;
    }
    return total / kDraws;
}

// Needs at least one legal move, which Choose ensures; otherwise the final draw would divide by
// zero.
sBotMove CLevelBot::ChooseBest(const sBotView& view, bool lookAhead)
{
    struct sCandidate
    {
        sBotMove move;
        double value = 0;
        size_t trial = 0;
    };
    // Every candidate meets the same draws: their values differ by the moves alone.
    const eng::Rand48 births(m_random.NextLong());
    // The boards are wanted only for look-ahead, where a reply must start from the board after any
    // reshuffle.
    const CBotTrials play(view, lookAhead);
    std::vector<sCandidate> candidates;
    std::vector<sBotTrial> trials;
    for (const sBotMove& move : view.legal)
    {
        // A swap listed twice would otherwise be tried twice and count double in the tie draw.
        if (std::any_of(candidates.begin(), candidates.end(),
                        [&](const sCandidate& c) { return SameSwap(c.move, move); }))
            continue;
        sCandidate candidate;
        candidate.move = move;
        sBotTrial trial = play.Play(move, births);
        candidate.value = Value(trial.outcome, view.goals);
        if (lookAhead)
        {
            // Trials are stored only here, because each holds a whole board.
            candidate.trial = trials.size();
            trials.push_back(trial);
        }
        candidates.push_back(candidate);
    }
    if (lookAhead)
    {
        std::vector<size_t> order(candidates.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Sorts indices, so `candidates` keeps its order; stable sorting keeps equal values in the
        // order of the legal list, which settles who gets the last followed place.
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return candidates[a].value > candidates[b].value; });
        for (size_t rank = 0; rank < order.size(); ++rank)
        {
            sCandidate& c = candidates[order[rank]];
            if (rank < kFollowedMoves)
                c.value += kReplyWeight * BestReply(view, trials[c.trial]);
            else
                c.value = -1; // not followed up: below every followed one
        }
    }
    // Below the -1 of moves not followed up, so the first candidate always replaces it and `ties`
    // is never empty.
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
