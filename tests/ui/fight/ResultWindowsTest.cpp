/*
 * Shows the windows that open, pause and end a level fight on the small tables of the screen
 * fixture, clicks their buttons and checks what follows. The effects are read from the recording
 * host and audio, the player's bag and properties, and the main layout that logs its action. A
 * fight has to be started before a window is made, because the windows are loaded under the fight
 * unit's root node. Time passes only through the driver, so the steps between checks decide which
 * stage of an animation is seen.
 */
#include "ui/fight/ScreenFixture.h"

#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "engine/widget/Widget.h"
#include "ui/fight/CUI_Fight_Fail.h"
#include "ui/fight/CUI_Fight_Head.h"
#include "ui/fight/CUI_Fight_PassLevel.h"
#include "ui/fight/CUI_Fight_Revive.h"
#include "ui/fight/CUI_Fight_StartTarget.h"
#include "ui/fight/CUI_Fight_TimeOut.h"
#include "ui/framework/WindowCallback.h"

namespace
{

class ResultWindowsTest : public ScreenTest
{
protected:
    // A won (or lost) fight of the level at point `fightId` with this score.
    void EndFight(int fightId, int score)
    {
        // Nothing here decides between a win and a loss; that follows from the window the test
        // shows next.
        StartFight(fightId);
        SetProp(PROP_FIGHT_SCORE, score);
    }
    int Gold() { return Bag()->GetGoodsNum(1000); }
};

TEST_F(ResultWindowsTest, ResultButtonsReturnToTheMapWithTheirAction)
{
    // The action is the number the main layout receives: 1 for the buttons that play the level
    // again, 2 for the next level and 0 for those that just leave.
    struct
    {
        const char* window;
        const char* button;
        int action;
        const char* report; // the analytics event, or empty
    } const cases[] = {
        {"UI_Fight_Fail", "Bt_Sure", 0, "Level LevelFail level1"},
        {"UI_Fight_Fail", "Bt_Repeat", 1, "Level LevelFail level1"},
        {"UI_Fight_TimeOut", "Bt_Restart", 1, "Level LevelFail level1"},
        {"UI_Fight_TimeOut", "Bt_Exist", 0, "LevelossNoR LevelFail level1"},
        {"UI_Fight_PassLevel", "Bt_Repeat", 1, "Level LevelSuccess level1"},
        {"UI_Fight_PassLevel", "Bt_BackMain", 0, "Level LevelSuccess level1"},
        {"UI_Fight_PassLevel", "Bt_NextLevel", 2, "Level LevelSuccess level1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.window) + " " + c.button);
        EndFight(1, 700);
        CUIBase* window = nullptr;
        std::string name = c.window;
        if (name == "UI_Fight_Fail")
            window = Make<CUI_Fight_Fail>(unit->GetRootNode(), 11);
        else if (name == "UI_Fight_TimeOut")
            window = Make<CUI_Fight_TimeOut>(unit->GetRootNode(), 12);
        else
            window = Make<CUI_Fight_PassLevel>(unit->GetRootNode(), 11);
        // The host is shared by all cases, so its log is emptied for front() to read this case's
        // first call.
        host.ClearCalls();
        ASSERT_EQ(window->Show(nullptr, 0), 1);
        driver.StepSeconds(6); // rises, rolls, stars and the buttons' fade-in
        ASSERT_TRUE(driver.ClickWidget(c.button));
        // Comparing the whole list also catches a click that reports its action twice.
        EXPECT_EQ(mainLayout->actions, std::vector<int>{c.action});
        EXPECT_FALSE(fightLayout->IsVisable()) << "the map replaces the fight";
        EXPECT_EQ(HostArgs("ossEvent").front(), c.report);
        EXPECT_EQ(HostArgs("ossLevel").front(), name == "UI_Fight_PassLevel" ? "1 3" : "1 2");
        mainLayout->actions.clear();
        // The window leaves the list as it is released, otherwise TearDown would release it a
        // second time.
        windows.back()->Release();
        windows.pop_back();
        // With the pointer cleared, the check in StartFight proves that the next case got a new
        // unit.
        unit = nullptr;
    }
}

TEST_F(ResultWindowsTest, PassLevelRecordsTheScorePaysRewardsAndListsThemMerged)
{
    EndFight(1, 650); // crosses star1 (300) and star2 (600)
    auto* pass = Make<CUI_Fight_PassLevel>(unit->GetRootNode(), 11);
    pass->Show(nullptr, 0);
    EXPECT_EQ(Map()->GetWayPointScore(1), 650);
    // The star rewards come first and the normal one last: 11 for star1, 12 for star2, then 10.
    EXPECT_EQ(pass->GetRewardIds(), (std::vector<int>{11, 12, 10}));
    // Paid inside Show, before any frame has run. The 100 come from reward 10 alone; reward 13 for
    // star3 would have added 50.
    EXPECT_EQ(Gold(), 100);
    EXPECT_EQ(Bag()->GetGoodsNum(1001), 5);
    EXPECT_EQ(driver.GetText("BMF_Grade"), "0") << "the score rolls up after a tick";
    driver.StepSeconds(2);
    EXPECT_EQ(driver.GetText("BMF_Grade"), "650");
    // 650 is above 600 but not above 900, hence two stars and no third impact sound.
    EXPECT_EQ(pass->GetShownStars(), 2);
    EXPECT_TRUE(Played("charm_star_impacts1"));
    EXPECT_TRUE(Played("charm_star_impacts2"));
    EXPECT_FALSE(Played("charm_star_impacts3"));
    driver.StepSeconds(1); // the stars settle
    auto* list = static_cast<eng::ListView*>(pass->GetNode("ListView"));
    // The items keep the order of the rewards, so item 0 is the five diamonds and item 1 the goods
    // 1002.
    ASSERT_EQ(list->GetItemCount(), 3); // diamonds, spoon, gold
    EXPECT_EQ(eng::FindWidget(list->GetItem(0), "BMF_Num")->GetText(), "x5");
    EXPECT_EQ(static_cast<eng::ImageView*>(eng::FindWidget(list->GetItem(1), "Img_Icon"))->GetTexture(),
              "Goods_1002.png");
    EXPECT_FALSE(pass->GetNode("Panel_Di")->IsVisible()) << "the buttons come 3 s after the stars";
    driver.StepSeconds(3.5);
    EXPECT_TRUE(pass->GetNode("Panel_Di")->IsVisible());
    EXPECT_TRUE(pass->GetNode("Bt_NextLevel")->IsTouchEnabled());
    // Fight 1 has 0 as its fourth threshold, which must not count as reached by 650. A key would
    // have added a second event.
    EXPECT_TRUE(HostArgs("ossEvent").size() == 1u) << "no golden key";
}

TEST_F(ResultWindowsTest, PassLevelOfTheLastPointPaysTheKeyAndHasNoNextLevel)
{
    EndFight(2, 4000); // every threshold, the key target included; 2000 exactly is not above star2
    auto* pass = Make<CUI_Fight_PassLevel>(unit->GetRootNode(), 11);
    pass->Show(nullptr, 0);
    // The score equals the key target of 4000 and that is enough, while a star needs a score above
    // its threshold.
    EXPECT_EQ(Bag()->GetGoodsNum(3001), 1);
    // Point 2 has 0 as its next point in the table, so the button is both dead and dimmed.
    EXPECT_FALSE(pass->GetNode("Bt_NextLevel")->IsTouchEnabled());
    EXPECT_FALSE(pass->GetNode("Bt_NextLevel")->IsBright());
    driver.StepSeconds(3);
    EXPECT_EQ(HostArgs("ossEvent").back(), "GoodsOutput LevelJinYaoshi level2");
    // Hide comes before the check so that the list also holds what closing the window asks of the
    // host.
    pass->Hide();
    EXPECT_EQ(HostArgs("hideAd"), (std::vector<std::string>{"6 2", "1 1"}));
}

TEST(PassLevelStars, StrictlyAboveEachThreshold)
{
    struct
    {
        // Each threshold is tried at its exact value and one above: 600 still gives one star, 601
        // gives two.
        int score, stars;
    } const cases[] = {{299, 0}, {300, 0}, {301, 1}, {600, 1}, {601, 2}, {900, 2}, {901, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(CUI_Fight_PassLevel::StarsFor(c.score, 300, 600, 900), c.stars) << c.score;
}

TEST_F(ResultWindowsTest, ReviveBuysFiveStepsOrOpensTheDiamondShop)
{
    // Registered under the shop's name, the counter is what the revive window opens when diamonds
    // run short.
    CCountingWindow* shop = MakeCounter("UI_Common_BuyDimond");
    StartFight(1);
    SetProp(PROP_STEPS_LIMIT, 20);
    auto* revive = Make<CUI_Fight_Revive>(unit->GetRootNode(), 12);
    std::vector<int> results;
    sWndCallback callback{[&results](int result) { results.push_back(result); }};

    // The diamonds go 5, 25, 15, 25 and, after paying 20, back to 5; only the purchase raises the
    // step limit, from 20 to 25.
    Bag()->AddGoods(1001, 5);
    revive->Show(&callback, sizeof(callback));
    EXPECT_EQ(driver.GetText("BMF_Price"), "x 20");
    EXPECT_EQ(driver.GetText("BMF_Num"), "5");
    // Kept from before the purchase, so the promised steps can be compared with the steps really
    // added.
    const std::string offer = static_cast<eng::Text*>(revive->GetNode("Lb_Desc"))->GetString();
    Bag()->AddGoods(1001, 20);
    // No frame runs between the change and this check, so the label must follow within the call
    // itself.
    EXPECT_EQ(driver.GetText("BMF_Num"), "25") << "follows the bag while shown";
    Bag()->RemoveGoods(1001, 10);
    driver.StepSeconds(1);
    ASSERT_TRUE(driver.ClickWidget("Bt_Sure"));
    EXPECT_EQ(shop->shown, 1) << "15 diamonds are short of 20";
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(revive->IsVisable());

    Bag()->AddGoods(1001, 10);
    ASSERT_TRUE(driver.ClickWidget("Bt_Sure"));
    EXPECT_EQ(results, std::vector<int>{1});
    EXPECT_EQ(Bag()->GetGoodsNum(1001), 5);
    EXPECT_EQ(Player()->GetNumProp(PROP_STEPS_LIMIT), 25);
    EXPECT_EQ(offer, "再给你 5 步，继续挑战！") << "the offer says the steps it added";
    EXPECT_FALSE(revive->IsVisable());
    EXPECT_EQ(HostArgs("ossEvent").back(), "GoodsConsume revive 20zuan");

    // The second round uses the same callback: cancelling adds a 0 to the answers and leaves the
    // steps alone.
    revive->Show(&callback, sizeof(callback));
    driver.StepSeconds(1);
    ASSERT_TRUE(driver.ClickWidget("Bt_Cancel"));
    EXPECT_EQ(results, (std::vector<int>{1, 0}));
    EXPECT_EQ(Player()->GetNumProp(PROP_STEPS_LIMIT), 25);
}

TEST_F(ResultWindowsTest, PauseContinuesAndAsksForAnAdvertisementAfterTwoSeconds)
{
    StartFight(1);
    auto* pause = Make<CUI_Fight_TimeOut>(unit->GetRootNode(), 12);
    pause->Show(nullptr, 0);
    EXPECT_TRUE(Played("dialog"));
    // Just past the two seconds after which the advertisement is asked for.
    driver.StepSeconds(2.1);
    EXPECT_EQ(HostArgs("playAd"), std::vector<std::string>{"5 1"});
    ASSERT_TRUE(driver.ClickWidget("Bt_Continue"));
    EXPECT_FALSE(pause->IsVisable());
    // Continuing stays in the fight, so the main layout must not have been given an action.
    EXPECT_TRUE(mainLayout->actions.empty());
}

TEST_F(ResultWindowsTest, StartTargetSendsTheIconsToTheHudThenCallsBackOnce)
{
    StartFight(1);
    // The HUD is shown first because the icons land on its condition panel.
    auto* head = Make<CUI_Fight_Head>(unit->GetRootNode(), 7);
    head->Show(nullptr, 0);
    auto* target = Make<CUI_Fight_StartTarget>(unit->GetRootNode(), 10);
    int calls = 0;
    sWndCallback callback{[&calls](int) { ++calls; }};
    target->Show(&callback, sizeof(callback));
    // 300 is the star1 threshold of fight 1, and the x5 below comes from its second condition,
    // "2=0+5".
    EXPECT_EQ(driver.GetText("BMF_TargetNum"), "300");
    auto* list = static_cast<eng::ListView*>(target->GetNode("ListView"));
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(eng::FindWidget(list->GetItem(1), "BMF_Num")->GetText(), "x5");
    EXPECT_EQ(target->GetIconPoints().size(), 2u);
    driver.StepSeconds(6);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Played("Clouddisappear"));
    EXPECT_TRUE(Played("Readygo"));
    EXPECT_TRUE(head->GetNode("Panel_Condition")->IsVisible()) << "the icons landed";
    EXPECT_FALSE(target->IsVisable());
}

// What the card holds (its ribbon, texts and icons) is faded with it: nothing of it shows before
// the card comes in nor over the board while "Ready Go!" plays.
TEST_F(ResultWindowsTest, TheTargetCardIsGoneWhileReadyGoPlays)
{
    StartFight(1);
    auto* target = Make<CUI_Fight_StartTarget>(unit->GetRootNode(), 10);
    target->Show(nullptr, 0);
    // The function calls itself through the captured std::function. It walks into hidden nodes
    // too, so a child that does not fade with the card is named in the failure; an empty string
    // means that nothing shows.
    std::function<std::string(eng::Node*)> shown = [&shown](eng::Node* node)
    {
        std::string names;
        if (node->IsVisible() && node->GetDisplayedOpacity() > 0)
            names += " " + node->GetName();
        for (const eng::Ptr<eng::Node>& child : node->GetChildren())
            names += shown(child.Get());
        return names;
    };
    eng::Widget* desc = target->GetNode("Panel_Desc");
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(shown(desc), "") << "before the card comes in";
    // Stops at the frame where the sound starts, within at most 360, so the card is checked while
    // the words are on screen.
    for (int frame = 0; frame < 60 * 6 && !Played("Readygo"); ++frame)
        driver.Step(1);
    ASSERT_TRUE(Played("Readygo"));
    EXPECT_EQ(shown(desc), "") << "while Ready Go plays";
}

} // namespace
