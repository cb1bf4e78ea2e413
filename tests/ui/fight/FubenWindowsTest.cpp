/*
 * Plays the bonus stage's windows from entry to result: the key price, the lock, the last-hit
 * offer, the pause, the reward and the fail window. Gifts collected in the stage lie in a
 * container of their own; the result window moves them to the bag, and leaving from the pause
 * drops them. Prices come from settings that a test can replace, read through a client installed
 * globally for the test. The last test links the windows through a board of callbacks, from the
 * clock running out to the final window.
 */
#include "ui/fight/ScreenFixture.h"
#include "ui/fight/SettingsClient.h"

#include "core/EventDefine.h"
#include "engine/widget/Button.h"
#include "engine/widget/TextBMFont.h"
#include "engine/widget/Widget.h"
#include "ui/fight/CUI_Fight_FubenEnd.h"
#include "ui/fight/CUI_Fight_FubenHead.h"
#include "ui/fight/CUI_Fight_FubenLast.h"
#include "ui/fight/CUI_Fight_FubenTimeOut.h"
#include "ui/main/CUI_Main_Fuben.h"

#include <map>
#include <string>
#include <vector>

namespace
{

class FubenWindowsTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The settings client wraps the fixture's client and takes its place as the global one, so
        // windows that ask the global client find the test's settings.
        settings = std::make_unique<CSettingsClient>(client.get());
        SetClientGlobal(settings.get());
        Settings("");
    }
    void TearDown() override
    {
        // The board is static and its callbacks can refer to a test's locals, so it's emptied
        // first. The global pointer goes back to the plain client before the settings client is
        // destroyed.
        CUI_Fight_FubenHead::SetBoard({});
        SetClientGlobal(client.get());
        ScreenTest::TearDown();
        settings.reset();
    }
    // Replaces the earlier settings: after a row with a cost of 3, an empty text brings back the
    // default of one key.
    void Settings(const std::string& lines)
    {
        const std::string text = "[FIGHTSCENE]\r\n" + lines + "\r\n";
        ASSERT_TRUE(settings->ini.ReadText(text.data(), static_cast<int>(text.size())));
    }
    IContainer* Gifts() { return Bag(CONTAINER_FUBEN_GIFTS); }
    // A snapshot of id and count, so that a container's whole contents can be compared at once.
    std::map<int, int> Held(IContainer* container)
    {
        std::set<int> ids;
        container->GetAllGoods(ids);
        std::map<int, int> held;
        for (int id : ids)
            held[id] = container->GetGoodsNum(id);
        return held;
    }
    // False both for a hidden window and for a name that no window has.
    bool Shown(const char* name)
    {
        CUIBase* window = CUIMgr::getInstance()->GetWnd(name);
        return window && window->IsVisable();
    }

    std::unique_ptr<CSettingsClient> settings;
};

TEST_F(FubenWindowsTest, EntrySpendsTheConfiguredKeysOnlyWhenEnoughAreHeld)
{
    struct
    {
        int keys;
        const char* cost; // the setting's line, empty for none
        // The button is bright as soon as one key is held, whatever the cost: 2 keys against a
        // cost of 3 look ready, but the tap spends nothing.
        bool bright;
        int keysAfter;
    } const cases[] = {
        {2, "FIGHTSCENE_FUBENKAYNUM=3", true, 2}, // bright, but short of the cost
        {0, "", false, 0},
        {1, "", true, 0}, // one key when unset
        {3, "FIGHTSCENE_FUBENKAYNUM=3", true, 0},
    };
    auto* entry = Make<CUI_Main_Fuben>(scene.Get(), 10);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.cost) + " keys " + std::to_string(c.keys));
        Settings(c.cost);
        Bag()->RemoveGoods(3001, Bag()->GetGoodsNum(3001));
        if (c.keys > 0)
            Bag()->AddGoods(3001, c.keys);
        host.ClearCalls();
        ASSERT_EQ(entry->Show(nullptr, 0), 1);
        driver.StepSeconds(1);
        EXPECT_EQ(driver.GetText("lb_Num"), "x" + std::to_string(c.keys));
        auto* sure = dynamic_cast<eng::Button*>(driver.Find("Bt_Sure"));
        ASSERT_NE(sure, nullptr);
        EXPECT_EQ(sure->IsBright(), c.bright);
        // The result isn't asserted, because the row without keys has a grey button. What counts
        // is the keys left afterwards.
        driver.ClickWidget("Bt_Sure");
        EXPECT_EQ(Bag()->GetGoodsNum(3001), c.keysAfter);
        // A successful entry reports the keys it used, 3 - 0 = 3 in the last row; a refused one
        // reports nothing.
        const bool spent = c.keysAfter < c.keys;
        EXPECT_EQ(HostArgs("ossEvent").size(), spent ? 1u : 0u);
        if (spent)
        {
            EXPECT_EQ(HostArgs("ossEvent").front(),
                      "GoodsConsume EnterFuben jinyaoshi = " + std::to_string(c.keys - c.keysAfter));
        }
        entry->Hide();
        driver.StepSeconds(1);
    }
}

