// The rules core alone: one resolved move on the board state (the swap, every cascade and fill,
// the stalemate check), and one candidate as a bot plays it on its copy. The boards are the
// fixed ones with births on their top rows; the greedy bot picks each move (untimed) on the
// board the last one left, so a run averages over a fixed sequence of real moves.
#include "rig/BenchBoards.h"
#include "rig/Iterations.h"
#include "rig/Measured.h"

#include "common/FakeClientGlobal.h"

#include "app/level/LevelBot.h"
#include "engine/base/ContentMode.h"
#include "engine/base/Rand48.h"
#include "engine/scene/Director.h"
#include "rules/CBuffFactory.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/MoveRules.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

namespace core = rules::core;

// The board's state, taken once from the managers the builder makes; every special kind
// unlocked, births of equal weights.
class CoreBoard
{
public:
    explicit CoreBoard(int board)
    {
        eng::Director::Get().Reset();
        eng::ContentMode::SetLenient(true);
        InstallBuffFactory();
        m_client = std::make_unique<FakeClientGlobal>();
        {
            TestBoard built = BenchBoards::Builder(board).BirthsOnTopRow().Build();
            m_ready = core::CaptureBoard(core::sBoardManagers::Registered(), m_view.board);
        }
        m_view.settings.elimination.knowsProgress = true;
        m_view.settings.elimination.progress = 3;
        std::fill(m_view.settings.births.weights, m_view.settings.births.weights + 6, 1.0f);
        m_view.settings.births.totalWeight = 6;
        m_view.legal = CLevelBot::LegalMoves(m_view.board);
        m_start = m_view;
    }
    ~CoreBoard() { eng::Director::Get().Reset(); }

    bool IsReady() const { return m_ready && !m_view.legal.empty(); }
    sBotView& View() { return m_view; }
    // Back to the board as built (a board left without a move, or for the next round).
    void Restart() { m_view = m_start; }

private:
    std::unique_ptr<FakeClientGlobal> m_client;
    bool m_ready = false;
    sBotView m_view;
    sBotView m_start;
};

SN_MEASURED core::sMoveResult MeasuredCoreMove(core::CMoveRules& rules, sBotView& view, int from, int to,
                                               eng::Rand48& random, core::CRulesEvents& events)
{
    events.Clear();
    return rules.Play(view.board, view.settings, view.births, from, to, random, events);
}

void BM_CoreMove(benchmark::State& state)
{
    CoreBoard board(static_cast<int>(state.range(0)));
    if (!board.IsReady())
    {
        state.SkipWithError("the board could not be taken");
        return;
    }
    auto rules = std::make_unique<core::CMoveRules>();
    auto events = std::make_unique<core::CRulesEvents>();
    eng::Rand48 random(1);
    CLevelBot bot(CLevelBot::eKind::Greedy, 7);
    long waves = 0;
    long restarts = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        sBotView& view = board.View();
        view.legal = CLevelBot::LegalMoves(view.board);
        if (view.legal.empty())
        {
            board.Restart();
            ++restarts;
        }
        const sBotMove move = bot.Choose(view);
        const int from = view.board.Index(move.from);
        const int to = view.board.Index(move.to);
        state.ResumeTiming();
        const core::sMoveResult result = MeasuredCoreMove(*rules, view, from, to, random, *events);
        if (!result.played || events->Overflowed())
        {
            state.SkipWithError(result.played ? "the events overflowed" : "a legal move was refused");
            break;
        }
        waves += result.waves;
        view.settings.stepsUsed += result.stepUsed ? 1 : 0;
    }
    state.SetLabel(BenchBoards::Name(static_cast<int>(state.range(0))));
    state.counters["waves"] = benchmark::Counter(static_cast<double>(waves), benchmark::Counter::kAvgIterations);
    state.counters["restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_CoreMove)->Arg(BenchBoards::eQuiet)->Arg(BenchBoards::eBlockers)->Apply(FixedIterationsFromEnvironment);

SN_MEASURED sBotTrial MeasuredCandidate(const CBotTrials& trials, const sBotMove& move, const eng::Rand48& births)
{
    return trials.Play(move, births);
}

// Every legal move of the fixed board in turn, as the greedy bot weighs them (the outcome only,
// what the view's candidates share made once).
void BM_BotCandidate(benchmark::State& state)
{
    CoreBoard board(static_cast<int>(state.range(0)));
    if (!board.IsReady())
    {
        state.SkipWithError("the board could not be taken");
        return;
    }
    const sBotView& view = board.View();
    const CBotTrials trials(view, false);
    const eng::Rand48 births(3);
    size_t next = 0;
    for (auto _ : state)
    {
        sBotTrial trial = MeasuredCandidate(trials, view.legal[next], births);
        benchmark::DoNotOptimize(trial.outcome.points);
        next = (next + 1) % view.legal.size();
    }
    state.SetLabel(std::string(BenchBoards::Name(static_cast<int>(state.range(0)))) + ", " +
                   std::to_string(view.legal.size()) + " legal");
}
BENCHMARK(BM_BotCandidate)->DenseRange(0, 2)->Apply(FixedIterationsFromEnvironment);

} // namespace
