// The fill against its plain form (FillReference.h), on the state alone: the same pieces where
// they end, the same events in the same order, the same draws. One CFillRules plays every fill
// of a case, as a fight's does, so what it keeps from one fill to the next is held to the
// board as it changes (pieces cleared, pins lifted, cells, gates and directions changed).
#include "FillReference.h"

#include "board/ElementTypes.h"
#include "engine/base/Rand48.h"
#include "rules/core/FillRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{

using namespace rules::core;

// One board from rows, top row first: '.' no cell, 'o' an empty cell, '1'..'6' a colour,
// 'B' a balloon, 'W' a wooden box (pinned); births on cells marked 'b' in `births`.
sBoardState Board(const std::vector<std::string>& rows, const std::vector<std::string>& births = {})
{
    // Rows are read top first while y counts upward, so with four rows, row 0 lands on y = 3 and
    // row 3 on y = 0. Each row must be as long as the first, and `births`, when given, must have
    // the same shape as `rows`.
    sBoardState s;
    s.height = static_cast<int>(rows.size());
    s.width = static_cast<int>(rows[0].size());
    for (int r = 0; r < s.height; ++r)
        for (int x = 0; x < s.width; ++x)
        {
            const int cell = s.Index(x, s.height - 1 - r);
            const char c = rows[static_cast<size_t>(r)][static_cast<size_t>(x)];
            s.Cell(cell).exists = c != '.';
            s.Cell(cell).birthPoint = !births.empty() && births[static_cast<size_t>(r)][static_cast<size_t>(x)] == 'b';
            if (c == '.' || c == 'o')
                continue;
            sStatePiece& p = s.Piece(cell);
            // Ids go up in reading order, and the slant below is the id's low bit. Neighbours in a
            // full row therefore prefer different sides, and no random draw is needed to build a
            // board.
            p.id = ++s.lastId;
            p.cls = eElementClass_Eliminate;
            p.value = static_cast<uint8_t>(c == 'B' ? eElementValue_Balloon
                                           : c == 'W' ? eElementValue_WoodenBox
                                                      : c - '0');
            // The plain fill goes by this flag and not by the value: an occupied cell whose piece
            // is not movable is closed, so nothing falls into it or out of it.
            p.movable = c != 'W';
            p.slant = static_cast<uint8_t>(p.id & 1);
        }
    return s;
}

// Joins two cells as the plain fill's Links() reads them: an end whose gate direction equals its
// cell's direction is an entry, and one that differs is an exit. The entry copies the direction
// its cell has at the time of the call, so a cell must be turned before its gate is placed.
void Gate(sBoardState& s, sCoord entry, sCoord exit, int8_t exitDirX = 1, int8_t exitDirY = 0)
{
    sStateCell& in = s.Cell(s.Index(entry));
    in.gate = 1;
    in.gateDirX = in.dirX;
    in.gateDirY = in.dirY;
    in.gateTo = static_cast<int16_t>(s.Index(exit));
    sStateCell& out = s.Cell(s.Index(exit));
    out.gate = 1;
    out.gateDirX = exitDirX;
    out.gateDirY = exitDirY;
    out.gateTo = static_cast<int16_t>(s.Index(entry));
}

// Compares the pieces and the last id given, but no cell fields. The size is taken from `want`
// alone, which holds because both boards start as copies of one. An ASSERT leaves only this
// helper, so the tests look at HasFatalFailure() afterwards.
void ExpectSame(const sBoardState& want, const sBoardState& got)
{
    ASSERT_EQ(want.lastId, got.lastId);
    for (int i = 0; i < want.width * want.height; ++i)
    {
        const sStatePiece& a = want.Piece(i);
        const sStatePiece& b = got.Piece(i);
        ASSERT_TRUE(a.id == b.id && a.value == b.value && a.cls == b.cls && a.movable == b.movable &&
                    a.slant == b.slant && a.hp == b.hp && a.specials == b.specials && a.ice == b.ice &&
                    a.lock == b.lock && a.effectCount == b.effectCount)
            << "cell " << i << ": id " << a.id << " against " << b.id;
    }
}