// The entry stays grey without a key, as before; the player reads where keys come from, taken
// from the tables that pay them (here fight 2's key score). The lock names the opening level.
TEST_F(FubenWindowsTest, TheEntryTellsWhereKeysComeFromAndTheLockWhatOpensIt)
{
    auto* entry = Make<CUI_Main_Fuben>(scene.Get(), 10);
    for (int keys : {0, 1})
    {
        SCOPED_TRACE(keys);
        Bag()->RemoveGoods(3001, Bag()->GetGoodsNum(3001));
        Bag()->AddGoods(3001, keys);
        ASSERT_EQ(entry->Show(nullptr, 0), 1);
        driver.StepSeconds(1);
        // The hint's text is the same in both rounds; only its visibility depends on the keys.
        EXPECT_EQ(driver.IsVisible("Lb_KeyHint"), keys == 0);
        EXPECT_EQ(driver.GetText("Lb_KeyHint"), "获得金钥匙：第2关得分达到钥匙标记");
        entry->Hide();
        driver.StepSeconds(1);
    }
    auto* lock = Make<CUI_Main_FubenLock>(scene.Get(), 10);
    ASSERT_EQ(lock->Show(nullptr, 0), 1);
    EXPECT_EQ(driver.GetText("lb_desc"), "通过第21关后开启副本\n进入副本需要金钥匙")
        << "no way point above 20 in these tables: the one after the threshold";
}

TEST_F(FubenWindowsTest, LastHitPricesTheGiftsByLevelAndAnswersOnce)
{
    CCountingWindow* shop = MakeCounter("UI_Common_BuyDimond");
    auto* last = Make<CUI_Fight_FubenLast>(scene.Get(), 10);
    std::vector<int> answers;
    sFubenLastHit request;
    // Two gifts of level 1 and one of level 3 make three gifts, at 5 diamonds each 15.
    request.level1 = 2;
    request.level3 = 1;
    request.answer = [&answers](int answer) { answers.push_back(answer); };

    Bag()->AddGoods(1001, 10);
    ASSERT_EQ(last->Show(&request, sizeof request), 1);
    EXPECT_EQ(driver.GetText("BMF_Price"), "x 15") << "five diamonds a gift without price settings";
    EXPECT_EQ(driver.GetText("BMF_LibaoNum1"), "x2");
    EXPECT_EQ(driver.GetText("BMF_LibaoNum3"), "x1");
    EXPECT_EQ(driver.GetText("BMF_Num"), "10");
    driver.StepSeconds(1);
    ASSERT_TRUE(driver.ClickWidget("Bt_Sure"));
    EXPECT_EQ(shop->shown, 1) << "10 diamonds are short of 15";
    // Being short is no answer: the shop opens, and the offer stays up so that it can be accepted
    // later.
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(last->IsVisable());

    Bag()->AddGoods(1001, 10);
    EXPECT_EQ(driver.GetText("BMF_Num"), "20") << "follows the bag while shown";
    ASSERT_TRUE(driver.ClickWidget("Bt_Sure"));
    EXPECT_EQ(answers, std::vector<int>{1});
    // 20 - 15 = 5, taken once.
    EXPECT_EQ(Bag()->GetGoodsNum(1001), 5);
    EXPECT_EQ(HostArgs("ossEvent").back(), "GoodsConsume lasthit 15zuan");
    EXPECT_FALSE(last->IsVisable());
    driver.StepSeconds(1);
    // The window is already closed here; a late tap must not add a second answer.
    driver.ClickWidget("Bt_Cancel");
    EXPECT_EQ(answers, std::vector<int>{1}) << "answered once";

    // With a price for each level the sum is 2 × 1 + 1 × 7 = 9.
    Settings("FIGHTSCENE_FUBEN_LASDIMONDNUM=1\r\nFIGHTSCENE_FUBEN_LASDHIMOREHIGHT=7");
    ASSERT_EQ(last->Show(&request, sizeof request), 1);
    EXPECT_EQ(driver.GetText("BMF_Price"), "x 9");
    driver.StepSeconds(1);
    ASSERT_TRUE(driver.ClickWidget("Bt_Cancel"));
    // 1 stands for bought, 0 for declined. The second showing is answered anew, although it uses
    // the same request.
    EXPECT_EQ(answers, (std::vector<int>{1, 0}));
    EXPECT_EQ(Bag()->GetGoodsNum(1001), 5) << "a refusal costs nothing";
}

