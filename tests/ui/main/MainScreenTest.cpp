/*
 * Drives the main screen as a player would, by clicking its buttons and stepping frames, and
 * checks which windows open and what the labels show. The tests first put scores, goods or
 * properties in place, because the screen derives its locks, star bar and title numbers from them,
 * and then call Open. Later changes reach the screen in two ways: the title bar follows the bag by
 * itself, while the star gift bar is refreshed by a direct call.
 */
#include "worldmap/MainScreenFixture.h"

#include "engine/widget/LoadingBar.h"
#include "ui/main/CUI_Lottery.h"
#include "ui/main/CUI_Main_Tital.h"

namespace
{

TEST_F(MainScreenTest, ASecondStartOpensTheMainScreenAndALevelStartsFromIt)
{
    Bag()->AddGoods(1009, 5); // stamina for the start
    Open();
    EXPECT_TRUE(Main()->IsVisable());
    EXPECT_TRUE(Window("UI_Main_Tital")->IsVisable());
    // The block window must be gone before the level button is clicked. If it is not, the message
    // names the marker's current movement, or says that there is no marker.
    EXPECT_FALSE(Window("UI_Common_Block")->IsVisable())
        << (Way()->GetActor()->GetMarker() ? Way()->GetActor()->GetMarker()->GetMovementName() : "no marker");
    ASSERT_TRUE(driver.ClickWidget("Bt_Level1"));
    driver.Step(40);
    ASSERT_TRUE(driver.ClickWidget("Bt_StartGame"));
    driver.Step(300);
    EXPECT_TRUE(Layout("FightLayout")->IsVisable());
    ASSERT_FALSE(unitLog.empty());
    EXPECT_EQ(unitLog.back(), "launch");
}

TEST_F(MainScreenTest, FeatureButtonsOpenByTheHighestPassedPoint)
{
    struct
    {
        int passed;
        const char* fuben;
        const char* pk;
    } const cases[] = {{5, "UI_Main_FubenLock", "UI_Pk_StartLock"},
                       {21, "UI_Main_Fuben", "UI_Pk_StartLock"},
                       {30, "UI_Main_Fuben", "UI_PK_Start"}};
    Score({1, 2, 3, 4, 5}, 3);
    // Both guides seen: no guide window covers the buttons.
    Player()->SetNumProp(PROP_FUBEN_GUIDE_DONE, 1, false);
    Player()->SetNumProp(PROP_PK_GUIDE_DONE, 1, false);
    Open();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.passed);
        // Scores add up over the cases, so the cases must stand in rising order. Points 6 to 20
        // are never passed: at 21 only six points have a score, which shows that the highest one
        // decides and not how many there are.
        Map()->SetWayPointScore(c.passed, StarScore(c.passed, 3), nullptr);
        // The counters are set up again for each case. UI_Pk_StartLock is expected in the first
        // two, and its count must be 1 both times.
        for (const char* name : {"UI_Main_FubenLock", "UI_Main_Fuben", "UI_Pk_StartLock", "UI_PK_Start"})
            Counter(name);
        ASSERT_TRUE(driver.ClickWidget("Bt_Fuben"));
        ASSERT_TRUE(driver.ClickWidget("Bt_Pk"));
        auto* fuben = dynamic_cast<CShownCounter*>(Window(c.fuben));
        auto* pk = dynamic_cast<CShownCounter*>(Window(c.pk));
        EXPECT_EQ(fuben->shown, 1);
        EXPECT_EQ(pk->shown, 1);
    }
}

TEST_F(MainScreenTest, TheLotteryButtonOpensTheLotteryWithTheShippedPrizes)
{
    Bag()->AddGoods(2001, 1);
    Open();
    ASSERT_TRUE(driver.ClickWidget("Bt_Lottery"));
    auto* lottery = dynamic_cast<CUI_Lottery*>(Window("UI_Lottery"));
    ASSERT_NE(lottery, nullptr);
    EXPECT_TRUE(lottery->IsVisable());
    ASSERT_FALSE(lottery->GetRows().empty());
    for (const sLotteryRow& row : lottery->GetRows())
        EXPECT_NE(row.slotWidget, nullptr) << row.uiName;
    driver.Step(40);
    ASSERT_TRUE(driver.ClickWidget("Bt_liquan"));
    // Long enough for the light to stop: on twelve slots the longest run is 36 steps of two
    // frames, or 72 frames.
    driver.Step(200);
    EXPECT_TRUE(lottery->GetPending().empty());
    // The draw spends the only voucher, but the prize is random and may itself be a voucher. The
    // lit slot tells which row was won, and so whether 0 or 1 is right.
    EXPECT_EQ(Bag()->GetGoodsNum(2001), lottery->GetRows()[lottery->GetLitSlot()].goodsId == 2001 ? 1 : 0);
    ASSERT_TRUE(driver.ClickWidget("Bt_shutdown"));
    EXPECT_FALSE(lottery->IsVisable());
}

