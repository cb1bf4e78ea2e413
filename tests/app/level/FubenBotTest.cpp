/*
 * Checks which cell the bot for tap boards picks: the greedy kind takes the tap that clears most,
 * group or bomb, the random kind one of those that clear something, and both answer an invalid tap
 * when nothing would. Stage turns rows of characters into a board state, and Choose runs on it
 * with a set seed.
 */
#include "app/level/FubenBot.h"
#include "rules/core/BoardState.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

using rules::core::sBoardState;

// A stage's board from rows, top first: '1'..'5' tap pieces, 'a'..'e' gifts, 'Z' bombs, '.' empty.
sBoardState Stage(const std::vector<std::string>& rows)
{
    sBoardState s;
    s.height = static_cast<int>(rows.size());
    s.width = static_cast<int>(rows[0].size());
    for (int r = 0; r < s.height; ++r)
        for (int c = 0; c < s.width; ++c)
        {
            const char ch = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
            // Rows are read top first while y grows upward, so in a stage of three rows the first
            // string lands on y 2. The first row sets the width, so there must be one and the
            // others may not be shorter.
            rules::core::sStatePiece& p = s.Piece(s.Index(c, s.height - 1 - r));
            s.Cell(s.Index(c, s.height - 1 - r)).exists = 1;
            if (ch == '.')
                continue;
            p.id = ++s.lastId;
            // 'Z' sorts below 'a', so without its own test it would pass for a tap piece.
            p.cls = ch == 'Z' ? eElementClass_FubenZhadan : ch >= 'a' ? eElementClass_Gift : eElementClass_Fuben;
            p.value = static_cast<uint8_t>(ch == 'Z' ? 0 : ch >= 'a' ? ch - 'a' + 1 : ch - '0');
        }
    return s;
}

std::pair<int, int> Cell(const sFubenTap& tap)
{
    return {tap.cell.x, tap.cell.y};
}

TEST(FubenBotTest, TheGreedyKindTakesTheLargestGroupOrTheFullerBomb)
{
    // Ones: a group of four with a gift of their colour; twos: a group of three.
    const sBoardState groups = Stage({"11a2", "1322", "3434"});
    // The ones stand at (0,2), (1,2) and (0,1) and the gift at (2,2), which makes four; going up
    // column 0 first meets (0,1).
    const sFubenTap tap = CFubenBot(CLevelBot::eKind::Greedy, 1).Choose(groups);
    ASSERT_TRUE(tap.valid);
    EXPECT_EQ(tap.pieces, 4);
    EXPECT_FALSE(tap.bomb);
    EXPECT_EQ(Cell(tap), (std::pair<int, int>{0, 1})) << "the group's first cell in column order";

    // A bomb in the middle of a full block holds nine, more than any group.
    const sFubenTap bomb = CFubenBot(CLevelBot::eKind::Greedy, 1).Choose(Stage({"112", "3Z4", "554"}));
    EXPECT_TRUE(bomb.bomb);
    EXPECT_EQ(bomb.pieces, 9);
    EXPECT_EQ(Cell(bomb), (std::pair<int, int>{1, 1}));
}

TEST(FubenBotTest, TheRandomKindTakesOnlyWhatClearsAndNothingOnADeadBoard)
{
    const sBoardState board = Stage({"1112", "3434", "Z5.5"});
    // The set must end up with both clearing taps and nothing else, so a tap that no seed picks
    // fails the test too.
    std::set<std::pair<int, int>> seen;
    for (long long seed = 1; seed <= 30; ++seed)
    {
        const sFubenTap tap = CFubenBot(CLevelBot::eKind::Random, seed).Choose(board);
        ASSERT_TRUE(tap.valid);
        seen.insert(Cell(tap));
    }
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{0, 2}, {0, 0}})) << "the ones' group and the bomb";
    for (CLevelBot::eKind kind : {CLevelBot::eKind::Random, CLevelBot::eKind::Greedy})
        EXPECT_FALSE(CFubenBot(kind, 1).Choose(Stage({"12", "21"})).valid);
}

} // namespace