TEST_F(FubenWindowsTest, ExitFromPauseDropsTheCollectedGiftsAndLeavesTheBag)
{
    auto* pause = Make<CUI_Fight_FubenTimeOut>(scene.Get(), 10);
    Gifts()->AddGoods(1000, 100);
    Gifts()->AddGoods(1002, 1);
    // Taken after the gifts are collected, so the comparison below shows that none of them slipped
    // into the bag.
    const std::map<int, int> bag = Held(Bag());
    ASSERT_EQ(pause->Show(nullptr, 0), 1);
    driver.StepSeconds(1);
    ASSERT_TRUE(driver.ClickWidget("Bt_Exist"));
    EXPECT_EQ(Gifts()->GetAllGoodsNum(), 0);
    EXPECT_EQ(Held(Bag()), bag);
    EXPECT_EQ(mainLayout->actions, std::vector<int>{0});
}

TEST_F(FubenWindowsTest, ResultPaysEveryKnownKindIntoTheBagAndRevealsItsPanel)
{
    struct
    {
        std::map<int, int> collected;
        const char* panel;
        std::map<int, int> paid;
        std::map<int, int> left; // in the stage's container afterwards
    } const cases[] = {
        {{{1000, 100}, {1001, 2}, {1002, 1}}, "Panel_Reward3", {{1000, 100}, {1001, 2}, {1002, 1}}, {}},
        // 1005 is not in the goods table: not shown, not paid, kept.
        {{{1000, 40}, {1005, 1}}, "Panel_Reward2", {{1000, 40}}, {{1005, 1}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.panel);
        auto* end = Make<CUI_Fight_FubenEnd>(scene.Get(), 10);
        // Rewards add to what the bag holds, so the three kinds are emptied to make the count
        // equal the payment.
        Bag()->RemoveGoods(1000, Bag()->GetGoodsNum(1000));
        Bag()->RemoveGoods(1001, Bag()->GetGoodsNum(1001));
        Bag()->RemoveGoods(1002, Bag()->GetGoodsNum(1002));
        for (const auto& [id, n] : c.collected)
            Gifts()->AddGoods(id, n);
        host.ClearCalls();
        ASSERT_EQ(end->Show(nullptr, 0), 1);
        eng::Widget* panel = eng::FindWidget(end->GetRootNode(), c.panel);
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->IsVisible()) << "waits for the chest";
        // Showing the window already pays, before any animation has run, so the reward doesn't
        // depend on the player waiting for the chest.
        for (const auto& [id, n] : c.paid)
            EXPECT_EQ(Bag()->GetGoodsNum(id), n) << id;
        EXPECT_EQ(Held(Gifts()), c.left);
        EXPECT_EQ(HostArgs("ossEvent").front(), "FubenOss Gold " + std::to_string(c.paid.at(1000)));

        // Icons that fade in one by one reach full opacity at different times; four seconds covers
        // the last.
        driver.StepSeconds(4); // chest appears, bursts, the icons fade in one after another
        EXPECT_TRUE(panel->IsVisible());
        for (int i = 1; i <= static_cast<int>(c.paid.size()); ++i)
        {
            eng::Widget* icon = eng::FindWidget(panel, "Img_Icon" + std::to_string(i));
            ASSERT_NE(icon, nullptr);
            EXPECT_TRUE(icon->IsVisible()) << i;
            EXPECT_EQ(icon->GetOpacity(), 255) << i;
        }
        eng::Widget* first = eng::FindWidget(panel, "Img_Icon1");
        // The map is ordered by id, so its first entry is 1000, the kind shown on the first icon.
        EXPECT_EQ(eng::FindWidgetAs<eng::TextBMFont>(first, "BMF_Num")->GetString(),
                  std::to_string(c.paid.begin()->second));
        for (int n = 1; n <= 7; ++n)
        {
            const std::string other = "Panel_Reward" + std::to_string(n);
            if (other != c.panel)
            {
                EXPECT_FALSE(eng::FindWidget(end->GetRootNode(), other)->IsVisible()) << other;
            }
        }
        ASSERT_TRUE(driver.ClickWidget("Bt_Sure"));
        EXPECT_EQ(mainLayout->actions.back(), 0);
        // The window made in this round is the last in the list. It's removed as well as released,
        // so it can't be released twice.
        windows.back()->Release();
        windows.pop_back();
        // The unknown kind was kept in the container and would otherwise be carried into later
        // rounds.
        Gifts()->RemoveGoods(1005, Gifts()->GetGoodsNum(1005));
    }
}

