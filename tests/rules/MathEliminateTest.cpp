/*
 * Checks the match finding of CMathEliminate on small boards drawn as text, where a digit is a
 * colour and a second grid of the same shape gives the buffs. The tests go from which neighbours
 * match, through the groups and lines found, to the swaps that would create a line or set off
 * special pieces. Cells and Sizes turn groups into plain values that can be compared. Boards are
 * written top row first, while y counts up from the bottom.
 */
#include "RulesFixture.h"

#include "board/CElement.h"
#include "rules/CMathEliminate.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Groups = std::vector<std::vector<CElement*>>;

// The cells of a group as "x,y" words, sorted, for readable comparisons.
std::vector<std::string> Cells(const std::vector<CElement*>& group)
{
    std::vector<std::string> out;
    for (CElement* e : group)
        out.push_back(std::to_string(e->GetCoord().x) + "," + std::to_string(e->GetCoord().y));
    // Sorting makes the comparison independent of the order in which the search collected the
    // pieces.
    std::sort(out.begin(), out.end());
    return out;
}

// Keeps the order of the groups, so an expected list such as {3, 3} also fixes which group comes
// first; no groups give an empty list.
std::vector<int> Sizes(const Groups& groups)
{
    std::vector<int> out;
    for (const auto& g : groups)
        out.push_back(static_cast<int>(g.size()));
    return out;
}

class MathEliminateTest : public RulesTest
{
};

// Which neighbours match: equal colours, and neither piece a balloon, a box, a colour bomb or
// iced; the other buffs do not stop a match.
TEST_F(MathEliminateTest, CompareRulesDecideWhetherALineForms)
{
    // Both strings describe one row of three, and the buff sits on the middle piece, so a buff
    // that stops matching leaves no line and the count is exactly 1 or 0.
    struct Case
    {
        const char* pieces;
        const char* buffs;
        bool line;
    } const cases[] = {
        {"111", "...", true},  {"112", "...", false}, {"111", ".h.", true},  {"111", ".v.", true},
        {"111", ".+.", true},  {"111", ".o.", true},  {"111", ".l.", true},  {"111", ".c.", false},
        {"111", ".i.", false}, {"111", ".I.", false}, {"111", ".J.", false}, {"1B1", "...", false},
        {"1w1", "...", false}, {"BBB", "...", false}, {"www", "...", false},
    };
    for (const Case& c : cases)
    {
        TestBoard board = Build(Board({c.pieces}).Buffs({c.buffs}));
        Groups groups;
        EXPECT_EQ(CMathEliminate::GetAllEliminateList(board.Pieces(), groups), c.line ? 1 : 0)
            << c.pieces << " / " << c.buffs;
    }
}

TEST_F(MathEliminateTest, GroupShapes)
{
    // Crossing lines of one colour count as a single group with the shared piece counted once: L,
    // T and cross are each 3 + 3 - 1 = 5.
    struct Case
    {
        const char* name;
        Rows pieces;
        std::vector<int> sizes;
    } const cases[] = {
        {"column of 3", {"1.", "1.", "1."}, {3}},
        {"row of 4", {"1111"}, {4}},
        {"row of 5", {"11111"}, {5}},
        {"L", {"1..", "1..", "111"}, {5}},
        {"T", {"111", ".1.", ".1."}, {5}},
        {"cross", {".1.", "111", ".1."}, {5}},
        {"side piece left out", {"1.", "11", "1."}, {3}},
        {"two lines cut by blue", {"1", "1", "1", "4", "1", "1", "1"}, {3, 3}},
        {"pair only", {"11.", "..1"}, {}},
        {"two colours", {"111", "222"}, {3, 3}},
    };
    for (const Case& c : cases)
    {
        TestBoard board = Build(Board(c.pieces));
        Groups groups;
        CMathEliminate::GetAllEliminateList(board.Pieces(), groups);
        EXPECT_EQ(Sizes(groups), c.sizes) << c.name;
    }
}

TEST_F(MathEliminateTest, GroupsKeepOnlyPiecesInLinesAndFollowTheScan)
{
    // The red piece at (1, 1) touches the column but lines up with nothing.
    TestBoard reds = Build(Board({"1..", "11.", "1.."}));
    Groups groups;
    ASSERT_EQ(CMathEliminate::GetAllEliminateList(reds.Pieces(), groups), 1);
    EXPECT_EQ(Cells(groups[0]), (std::vector<std::string>{"0,0", "0,1", "0,2"}));

    // Groups come in the order of their first cell, column by column from the left.
    TestBoard two = Build(Board({"3.2", "3.2", "3.2"}));
    // groups still holds the red column here; finding two groups rather than three shows that the
    // call replaces the old contents.
    CMathEliminate::GetAllEliminateList(two.Pieces(), groups);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0][0]->GetValue(), 3);
    EXPECT_EQ(groups[1][0]->GetValue(), 2);
}

