/*
 * Runs CFillRules beside the game's own drop fill and holds the two results together. A case is
 * built as a real fight, and before each fill the board is captured and the global generator
 * copied, so both sides start from the same point. Afterwards the pieces, ids, generator state,
 * birth progress and the run path of each piece must agree. One CFillRules and one progress serve
 * the fills of a case, so they must follow the game from fill to fill. The first test uses
 * hand-made cases, the second random ones.
 */
#include "../FillFixture.h"

#include "board/ElementTypes.h"
#include "engine/base/Rand48.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/FillRules.h"

#include <string>
#include <vector>

namespace
{

using rules::core::CFillRules;
using rules::core::CRulesEvents;
using rules::core::eRulesEvent;
using rules::core::sBirthProgress;
using rules::core::sBirthRules;
using rules::core::sBoardState;

// A snapshot of the fight now running, read through the registered managers; it must be taken
// again whenever the game's board has changed.
sBoardState Captured()
{
    sBoardState state;
    rules::core::CaptureBoard(rules::core::sBoardManagers::Registered(), state);
    return state;
}

// Every cell's piece and cover, and the ids given.
void ExpectSameBoard(const sBoardState& game, const sBoardState& core)
{
    // The sizes are asserted because the loop indexes both boards by the game's size; the rest are
    // EXPECTs, so one run lists each field that differs.
    ASSERT_EQ(game.width, core.width);
    ASSERT_EQ(game.height, core.height);
    EXPECT_EQ(game.lastId, core.lastId);
    for (int i = 0; i < game.width * game.height; ++i)
    {
        SCOPED_TRACE("cell " + std::to_string(i));
        const auto& a = game.Piece(i);
        const auto& b = core.Piece(i);
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.value, b.value);
        EXPECT_EQ(a.cls, b.cls);
        EXPECT_EQ(a.specials, b.specials);
        EXPECT_EQ(a.ice, b.ice);
        EXPECT_EQ(a.lock, b.lock);
        EXPECT_EQ(a.hp, b.hp);
        EXPECT_EQ(a.movable, b.movable);
        EXPECT_EQ(a.slant, b.slant);
        EXPECT_EQ(a.effectCount, b.effectCount);
        EXPECT_EQ(game.Cell(i).cover, core.Cell(i).cover);
    }
}

// The run path each piece's look follows, as the events describe it: a born piece enters from
// the cells behind its birth point, then every step.
std::map<int, std::vector<sCoord>> PathsOf(const CRulesEvents& events, const sBoardState& state)
{
    std::map<int, std::vector<sCoord>> paths;
    for (const auto& e : events)
    {
        const sCoord at = state.Coord(e.cell);
        if (e.type == eRulesEvent::Born)
            for (int i = e.param - 1; i >= 0; --i)
                paths[e.id].push_back({at.x, at.y - i * state.Cell(e.cell).dirY});
        else if (e.type == eRulesEvent::Moved)
            paths[e.id].push_back(state.Coord(e.to));
    }
    return paths;
}

// The cases below fill this by position, so a field added in the middle shifts their values.
struct sFillCase
{
    std::string name;
    Rows pieces;
    Rows cells;
    Rows gates;
    std::vector<sCoord> cleared;
    std::map<int, std::vector<int>> bornLists;
    // Left empty, each of the six colours weighs 1.
    std::vector<float> weights;
    int balloonNum = 0, balloonStart = 0, balloonGap = 0, stepsUsed = 0;
    int fills = 1; // the cleared cells again before each
};