// The HUD's clock runs out over a board holding one gift; the last hit is answered and the
// stage ends in the window that fits what was collected.
TEST_F(FubenWindowsTest, TimeUpLeadsThroughTheLastHitToTheResultOrTheFailWindow)
{
    struct
    {
        const char* button;
        const char* window;
    } const cases[] = {
        {"Bt_Cancel", "UI_Fight_FubenFail"}, // declined with nothing collected
        {"Bt_Sure", "UI_Fight_FubenEnd"},    // bought: the gift is the only thing collected
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button);
        bool onBoard = true;
        sFubenBoard board;
        // Reports one level 1 gift until it's taken and leaves the other two counts as the caller
        // set them.
        board.countGifts = [&onBoard](int& g1, int&, int&) { g1 = onBoard ? 1 : 0; };
        // Calls done at once, so the stage goes on without an animation to wait for.
        board.playGiftsOut = [](std::function<void()> done) { done(); };
        // Moves the gift off the board into the stage's container, which is what makes the bought
        // round end with a result to show.
        board.takeGifts = [this, &onBoard](std::vector<sFubenTakenGift>& taken)
        {
            onBoard = false;
            Gifts()->AddGoods(1002, 1);
            taken.push_back({1002, {}});
        };
        // The board is installed before the head is made and shown.
        CUI_Fight_FubenHead::SetBoard(board);
        auto* head = Make<CUI_Fight_FubenHead>(scene.Get(), 7);
        Make<CUI_Fight_FubenLast>(scene.Get(), 10);
        Make<CUI_Fight_FubenEnd>(scene.Get(), 10);
        Make<CUI_Fight_FubenFail>(scene.Get(), 10);
        // Five diamonds is the default price of the single gift, so the bought round can pay.
        Bag()->AddGoods(1001, 5);
        ASSERT_EQ(head->Show(nullptr, 0), 1);
        driver.StepSeconds(59.5);
        EXPECT_FALSE(Shown("UI_Fight_FubenLast"));
        // Half a second of the 60 is left, and the clock rounds it up to 01.
        EXPECT_EQ(driver.GetText("BMF_Time"), "01");
        driver.StepSeconds(3); // the clock's end and its "timeout" movement
        ASSERT_TRUE(Shown("UI_Fight_FubenLast"));
        EXPECT_TRUE(eng::FindWidget(head->GetRootNode(), "Panel_Zhedang")->IsVisible())
            << "the board is shielded";
        driver.StepSeconds(1);
        ASSERT_TRUE(driver.ClickWidget(c.button));
        driver.StepSeconds(2);
        EXPECT_TRUE(Shown(c.window));
        EXPECT_FALSE(
            Shown(std::string(c.window) == "UI_Fight_FubenEnd" ? "UI_Fight_FubenFail" : "UI_Fight_FubenEnd"));
        // The next round makes windows with the same names, so this round's are released and the
        // list is emptied before they are looked up again.
        for (CUIBase* window : windows)
            window->Release();
        windows.clear();
        // The callbacks hold a reference to onBoard, which ends with this round.
        CUI_Fight_FubenHead::SetBoard({});
    }
}

} // namespace
