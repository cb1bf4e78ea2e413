/*
 * Checks how CCommonRewardConfig turns a table row into a list of goods, and how ExReward hands
 * that list to the main player. Table text goes in through Deliver. The lookup tests read it back
 * through Info, while RewardGrant keeps one loaded table with a player scope and compares the bag
 * events its sink records. Gold and diamonds appear as goods 1000 and 1001 ahead of the goods
 * cells.
 */
#include "config/CCommonRewardConfig.h"

#include "MainPlayerFixture.h"
#include "TableFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace
{

class RewardTable : public TableTest
{
};

using Items = std::vector<std::pair<int, int>>;

// Flattens a reward into pairs of id and amount so that whole lists can be compared, and checks on
// the way that the returned count matches the list.
Items Info(CCommonRewardConfig& rewards, int rewardId)
{
    // The stale entry shows that GetRewardInfo empties the vector; if it did not, 9, 9 would lead
    // every result.
    std::vector<sRewardNodeInfo> out = {{9, 9}};
    int count = rewards.GetRewardInfo(rewardId, out);
    Items items;
    for (const sRewardNodeInfo& item : out)
        items.emplace_back(item.goodsId, item.amount);
    EXPECT_EQ(count, static_cast<int>(items.size()));
    return items;
}

TEST_F(RewardTable, RewardItemsInTableOrder)
{
    struct Case
    {
        const char* what;
        const char* row; // rewardid,jinbi,zuanshi,good1..good5
        Items items;
    };
    // A goods cell counts only when splitting it at '=' leaves exactly two non-empty numbers:
    // 1002==3 gives three of 1002, while 1002=3=4 and =5 give nothing. A bad cell is skipped
    // alone, and the cells after it are still read. Gold or diamonds that are zero or not a number
    // add no item.
    const Case cases[] = {
        {"gold, no diamonds, one goods", "1,100,0,1002=3", {{1000, 100}, {1002, 3}}},
        {"gold before diamonds before goods",
         "1,5,60,1007=1,,1009=2",
         {{1000, 5}, {1001, 60}, {1007, 1}, {1009, 2}}},
        {"all five goods cells",
         "1,0,0,2001=1,2002=2,2003=3,2004=4,2005=5",
         {{2001, 1}, {2002, 2}, {2003, 3}, {2004, 4}, {2005, 5}}},
        {"three numbers skip the cell", "1,0,0,1002=3=4,1003=1", {{1003, 1}}},
        {"one number skips the cell", "1,0,0,=5,1002", {}},
        {"empty pieces are dropped", "1,0,0,1002==3", {{1002, 3}}},
        {"texts are no numbers", "1,lots,0,abc=def,1002=x,-=3,1003= 2", {{1003, 2}}},
        {"nothing at all", "1", {}},
    };
    for (const Case& c : cases)
    {
        CCommonRewardConfig rewards;
        ASSERT_TRUE(
            Deliver(rewards, TableText("rewardid,jinbi,zuanshi,good1,good2,good3,good4,good5", {c.row})))
            << c.what;
        EXPECT_EQ(Info(rewards, 1), c.items) << c.what;
    }
}

TEST_F(RewardTable, RewardLookupsOfMissingIds)
{
    CCommonRewardConfig rewards;
    ASSERT_TRUE(
        Deliver(rewards, TableText("rewardid,jinbi,zuanshi,good1", {
                                                                       "7,10,0,", "8,0,0,1002=1",
                                                                       "7,20,0,", // replaces the first list
                                                                   })));
    EXPECT_EQ(Info(rewards, 7), (Items{{1000, 20}}));
    EXPECT_EQ(Info(rewards, 9), Items{}); // out is emptied, 0 returned
    EXPECT_FALSE(rewards.ExReward(9));
    // Reward 8 was loaded above, so its empty list afterwards is the effect of Close.
    rewards.Close();
    EXPECT_EQ(Info(rewards, 8), Items{});
    EXPECT_FALSE(rewards.ExReward(8));
}

class RewardGrant : public RewardTable
{
protected:
    void SetUp() override
    {
        RewardTable::SetUp();
        m_player.Start();
        ASSERT_TRUE(Deliver(m_rewards, TableText("rewardid,jinbi,zuanshi,good1,good2",
                                                 {
                                                     "1,100,0,1002=3",
                                                     "2,0,20,1002=2,1002=1", // one goods twice
                                                     "3,0,0,1002=0",         // an empty item
                                                 })));
    }
    void TearDown() override
    {
        // Reverse of SetUp: the player stops before the table fixture is taken down.
        m_player.Stop();
        RewardTable::TearDown();
    }

    CCommonRewardConfig m_rewards;
    MainPlayerScope m_player;
};

TEST_F(RewardGrant, ItemsGoToTheBagInOrder)
{
    EXPECT_TRUE(m_rewards.ExReward(1)); // without a main player the items are lost, not stored
    EXPECT_EQ(m_player.sink.Count(), 0u);

    m_player.Login();
    // Drops anything the login recorded, so the five events below come from the two grants alone.
    m_player.sink.Clear();
    EXPECT_TRUE(m_rewards.ExReward(1));
    EXPECT_TRUE(m_rewards.ExReward(2));
    EXPECT_EQ(m_player.Count(1000), 100);
    EXPECT_EQ(m_player.Count(1001), 20);
    EXPECT_EQ(m_player.Count(1002), 6);
    // One bag event per item: (container, goods, before, after).
    struct Change
    {
        int goods, before, after;
    };
    // Repeated goods are not merged: reward 1 takes 1002 from 0 to 3, then the two cells of reward
    // 2 take it to 5 and to 6.
    const Change expected[] = {{1000, 0, 100}, {1002, 0, 3}, {1001, 0, 20}, {1002, 3, 5}, {1002, 5, 6}};
    // Must stop the test on a mismatch, because the loop indexes five calls.
    ASSERT_EQ(m_player.sink.Count(), 5u);
    for (size_t i = 0; i < 5; ++i)
    {
        const auto& call = m_player.sink.Calls()[i];
        EXPECT_EQ(call.IntAt(0), CONTAINER_BAG);
        EXPECT_EQ(call.IntAt(1), expected[i].goods) << i;
        EXPECT_EQ(call.IntAt(2), expected[i].before) << i;
        EXPECT_EQ(call.IntAt(3), expected[i].after) << i;
    }

    // An item of amount 0 changes nothing; an unknown reward grants nothing.
    m_player.sink.Clear();
    // True because the reward exists, even though nothing reaches the bag; false is kept for an id
    // the table lacks.
    EXPECT_TRUE(m_rewards.ExReward(3));
    EXPECT_FALSE(m_rewards.ExReward(4));
    EXPECT_EQ(m_player.sink.Count(), 0u);
}

} // namespace