class FillRulesTest : public FillTest
{
protected:
    // Builds the case's fight, then for each fill clears its cells and runs the game's fill
    // and the core on the board the game had, with a copy of the generator.
    void Compare(const sFillCase& c)
    {
        SCOPED_TRACE(c.name);
        BoardBuilder builder(c.pieces);
        builder.Cells(c.cells).Gates(c.gates).WithDisplay(root);
        sFightData data = builder.FightData();
        data.bornLists = c.bornLists;
        data.balloonNum = c.balloonNum;
        data.balloonStartStep = c.balloonStart;
        data.balloonGapStep = c.balloonGap;
        SetWeights(data, c.weights.empty() ? std::vector<float>{1, 1, 1, 1, 1, 1} : c.weights);
        drop = new CFillPluginDrop();
        ASSERT_TRUE(Start(data, {drop}));
        unit->SetFightOver(true); // the reshuffle is compared on its own
        host.props[IFightHost::eProp_StepsUsed] = c.stepsUsed;

        // Read after Start(), so the core gets its weights and balloon numbers from the fight
        // itself and not from the case.
        sBirthRules births = drop->GetBirthRules();
        std::copy(fight.colorWeight, fight.colorWeight + 6, births.weights);
        births.totalWeight = fight.totalWeight;
        births.balloonNum = fight.balloonNum;
        births.balloonStartStep = fight.balloonStartStep;
        births.balloonGapStep = fight.balloonGapStep;
        // A copy that the core moves on by itself; it is compared with the plugin's after each
        // fill and not refreshed from it.
        sBirthProgress progress = drop->GetBirthProgress();
        CFillRules core;

        for (int fill = 0; fill < c.fills; ++fill)
        {
            SCOPED_TRACE("fill " + std::to_string(fill));
            for (const sCoord& cell : c.cleared)
                Clear(cell.x, cell.y);
            // Taken after the cells are cleared and before the game fills them.
            sBoardState state = Captured();
            // A copy, so the core's draws leave the game's generator where it was. It must be made
            // before LaunchFill(), which draws from the global one.
            eng::Rand48 random = eng::GlobalRandom();
            CRulesEvents happened;
            core.Fill(state, births, progress, c.stepsUsed, random, happened);
            ASSERT_FALSE(happened.Overflowed());
            eventsSeen += happened.Count();

            LaunchFill(drop);
            EXPECT_EQ(random.State(), eng::GlobalRandom().State());
            // Compared straight after the launch, before the fight is run on to its end.
            ExpectSameBoard(Captured(), state);
            EXPECT_EQ(progress.balloonsMade, drop->GetBalloonMade());
            EXPECT_EQ(progress.scriptedTaken, drop->GetBirthProgress().scriptedTaken);
            const auto paths = PathsOf(happened, state);
            for (int i = 0; i < state.width * state.height; ++i)
            {
                if (CElement* e = Pieces()->GetNode(state.Coord(i)))
                {
                    auto path = paths.find(e->GetID());
                    // A piece that neither was born nor moved has no entry in `paths` and must
                    // have an empty run path.
                    EXPECT_EQ(e->GetRunPath(), path == paths.end() ? std::vector<sCoord>{} : path->second)
                        << "piece " << e->GetID();
                }
            }
            // The fill has to end before the next round clears cells again.
            ASSERT_TRUE(RunUntilEnded());
        }
        // Compare() is called many times within one test, so the fight is let go before the next
        // case builds its own.
        unit->Release();
        unit = nullptr;
    }

    int eventsSeen = 0;
};

TEST_F(FillRulesTest, TheCoreFillsAsTheGameDoes)
{
    const Rows topBirths6{"bbbbbb", "......", "......", "......", "......", "......"};
    // After the weights come balloon number, start, gap, steps used and the number of fills. The
    // schedule case with 3, 2, 2, 6 allows (6 - 2) / 2 + 1 = 3 balloons at once; a case with
    // several fills clears its cells again before each.
    const std::vector<sFillCase> cases = {
        {"straight falls, births from the born file then the weights",
         {"123", "156", "214", "365"},
         {"bbb", "...", "...", "..."},
         {},
         {{1, 2}, {1, 1}, {0, 0}},
         {{1, {0, 17, 40, 15}}, {2, {20}}},
         {0, 0, 0, 0, 1, 0},
         0,
         0,
         0,
         0,
         3},
        {"a blocked hole is reached by a slide",
         {"123", "4W5", "644"},
         {},
         {},
         {{1, 0}},
         {},
         {},
         0,
         0,
         0,
         0,
         2},
        {"slides under boxes with births",
         {"123456", "1W3W5W", "234561", "W1W2W3", "345612", "456123"},
         topBirths6,
         {},
         {{1, 1}, {3, 0}, {0, 0}, {5, 0}, {2, 3}},
         {},
         {1, 2, 1, 2, 1, 2},
         0,
         0,
         0,
         0,
         3},
        {"holes in the board",
         {"1#3#5", "12#45", "#2345", "1234#"},
         {"b.b.b", ".....", ".....", "....."},
         {},
         {{0, 0}, {1, 2}, {4, 2}, {3, 0}},
         {},
         {},
         0,
         0,
         0,
         0,
         2},
        {"through a gate",
         {"1#", "2#", "#3", "#4"},
         {"b#", "..", "..", ".."},
         {"..", "A.", ".a", ".."},
         {{1, 0}, {0, 3}},
         {},
         {},
         0,
         0,
         0,
         0,
         2},
        {"a gate leading back into its own column",
         {".", "2", "3", "4"},
         {},
         {".", "a", ".", "A"},
         {{0, 3}, {0, 1}},
         {},
         {},
         0,
         0,
         0,
         0,
         1},
        {"balloons on their schedule and before it",
         {"536", "366", "651", "426", "121", "342"},
         {"bbb", "...", "...", "...", "...", "..."},
         {},
         {{0, 0}, {1, 0}, {2, 3}},
         {},
         {},
         3,
         2,
         2,
         6,
         3},
        {"a balloon slides once past a box",
         {"B23", "1W5", "6W4", "123"},
         {"bbb", "...", "...", "..."},
         {},
         {{0, 1}, {0, 0}, {2, 0}},
         {},
         {},
         0,
         0,
         0,
         0,
         2},
    };
    for (const sFillCase& c : cases)
        Compare(c);
    EXPECT_GT(eventsSeen, 50); // the cases move and make pieces
}

