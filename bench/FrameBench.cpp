// One frame of the fight screen while pieces fall: the director's step (scene, input,
// actions, armatures, scheduler with the client's update) with the drop fill's refill in
// progress, level 2 of the whole game. Between measured frames the greedy bot makes the moves
// that start new refills (untimed); every frame of each refill is measured.
#include "rig/GameRig.h"
#include "rig/Iterations.h"
#include "rig/Measured.h"

#include "app/level/LevelBot.h"
#include "board/CCoordTransform.h"
#include "rules/CFightUnit.h"
#include "rules/CPluginBase.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr int kLevel = 2;

SN_MEASURED void MeasuredFallingFrame(eng::Driver& driver)
{
    driver.Step(1);
}

bool Falling(GameRig& game)
{
    CFightUnit* unit = game.Unit();
    CPluginBase* fill = unit ? unit->GetPlugin(ePlugin_Fill) : nullptr;
    return fill && fill->IsWorking();
}

// Makes moves until a refill is under way; false when none could be started.
bool StartRefill(GameRig& game, CLevelBot& bot)
{
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        CFightUnit* unit = game.Unit();
        if (!unit || unit->IsFightOver() || !game.WaitForInput())
        {
            // The level is over (or stuck): play it again from the start.
            if (!game.OpenFight(kLevel))
                return false;
            continue;
        }
        const sBotMove move = bot.Choose(CLevelBot::Look(unit));
        if (!move.valid)
            return false;
        CCoordTransform* transform = CCoordTransform::getInstance();
        game.GetDriver().Drag(transform->CoordToScreen(move.from), transform->CoordToScreen(move.to));
        for (int frame = 0; frame < 600; ++frame)
        {
            if (Falling(game))
                return true;
            game.GetDriver().Step(1);
        }
    }
    return false;
}

void BM_FightFrameWhilePiecesFall(benchmark::State& state)
{
    GameRig game;
    if (!game.LaunchToClient() || !game.OpenFight(kLevel))
    {
        state.SkipWithError("the fight did not start");
        return;
    }
    CLevelBot bot(CLevelBot::eKind::Greedy, 7);
    long refills = 0;
    for (auto _ : state)
    {
        if (!Falling(game))
        {
            state.PauseTiming();
            const bool started = StartRefill(game, bot);
            state.ResumeTiming();
            if (!started)
            {
                state.SkipWithError("no refill could be started");
                break;
            }
            ++refills;
        }
        MeasuredFallingFrame(game.GetDriver());
    }
    state.counters["refills"] = static_cast<double>(refills);
}
BENCHMARK(BM_FightFrameWhilePiecesFall)->Apply(FixedIterationsFromEnvironment);

} // namespace
