// The greedy bot: its choice of a move on the three fixed boards, a whole level played by it
// through the real touch path (level 2, a fixed seed) against the same start alone, and its
// moves through the level runner on level 5, one at a time.
#include "rig/BenchBoards.h"
#include "rig/Iterations.h"
#include "rig/Measured.h"

#include "common/FakeClientGlobal.h"

#include "app/level/LevelBot.h"
#include "app/level/LevelSession.h"
#include "engine/base/ContentMode.h"
#include "engine/scene/Director.h"
#include "rules/CBuffFactory.h"
#include "rules/IFightHost.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{

SN_MEASURED sBotMove MeasuredGreedyChoice(CLevelBot& bot, const sBotView& view)
{
    return bot.Choose(view);
}
SN_MEASURED sBotView MeasuredBotLook()
{
    return CLevelBot::Look(nullptr);
}

// The board built logic only, with every special kind unlocked.
class FixedBoardBench
{
public:
    explicit FixedBoardBench(int board) : m_board(BenchBoards::Builder(board).Build()) {}

private:
    struct Engine
    {
        Engine()
        {
            eng::Director::Get().Reset();
            eng::ContentMode::SetLenient(true);
            InstallBuffFactory();
        }
    } m_engine;
    FakeClientGlobal m_client;
    struct Host : IFightHost
    {
        Host() { SetFightHost(this); }
        ~Host() override { SetFightHost(nullptr); }
        int GetNumProp(int) override { return 0; }
        void SetNumProp(int, int, bool) override {}
        void AddNumProp(int, int, bool) override {}
        bool GetThoughMaxPointID(int& pointId) override
        {
            pointId = 3;
            return true;
        }
        void SetPkCombo() override {}
        int GetPkCurCamp() override { return 0; }
        void SetPkScores(int, int) override {}
        void RefreshPkHead() override {}
    } m_host;
    TestBoard m_board;
};

void BM_GreedyChoice(benchmark::State& state)
{
    const int board = static_cast<int>(state.range(0));
    FixedBoardBench fixture(board);
    const sBotView view = CLevelBot::Look(nullptr);
    CLevelBot bot(CLevelBot::eKind::Greedy, 7);
    sBotMove move;
    for (auto _ : state)
    {
        move = MeasuredGreedyChoice(bot, view);
        benchmark::DoNotOptimize(move);
    }
    if (!move.valid)
        state.SkipWithError("the bot found no move");
    state.SetLabel(std::string(BenchBoards::Name(board)) + ", " + std::to_string(view.legal.size()) +
                   " legal");
}
BENCHMARK(BM_GreedyChoice)->DenseRange(0, 2)->Apply(FixedIterationsFromEnvironment);

// What the bot reads before it chooses: the copy of the board and the rules' legal swaps.
void BM_BotLook(benchmark::State& state)
{
    const int board = static_cast<int>(state.range(0));
    FixedBoardBench fixture(board);
    for (auto _ : state)
    {
        sBotView view = MeasuredBotLook();
        benchmark::DoNotOptimize(view.legal.data());
    }
    state.SetLabel(BenchBoards::Name(board));
}
BENCHMARK(BM_BotLook)->DenseRange(0, 2)->Apply(FixedIterationsFromEnvironment);

// One level from the client's start to its end; moves < 0 plays it out, 0 only starts it.
SN_MEASURED int MeasuredLevel(int moves, std::FILE* out)
{
    sLevelRunOptions options;
    options.fightId = 2;
    options.seed = 7;
    options.bot = CLevelBot::eKind::Greedy;
    options.maxMoves = moves;
    options.contentDir = SN_BENCH_CONTENT_DIR;
    CLevelSession session(options);
    return session.Run(out);
}

void RunLevel(benchmark::State& state, int moves)
{
    std::FILE* out = std::fopen("/dev/null", "w");
    if (!out)
    {
        state.SkipWithError("/dev/null cannot be opened");
        return;
    }
    for (auto _ : state)
    {
        if (MeasuredLevel(moves, out) != 0)
        {
            state.SkipWithError("the level did not start");
            break;
        }
    }
    std::fclose(out);
}

void BM_WholeLevelGreedy(benchmark::State& state)
{
    RunLevel(state, -1);
}
void BM_LevelStartOnly(benchmark::State& state)
{
    RunLevel(state, 0);
}
BENCHMARK(BM_WholeLevelGreedy)->Unit(benchmark::kMillisecond)->Apply(FixedIterationsFromEnvironment);
BENCHMARK(BM_LevelStartOnly)->Unit(benchmark::kMillisecond)->Apply(FixedIterationsFromEnvironment);

// One move of the runner: the bot's look and choice, the drag, every frame until the input
// opens again. The level starts again (untimed) whenever it ends, so the moves are those of
// seeds 1, 2, ... played in turn.
SN_MEASURED bool MeasuredRunnerMove(CLevelSession& session, std::FILE* out)
{
    return session.Move(out);
}

void BM_RunnerGreedyMoves(benchmark::State& state)
{
    std::FILE* out = std::fopen("/dev/null", "w");
    if (!out)
    {
        state.SkipWithError("/dev/null cannot be opened");
        return;
    }
    std::unique_ptr<CLevelSession> session;
    long long seed = 0;
    bool more = false;
    int levels = 0;
    for (auto _ : state)
    {
        if (!more)
        {
            state.PauseTiming();
            if (session)
                session->End(out);
            sLevelRunOptions options;
            options.fightId = static_cast<int>(state.range(0));
            options.seed = ++seed;
            options.bot = CLevelBot::eKind::Greedy;
            options.quiet = true;
            options.contentDir = SN_BENCH_CONTENT_DIR;
            session = std::make_unique<CLevelSession>(options);
            int code = 0;
            const bool started = session->Begin(out, code);
            ++levels;
            state.ResumeTiming();
            if (!started)
            {
                state.SkipWithError("the level did not start");
                break;
            }
        }
        more = MeasuredRunnerMove(*session, out);
    }
    if (session)
        session->End(out);
    std::fclose(out);
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    state.SetLabel("level " + std::to_string(state.range(0)) + ", " + std::to_string(levels) + " plays");
}
BENCHMARK(BM_RunnerGreedyMoves)->Arg(5)->Unit(benchmark::kMicrosecond)->Apply(FixedIterationsFromEnvironment);

} // namespace
