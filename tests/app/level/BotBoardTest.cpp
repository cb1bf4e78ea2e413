#include "rules/RulesFixture.h"

#include "app/level/BotBoard.h"
#include "rules/CMathEliminate.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace
{

using Pair = std::tuple<int, int, int, int>;

Pair Unordered(sCoord a, sCoord b)
{
    if (b < a)
        std::swap(a, b);
    return {a.x, a.y, b.x, b.y};
}

class BotBoardTest : public RulesTest
{
protected:
    CBotBoard Copy(const BoardBuilder& builder, int progress = 3)
    {
        TestBoard board = Build(builder);
        CBotBoard copy = CBotBoard::Capture(TestBoard::Pieces(), TestBoard::Background(), TestBoard::Grids());
        copy.SetProgress(progress);
        return copy;
    }
    static std::string Row(const CBotBoard& board, int y)
    {
        std::string out;
        for (int x = 0; x < board.Width(); ++x)
        {
            const sBotCell& c = board.At({x, y});
            out += !c.exists      ? '#'
                   : c.value == 0 ? '.'
                   : c.value == 7 ? 'B'
                   : c.value == 8 ? 'W'
                                  : char('0' + c.value);
        }
        return out;
    }
};

TEST_F(BotBoardTest, TheCopySeesExactlyTheSwapsTheRulesAllow)
{
    struct Case
    {
        Rows pieces;
        Rows buffs;
    } const cases[] = {
        {{"121", "212", "331"}, {"...", "...", "..."}},
        // Ice and locks pin their pieces; a locked piece still lines up, an iced one never.
        {{"1213#", "21W34", "1B212", "31124"}, {".....", ".....", "l....", "..i.."}},
        // Special pairs: row and column side by side, a colour bomb with its neighbours, a row
        // piece beside a bomb.
        {{"12345", "23451", "34512", "45123"}, {"hv...", "..c..", ".....", "ho..."}},
        {{"11211", "22122", "33433", "W4B44"}, {".....", ".i...", "..l..", "....."}},
    };
    for (const Case& c : cases)
    {
        TestBoard board = Build(Board(c.pieces).Buffs(c.buffs));
        CBotBoard copy = CBotBoard::Capture(TestBoard::Pieces(), TestBoard::Background(), TestBoard::Grids());
        std::set<Pair> rules;
        std::vector<sEliminateScheme> schemes;
        CMathEliminate::GetAllSwapScheme(TestBoard::Pieces(), schemes);
        for (const auto& s : schemes)
            rules.insert(Unordered(s.first->GetCoord(), s.second->GetCoord()));
        CMathEliminate::GetAllSpecilScheme(TestBoard::Pieces(), schemes);
        for (const auto& s : schemes)
            rules.insert(Unordered(s.first->GetCoord(), s.second->GetCoord()));
        std::set<Pair> mine;
        for (const auto& [a, b] : copy.Swaps())
            EXPECT_TRUE(mine.insert(Unordered(a, b)).second) << "listed twice: " << c.pieces[0];
        EXPECT_EQ(mine, rules) << c.pieces[0];
    }
}

TEST_F(BotBoardTest, GroupsMakeTheSpecialsTheProgressAllowsWhereThePieceMoved)
{
    struct Case
    {
        Rows pieces;
        sCoord from, to; // the swap
        int progress;
        int kind;  // the special made, 0 none
        sCoord at; // where it ends: born on the swapped cell in the line
    } const cases[] = {
        // Four in a row (a horizontal line): a column piece; vertical four: a row piece.
        {{"5616", "1121", "3434"}, {2, 1}, {2, 2}, 1, 2, {2, 1}},
        {{"5616", "1121", "3434"}, {2, 1}, {2, 2}, 0, 0, {}},
        {{"15", "16", "51", "14"}, {0, 1}, {1, 1}, 1, 1, {0, 0}}, // then falls one cell
        // Five in a line: a colour bomb from progress 3; an L of five: a bomb from progress 2.
        {{"56165", "11211", "34343"}, {2, 1}, {2, 2}, 3, 7, {2, 1}},
        {{"56165", "11211", "34343"}, {2, 1}, {2, 2}, 2, 0, {}},
        {{"1456", "1456", "2113", "1545"}, {0, 0}, {0, 1}, 2, 5, {0, 1}},
        {{"1456", "1456", "2113", "1545"}, {0, 0}, {0, 1}, 1, 0, {}},
    };
    for (const Case& c : cases)
    {
        CBotBoard copy = Copy(Board(c.pieces), c.progress);
        sBotOutcome outcome = copy.Swap(c.from, c.to);
        ASSERT_TRUE(outcome.lined) << c.pieces[1];
        for (int kind = 1; kind <= 7; ++kind)
            EXPECT_EQ(outcome.specialsMade[static_cast<size_t>(kind)], kind == c.kind ? 1 : 0)
                << c.pieces[1] << " progress " << c.progress << " kind " << kind;
        if (c.kind != 0)
        {
            // It stays on the board, in its group's colour.
            EXPECT_EQ(copy.At(c.at).special, c.kind) << c.pieces[1];
            EXPECT_EQ(copy.At(c.at).value, 1) << c.pieces[1];
        }
    }
}

TEST_F(BotBoardTest, ASwapWithoutALineChangesNothing)
{
    CBotBoard copy = Copy(Board({"123", "456", "123"}));
    const CBotBoard before = copy;
    EXPECT_FALSE(copy.Swap({0, 0}, {1, 0}).lined);
    EXPECT_FALSE(copy.Swap({0, 0}, {2, 0}).lined); // not neighbours
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(Row(copy, y), Row(before, y));
}

TEST_F(BotBoardTest, BlockersCoversAndBalloonsCountWhatTheGoalsCount)
{
    // Swapping (2, 1) with (3, 1) lines up red on row 1. The box below it breaks, the thin
    // cover under it breaks and the thick one loses a point, the iced piece beside it thaws,
    // and the balloon falls two rows onto the exit and leaves.
    CBotBoard copy = Copy(Board({"B456", "2345", "1121", "w634"})
                              .Buffs({"....", "....", "....", ".i.."})
                              .Covers({"....", "....", "13..", "...."})
                              .Cells({"....", "....", "e...", "...."}));
    ASSERT_EQ(copy.At({1, 0}).ice, 1);
    const sBotOutcome outcome = copy.Swap({2, 1}, {3, 1});
    ASSERT_TRUE(outcome.lined);
    EXPECT_EQ(outcome.cleared[1], 3);
    EXPECT_EQ(outcome.cleared[8], 1);
    EXPECT_EQ(outcome.cleared[7], 1);
    EXPECT_EQ(outcome.balloonRows, 2);
    EXPECT_EQ(outcome.coversBroken, 1);
    EXPECT_EQ(copy.At({1, 1}).cover, 2);
    EXPECT_EQ(copy.At({1, 0}).ice, 0);
    EXPECT_EQ(outcome.cascades, 0);
    EXPECT_EQ(Row(copy, 0), "2634");
    EXPECT_EQ(Row(copy, 1), ".342");
}

TEST_F(BotBoardTest, SpecialsAndCombinationsClearTheirAreas)
{
    struct Case
    {
        const char* what;
        Rows pieces;
        Rows buffs;
        sCoord from, to;
        int cleared; // pieces of every colour
    } const cases[] = {
        // The row piece in the line takes the rest of its row with it.
        {"row piece", {"3456", "1121", "2345"}, {"....", "h...", "...."}, {2, 1}, {3, 1}, 4},
        // Row with column: a cross through the cell swapped into.
        {"row and column", {"123", "451", "231"}, {"...", "hv.", "..."}, {0, 1}, {1, 1}, 5},
        // A colour bomb with a yellow piece: every yellow piece and the bomb.
        {"colour bomb", {"2312", "4545", "1234"}, {"....", "....", "c..."}, {0, 0}, {1, 0}, 4},
        // A lock opens instead of clearing: only two of the three reds go.
        {"lock", {"3456", "1121", "2345"}, {"....", "l...", "...."}, {2, 1}, {3, 1}, 2},
    };
    for (const Case& c : cases)
    {
        CBotBoard copy = Copy(Board(c.pieces).Buffs(c.buffs));
        const sBotOutcome outcome = copy.Swap(c.from, c.to);
        ASSERT_TRUE(outcome.lined) << c.what;
        int cleared = 0;
        for (int value = 1; value <= 6; ++value)
            cleared += outcome.cleared[static_cast<size_t>(value)];
        EXPECT_EQ(cleared, c.cleared) << c.what;
        EXPECT_GT(outcome.points, 0) << c.what;
    }
}

TEST_F(BotBoardTest, FallsBringCascades)
{
    // Red on row 2; the purple above column 0 then falls onto two purples.
    CBotBoard copy = Copy(Board({"514", "121", "563", "532"}));
    const sBotOutcome outcome = copy.Swap({1, 2}, {1, 3});
    ASSERT_TRUE(outcome.lined);
    EXPECT_EQ(outcome.cleared[1], 3);
    EXPECT_EQ(outcome.cleared[5], 3);
    EXPECT_EQ(outcome.cascades, 1);
    // Column 0 empties; with nothing straight above it, the game's fill slides a piece in.
    EXPECT_EQ(Row(copy, 0), "232");
    EXPECT_EQ(Row(copy, 3), "...");
}

TEST_F(BotBoardTest, FallsFollowTheGamesGatesAndBirths)
{
    // Red lines up on row 0. Column 1 is fed through the gate: the purple above the entry at
    // (0, 2) comes out at (1, 1), as the game's fill has it.
    CBotBoard gated = Copy(Board({"3#56", "6#24", "#125", "#311"}).Gates({"....", "A...", ".a..", "...."}));
    ASSERT_TRUE(gated.Swap({1, 1}, {1, 0}).lined);
    EXPECT_EQ(Row(gated, 0), "#325");
    EXPECT_EQ(Row(gated, 1), "#624");
    EXPECT_EQ(Row(gated, 2), "3#56");
    EXPECT_EQ(Row(gated, 3), ".#..");

    // With births set, the birth point fills by the weights (only yellow here); without, it
    // stays unknown.
    const float yellow[6] = {0, 1, 0, 0, 0, 0};
    CBotBoard born = Copy(Board({"456", "114", "361"}).Cells({"b..", "...", "..."}));
    CBotBoard unknown = born;
    born.SetBirths(eng::Rand48(5), yellow, 1);
    ASSERT_TRUE(born.Swap({2, 0}, {2, 1}).lined);
    ASSERT_TRUE(unknown.Swap({2, 0}, {2, 1}).lined);
    EXPECT_EQ(Row(born, 2), "2..");
    EXPECT_EQ(Row(born, 1), "456");
    EXPECT_EQ(Row(unknown, 2), "...");
}

} // namespace
