// Creation of the client with all its tables: the services in order, the sixteen tables, the
// platform and entity systems, the main player loaded, the game scene made. The game is
// launched up to the splash (untimed) and the creation the splash would make at 3 s is called
// directly. A first creation before the loop leaves the saved player, so every measured one
// is the start of a returning player.
#include "rig/GameRig.h"
#include "rig/Iterations.h"
#include "rig/Measured.h"

#include "core/IClientGlobal.h"

#include <benchmark/benchmark.h>

namespace
{

SN_MEASURED IClientGlobal* MeasuredClientCreation()
{
    return CreateClientGlobal();
}

void BM_ClientCreation(benchmark::State& state)
{
    GameRig game;
    if (!game.LaunchToClient())
    {
        state.SkipWithError("the first start made no client");
        return;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        const bool launched = game.Launch();
        state.ResumeTiming();
        IClientGlobal* client = launched ? MeasuredClientCreation() : nullptr;
        if (!client)
        {
            state.SkipWithError("no client was made");
            break;
        }
    }
}
BENCHMARK(BM_ClientCreation)->Unit(benchmark::kMicrosecond)->Apply(FixedIterationsFromEnvironment);

} // namespace
