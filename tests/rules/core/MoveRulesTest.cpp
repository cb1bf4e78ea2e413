/*
 * Plays whole moves, cascades included, once in the running game and once in the core, and expects
 * the same board, draws, chain, steps and balloon count. Compare sets up a fight from a case and
 * hands the core the same birth rules, weights and progress. For each move it captures the board,
 * lets the core play the first legal swap on that copy, then makes the same swap through the input
 * plugin and runs frames until the loop ends. The next move starts from the board the game has
 * reached, while the birth progress of the core carries on.
 */
#include "../FillFixture.h"

#include "board/ElementTypes.h"
#include "engine/base/Rand48.h"
#include "rules/CEliminatePlugin.h"
#include "rules/CInputPlugin_Swap.h"
#include "rules/COperation_GameSwap.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/Matching.h"
#include "rules/core/MoveRules.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

namespace core = rules::core;

core::sBoardState Captured()
{
    core::sBoardState state;
    core::CaptureBoard(core::sBoardManagers::Registered(), state);
    return state;
}

// Every cell's piece and cover, and the ids given.
void ExpectSameBoard(const core::sBoardState& game, const core::sBoardState& rules)
{
    // The sizes are asserted before the walk because one index is used for both boards; with
    // different sizes it would name different cells.
    ASSERT_EQ(game.width, rules.width);
    ASSERT_EQ(game.height, rules.height);
    EXPECT_EQ(game.lastId, rules.lastId);
    for (int i = 0; i < game.width * game.height; ++i)
    {
        SCOPED_TRACE("cell " + std::to_string(i));
        const auto& a = game.Piece(i);
        const auto& b = rules.Piece(i);
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.value, b.value);
        EXPECT_EQ(a.cls, b.cls);
        EXPECT_EQ(a.specials, b.specials);
        EXPECT_EQ(a.ice, b.ice);
        EXPECT_EQ(a.lock, b.lock);
        EXPECT_EQ(a.hp, b.hp);
        EXPECT_EQ(a.movable, b.movable);
        EXPECT_EQ(a.slant, b.slant);
        EXPECT_EQ(game.Cell(i).cover, rules.Cell(i).cover);
    }
}

struct sMoveCase
{
    std::string name;
    Rows pieces;
    Rows cells;  // birth points, balloon exits
    Rows buffs;
    Rows covers;
    int moves = 1; // the first legal swaps of the boards each move leaves
};

// A level's fight (swap input, three-match elimination, drop fill) and the core side by side:
// each move is made through the input's swap and run until the loop ends, and played by the
// core on the board the game had, with a copy of the generator.
class MoveRulesTest : public FillTest
{
protected:
    void Compare(const sMoveCase& c)
    {
        SCOPED_TRACE(c.name);
        BoardBuilder builder(c.pieces);
        builder.WithDisplay(root);
        if (!c.cells.empty())
            builder.Cells(c.cells);
        if (!c.buffs.empty())
            builder.Buffs(c.buffs);
        if (!c.covers.empty())
            builder.Covers(c.covers);
        // The maps left empty in the case were not passed on, so the builder's defaults hold for
        // them.
        sFightData data = builder.FightData();
        data.steps = 100;
        SetWeights(data, {1, 1, 1, 1, 1, 1});
        auto* input = new CInputPlugin_Swap();
        drop = new CFillPluginDrop();
        ASSERT_TRUE(Start(data, {new CEliminatePlugin_Three(), drop, input}));
        unit->Launch();
        Frames(2);
        core::sMoveSettings settings;
        settings.elimination.knowsProgress = true;
        settings.elimination.progress = host.progress;
        settings.births = drop->GetBirthRules();
        // The weights in the plugin's rules are replaced by the fight's own, together with their
        // total. The two belong together: a total that does not fit the weights would turn the
        // same draw into another colour.
        std::copy(fight.colorWeight, fight.colorWeight + 6, settings.births.weights);
        settings.births.totalWeight = fight.totalWeight;
        // Read once, before the first move, and then kept up by Play. It is not refreshed from the
        // plugin between moves, so an error in the core's count would still show in later moves.
        core::sBirthProgress births = drop->GetBirthProgress();
        auto rules = std::make_unique<core::CMoveRules>();
        auto happened = std::make_unique<core::CRulesEvents>();
        for (int move = 0; move < c.moves; ++move)
        {
            SCOPED_TRACE("move " + std::to_string(move));
            core::sBoardState state = Captured();
            core::sSwapScheme swap;
            // A board without a legal swap ends the case early and is no failure; fewer moves than
            // asked for may be played.
            if (!core::FirstSwap(state, &swap))
                break;
            // Board and generator are both copied before either side moves. The core changes
            // `state` and `random` in place, and after the game's move they hold the expected
            // result.
            eng::Rand48 random = eng::GlobalRandom();
            happened->Clear();
            settings.stepsUsed = host.props[IFightHost::eProp_StepsUsed];
            const core::sMoveResult result =
                rules->Play(state, settings, births, swap.first, swap.second, random, *happened);
            // The events themselves are not compared here, only that the list could take all of
            // them.
            ASSERT_FALSE(happened->Overflowed());
            ASSERT_TRUE(result.played);

            const std::size_t loopsBefore = Count(EVENT_FIGHT_LOOP_END);
            // Cleared so that the chain count read after the loop belongs to this move alone, as
            // the core's result does.
            unit->SetChainCount(0);
            auto* operation = static_cast<COperation_GameSwap*>(input->GetOperation(eOperation_Game));
            ASSERT_TRUE(operation->ExSwapElement(state.Coord(swap.first), state.Coord(swap.second)));
            // Waits for one more loop end than was counted before the swap. The limit of 600
            // frames turns a move that never settles into a failure at the next ASSERT instead of
            // an endless test.
            for (int frame = 0; frame < 600 && Count(EVENT_FIGHT_LOOP_END) == loopsBefore; ++frame)
                Frames(1);
            ASSERT_GT(Count(EVENT_FIGHT_LOOP_END), loopsBefore) << "the game's move did not end";

            EXPECT_EQ(random.State(), eng::GlobalRandom().State());
            ExpectSameBoard(Captured(), state);
            EXPECT_EQ(result.chain, unit->GetChainCount());
            // settings.stepsUsed still holds the count from before the move, so the game must have
            // gone up by one exactly when the core says a step was used.
            EXPECT_EQ(settings.stepsUsed + (result.stepUsed ? 1 : 0), host.props[IFightHost::eProp_StepsUsed]);
            EXPECT_EQ(births.balloonsMade, drop->GetBalloonMade());
            if (HasFailure())
                return;
        }
        unit->Release();
        unit = nullptr;
    }
};