TEST_F(MathEliminateTest, LineListThroughOnePiece)
{
    TestBoard board = Build(Board({"11111"}));
    std::vector<CElement*> line;
    // The middle piece sees two on each side; an end piece only its two nearest.
    EXPECT_EQ(CMathEliminate::GetCoordEliminate(board.Pieces(), board.At(2, 0), line), 5);
    // The piece asked about comes first in the list, ahead of its neighbours.
    EXPECT_EQ(line.front(), board.At(2, 0));
    EXPECT_EQ(CMathEliminate::GetCoordEliminate(board.Pieces(), board.At(0, 0), line), 3);
    // A piece without a line gives 0, not 1 for itself, and the three pieces left in the list by
    // the call before are cleared.
    TestBoard short_ = Build(Board({"212"}));
    EXPECT_EQ(CMathEliminate::GetCoordEliminate(short_.Pieces(), short_.At(1, 0), line), 0);
    EXPECT_TRUE(line.empty());
}

TEST_F(MathEliminateTest, CandidateSwaps)
{
    // Moving (2, 0) up or (3, 1) left completes the red row; nothing else lines up.
    TestBoard board = Build(Board({"1123", //
                                   "2415"}));
    std::vector<sEliminateScheme> schemes;
    ASSERT_EQ(CMathEliminate::GetAllSwapScheme(board.Pieces(), schemes), 1);
    EXPECT_TRUE(CMathEliminate::HasSwapScheme(board.Pieces()));
    // The swap brings the 1 from (2, 0) up beside the two at y = 1. That line of three belongs to
    // the second piece, so it is in secondList; the 2 going down lands between 4 and 5, so
    // firstList is empty.
    EXPECT_EQ(schemes[0].first, board.At(2, 1));
    EXPECT_EQ(schemes[0].second, board.At(2, 0));
    EXPECT_EQ(schemes[0].secondList.size(), 3u);
    EXPECT_TRUE(schemes[0].firstList.empty());
    // The trial swaps leave the board as it was.
    EXPECT_EQ(board.Rows(), (Rows{"1123", "2415"}));

    sEliminateScheme scheme{board.At(2, 1), board.At(2, 0), {}, {}};
    EXPECT_EQ(CMathEliminate::GetSwapSchemeEffect(board.Pieces(), scheme), 3);
    EXPECT_EQ(board.Rows(), (Rows{"1123", "2415"}));
}

TEST_F(MathEliminateTest, PinnedPiecesOfferNoSwapAndAStalemateNone)
{
    // The same board with its one useful swap, but the 1 at (2, 0) now carries 'l'. That buff does
    // not stop a match, as the compare test shows, so what it prevents here is the move.
    TestBoard locked = Build(Board({"1123", "2415"}).Buffs({"....", "..l."}));
    std::vector<sEliminateScheme> schemes;
    EXPECT_EQ(CMathEliminate::GetAllSwapScheme(locked.Pieces(), schemes), 0);
    EXPECT_FALSE(CMathEliminate::HasSwapScheme(locked.Pieces()));
    sEliminateScheme scheme{locked.At(2, 1), locked.At(2, 0), {}, {}};
    EXPECT_EQ(CMathEliminate::GetSwapSchemeEffect(locked.Pieces(), scheme), 0);

    // No colour occurs more than twice, so no swap could line up three.
    TestBoard stalemate = Build(Board({"123", "456", "123"}));
    EXPECT_EQ(CMathEliminate::GetAllSwapScheme(stalemate.Pieces(), schemes), 0);
    EXPECT_FALSE(CMathEliminate::HasSwapScheme(stalemate.Pieces()));
}

TEST_F(MathEliminateTest, SpecialSwaps)
{
    // These boards have no three equal colours, so a scheme can come only from the buffs. A colour
    // bomb between two plain pieces gives one for each neighbour, while a row piece beside a
    // column piece gives two for the same pair.
    struct Case
    {
        const char* name;
        Rows pieces;
        Rows buffs;
        int schemes;
    } const cases[] = {
        {"colour bomb and a balloon", {"1B"}, {"c."}, 0},
        {"colour bomb and a box", {"1w"}, {"c."}, 0},
        {"colour bomb and a plain piece", {"12"}, {"c."}, 1},
        {"colour bomb in the middle", {"213"}, {".c."}, 2},
        {"row and column piece, once from each side", {"12"}, {"hv"}, 2},
        {"row piece and a plain piece", {"12"}, {"h."}, 0},
        {"bomb and a locked plain piece", {"12"}, {"ol"}, 0},
    };
    for (const Case& c : cases)
    {
        TestBoard board = Build(Board(c.pieces).Buffs(c.buffs));
        std::vector<sEliminateScheme> schemes;
        EXPECT_EQ(CMathEliminate::GetAllSpecilScheme(board.Pieces(), schemes), c.schemes) << c.name;
    }
}

} // namespace
