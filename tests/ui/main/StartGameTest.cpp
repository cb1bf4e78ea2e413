/*
 * Drives the start-game window of a level through simulated clicks and checks what it shows, buys
 * and opens. The fixture shows the main layout and puts the window on its layer; a test then sets
 * scores, bag contents or props, calls Open, clicks widgets by name and reads the result from
 * widgets and containers. Scores and the last tool choice are set before Open. Tools bought in the
 * window sit in CONTAINER_TAKE_TOOLS until they are given back or the fight starts, so the tests
 * check that container together with the bag.
 */
#include "ui/fight/ScreenFixture.h"

#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Widget.h"
#include "ui/main/CUI_Main_StartGame.h"

namespace
{

class StartGameTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because mainLayout is used right after it and its
        // layer becomes the window's parent.
        ScreenTest::SetUp();
        mainLayout->Show(nullptr, 0);
        window = Make<CUI_Main_StartGame>(mainLayout->GetLayer(), 10);
    }
    void Open(int fightId)
    {
        // The level travels as an untyped pointer with its size in bytes, here 4 for one int.
        window->Show(&fightId, 4);
        driver.StepSeconds(0.6); // the window has risen
    }
    eng::Widget* SlotPart(int slot, const char* part)
    {
        // The slots share part names such as "Img_Lock", so the search starts at the slot's own
        // node instead of the whole screen.
        return eng::FindWidget(window->GetNode("Bt_Tools" + std::to_string(slot)), part);
    }
    // Slots count from 1 here, as in the widget names, while IsSlotSelected counts from 0:
    // Click(3) belongs to IsSlotSelected(2).
    bool Click(int slot) { return driver.ClickWidget("Bt_Tools" + std::to_string(slot)); }
    int Count(int goodsId, eContainerType type = CONTAINER_BAG) { return Bag(type)->GetGoodsNum(goodsId); }

    CUI_Main_StartGame* window = nullptr;
};

TEST_F(StartGameTest, ShowsTheLevelItsBestScoreStarsKeyAndTargets)
{
    Open(1);
    EXPECT_EQ(driver.GetText("BMF_Level"), "第1关");
    EXPECT_EQ(driver.GetText("BMF_Title"), "第1关");
    EXPECT_EQ(driver.GetText("Bmf_Grade"), "300");
    EXPECT_EQ(driver.GetText("Lb_HistoryGrade"), "0");
    EXPECT_FALSE(window->GetNode("Lb_Key")->IsVisible());
    auto* list = static_cast<eng::ListView*>(window->GetNode("ListView"));
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(static_cast<eng::ImageView*>(eng::FindWidget(list->GetItem(0), "Img_Icon"))->GetTexture(),
              "UI_xiaochu_hong.png");
    EXPECT_EQ(eng::FindWidget(list->GetItem(1), "BMF_Num")->GetText(), "5");
    window->Hide();

    Map()->SetWayPointScore(2, 2500, nullptr);
    Open(2);
    EXPECT_EQ(driver.GetText("Lb_HistoryGrade"), "2500");
    EXPECT_TRUE(window->GetNode("Lb_Key")->IsVisible());
    EXPECT_FALSE(window->GetNode("Bt_Key")->IsBright()) << "the key score is not reached";
    EXPECT_TRUE(window->GetNode("Img_Stars2")->IsVisible());
    EXPECT_FALSE(window->GetNode("Img_Stars3")->IsVisible());
    EXPECT_EQ(list->GetItemCount(), 5);
}