void ExpectSame(const CRulesEvents& want, const CRulesEvents& got)
{
    // The counts must agree first, as the loop indexes both lists by the length of `want`.
    ASSERT_EQ(want.Count(), got.Count());
    for (int i = 0; i < want.Count(); ++i)
    {
        const sRulesEvent& a = want[i];
        const sRulesEvent& b = got[i];
        ASSERT_TRUE(a.type == b.type && a.cell == b.cell && a.to == b.to && a.id == b.id && a.value == b.value &&
                    a.param == b.param && a.kind == b.kind)
            << "event " << i << ": " << static_cast<int>(a.type) << " " << a.cell << "->" << a.to << " id " << a.id
            << " against " << static_cast<int>(b.type) << " " << b.cell << "->" << b.to << " id " << b.id;
    }
}

struct sRun
{
    // What one fill is played with. The steps used matter only to the balloon schedule, and
    // Compare() reads the seed of the first run alone.
    sBirthRules rules;
    int stepsUsed = 0;
    long long seed = 1;
};

// Plays each board in turn through one CFillRules and through the plain fill, each side with
// its own generator and progress, both started alike.
void Compare(const std::vector<sBoardState>& boards, const std::vector<sRun>& runs, int& eventsSeen)
{
    // Generators and progress are made once and carried through the whole sequence, so a stray
    // draw in one fill also shows in the fills after it.
    const sRun& run = runs.front();
    CFillRules fast;
    sBirthProgress fastProgress, plainProgress;
    eng::Rand48 fastRandom(run.seed), plainRandom(run.seed);
    for (size_t i = 0; i < boards.size(); ++i)
    {
        SCOPED_TRACE("fill " + std::to_string(i));
        // Both fills rewrite the board they are given, so each side gets its own copy.
        sBoardState a = boards[i];
        sBoardState b = boards[i];
        CRulesEvents plain, got;
        // When there are fewer runs than boards the last run serves the rest: a hand-made case
        // passes one run for its fills, a random board passes one for each.
        const sRun& now = runs[std::min(i, runs.size() - 1)];
        fill_reference::PlainFill(a, now.rules, plainProgress, now.stepsUsed, plainRandom, plain);
        fast.Fill(b, now.rules, fastProgress, now.stepsUsed, fastRandom, got);
        ASSERT_FALSE(plain.Overflowed());
        // Events are held together before the boards, so the first message names the earliest step
        // at which the two fills part.
        ExpectSame(plain, got);
        ExpectSame(a, b);
        // Equal generator states catch a draw too many or too few even where the pieces came out
        // alike.
        ASSERT_EQ(plainRandom.State(), fastRandom.State());
        ASSERT_EQ(plainProgress.balloonsMade, fastProgress.balloonsMade);
        ASSERT_EQ(plainProgress.scriptedTaken, fastProgress.scriptedTaken);
        eventsSeen += got.Count();
    }
}

sRun Weighted()
{
    sRun run;
    // The weights become 0, 1, 2, 0, 1, 2, which add up to the total of 6. In PlainColour() a draw
    // of 100 gives colour 2, 101 gives 3, 301 gives 5 and 401 gives purple; colours 1 and 4, with
    // weight 0, do not come up.
    for (int k = 0; k < 6; ++k)
        run.rules.weights[k] = static_cast<float>(k % 3);
    run.rules.totalWeight = 6;
    return run;
}

// Takes the board by value, so one board can serve several fills. Only the pieces go: cells, gates
// and lastId stay, and births carry on from the ids already given.
sBoardState Cleared(sBoardState s, const std::vector<sCoord>& cells)
{
    for (const sCoord& c : cells)
        s.Piece(s.Index(c)) = sStatePiece();
    return s;
}