TEST_F(MoveRulesTest, AMoveWithItsCascadesEndsAsTheGameEndsIt)
{
    // Birth points along the whole first row let every column be refilled from there.
    const Rows top6{"bbbbbb", "......", "......", "......", "......", "......"};
    const std::vector<sMoveCase> cases = {
        {"a line of three, falls and births", {"123456", "214365", "351624", "142536", "613245", "251463"}, top6, {}, {}},
        {"a four makes a row or column piece", {"123456", "214365", "341624", "112136", "613245", "251463"}, top6, {}, {}},
        {"an L makes a bomb", {"123456", "214365", "315624", "311536", "143245", "251463"}, top6, {}, {}},
        {"specials fire in the cascade",
         {"123456", "214365", "351624", "142536", "613245", "251463"},
         top6,
         {"......", "......", ".h....", "...v..", "......", "..o..."},
         {}},
        {"a pair of specials combines",
         {"123456", "214365", "351624", "142536", "613245", "251463"},
         top6,
         {"......", "......", "......", "......", "hv....", "......"},
         {}},
        {"boxes, ice, locks and covers",
         {"123456", "2W4365", "351624", "14W536", "613245", "251463"},
         top6,
         {"......", "......", "..i...", ".l....", "...I..", "......"},
         {"......", "......", "..1...", ".13...", "1.....", "......"}},
        {"a balloon comes down to its exit",
         {"123B56", "214365", "351624", "142536", "613245", "251463"},
         {"bbbbbb", "......", "......", "......", "......", "eeeeee"},
         {},
         {}},
    };
    for (const sMoveCase& c : cases)
    {
        // The cases are const, so a copy takes the higher number of moves; the later ones start
        // from boards that births and cascades have already changed.
        sMoveCase each = c;
        each.moves = 3;
        Compare(each);
        if (HasFailure())
            return;
    }
}

TEST_F(MoveRulesTest, MovesOnRandomBoardsEndAsTheGameEndsThem)
{
    eng::Rand48 dice(20270102);
    auto roll = [&](int n) { return static_cast<int>(dice.NextLong() % n); };
    for (int board = 0; board < 40; ++board)
    {
        sMoveCase c;
        c.name = "random board " + std::to_string(board);
        const int width = 4 + roll(6);
        const int height = 4 + roll(6);
        const int colours = 3 + roll(4);
        for (int r = 0; r < height; ++r)
        {
            std::string row, cells, buffs, covers;
            for (int x = 0; x < width; ++x)
            {
                // Of 30 results, 0 is a hole, 1 is a box and the other 28 draw a colour. That
                // second draw happens only for coloured pieces, so changing the shares here
                // changes every board that follows.
                const int kind = roll(30);
                row += kind == 0 ? '#' : kind == 1 ? 'W' : static_cast<char>('1' + roll(colours));
                cells += r == 0 ? 'b' : '.';
                const int buff = roll(40);
                // Five of the 40 results place a buff, one cell in eight on average; the other 35
                // leave the cell plain.
                buffs += buff == 0 ? 'h' : buff == 1 ? 'v' : buff == 2 ? 'o' : buff == 3 ? 'i' : buff == 4 ? 'l' : '.';
                covers += roll(12) == 0 ? '1' : '.';
            }
            c.pieces.push_back(row);
            c.cells.push_back(cells);
            c.buffs.push_back(buffs);
            c.covers.push_back(covers);
        }
        c.moves = 2;
        Compare(c);
        if (HasFailure())
            return;
    }
}

} // namespace
