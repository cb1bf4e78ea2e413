/*
 * Starts the whole game on its main screen and checks the world map: its sections, the way points
 * with their stars, the marker and the locked sections. Progress is scored before Open, so that
 * the map is built from it, and ReturnWith then plays the way back from a level. The expected
 * numbers come from the shipped tables, so a change to the sections, star scores or prices there
 * can fail these tests.
 */
#include "worldmap/MainScreenFixture.h"

#include "engine/widget/Button.h"

namespace
{

TEST_F(MainScreenTest, SectionsAndPointsComeFromTheTablesAndFollowTheProgress)
{
    Open();
    ASSERT_NE(Main(), nullptr);
    EXPECT_TRUE(Main()->IsVisable());
    for (int id : {1, 2, 3})
        EXPECT_NE(Way()->GetMap(id), nullptr) << id;
    EXPECT_EQ(Way()->GetMap(4), nullptr);
    for (int id = 1; id <= 40; ++id)
    {
        ASSERT_NE(Way()->GetPoint(id), nullptr) << id;
        EXPECT_NE(Way()->GetPoint(id)->GetButton(), nullptr) << "every point has its button: " << id;
    }
    EXPECT_EQ(Way()->GetPoint(41), nullptr);

    EXPECT_EQ(Way()->GetMap(1)->GetCloud(), nullptr) << "pointid 0: open from the start";
    ASSERT_NE(Way()->GetMap(2)->GetCloud(), nullptr);
    EXPECT_FALSE(Under(Way()->GetMap(2)->GetWidget(), "Panel_Lock")->IsVisible())
        << "point 12 has no star: the section cannot be bought";
    EXPECT_TRUE(Under(Way()->GetMap(1)->GetWidget(), "Panel_WayPoint")->IsVisible()) << "the current page";
    EXPECT_FALSE(Under(Way()->GetMap(2)->GetWidget(), "Panel_WayPoint")->IsVisible());

    eng::Widget* first = Way()->GetPoint(1)->GetButton();
    eng::Widget* second = Way()->GetPoint(2)->GetButton();
    EXPECT_TRUE(first->IsBright() && first->IsTouchEnabled());
    // Point 1 has no score yet, so the point after it stays dark and takes no touch.
    EXPECT_FALSE(second->IsBright() || second->IsTouchEnabled());
    EXPECT_EQ(Way()->GetActor()->GetMarker()->GetParent(), first) << "the marker stands on the stay point";
}

TEST_F(MainScreenTest, PointFacesShowTheirStars)
{
    // Score looks up the score that earns the wanted stars in the level's own data, so this test
    // holds no score numbers.
    Score({1}, 2);
    Score({2}, 3);
    Open();
    struct
    {
        int point;
        bool shown[3];
    } const cases[] = {{1, {true, true, false}}, {2, {true, true, true}}, {3, {false, false, false}}};
    for (const auto& c : cases)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(
                Under(Way()->GetPoint(c.point)->GetButton(), "Im_start_" + std::to_string(i))->IsVisible(),
                c.shown[i])
                << "point " << c.point << " star " << i;
    EXPECT_TRUE(Way()->GetPoint(3)->GetButton()->IsTouchEnabled()) << "the point after a scored one";
}

TEST_F(MainScreenTest, ALockedSectionSellsItsMissingStars)
{
    // One star from each of twelve points leaves 7 missing, and the price of 35 below makes that 5
    // diamonds a star. Point 12 has to be among them, or the lock panel stays hidden.
    Score({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 1); // 12 of the 19 stars
    Open();
    auto* buyShop = Counter("UI_Common_BuyDimond");
    CWayMap* section = Way()->GetMap(2);
    eng::Widget* lock = Under(section->GetWidget(), "Panel_Lock");
    ASSERT_TRUE(lock->IsVisible());
    EXPECT_EQ(Under(lock, "lb_lockcondition")->GetText(), "星星数量达到12/19，自动解锁");
    EXPECT_EQ(Under(lock, "lb_costnum")->GetText(), "x35");

    Bag()->RemoveGoods(1001, Bag()->GetGoodsNum(1001));
    // One diamond short of the price: the click must open the shop and leave both the bag and the
    // section as they were.
    Bag()->AddGoods(1001, 34);
    section->OnTouchJiesuo();
    EXPECT_EQ(buyShop->shown, 1);
    EXPECT_EQ(Map()->GetMapState(2), 0);
    EXPECT_EQ(Bag()->GetGoodsNum(1001), 34);

    // 34 + 3 = 37 diamonds, so the purchase goes through and leaves 2.
    Bag()->AddGoods(1001, 3);
    section->OnTouchJiesuo();
    EXPECT_EQ(Bag()->GetGoodsNum(1001), 2);
    EXPECT_NE(Map()->GetMapState(2), 0);
    EXPECT_FALSE(lock->IsVisible());
    driver.Step(30); // the cloud scatters
    EXPECT_EQ(buyShop->shown, 1);
}

TEST_F(MainScreenTest, EnoughStarsOpenTheSectionWithoutAPurchase)
{
    // Six points with 3 stars give 18, and point 12 adds the last one: exactly 19, so reaching the
    // number is enough.
    Score({1, 2, 3, 4, 5, 6}, 3);
    Score({12}, 1); // 19 stars
    Open();
    EXPECT_NE(Map()->GetMapState(2), 0);
    EXPECT_EQ(Way()->GetMap(2)->GetCloud(), nullptr);
    EXPECT_FALSE(Under(Way()->GetMap(2)->GetWidget(), "Panel_Lock")->IsVisible());
}

TEST_F(MainScreenTest, AClickOnAWayPointOpensTheStartGameWindowForIt)
{
    Open();
    ASSERT_TRUE(driver.ClickWidget("Bt_Level1"));
    driver.Step(40);
    auto* start = dynamic_cast<CUI_Main_StartGame*>(Window("UI_Main_StartGame"));
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->IsVisable());
    EXPECT_EQ(start->GetFightId(), 1);
}

TEST_F(MainScreenTest, ANextLevelWalksTheMarkerOnAndOpensItsStartGameWindow)
{
    Score({1}, 1);
    Open();
    // Action 2 asks for the next level. The fight shown before it is level 1, so the marker has to
    // end on point 2.
    ReturnWith(2);
    EXPECT_EQ(Map()->GetPlayerStayPoint(), 2);
    EXPECT_EQ(Way()->GetActor()->GetMarker()->GetParent(), Way()->GetPoint(2)->GetButton());
    auto* start = dynamic_cast<CUI_Main_StartGame*>(Window("UI_Main_StartGame"));
    EXPECT_TRUE(start->IsVisable());
    EXPECT_EQ(start->GetFightId(), 2);
    // UI_Common_Block must not be left showing once the walk is over.
    EXPECT_FALSE(Window("UI_Common_Block")->IsVisable());
}

TEST_F(MainScreenTest, TheLastPointBeforeALockedSectionKeepsTheMarkerAndShowsTheSection)
{
    Score({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 1);
    // The marker has to stand on point 12 before the start, since the test checks that it does not
    // leave it.
    Map()->SetPlayerStayPoint(12);
    Open();
    ReturnWith(2, 12);
    EXPECT_EQ(Map()->GetPlayerStayPoint(), 12);
    EXPECT_EQ(Way()->GetActor()->GetMarker()->GetParent(), Way()->GetPoint(12)->GetButton());
    // Pages count from 0, so index 1 is section 2, still locked with 12 of its 19 stars.
    EXPECT_EQ(Way()->GetPageView()->GetCurrentPageIndex(), 1);
    EXPECT_FALSE(Window("UI_Common_Block")->IsVisable());
}

} // namespace