TEST(FillDifferentialTest, HandMadeBoardsFillAsThePlainFill)
{
    const std::vector<std::string> top3{"bbb", "...", "...", "..."};
    const sBoardState straight = Board({"123", "456", "123", "456"}, top3);
    // The empty cells (0, 1) and (2, 1) lie right under the boxes at (0, 2) and (2, 2), so no
    // straight fall reaches them, only a slide from a neighbouring column.
    const sBoardState boxes = Board({"1234", "W1W2", "o3o4", "1234"}, {"bbbb", "....", "....", "...."});
    const sBoardState holes = Board({"1.3.5", "12.45", ".2345", "1234."}, {"b.b.b", ".....", ".....", "....."});
    sBoardState gated = Board({"1o", "2.", ".3", ".4"}, {"b.", "..", "..", ".."});
    // Column 0 ends at (0, 2) and goes on at (1, 1) in the other column. The direction given here
    // is the exit cell's own, so until the next line changes it Links() would take this end for a
    // second entry.
    Gate(gated, {0, 2}, {1, 1}, 0, -1);
    gated.Cell(gated.Index(1, 1)).gateDirX = 1; // an exit: its direction is not the cells'
    // With the gate from (0, 0) back to (0, 3) the column is a closed ring: no birth point and no
    // cell without something behind it. Chains() finds no start here, so the plain fill moves
    // nothing, and the other fill must do the same.
    sBoardState loop = Board({"2", "3", "o", "4"});
    Gate(loop, {0, 0}, {0, 3});
    sBoardState sideways = Board({"1234", "5612", "3456", "1234"}, {"....", "....", "....", "bbbb"});
    for (int i = 0; i < 16; ++i)
    {
        // Indices run up one column after another, four cells each, so i < 8 is columns 0 and 1,
        // which fall up, and the other two columns fall left. Neighbours are linked only when
        // their directions agree, so nothing passes from column 2 into column 1.
        sideways.Cell(i).dirX = static_cast<int8_t>(i < 8 ? 0 : -1);
        sideways.Cell(i).dirY = static_cast<int8_t>(i < 8 ? 1 : 0);
    }
    const sBoardState balloons = Board({"B23", "1W5", "6W4", "123"}, top3);
    // The box at (0, 2) keeps its id and value and only becomes movable, so its cell opens between
    // two fills with no piece added or removed.
    sBoardState unpinned = boxes;
    unpinned.Piece(unpinned.Index(0, 2)).movable = 1;
    // Built on the unpinned board, so the box at (0, 2) stays movable; the change is that cell (3,
    // 0) goes, and its piece with it, as no piece may stand on a missing cell.
    sBoardState pinnedAgain = unpinned;
    pinnedAgain.Cell(pinnedAgain.Index(3, 0)).exists = 0;
    pinnedAgain.Piece(pinnedAgain.Index(3, 0)) = sStatePiece();

    sRun weighted = Weighted();
    sRun scripted = weighted;
    // Column 2 has one entry for the two births its case calls for, so the second must fall back
    // on the weights.
    const std::map<int, std::vector<int>> lists{{1, {15, 16, 3, 17}}, {2, {20}}};
    scripted.rules.SetBornLists(lists, 15, 20);
    sRun withBalloons = weighted;
    // At step 6 the schedule allows (6 - 1) / 2 + 1 = 3 balloons, which is also the limit. The
    // first three births are therefore balloons and later ones take their colour from the weights,
    // in the second fill too, since progress carries over.
    withBalloons.rules.balloonNum = 3;
    withBalloons.rules.balloonStartStep = 1;
    withBalloons.rules.balloonGapStep = 2;
    withBalloons.stepsUsed = 6;
    sRun red;
    // Without weights, lists or balloons a birth stays red and draws no colour, only its slant.
    red.rules.weighted = false;

    struct sCase
    {
        std::string name;
        std::vector<sBoardState> fills;
        sRun run;
    };
    // The fills of a case share one CFillRules, so the order of the boards matters: a later board
    // differs from the one before in what the links, the pieces or the size depend on. The last
    // case goes from 12 cells to 20 and back to 12.
    const std::vector<sCase> cases = {
        {"straight falls, then the same links again",
         {Cleared(straight, {{1, 0}, {1, 1}, {2, 3}}), Cleared(straight, {{0, 0}, {0, 2}})},
         weighted},
        {"scripted colours first", {Cleared(straight, {{1, 0}, {1, 1}, {2, 1}, {2, 2}})}, scripted},
        {"slides under boxes, a pin lifted, a cell gone",
         {boxes, Cleared(unpinned, {{0, 0}}), Cleared(pinnedAgain, {{1, 0}, {2, 0}})},
         weighted},
        {"holes in the board", {Cleared(holes, {{0, 0}, {1, 2}, {4, 2}, {3, 0}}), holes}, weighted},
        {"through a gate", {Cleared(gated, {{1, 0}, {0, 3}}), Cleared(gated, {{0, 2}})}, weighted},
        {"a gate back into its own column", {loop, Cleared(loop, {{0, 3}, {0, 1}})}, red},
        {"falls up and sideways", {Cleared(sideways, {{0, 3}, {0, 2}, {3, 0}, {2, 1}})}, weighted},
        {"balloons on the schedule, one sliding past a box",
         {Cleared(balloons, {{0, 1}, {0, 0}, {2, 0}}), Cleared(balloons, {{1, 0}, {1, 3}})},
         withBalloons},
        {"the board changes size", {Cleared(straight, {{0, 0}}), Cleared(holes, {{0, 0}}), straight}, weighted},
    };
    int eventsSeen = 0;
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Compare(c.fills, {c.run}, eventsSeen);
        // A failed ASSERT inside Compare() returns only from there; this check ends the test at
        // the first case that differs.
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(eventsSeen, 100); // the cases move and make pieces
}

