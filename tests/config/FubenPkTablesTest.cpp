/*
 * Checks small tables whose rows are picked by position, by number range, by threshold or by
 * chance. Each test hands a table text to its loader through Deliver and then asks for rows, often
 * once before the delivery to pin down what an empty loader answers. Random picks use the one
 * global generator, so tests compare its State before and after a call, or seed a twin of it, to
 * see whether a number was drawn and which.
 */
#include "config/CFubenBaoLoader.h"
#include "config/CFubenGiftLoader.h"
#include "config/CLoadingTipsLoader.h"
#include "config/CPkConfigLoader.h"
#include "config/CStarGiftLoader.h"
#include "config/CTableRecords.h"

#include "TableFixture.h"

#include <string>

namespace
{

class ListTables : public TableTest
{
};

TEST_F(ListTables, PkStakesByPosition)
{
    CPkConfigLoader pk;
    EXPECT_EQ(pk.GetPkConfig(ePktype_LowJinbi), nullptr);
    // The stake column is wrong on purpose: the row position alone decides the type, so three rows
    // serve the first three types and leave the fourth null.
    ASSERT_TRUE(Deliver(pk, TableText("stake,price,reward", {"9,500,1000", "9,1000,2000", "0,5,10"})));
    ASSERT_NE(pk.GetPkConfig(ePktype_LowJinbi), nullptr);
    EXPECT_EQ(pk.GetPkConfig(ePktype_LowJinbi)->price.GetNum(), 500); // whatever the cells say
    EXPECT_EQ(pk.GetPkConfig(ePktype_HighJinbi)->reward.GetNum(), 2000);
    EXPECT_EQ(pk.GetPkConfig(ePktype_LowZuanshi)->price.GetNum(), 5);
    EXPECT_EQ(pk.GetPkConfig(ePktype_HighZuanshi), nullptr);
    EXPECT_EQ(pk.GetPkConfig(static_cast<ePktype>(-1)), nullptr);
}

TEST_F(ListTables, FubenGiftRanges)
{
    CFubenGiftLoader gifts;
    std::string text = "kept";
    EXPECT_EQ(gifts.GetMaxTarget(), 0);
    EXPECT_EQ(gifts.GetLianjiReward(0, text), 0);
    ASSERT_TRUE(Deliver(gifts, TableText("number,StartNum,EndNum,rewardList", {
                                                                                  "1,0,5,1000=100",
                                                                                  "2,5,10,1002=1+1003=1",
                                                                                  "3,12,20,",
                                                                              })));
    // This is the StartNum of the last row, not its EndNum of 20.
    EXPECT_EQ(gifts.GetMaxTarget(), 12);

    // GetRewardInfo excludes EndNum, GetLianjiReward includes it.
    ASSERT_NE(gifts.GetRewardInfo(5), nullptr);
    // 5 ends the first row and starts the second. GetRewardInfo takes the second, while
    // GetLianjiReward(5) below still takes the first.
    EXPECT_EQ(gifts.GetRewardInfo(5)->number, 2);
    EXPECT_EQ(gifts.GetRewardInfo(4)->number, 1);
    EXPECT_EQ(gifts.GetRewardInfo(10), nullptr);
    EXPECT_EQ(gifts.GetRewardInfo(-1), nullptr);
    EXPECT_EQ(gifts.GetRewardInfo(5)->rewardList, (std::vector<std::string>{"1002=1", "1003=1"}));

    // A single reward text is taken without drawing.
    uint64_t before = eng::GlobalRandom().State();
    // The return value is the number of the row; the reward text comes back through the argument.
    EXPECT_EQ(gifts.GetLianjiReward(5, text), 1);
    EXPECT_EQ(text, "1000=100");
    EXPECT_EQ(eng::GlobalRandom().State(), before);

    // Two texts: the draw picks int(r * 2) with r = value / 2^31.
    eng::Rand48 expected(7);
    // Both generators start from the same seed, so the local one tells in advance which number the
    // loader will draw.
    eng::GlobalRandom().Seed(7);
    // A draw of 2^30, for example, gives 0.5 * 2 = 1 and so the second text.
    int index = static_cast<int>(static_cast<float>(expected.NextLong()) / 2147483648.0f * 2.0f);
    EXPECT_EQ(gifts.GetLianjiReward(6, text), 2);
    EXPECT_EQ(text, index == 0 ? "1002=1" : "1003=1");

    // No row, or a row without reward texts: 0 and the text unchanged.
    text = "kept";
    // 11 lies in the gap between the second row, which ends at 10, and the third, which starts at
    // 12; 15 is inside the third, whose list is empty.
    EXPECT_EQ(gifts.GetLianjiReward(11, text), 0);
    EXPECT_EQ(gifts.GetLianjiReward(15, text), 0);
    EXPECT_EQ(text, "kept");
}

TEST_F(ListTables, RandomIndexStaysInRange)
{
    // No choice gives -1, and a single choice gives 0 without using up a random number.
    EXPECT_EQ(CTableRecords::RandomIndex(0), -1);
    uint64_t before = eng::GlobalRandom().State();
    EXPECT_EQ(CTableRecords::RandomIndex(1), 0);
    EXPECT_EQ(eng::GlobalRandom().State(), before);
    for (int i = 0; i < 200; ++i)
    {
        int index = CTableRecords::RandomIndex(7);
        ASSERT_TRUE(index >= 0 && index < 7) << index;
    }
}

TEST_F(ListTables, BombsStarGiftsAndTips)
{
    CFubenBaoLoader bombs;
    EXPECT_FALSE(bombs.IsZhaDan(3));
    ASSERT_TRUE(Deliver(bombs, TableText("combo,note", {"3", "6", "", "9"})));
    EXPECT_TRUE(bombs.IsZhaDan(3));
    EXPECT_TRUE(bombs.IsZhaDan(9));
    EXPECT_FALSE(bombs.IsZhaDan(0)); // the blank line is no count
    EXPECT_FALSE(bombs.IsZhaDan(4));

    CStarGiftLoader stars;
    ASSERT_TRUE(
        Deliver(stars, TableText("starnum,goodid,goodnum", {"3,1000,300", "9,1002,1", "15,1001,10"})));
    ASSERT_NE(stars.GetNextInfo(0), nullptr);
    // The answer is the first row with a starnum above the given count: 0 leads to 3, 3 leads on
    // to 9, and 14 leads to 15.
    EXPECT_EQ(stars.GetNextInfo(0)->starnum, 3);
    EXPECT_EQ(stars.GetNextInfo(3)->starnum, 9);
    EXPECT_EQ(stars.GetNextInfo(14)->goodid, 1001);
    EXPECT_EQ(stars.GetNextInfo(14)->goodnum, 10);
    EXPECT_EQ(stars.GetNextInfo(15), nullptr); // as many stars as the last row

    CLoadingTipsLoader tips;
    EXPECT_EQ(tips.GetRandomTips(), "");
    ASSERT_TRUE(Deliver(tips, TableText("Tips,note", {"只有一条"})));
    uint64_t before = eng::GlobalRandom().State();
    EXPECT_EQ(tips.GetRandomTips(), "只有一条");
    EXPECT_EQ(eng::GlobalRandom().State(), before);
    // This delivery replaces the single tip, so only the three new ones may turn up.
    ASSERT_TRUE(Deliver(tips, TableText("Tips,x", {"a,1", "b,2", "c,3"})));
    bool seen[3] = {};
    for (int i = 0; i < 60; ++i)
    {
        std::string tip = tips.GetRandomTips();
        ASSERT_TRUE(tip == "a" || tip == "b" || tip == "c") << tip;
        seen[tip[0] - 'a'] = true;
    }
    // With equal chances, 60 draws miss one of the three tips less than once in a billion runs.
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

} // namespace
