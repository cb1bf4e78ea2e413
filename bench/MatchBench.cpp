// The match scans on the three fixed boards: what the elimination asks after every fall, and
// what the hints, the bot and the reshuffle check ask before every move.
#include "rig/BenchBoards.h"
#include "rig/Iterations.h"
#include "rig/Measured.h"

#include "common/FakeClientGlobal.h"

#include "board/CElementMgr.h"
#include "engine/base/ContentMode.h"
#include "engine/scene/Director.h"
#include "rules/CBuffFactory.h"
#include "rules/CMathEliminate.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/Matching.h"
#include "rules/core/Reshuffle.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

// The list of groups is local, so building and freeing its vectors is part of every timed call;
// the returned count ends up in the benchmark's label.
SN_MEASURED int MeasuredEliminateList(CElementMgr* pieces)
{
    std::vector<std::vector<CElement*>> groups;
    return CMathEliminate::GetAllEliminateList(pieces, groups);
}

SN_MEASURED int MeasuredSwapScheme(CElementMgr* pieces)
{
    // A fresh list each call here too, so the cost of growing it is measured together with the
    // scan.
    std::vector<sEliminateScheme> schemes;
    return CMathEliminate::GetAllSwapScheme(pieces, schemes);
}

// The same questions on the board's state, as the rules core answers them.
SN_MEASURED int MeasuredCoreGroups(const rules::core::sBoardState& board)
{
    // Held on the stack and built anew per call, unlike the swap and pair lists below.
    rules::core::sGroups groups;
    return rules::core::FindGroups(board, groups);
}

SN_MEASURED int MeasuredCoreSwaps(const rules::core::sBoardState& board)
{
    // Static, so it is constructed on the first call only and then reused by every iteration and
    // all three boards. The shared object also means this must not run on several benchmark
    // threads at once.
    static rules::core::sSwapSchemes swaps;
    return rules::core::FindSwaps(board, swaps);
}

SN_MEASURED int MeasuredCoreSwapPairs(const rules::core::sBoardState& board)
{
    static rules::core::sSwapSchemes swaps;
    return rules::core::FindSwapPairs(board, swaps);
}

SN_MEASURED int MeasuredCoreFirstSwap(const rules::core::sBoardState& board)
{
    // Reduced to 0 or 1: the label then tells whether a swap exists, not how many. The quiet
    // board, with its 12 swaps, gives 1.
    return rules::core::FirstSwap(board) ? 1 : 0;
}

SN_MEASURED int MeasuredCoreSpecialPairs(const rules::core::sBoardState& board)
{
    static rules::core::sSpecialPairs pairs;
    return rules::core::FindSpecialPairs(board, pairs);
}

// What the fill asks after every fall: nothing clears, no special pair, no swap.
SN_MEASURED int MeasuredCoreStalemate(const rules::core::sBoardState& board)
{
    // 1 means the board is stuck, so a board with a swap left, such as the quiet one, reports 0.
    return rules::core::Stalemate(board) ? 1 : 0;
}

// The scan is a template argument, so each benchmark gets its own loop with the call fixed at
// compile time. Everything before the loop is untimed.
template <int (*Scan)(const rules::core::sBoardState&)> void RunCoreScan(benchmark::State& state)
{
    eng::Director::Get().Reset();
    eng::ContentMode::SetLenient(true);
    FakeClientGlobal client;
    InstallBuffFactory();
    const int board = static_cast<int>(state.range(0));
    // Must still be alive at the capture below, which reads the registered managers this build
    // sets up. The loop itself works on the captured state alone.
    TestBoard built = BenchBoards::Builder(board).Build();
    rules::core::sBoardState captured;
    rules::core::CaptureBoard(rules::core::sBoardManagers::Registered(), captured);
    int found = 0;
    for (auto _ : state)
    {
        found = Scan(captured);
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(std::string(BenchBoards::Name(board)) + ", found " + std::to_string(found));
}

// Same preparation as RunCoreScan, but without a capture: the scan walks the live pieces, so the
// built board has to last through the whole loop. Being declared after the client, it is also
// destroyed before it.
template <int (*Scan)(CElementMgr*)> void RunScan(benchmark::State& state)
{
    eng::Director::Get().Reset();
    eng::ContentMode::SetLenient(true);
    FakeClientGlobal client;
    InstallBuffFactory();
    const int board = static_cast<int>(state.range(0));
    TestBoard built = BenchBoards::Builder(board).Build();
    int found = 0;
    for (auto _ : state)
    {
        found = Scan(built.Pieces());
        benchmark::DoNotOptimize(found);
    }
    // The count is the one from the last iteration.
    state.SetLabel(std::string(BenchBoards::Name(board)) + ", found " + std::to_string(found));
}

void BM_EliminateList(benchmark::State& state)
{
    RunScan<&MeasuredEliminateList>(state);
}
void BM_SwapScheme(benchmark::State& state)
{
    RunScan<&MeasuredSwapScheme>(state);
}

void BM_CoreGroups(benchmark::State& state)
{
    RunCoreScan<&MeasuredCoreGroups>(state);
}
void BM_CoreSwaps(benchmark::State& state)
{
    RunCoreScan<&MeasuredCoreSwaps>(state);
}
void BM_CoreSwapPairs(benchmark::State& state)
{
    RunCoreScan<&MeasuredCoreSwapPairs>(state);
}
void BM_CoreFirstSwap(benchmark::State& state)
{
    RunCoreScan<&MeasuredCoreFirstSwap>(state);
}
void BM_CoreSpecialPairs(benchmark::State& state)
{
    RunCoreScan<&MeasuredCoreSpecialPairs>(state);
}
void BM_CoreStalemate(benchmark::State& state)
{
    RunCoreScan<&MeasuredCoreStalemate>(state);
}

// DenseRange(0, 2) registers one run for each of 0, 1 and 2, which state.range(0) hands to the
// builder as quiet, busy and blockers.
BENCHMARK(BM_EliminateList)->DenseRange(0, 2)->Apply(FixedIterationsFromEnvironment);
BENCHMARK(BM_CoreGroups)->DenseRange(0, 2)->Apply(FixedIterationsFromEnvironment);
BENCHMARK(BM_CoreSwaps)->DenseRange(0, 2)->Apply(FixedIterationsFromEnvironment);
BENCHMARK(BM_CoreSwapPairs)->DenseRange(0, 2)->Apply(FixedIterationsFromEnvironment);
BENCHMARK(BM_CoreFirstSwap)->DenseRange(0, 2)->Apply(FixedIterationsFromEnvironment);
BENCHMARK(BM_CoreSpecialPairs)->DenseRange(0, 2)->Apply(FixedIterationsFromEnvironment);
BENCHMARK(BM_CoreStalemate)->DenseRange(0, 2)->Apply(FixedIterationsFromEnvironment);
BENCHMARK(BM_SwapScheme)->DenseRange(0, 2)->Apply(FixedIterationsFromEnvironment);

} // namespace
