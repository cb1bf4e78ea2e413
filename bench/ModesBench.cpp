// The PK opponent's choice of its swap on the three fixed boards laid on PK cells, and one Fuben
// tap with its recolour and settling on a fixed stage, both on the fight's board state.
#include "rig/BenchBoards.h"
#include "rig/Iterations.h"
#include "rig/Measured.h"

#include "common/FakeClientGlobal.h"

#include "board/BoardRevision.h"
#include "board/CBoardLoader.h"
#include "board/CElementMgr.h"
#include "engine/base/ContentMode.h"
#include "engine/base/Rand48.h"
#include "engine/scene/Director.h"
#include "modes/CAiPlugin_Pk.h"
#include "rules/CBuffFactory.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/TapRules.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

SN_MEASURED sCoord MeasuredPkChoice(CAiPlugin_Pk* ai)
{
    sCoord a, b;
    ai->ChooseSwap(a, b);
    return b;
}

void BM_PkOpponentChoice(benchmark::State& state)
{
    eng::Director::Get().Reset();
    eng::ContentMode::SetLenient(true);
    FakeClientGlobal client;
    InstallBuffFactory();
    const int board = static_cast<int>(state.range(0));
    const BoardBuilder builder = BenchBoards::Builder(board);
    TestBoard built = builder.Build();
    built.Background()->Create(built.Area());
    CBoardLoader::LoadBackground(builder.FightData(), built.Background(), true);
    auto* ai = new CAiPlugin_Pk();
    ai->SetSkill(100); // the top stake: every strategy is tried in its turn
    rules::core::FightBoard(); // taken once, as the fight's first launch takes it
    sCoord chosen;
    for (auto _ : state)
    {
        // A turn comes after moves the plugins have applied to the fight's state.
        board::NoteChange();
        rules::core::MarkFightBoardApplied();
        chosen = MeasuredPkChoice(ai);
        benchmark::DoNotOptimize(chosen);
    }
    ai->Release();
    state.SetLabel(std::string(BenchBoards::Name(board)) + ", swaps to " + std::to_string(chosen.x) + "," +
                   std::to_string(chosen.y));
}

// A 9 x 9 stage of five colours, one tapped group of seven (a gift is due) and a bomb.
rules::core::sBoardState FubenStage()
{
    const char* const rows[] = {"123451234", "234512345", "345123451", "451234512", "511114123",
                                "123415234", "234Z12345", "345123451", "451234512"};
    rules::core::sBoardState s;
    s.width = s.height = 9;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
        {
            const int cell = s.Index(c, 8 - r);
            s.Cell(cell).exists = 1;
            rules::core::sStatePiece& p = s.Piece(cell);
            p.id = ++s.lastId;
            p.cls = rows[r][c] == 'Z' ? eElementClass_FubenZhadan : eElementClass_Fuben;
            p.value = static_cast<uint8_t>(rows[r][c] == 'Z' ? 0 : rows[r][c] - '0');
        }
    s.Piece(s.Index(1, 4)).operation = 1;
    return s;
}

SN_MEASURED int MeasuredFubenTap(rules::core::sBoardState& board, eng::Rand48& random,
                                 rules::core::CRulesEvents& events)
{
    rules::core::sTapSettings settings;
    settings.giftChoices = 2;
    settings.giftValid = 3;
    events.Clear();
    return rules::core::PlayTap(board, settings, random, events).group;
}

void BM_FubenTap(benchmark::State& state)
{
    const rules::core::sBoardState start = FubenStage();
    rules::core::sBoardState board;
    eng::Rand48 random(7);
    static rules::core::CRulesEvents events;
    int group = 0;
    for (auto _ : state)
    {
        board = start;
        group = MeasuredFubenTap(board, random, events);
        benchmark::DoNotOptimize(group);
    }
    state.SetLabel("a group of " + std::to_string(group) + ", " + std::to_string(events.Count()) + " events");
}

} // namespace

BENCHMARK(BM_PkOpponentChoice)->DenseRange(0, 2)->Apply(FixedIterationsFromEnvironment);
BENCHMARK(BM_FubenTap)->Apply(FixedIterationsFromEnvironment);
