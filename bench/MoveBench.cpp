// One resolved move on a level board: the drag, the swap, every cascade and refill, until the
// input opens again. The greedy bot picks each move (untimed) on the board the last one left,
// so a run averages over a fixed sequence of real moves.
#include "rig/BoardRig.h"
#include "rig/Iterations.h"
#include "rig/Measured.h"

#include "app/level/LevelBot.h"

#include <benchmark/benchmark.h>

namespace
{

SN_MEASURED int MeasuredMove(BoardRig& rig, const sBotMove& move)
{
    return rig.Move(move.from, move.to);
}

void BM_ResolvedMove(benchmark::State& state)
{
    const int board = static_cast<int>(state.range(0));
    BoardRig rig(board);
    if (!rig.IsReady())
    {
        state.SkipWithError("the fight unit could not be built");
        return;
    }
    CLevelBot bot(CLevelBot::eKind::Greedy, 7);
    long frames = 0;
    const int loopsBefore = rig.GetLoops();
    for (auto _ : state)
    {
        state.PauseTiming();
        const sBotMove move = bot.Choose(CLevelBot::Look(rig.GetUnit()));
        state.ResumeTiming();
        const int took = move.valid ? MeasuredMove(rig, move) : -1;
        if (took < 0)
        {
            state.SkipWithError(move.valid ? "a move did not settle" : "no move left");
            break;
        }
        frames += took;
    }
    state.SetLabel(BenchBoards::Name(board));
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["loops"] = benchmark::Counter(static_cast<double>(rig.GetLoops() - loopsBefore),
                                                 benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ResolvedMove)
    ->Arg(BenchBoards::eQuiet)
    ->Arg(BenchBoards::eBlockers)
    ->Apply(FixedIterationsFromEnvironment);

} // namespace
