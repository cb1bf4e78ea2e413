#include "config/CCommonRewardConfig.h"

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

Items Info(CCommonRewardConfig& rewards, int rewardId)
{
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
    rewards.Close();
    EXPECT_EQ(Info(rewards, 8), Items{});
    EXPECT_FALSE(rewards.ExReward(8));
}

} // namespace