TEST_F(StartGameTest, ToolSlotsOpenWithThePassedPoint)
{
    // Offered: 1007 (from point 1), 1008 (2), 1011 (3); slots 4 to 6 hold nothing.
    struct
    {
        int passed;
        bool open[3];
    } const cases[] = {{0, {false, false, false}}, {1, {true, false, false}}, {3, {true, true, true}}};
    // Scores add up over the cases, so they must run in rising order. The last case scores point 3
    // while point 2 never gets a score, and slot 2 still opens: the furthest passed point decides,
    // not the tool's own point.
    for (const auto& c : cases)
    {
        if (c.passed)
            Map()->SetWayPointScore(c.passed, 100, nullptr);
        Open(1);
        for (int slot = 1; slot <= 3; ++slot)
        {
            SCOPED_TRACE("passed " + std::to_string(c.passed) + " slot " + std::to_string(slot));
            EXPECT_EQ(window->GetNode("Bt_Tools" + std::to_string(slot))->IsTouchEnabled(), c.open[slot - 1]);
            // A locked slot still shows which tool it will offer; slots without a tool show the
            // lock alone.
            EXPECT_EQ(SlotPart(slot, "Img_Lock")->IsVisible(), !c.open[slot - 1]);
            EXPECT_TRUE(SlotPart(slot, "Img_Icon")->IsVisible());
        }
        for (int slot = 4; slot <= 6; ++slot)
        {
            EXPECT_FALSE(window->GetNode("Bt_Tools" + std::to_string(slot))->IsTouchEnabled());
            EXPECT_TRUE(SlotPart(slot, "Img_Lock")->IsVisible());
            EXPECT_FALSE(SlotPart(slot, "Img_Icon")->IsVisible());
        }
        window->Hide();
    }
    EXPECT_EQ(window->GetOfferedTools(), (std::vector<int>{1007, 1008, 1011}));
    EXPECT_EQ(static_cast<eng::ImageView*>(SlotPart(2, "Img_Price"))->GetTexture(), "UI_top_zhuangshi.png");
    EXPECT_EQ(static_cast<eng::ImageView*>(SlotPart(3, "Img_Price"))->GetTexture(), "UI_top_jinbi.png");
    EXPECT_EQ(SlotPart(3, "Bmf_Price")->GetText(), "300");
}

TEST_F(StartGameTest, BuyingMovesThePriceIntoTheTakenToolsAndBackRefundsEverything)
{
    Map()->SetWayPointScore(3, 100, nullptr);
    // The reward would blur the sums below, so the gold is set to exactly 250 before the window
    // opens.
    Bag()->RemoveGoods(1000, Count(1000)); // the level's own reward
    Bag()->AddGoods(1000, 250);
    Bag()->AddGoods(1001, 15);
    Open(1);
    ASSERT_TRUE(Click(1)); // 1007 for 200 gold
    EXPECT_EQ(Count(1000), 50);
    EXPECT_EQ(Count(1007, CONTAINER_TAKE_TOOLS), 1);
    EXPECT_TRUE(SlotPart(1, "Img_OK")->IsVisible());
    EXPECT_FALSE(window->GetNode("Bt_Tools1")->IsBright());
    // 50 gold are left of the 250, less than the 300 asked. The click itself still succeeds, so
    // only the container and the selection show that nothing was bought.
    ASSERT_TRUE(Click(3)); // 1011 costs 300 gold: too dear
    EXPECT_EQ(Count(1011, CONTAINER_TAKE_TOOLS), 0);
    EXPECT_FALSE(window->IsSlotSelected(2));
    ASSERT_TRUE(Click(2)); // 1008 for 10 diamonds
    EXPECT_EQ(Count(1001), 5);

    ASSERT_TRUE(Click(1)); // a chosen slot gives its tool back
    EXPECT_EQ(Count(1000), 250);
    EXPECT_EQ(Count(1007, CONTAINER_TAKE_TOOLS), 0);
    EXPECT_TRUE(window->GetNode("Bt_Tools1")->IsBright());

    // Only 1008 is still held here, so leaving pays back its 10 diamonds: 5 + 10 = 15.
    ASSERT_TRUE(driver.ClickWidget("Bt_Back"));
    EXPECT_EQ(Count(1001), 15);
    EXPECT_EQ(Bag(CONTAINER_TAKE_TOOLS)->GetAllGoodsNum(), 0);
    EXPECT_FALSE(window->IsVisable());
    EXPECT_TRUE(Played("button"));
}

TEST_F(StartGameTest, ShortOfDiamondsAClickOpensTheShopButARestoreDoesNothing)
{
    // The counter has to exist before Open, or a shop wrongly opened by the restore would go
    // uncounted.
    CCountingWindow* shop = MakeCounter("UI_Common_BuyDimond");
    Map()->SetWayPointScore(3, 100, nullptr);
    // The list holds goods ids and not slot positions: 1008 is its first entry but belongs to slot
    // 2, which is index 1 below.
    Map()->UpdateTakeList({1008, 0, 0, 0, 0, 0});
    Open(1);
    EXPECT_EQ(shop->shown, 0);
    EXPECT_FALSE(window->IsSlotSelected(1));
    EXPECT_EQ(driver.GetText("Lb_Tools"), "选择携带道具") << "nothing was taken";
    ASSERT_TRUE(Click(2));
    EXPECT_EQ(shop->shown, 1);
    window->Hide();

    Bag()->AddGoods(1001, 10);
    // The failed restore and the Hide must leave the stored choice alone, because this second
    // opening buys from the same list. The 10 diamonds just added pay for 1008 exactly.
    Open(1);
    EXPECT_TRUE(window->IsSlotSelected(1)) << "the last choice is bought again";
    EXPECT_EQ(Count(1001), 0);
    EXPECT_EQ(driver.GetText("Lb_Tools"), "沿用上次道具，花费10钻石，点击可退还") << "and the player is told";
    EXPECT_EQ(Count(1008, CONTAINER_TAKE_TOOLS), 1);
}

