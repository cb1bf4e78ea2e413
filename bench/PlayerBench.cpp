// The saved player: CPlayer::Save (the whole record enciphered, the previous file kept as the
// backup) and CPlayer::Load (read, backup refreshed, record applied) of the main player of a
// running client, in the rig's own temporary writable folder.
#include "rig/GameRig.h"
#include "rig/Iterations.h"
#include "rig/Measured.h"

#include "player/CPlayer.h"
#include "player/PlayerTypes.h"

#include <benchmark/benchmark.h>

namespace
{

SN_MEASURED bool MeasuredSave(CPlayer* player)
{
    return player->Save();
}
SN_MEASURED bool MeasuredLoad(CPlayer* player)
{
    return player->Load(player->GetName());
}

template <bool (*Call)(CPlayer*)> void RunPlayer(benchmark::State& state)
{
    GameRig game;
    CPlayer* player = game.LaunchToClient() ? GameRig::MainPlayer() : nullptr;
    if (!player || !player->Save())
    {
        state.SkipWithError("no main player to save");
        return;
    }
    int score = 0;
    for (auto _ : state)
    {
        // A changed prop each time, so every save writes a record that differs from the last.
        player->SetNumProp(PROP_FIGHT_SCORE, ++score, false);
        if (!Call(player))
        {
            state.SkipWithError("the call failed");
            break;
        }
    }
}

void BM_PlayerSave(benchmark::State& state)
{
    RunPlayer<&MeasuredSave>(state);
}
void BM_PlayerLoad(benchmark::State& state)
{
    RunPlayer<&MeasuredLoad>(state);
}
BENCHMARK(BM_PlayerSave)->Apply(FixedIterationsFromEnvironment);
BENCHMARK(BM_PlayerLoad)->Apply(FixedIterationsFromEnvironment);

} // namespace