TEST_F(MainScreenTest, StarGiftBarShowsTheWayToTheNextGift)
{
    Player()->SetNumProp(PROP_STAR_GIFT, 3, false); // gifts at 3, 9, 15 stars
    Score({1, 2}, 3);                               // 6 stars
    Open();
    EXPECT_EQ(driver.GetText("lb_desc"), "6/9");
    // The bar measures the way from the last gift taken to the next one, (6 - 3) / (9 - 3) = 50 %,
    // while the label shows the total number of stars.
    EXPECT_FLOAT_EQ(driver.GetPercent("pb_prores"), 50.0f);

    Score({3}, 3); // 9 stars: the gift can be taken
    Main()->UpdataStarGift();
    EXPECT_EQ(driver.GetText("lb_desc"), "可领取");
    EXPECT_FLOAT_EQ(driver.GetPercent("pb_prores"), 100.0f);
    EXPECT_GT(driver.GetRunningActionCount("Im_icon"), 0);

    // 15 is the last gift in the table, so marking it as taken leaves nothing to aim at and the
    // button is hidden.
    Player()->SetNumProp(PROP_STAR_GIFT, 15, false);
    Main()->UpdataStarGift();
    EXPECT_FALSE(driver.IsVisible("Bt_StarGift")) << "no gift left";
}

TEST_F(MainScreenTest, StaminaClockShowsMinutesAndSecondsWithinTheHour)
{
    struct
    {
        // 3725 s is 1 h 2 min 5 s; the hour is dropped and 02:05 remains. Zero and negative times
        // show the text for full stamina.
        int seconds;
        const char* shown;
    } const cases[] = {{3725, "02:05"}, {59, "00:59"}, {0, "已满"}, {-4, "已满"}};
    for (const auto& c : cases)
        EXPECT_EQ(CUI_Main_Tital::FormatPowerTime(c.seconds), c.shown) << c.seconds;
}

TEST_F(MainScreenTest, TitleBarFollowsThePack)
{
    Open();
    auto* title = dynamic_cast<CUI_Main_Tital*>(Window("UI_Main_Tital"));
    ASSERT_NE(title, nullptr);
    // The starting amounts are read and not assumed, so the test holds whatever the player begins
    // with.
    int gold = Bag()->GetGoodsNum(1000);
    int power = Bag()->GetGoodsNum(1009);
    EXPECT_EQ(title->GetGoldRoll().GetShownValue(), gold);
    EXPECT_EQ(driver.GetText("BMF_PowerNum"), std::to_string(power));

    Bag()->AddGoods(1000, 500);
    Bag()->AddGoods(1001, 7);
    Bag()->AddGoods(1009, 1);
    EXPECT_EQ(driver.GetText("BMF_PowerNum"), std::to_string(power + 1)) << "at once";
    // Stamina is written to its label at once, but gold and diamonds roll: the target jumps to the
    // new amount and the shown value catches up over the following frames.
    EXPECT_EQ(title->GetGoldRoll().GetTargetValue(), gold + 500);
    driver.Step(60);
    EXPECT_EQ(title->GetGoldRoll().GetShownValue(), gold + 500);
    EXPECT_EQ(title->GetDiamondRoll().GetShownValue(), Bag()->GetGoodsNum(1001));
    EXPECT_FALSE(driver.GetText("Bl_tili_time").empty());

    title->Hide();
    Bag()->AddGoods(1000, 1);
    EXPECT_EQ(title->GetGoldRoll().GetTargetValue(), gold + 500) << "a hidden bar does not listen";
}

} // namespace