TEST_F(StartGameTest, WithoutStaminaTheStaminaShopOpensInsteadOfTheFight)
{
    CCountingWindow* shop = MakeCounter("UI_Main_PowerShop");
    Open(1);
    EXPECT_TRUE(window->GetNode("Img_Xin")->IsVisible());
    ASSERT_TRUE(driver.ClickWidget("Bt_StartGame"));
    EXPECT_EQ(shop->shown, 1);
    // The same two seconds after which a paid start has its fight open, so a fight still hidden by
    // now was really refused.
    driver.StepSeconds(2);
    EXPECT_FALSE(fightLayout->IsVisable());
}

TEST_F(StartGameTest, StartingSpendsOneStaminaFliesItAndOpensTheFightWithTheTakenTools)
{
    Map()->SetWayPointScore(3, 100, nullptr);
    Bag()->AddGoods(1009, 2);
    Bag()->AddGoods(1000, 200);
    Open(1);
    ASSERT_TRUE(Click(1));
    ASSERT_TRUE(driver.ClickWidget("Bt_StartGame"));
    EXPECT_EQ(Count(1009), 1);
    EXPECT_TRUE(Played("TimeFly"));
    // The stamina is already spent while the fight is not open yet; a second click in this gap
    // must not start again.
    EXPECT_FALSE(window->GetNode("Bt_StartGame")->IsTouchEnabled()) << "one start at a time";
    EXPECT_FALSE(fightLayout->IsVisable());
    driver.StepSeconds(2);
    EXPECT_TRUE(Played("SkillUp"));
    EXPECT_TRUE(fightLayout->IsVisable());
    EXPECT_EQ(fightLayout->GetFightId(), 1);
    EXPECT_FALSE(mainLayout->IsVisable());
    std::vector<int> taken;
    Map()->GetTakeTools(taken);
    EXPECT_EQ(taken, std::vector<int>{1007});
    EXPECT_EQ(Map()->GetPlayerStayPoint(), 1);
    // Comparing the whole list also proves that the event was sent once only.
    EXPECT_EQ(HostArgs("ossEvent"), std::vector<std::string>{"GoodsConsume TakeTools steps"});
}

TEST_F(StartGameTest, ANewPackageBuyerStartsEarlyLevelsFree)
{
    SetProp(PROP_NEW_PACKAGE_TAKEN, 1);
    Open(1);
    EXPECT_TRUE(window->GetNode("Img_Noxin")->IsVisible());
    EXPECT_FALSE(window->GetNode("Img_Xin")->IsVisible());
    SetProp(PROP_NEW_PACKAGE_TAKEN, 0);
    EXPECT_FALSE(window->GetNode("Img_Noxin")->IsVisible()) << "follows the prop";
    SetProp(PROP_NEW_PACKAGE_TAKEN, 1);
    // No time is stepped between this click and the checks, so a start that waited for the stamina
    // flight would fail here.
    ASSERT_TRUE(driver.ClickWidget("Bt_StartGame"));
    EXPECT_TRUE(fightLayout->IsVisable()) << "at once, without stamina";
    EXPECT_EQ(Count(1009), 0);
}

TEST(StartGameIcons, TargetPictureByKindAndValue)
{
    struct
    {
        int kind, value;
        const char* icon;
    } const cases[] = {{1, 1, "UI_xiaochu_hong.png"},
                       {1, 6, "UI_xiaochu_zi.png"},
                       {1, 7, "UI_xiaochu_qiqiu.png"},
                       {1, 8, ""},
                       {2, 0, "UI_xiaochu_buding_hp1.png"},
                       {3, 9, "UI_xiaochu_bingkuai_hp3.png"},
                       {4, 1, ""}};
    // Kind 2 with value 0 and kind 3 with value 9 still give a picture, the hp1 and the hp3 one.
    for (const auto& c : cases)
        EXPECT_EQ(CUI_Main_StartGame::GetIconPath(c.kind, c.value), c.icon) << c.kind << "=" << c.value;
    EXPECT_EQ(CUI_Main_StartGame::GetUnlockPoint(1013), 22);
    EXPECT_EQ(CUI_Main_StartGame::GetUnlockPoint(1002), 0);
}

} // namespace
