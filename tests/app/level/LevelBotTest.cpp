/*
 * Checks the level bot's choices, its repeatability for a seed and the names of its kinds. A test
 * builds a board, takes a view of it with CLevelBot::Look and asks a bot to Choose from that view.
 * The move is judged by its effect: it is swapped on a copy of the view's board and the outcome is
 * read. The board is never passed to Look, so it has to be built first and stay in scope.
 */
#include "rules/RulesFixture.h"

#include "app/level/LevelBot.h"

namespace
{

class LevelBotTest : public RulesTest
{
protected:
    // What a move does on a copy of the view's board.
    static sBotOutcome Play(const sBotView& view, const sBotMove& move)
    {
        // Swap changes the board it is called on, so it works on a copy and the view still shows
        // the position the bot chose from.
        CBotBoard copy = view.board;
        return copy.Swap(move.from, move.to);
    }
};

TEST_F(LevelBotTest, TheBestMoveIsTheOneThatServesTheGoals)
{
    // Red lines up on row 1 (three or four of them), blue on row 0 over two covers.
    TestBoard board = Build(Board({"3636", "1121", "4414"}).Covers({"....", "....", "11.."}));
    // Rows are listed from the top. Blue comes from swapping (2, 0) with (3, 0), which turns 4414
    // into 4441 over the covers at x 0 and 1. Red comes from moving the 1 at (2, 0) or (3, 1) into
    // (2, 1).
    struct Case
    {
        const char* what;
        std::vector<sBotGoal> goals;
        int colour;       // cleared by the move chosen
        int coversBroken; // at least
    } const cases[] = {
        {"blue wanted", {{1, 4, 5}}, 4, 2},
        {"red wanted", {{1, 1, 5}}, 1, 0},
        {"covers wanted", {{2, 0, 2}}, 4, 2},
        // A goal already met weighs nothing: the score decides, and covers pay the most.
        {"red done", {{1, 1, 0}}, 4, 2},
    };
    for (CLevelBot::eKind kind : {CLevelBot::eKind::Greedy, CLevelBot::eKind::Lookahead})
        for (const Case& c : cases)
        {
            sBotView view = CLevelBot::Look(nullptr);
            view.goals = c.goals;
            view.stepsLeft = 10;
            CLevelBot bot(kind, 1);
            const sBotMove move = bot.Choose(view);
            ASSERT_TRUE(move.valid) << c.what;
            const sBotOutcome outcome = Play(view, move);
            EXPECT_GT(outcome.cleared[static_cast<size_t>(c.colour)], 0)
                << CLevelBot::KindName(kind) << ": " << c.what;
            EXPECT_GE(outcome.coversBroken, c.coversBroken) << CLevelBot::KindName(kind) << ": " << c.what;
        }
}

TEST_F(LevelBotTest, EveryBotPlaysLegalMovesTheSameWayForItsSeed)
{
    TestBoard board = Build(Board({"123456", "215346", "314256", "451263", "121212", "343434"}));
    const sBotView view = CLevelBot::Look(nullptr);
    ASSERT_FALSE(view.legal.empty());
    for (CLevelBot::eKind kind :
         {CLevelBot::eKind::Random, CLevelBot::eKind::Greedy, CLevelBot::eKind::Lookahead})
        for (long long seed : {1LL, 2LL, 99LL})
        {
            CLevelBot first(kind, seed);
            CLevelBot again(kind, seed);
            // The view stays the same for all three turns, so only state inside the bots can make
            // their choices differ, and both must advance in step.
            for (int turn = 0; turn < 3; ++turn)
            {
                const sBotMove a = first.Choose(view);
                const sBotMove b = again.Choose(view);
                ASSERT_TRUE(a.valid);
                EXPECT_TRUE(a.from == b.from && a.to == b.to)
                    << CLevelBot::KindName(kind) << " seed " << seed;
                EXPECT_TRUE(std::any_of(view.legal.begin(), view.legal.end(),
                                        [&](const sBotMove& m) { return m.from == a.from && m.to == a.to; }))
                    << CLevelBot::KindName(kind);
            }
        }
    // A default view lists no legal moves, and the bot must answer with an invalid move.
    sBotView empty;
    CLevelBot bot(CLevelBot::eKind::Greedy, 1);
    EXPECT_FALSE(bot.Choose(empty).valid);
}

TEST_F(LevelBotTest, KindsAreReadByName)
{
    for (CLevelBot::eKind kind :
         {CLevelBot::eKind::Random, CLevelBot::eKind::Greedy, CLevelBot::eKind::Lookahead})
    {
        CLevelBot::eKind read = CLevelBot::eKind::Random;
        EXPECT_TRUE(CLevelBot::ParseKind(CLevelBot::KindName(kind), read));
        EXPECT_EQ(read, kind);
    }
    // Starts at Greedy so that a failed parse that still wrote another kind would show.
    CLevelBot::eKind read = CLevelBot::eKind::Greedy;
    EXPECT_FALSE(CLevelBot::ParseKind("mcts", read));
    EXPECT_EQ(read, CLevelBot::eKind::Greedy);
}

} // namespace