// Random boards of every size with holes, pins, balloons, births anywhere, gates (pairs,
// dangling ends, ends off the board) and cells falling every way; each played three fills
// deep with the board changed in between.
TEST(FillDifferentialTest, RandomBoardsFillAsThePlainFill)
{
    // The seed is constant, so the board number in the trace is enough to find a failure again.
    // One roll added or removed changes the boards after it.
    eng::Rand48 dice(20270102);
    auto roll = [&](int n) { return static_cast<int>(dice.NextLong() % n); };
    // Entry 0 is straight down and is what a cell gets unless its board has turned cells.
    const int8_t dirs[4][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
    int eventsSeen = 0;
    for (int board = 0; board < 300; ++board)
    {
        SCOPED_TRACE("random board " + std::to_string(board));
        sBoardState s;
        s.width = 1 + roll(9);
        s.height = 1 + roll(9);
        const int n = s.width * s.height;
        // Two boards in three have none. Otherwise 1 to 3 cells in 8 roll a direction again, and
        // that roll may give down once more: with `turned` at 2 about 3 cells in 16 really fall
        // another way.
        const int turned = roll(3) == 0 ? 1 + roll(3) : 0; // how many cells fall another way
        for (int i = 0; i < n; ++i)
        {
            sStateCell& c = s.Cell(i);
            c.exists = roll(12) != 0;
            // Five top cells in six are birth points, elsewhere one in twenty. The mark may land
            // on a missing cell, where Links() ignores it because the cell is not open.
            c.birthPoint = s.Coord(i).y == s.height - 1 ? roll(6) != 0 : roll(20) == 0;
            const int d = turned > 0 && roll(8) < turned ? roll(4) : 0;
            c.dirX = dirs[d][0];
            c.dirY = dirs[d][1];
            if (!c.exists || roll(6) == 0)
                continue;
            sStatePiece& p = s.Piece(i);
            p.id = ++s.lastId;
            p.cls = eElementClass_Eliminate;
            const int kind = roll(20);
            p.value = static_cast<uint8_t>(kind == 0 ? eElementValue_Balloon
                                           : kind == 1 ? eElementValue_WoodenBox
                                                       : 1 + roll(6));
            // One box in four can move, so a fill that judged by the box's value and not by this
            // flag would be caught.
            p.movable = kind != 1 || roll(4) == 0;
            p.slant = static_cast<uint8_t>(roll(2));
        }
        for (int g = roll(4) == 0 ? 1 + roll(3) : 0; g > 0; --g)
        {
            const int at = roll(n);
            sStateCell& c = s.Cell(at);
            c.gate = 1;
            const bool exit = roll(2) == 0;
            // 1 - x never equals x for a whole number, so this always differs from the cell's
            // direction and makes the end an exit: 0 becomes 1, 1 becomes 0 and -1 becomes 2.
            c.gateDirX = exit ? static_cast<int8_t>(1 - c.dirX) : c.dirX;
            c.gateDirY = c.dirY;
            // One end in eight points just past the board (n to n + 2), some of the rest at -1,
            // the others at a random cell that need not carry a gate itself. Links() treats a
            // target that is off the board or closed as no link.
            c.gateTo = static_cast<int16_t>(roll(8) == 0 ? n + roll(3) : roll(5) == 0 ? -1 : roll(n));
        }
        sRun run = Weighted();
        for (int k = 0; k < 6; ++k)
            run.rules.weights[k] = static_cast<float>(roll(3)) * 0.5f;
        // Rolled apart from the weights, from 0.5 to 3.25, so it seldom matches their sum. Too
        // large a total leaves the surplus to purple, too small a one cuts off the later colours.
        // The 0.5 keeps the range of the draw from being empty.
        run.rules.totalWeight = static_cast<float>(roll(12)) * 0.25f + 0.5f;
        run.rules.weighted = roll(10) != 0;
        if (roll(4) == 0)
        {
            const std::map<int, std::vector<int>> lists{{roll(s.width), {15 + roll(6), 15 + roll(6), 0, 15 + roll(6)}}};
            run.rules.SetBornLists(lists, 15, 20);
        }
        if (roll(3) == 0)
        {
            // A gap of 0 and a step count below the start both occur; BalloonDue() reads the first
            // as 1 and makes no balloon for the second.
            run.rules.balloonNum = 1 + roll(3);
            run.rules.balloonStartStep = roll(3);
            run.rules.balloonGapStep = roll(3);
            run.stepsUsed = roll(8);
        }
        run.seed = board;

        // The later fills see the board the fill before left, or a copy of the first one
        // changed: pieces cleared, then now and then a pin, a cell, a birth point, a direction.
        std::vector<sBoardState> fills{s};
        std::vector<sRun> runs{run};
        for (int f = 1; f < 3; ++f)
        {
            sBoardState next = s;
            if (roll(2) == 0)
            {
                // Played with fresh progress and its own seed, so this board has been through a
                // fill, but its births need not be those Compare() will get.
                next = fills.back();
                sBirthProgress progress;
                eng::Rand48 r(run.seed + f);
                CRulesEvents ignored;
                fill_reference::PlainFill(next, run.rules, progress, run.stepsUsed, r, ignored);
            }
            // Clears 1 to n / 3 cells, fewer when a cell is hit twice or was empty. The max is
            // needed on boards of one or two cells, where n / 3 is 0 and roll(0) would divide by
            // zero.
            for (int k = 1 + roll(std::max(1, n / 3)); k > 0; --k)
                next.Piece(roll(n)) = sStatePiece();
            const int at = roll(n);
            sStateCell& cell = next.Cell(at);
            // At most one kind of change per fill. Rolls 8 to 10 change nothing here, so boards
            // that differ only in their cleared pieces are played as well.
            switch (roll(11))
            {
            case 0: next.Piece(at).movable = static_cast<uint8_t>(!next.Piece(at).movable); break;
            case 1: cell.exists = static_cast<uint8_t>(!cell.exists); break;
            case 2: cell.birthPoint = static_cast<uint8_t>(!cell.birthPoint); break;
            // Turns down into up and back; a cell that falls sideways has 0 here and stays as it
            // is.
            case 3: cell.dirY = static_cast<int8_t>(-cell.dirY); break;
            case 4: cell.cover = 2; break; // what falls do not read
            case 5: // a gate placed, moved to another far end, or turned
                cell.gate = 1;
                cell.gateTo = static_cast<int16_t>(roll(n));
                cell.gateDirX = static_cast<int8_t>(roll(2) == 0 ? cell.dirX : 1 - cell.dirX);
                cell.gateDirY = cell.dirY;
                break;
            case 7: // the first gate turned: an entry becomes an exit, an exit an entry
                for (int g = 0; g < n; ++g)
                    if (next.Cell(g).gate)
                    {
                        next.Cell(g).gateDirX = static_cast<int8_t>(1 - next.Cell(g).gateDirX);
                        break;
                    }
                break;
            case 6: // the next fills draw colours by other weights
                // `run` outlives this loop step, so the new weights hold for this fill and the one
                // after, while the runs already stored keep their own copies.
                run.rules.weights[roll(6)] += 0.5f;
                run.rules.totalWeight += 0.5f;
                break;
            default: break;
            }
            // Case 1 may just have taken the cell away, and its piece must go too.
            if (!next.Cell(at).exists)
                next.Piece(at) = sStatePiece();
            // Boards and runs are added in step, as Compare() pairs them by index.
            fills.push_back(next);
            runs.push_back(run);
        }
        Compare(fills, runs, eventsSeen);
        if (HasFatalFailure())
            return;
    }
    // Guards against a run that passes because the boards hardly move.
    EXPECT_GT(eventsSeen, 3000);
}

} // namespace
