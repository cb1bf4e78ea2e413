/*
 * Checks that the rollout search spends exactly its budget and settles on the move whose rollouts
 * score best. A lambda stands in for playing a move out: it counts its calls and returns 1.0 for
 * the wanted candidate and 0.2 for the rest, so the result rests on the search alone.
 */
#include "rules/RulesFixture.h"

#include "app/level/RolloutSearch.h"

namespace
{

class RolloutSearchTest : public RulesTest
{
};

TEST_F(RolloutSearchTest, TheMoveWhoseRolloutsWinIsChosenWithinTheBudget)
{
    TestBoard board = Build(Board({"123456", "215346", "314256", "451263", "121212", "343434"}));
    const sBotView view = CLevelBot::Look(nullptr);
    const std::vector<sBotMove> candidates = CRolloutSearch::Candidates(view, 6);
    ASSERT_GE(candidates.size(), 3u);
    // The first and the last candidate each get a turn as winner, so a search that always kept the
    // first would fail.
    for (size_t winner : {size_t{0}, candidates.size() - 1})
    {
        int calls = 0;
        CRolloutSearch search(20, 5);
        const sBotMove chosen = search.Choose(view, [&](const sBotMove& first, long long) {
            ++calls;
            const sBotMove& w = candidates[winner];
            return first.from == w.from && first.to == w.to ? 1.0 : 0.2;
        });
        EXPECT_EQ(calls, 20) << "the set number of rollouts a move";
        EXPECT_TRUE(chosen.from == candidates[winner].from && chosen.to == candidates[winner].to)
            << "candidate " << winner;
    }
}

TEST_F(RolloutSearchTest, NoMoveNoRollout)
{
    TestBoard board = Build(Board({"1212", "3434"}));
    int calls = 0;
    CRolloutSearch search(20, 5);
    EXPECT_FALSE(search.Choose(CLevelBot::Look(nullptr), [&](const sBotMove&, long long) { return ++calls, 1.0; }).valid);
    EXPECT_EQ(calls, 0);
}

} // namespace
