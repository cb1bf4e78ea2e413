/*
 * Tests the bot for boards whose cells belong to camps: the greedy side prefers a pair of
 * specials, then lines over the opponent's cells, then neutral ones over its own. BuildPk sets up
 * the pieces and the background, SetCamps then hands out the bottom row, and Choose takes no view,
 * so it reads the board as it stands at that moment.
 */
#include "rules/RulesFixture.h"

#include "app/level/PkBot.h"
#include "board/CBoardLoader.h"
#include "board/CMapElement.h"

#include <set>
#include <utility>

namespace
{

using Pair = std::set<std::pair<int, int>>;

class PkBotTest : public RulesTest
{
protected:
    // The board with PK cells of camp 0 under it.
    TestBoard BuildPk(const BoardBuilder& builder)
    {
        TestBoard board = Build(builder);
        // The background gets its area before LoadBackground fills it with cells, so this order
        // has to stay.
        board.Background()->Create(board.Area());
        CBoardLoader::LoadBackground(builder.FightData(), board.Background(), true);
        return board;
    }
    static void SetCamps(int fromX, int toX, int camp)
    {
        // Both ends of the range are included, and the bottom row must already hold colour cells
        // for the cast to be right.
        for (int x = fromX; x <= toX; ++x)
            static_cast<CColorMapElement*>(TestBoard::Background()->GetNode(x, 0))->SetCamp(camp);
    }
    static Pair Chosen(const sBotMove& move)
    {
        // A set makes the order of the two cells irrelevant, so a swap matches in either
        // direction.
        return {{move.from.x, move.from.y}, {move.to.x, move.to.y}};
    }
};

TEST_F(PkBotTest, TheGreedySideTakesTheOpponentsCellsAndCombinesSpecialsFirst)
{
    // Two swaps: red lines up on x 0-2 of the bottom row, blue on x 3-5.
    const Pair red{{2, 0}, {2, 1}}, blue{{5, 0}, {5, 1}};
    const struct
    {
        const char* what;
        int leftCamp, rightCamp;
        Pair expected;
    } cases[] = {
        {"the opponent's cells on the right", eCampType_Player, eCampType_Enemy, blue},
        {"the opponent's cells on the left", eCampType_Enemy, eCampType_Player, red},
        {"neutral cells beat the player's own", eCampType_None, eCampType_Player, red},
    };
    for (const auto& c : cases)
    {
        // The 1 at (2,1) swapped down turns 112 into 111, and the 4 at (5,1) turns 443 into 444.
        // Both lines have three pieces, so only the camps set them apart.
        TestBoard board = BuildPk(BoardBuilder({"351564", "112443"}));
        SetCamps(0, 2, c.leftCamp);
        SetCamps(3, 5, c.rightCamp);
        for (long long seed : {1LL, 2LL, 3LL})
        {
            CPkBot bot(CLevelBot::eKind::Greedy, seed);
            EXPECT_EQ(Chosen(bot.Choose()), c.expected) << c.what << ", seed " << seed;
        }
    }
    // A row piece beside a column piece: the pair goes before any line.
    TestBoard board = BuildPk(BoardBuilder({"3434", "1121"}).Buffs({"hv..", "...."}));
    // The bottom row 1121 also offers a red line by swapping x 2 and 3, and the pair still has to
    // win.
    CPkBot bot(CLevelBot::eKind::Greedy, 1);
    EXPECT_EQ(Chosen(bot.Choose()), (Pair{{0, 1}, {1, 1}}));
}

TEST_F(PkBotTest, EveryKindPlaysOnlyLegalSwapsAndNothingOnADeadBoard)
{
    const Pair red{{2, 0}, {2, 1}}, blue{{5, 0}, {5, 1}};
    {
        TestBoard board = BuildPk(BoardBuilder({"351564", "112443"}));
        std::set<Pair> seen;
        for (long long seed = 1; seed <= 20; ++seed)
        {
            CPkBot bot(CLevelBot::eKind::Random, seed);
            const sBotMove move = bot.Choose();
            ASSERT_TRUE(move.valid);
            seen.insert(Chosen(move));
        }
        // Twenty seeds must meet both swaps and no other.
        EXPECT_EQ(seen, (std::set<Pair>{red, blue}));
    }
    TestBoard dead = BuildPk(BoardBuilder({"1212", "3434"}));
    for (CLevelBot::eKind kind : {CLevelBot::eKind::Random, CLevelBot::eKind::Greedy})
        EXPECT_FALSE(CPkBot(kind, 1).Choose().valid);
}

} // namespace