TEST_F(FillRulesTest, TheCoreFillsRandomBoardsAsTheGameDoes)
{
    // A constant seed, so the board number in the trace leads back to the same board.
    eng::Rand48 dice(20270101);
    auto roll = [&](int n) { return static_cast<int>(dice.NextLong() % n); };
    for (int board = 0; board < 150; ++board)
    {
        sFillCase c;
        c.name = "random board " + std::to_string(board);
        // Both sides run from 3 to 9, which also keeps the range for the number of clears below at
        // 3 or more, so roll() is not given 0.
        const int width = 3 + roll(7);
        const int height = 3 + roll(7);
        for (int r = 0; r < height; ++r)
        {
            std::string row, cells;
            for (int x = 0; x < width; ++x)
            {
                const int kind = roll(20);
                // One cell in twenty each for '#', 'W' and 'B', the rest a colour from '1' to '6'.
                row += kind == 0 ? '#' : kind == 1 ? 'W' : kind == 2 ? 'B' : static_cast<char>('1' + roll(6));
                // The whole top row gives births, and elsewhere about one cell in fifteen.
                cells += r == 0 || roll(15) == 0 ? 'b' : '.';
            }
            c.pieces.push_back(row);
            c.cells.push_back(cells);
        }
        if (roll(3) == 0)
        {
            // An entry at the foot of one column, its exit at the head of another.
            c.gates.assign(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
            // The two columns are rolled apart and may be the same one, which makes the gate lead
            // back into its own column.
            c.gates[static_cast<size_t>(height - 1)][static_cast<size_t>(roll(width))] = 'A';
            c.gates[0][static_cast<size_t>(roll(width))] = 'a';
        }
        const int clears = 1 + roll(width * height / 3);
        // The same cell may come up twice, so `clears` is an upper limit.
        for (int k = 0; k < clears; ++k)
            c.cleared.push_back({roll(width), roll(height)});
        if (roll(4) == 0)
            c.bornLists[roll(width)] = {15 + roll(6), 15 + roll(6), 0, 15 + roll(6)};
        c.weights = {float(roll(3)), float(roll(3)), float(roll(3)),
                     float(roll(3)), float(roll(3)), float(roll(3))};
        if (roll(3) == 0)
        {
            c.balloonNum = 1 + roll(3);
            // Start and gap may be 0, and the steps used may lie before the start, when no balloon
            // is due.
            c.balloonStart = roll(3);
            c.balloonGap = roll(3);
            c.stepsUsed = roll(8);
        }
        // The second fill makes the core work with what it kept from the first.
        c.fills = 2;
        Compare(c);
        // Board differences are reported by EXPECT, which is not fatal, so HasFailure() is needed
        // to stop at the first board that differs.
        if (HasFatalFailure() || HasFailure())
            return;
    }
}

} // namespace
