/*
 * Drives the activity centre, its four pages and the gift-picking window over small tables, and
 * checks what the player gets and what the widgets show. Set-up writes the tables first, then
 * makes the player anew and logs in, and only then builds the windows. A typical test sets player
 * state, opens the centre with a show code, presses a button or calls its handler, and reads back
 * the bag, the activity states, the recorded pop-ups and the host calls. The last two tests run
 * the same centre from the main screen.
 */
#include "ui/fight/ScreenFixture.h"
#include "worldmap/MainScreenFixture.h"

#include "config/CTableLoader.h"
#include "config/IAchieveLoader.h"
#include "config/ICommonRewardConfig.h"
#include "config/IRegisterConfigLoader.h"
#include "config/ILivenessLoader.h"
#include "config/IShopConfigLoader.h"
#include "core/CTimerUtil.h"
#include "core/EventDefine.h"
#include "core/IEventEngine.h"
#include "engine/base/Clock.h"
#include "engine/widget/Button.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "player/IAchievePart.h"
#include "player/IActivityPart.h"
#include "ui/common/CUI_CommonRewardTips.h"
#include "ui/common/ShopKit.h"
#include "ui/main/CUI_Main_Activity.h"
#include "ui/main/CUI_Main_ActivityFirstGift.h"
#include "ui/main/CUI_Main_ActivityGift.h"
#include "ui/main/CUI_Main_HuoYueReward.h"
#include "ui/main/CUI_Main_Liveness.h"
#include "ui/main/CUI_Main_Register.h"

#include <set>

namespace
{

// The reward pop-up, keeping what it was shown with.
class CTipsRecorder : public CUIBase
{
public:
    // Carries the real pop-up's window name, so the pages' requests to show a reward end up in
    // this recorder.
    CTipsRecorder() : CUIBase(CUI_CommonRewardTips::kName, "") {}
    int LoadWiget(eng::Node*, int) override { return 1; }
    int Show(void* args, int length) override
    {
        // Arguments of another size are not recorded, though the call still reports success. The
        // struct is copied because the pointer belongs to the caller and may not outlive the call.
        if (args && length == static_cast<int>(sizeof(sCommonTips)))
            shown.push_back(*static_cast<sCommonTips*>(args));
        return 1;
    }
    std::vector<sCommonTips> shown;
};

// The activity centre and its pages in a main layer, over small tables: sign-in days 1 and 2
// (day 3 names a reward the table lacks), liveness stretches 0-30, 30-60 and 60-100 (the last
// with only two alternatives), four daily tasks worth 30, 30, 40 and 10 points, two offers.
class ActivityTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Row ids double as activity numbers in the player's activity part: sign-in days use 1 to
        // 3, liveness rows 8 to 10 and the offers 11 and 12 through ActivityId. New rows must keep
        // these ranges apart, or one page's claim would mark another's.
        Reload(tables->GetRegisterConfig(), "Register.csv", "Id,rewardid", {"1,601", "2,602", "3,699"});
        // Alternatives are parted by "=" and written as goods+count. Row 10 has just two of them
        // on purpose, for the tests of a gift that cannot be drawn.
        Reload(tables->GetLivenessLoader(), "LivinessConfig.csv",
               "Id,nLastTarget,nTarget,nPreProgreValue,nProgress,sRwardSpecil,sReward1,Reward1Prob,sReward2,"
               "Reward2Prob,sReward3",
               {"8,0,30,0,30,1001+5,1002+1=1007+2=1008+3,60,1000+300,30,1009+1",
                "9,30,60,30,30,1001+10,1002+2=1007+3=1008+4,60,1000+600,30,1009+2",
                "10,60,100,60,40,1001+20,1002+1=1007+2,60,1000+900,30,1009+3"});
        Reload(tables->GetAchieveLoader(), "AchieveConfig.csv",
               "Id,Name,Type,Desc,Level,Reward,TargetCount,Param1,Param2,DropId,ExFun",
               {"1,a,4,签到,1,30,1,0,0,0,", "2,b,7,过关,1,30,2,0,0,0,", "3,c,9,金币抽奖,1,40,1,0,0,0,",
                "4,d,12,钻石抽奖,1,10,1,0,0,0,"});
        Reload(tables->GetShopConfigLoader(), "ShopConfig.csv",
               "id,RewardId,ActivityId,type,RmbPrice,DimondPrice,FirstGift,NormalGift,googleCode",
               {"1,501,11,1,6,0,60,6,", "2,502,12,1,12,0,120,12,"});
        // Row 699 is left out so that sign-in day 3 has nothing to pay. Rows 2001 and 2002 are
        // what the two recharge gifts pay.
        Reload(tables->GetCommonRewardConfig(), "CommonRewards.csv",
               "rewardid,jinbi,zuanshi,good1,good2,good3,good4,good5",
               {"501,0,60,,,,,", "601,200,0,,,,,", "602,0,0,1002=1,,,,", "2001,2000,0,1002=2,,,,", "2002,500,0,,,,,"});
        // The achievement part makes its tasks from the table when the player is made.
        entities->ReleaseMainPlayer();
        ASSERT_TRUE(entities->CreateMainPlayer());
        Login();

        // The recorder and the pages must exist before any test opens the centre, since the tests
        // reach them through these pointers and expect the centre to switch them.
        tips = new CTipsRecorder();
        ASSERT_TRUE(tips->Create());
        windows.push_back(tips);
        shop = MakeCounter("UI_Common_ShopCenter");
        gift = Page<CUI_Main_ActivityGift>();
        signIn = Page<CUI_Main_Register>();
        liveness = Page<CUI_Main_Liveness>();
        firstGift = Page<CUI_Main_ActivityFirstGift>();
        centre = Make<CUI_Main_Activity>(mainLayout->GetLayer(), 21);
        pick = Make<CUI_Main_HuoYueReward>(mainLayout->GetLayer(), 22);
        mainLayout->Show(nullptr, 0);
    }

    // Writes a table file with three lines ahead of the data (heading, caption, type) and makes
    // the loader read it again. It can also be called in the middle of a test, as the
    // missing-reward test does.
    template <class T> void Reload(T* table, const char* file, const std::string& heading, const std::vector<std::string>& rows)
    {
        std::string text = heading + "\r\ncaption\r\ntype\r\n";
        for (const std::string& row : rows)
            text += row + "\r\n";
        std::string save = eng::FileSystem::Get().GetWritableDir();
        // The path must lose its closing slash first: parent_path() of "a/save/" is "a/save",
        // while of "a/save" it is "a", and the scp folder lies beside the save folder, not in it.
        while (!save.empty() && save.back() == '/')
            save.pop_back();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before LoadTable opens the file. Binary mode keeps the "\r\n" endings as written on
        // every platform.
        std::ofstream(std::filesystem::path(save).parent_path().string() + "/scp/" + file, std::ios::binary) << text;
        // The getters return unrelated interfaces, so the common loader base is reached by a cast
        // checked at run time.
        auto* loader = dynamic_cast<CTableLoader*>(table);
        ASSERT_NE(loader, nullptr) << file;
        loader->CloseTable();
        ASSERT_TRUE(loader->LoadTable()) << file;
    }
    // The start of a game: the login day is today.
    void Login()
    {
        client->GetEventEngine()->FireExecute(EVENT_SYS_PLAYER_LOGIN, EVENT_SRC_SYSTEM, 0, nullptr, 0);
    }
    // The game started again a day later.
    void NextDay()
    {
        // The order matters: save the old player, move the clock by 86400 seconds, load the player
        // again and only then log in, so that the login sees the new day. Part pointers taken
        // before this call are dead afterwards.
        ASSERT_TRUE(Player()->Save());
        eng::Clock::Get().Advance(86400);
        entities->ReleaseMainPlayer();
        ASSERT_TRUE(entities->CreateMainPlayer());
        Login();
    }
    template <class T> T* Page()
    {
        // EXPECT is used since the function returns a pointer, which rules out ASSERT.
        T* window = new T();
        EXPECT_TRUE(window->Create());
        windows.push_back(window);
        return window;
    }
    void Open(int code)
    {
        // Hidden first, so that each call is a full show even when the centre is already open from
        // the call before. The 4 is the size of the int passed as the argument.
        centre->Hide();
        ASSERT_EQ(centre->Show(&code, 4), 1);
        driver.Step(40); // the entrance rise is over: taps land where the widgets rest
    }

    // Looked up at each call and not kept in a member, because NextDay and SavedProp replace the
    // player and its parts.
    IActivityPart* Activity() { return dynamic_cast<IActivityPart*>(Player()->GetPart(PLAYER_PART_ACTIVITY)); }
    IAchievePart* Achieve() { return dynamic_cast<IAchievePart*>(Player()->GetPart(PLAYER_PART_ACHIEVE)); }
    // A null widget also ends in "(not a text)", since dynamic_cast of null gives null. A missing
    // widget therefore shows as a failed comparison and not as a crash.
    static std::string TextOf(eng::Widget* widget)
    {
        if (auto* text = dynamic_cast<eng::Text*>(widget))
            return text->GetString();
        if (auto* font = dynamic_cast<eng::TextBMFont*>(widget))
            return font->GetString();
        return "(not a text)";
    }
    // Child names such as "Bt_Icon" or "Img_Cur" repeat in several panels, so the search starts at
    // the named parent.
    static eng::Widget* Under(CUIBase* window, const std::string& parent, const std::string& name)
    {
        return eng::FindWidget(window->GetNode(parent), name);
    }
    int Gold() { return Bag()->GetGoodsNum(1000); }
    // The saved file read back, as the next start would.
    int SavedProp(int id)
    {
        // Unlike NextDay this calls no Save itself, so the code under test has to have got the
        // value into the file. The new player stays in place, and later reads in the test see the
        // reloaded values.
        entities->ReleaseMainPlayer();
        EXPECT_TRUE(entities->CreateMainPlayer());
        return Player()->GetNumProp(id);
    }

    CTipsRecorder* tips = nullptr;
    CCountingWindow* shop = nullptr;
    CUI_Main_ActivityGift* gift = nullptr;
    CUI_Main_Register* signIn = nullptr;
    CUI_Main_Liveness* liveness = nullptr;
    CUI_Main_ActivityFirstGift* firstGift = nullptr;
    CUI_Main_Activity* centre = nullptr;
    CUI_Main_HuoYueReward* pick = nullptr;
};

TEST_F(ActivityTest, TheShowCodeChoosesThePageAndATabSwitchesIt)
{
    const struct
    {
        int code;
        CUIBase* page;
    } cases[] = {{0, signIn}, {1, gift}, {2, signIn}, {3, liveness}, {6, firstGift}, {9, signIn}};
    // The order must match the page numbers of the centre, because pages[i] is compared with the
    // tab named by TabName(i).
    CUIBase* pages[] = {gift, signIn, liveness, firstGift};
    for (const auto& c : cases)
    {
        Open(c.code);
        for (int i = 0; i < CUI_Main_Activity::PAGE_COUNT; ++i)
        {
            EXPECT_EQ(pages[i]->IsVisable(), pages[i] == c.page) << c.code << " " << pages[i]->GetWndName();
            // The chosen tab is the one that is not bright.
            EXPECT_EQ(centre->GetNode(CUI_Main_Activity::TabName(i))->IsBright(), pages[i] != c.page) << c.code;
        }
    }
    // Codes 4 and 5 still open the centre, but none of its four pages, unlike 9, which falls back
    // to the sign-in.
    for (int code : {4, 5})
    {
        Open(code);
        for (CUIBase* page : pages)
            EXPECT_FALSE(page->IsVisable()) << code << " " << page->GetWndName();
    }
    // From the state with no page open, a tab press alone must bring its page up.
    ASSERT_TRUE(driver.ClickWidget("Bt_FirstGift"));
    EXPECT_TRUE(firstGift->IsVisable());
    EXPECT_FALSE(liveness->IsVisable());
    ASSERT_TRUE(driver.ClickWidget("btnL"));
    EXPECT_FALSE(centre->IsVisable());
    EXPECT_FALSE(firstGift->IsVisable());
}

TEST_F(ActivityTest, TabMarksAndTheBubbleTipFollowWhatIsWaiting)
{
    // Reads the tab's mark afresh on each call, so the same check serves before and after a claim.
    auto marked = [this](int page)
    { return Under(centre, CUI_Main_Activity::TabName(page), "Img_News")->IsVisible(); };
    Open(1);
    // A new player: only today's sign-in waits.
    EXPECT_TRUE(marked(CUI_Main_Activity::PAGE_REGISTER));
    EXPECT_FALSE(marked(CUI_Main_Activity::PAGE_LIVENESS));
    EXPECT_EQ(centre->GetActivityTips(), CUI_Main_ActivityBase::kRewardTips);
    EXPECT_NE(centre->IsShowAction(), 0);

    ASSERT_TRUE(signIn->OnClickSure());
    // The sign-in's task gives 30 points: the first liveness box waits now.
    EXPECT_FALSE(marked(CUI_Main_Activity::PAGE_REGISTER));
    EXPECT_TRUE(marked(CUI_Main_Activity::PAGE_LIVENESS));
    EXPECT_EQ(centre->GetTips(), CUI_Main_ActivityBase::kRewardTips);

    // The box of row 8 is marked taken without the picking window, and the event then makes the
    // centre look again. With 30 points the next box, at 60, is still out of reach, so no mark
    // remains.
    Activity()->SetActivityState(8, 1);
    client->GetEventEngine()->FireExecute(EVENT_UI_ACTIVITY_CHANGED, EVENT_SRC_UI, 0, nullptr, 0);
    EXPECT_FALSE(marked(CUI_Main_Activity::PAGE_LIVENESS));
    EXPECT_EQ(centre->GetTips(), "");
    EXPECT_EQ(centre->IsShowAction(), 0);
}

TEST_F(ActivityTest, RechargeGiftsOpenWithPurchasesAndAreTakenOnce)
{
    const int today = CTimerUtil::GetDaysSince1900();
    // An item object stays in the list even when its gift is not shown; a null GetWidget() is what
    // tells that the page leaves it out. Id 1 is the first-recharge gift and id 2 the daily one.
    auto item = [this](int id) -> CUI_Activity_GiftItem*
    {
        for (CUI_Activity_GiftItem* it : gift->GetItems())
            if (it->GetId() == id)
                return it;
        return nullptr;
    };
    // The button is looked up on every use, so no widget pointer is carried over a new show of the
    // page.
    auto sure = [&](int id) { return eng::FindWidget(item(id)->GetWidget(), "Bt_Sure"); };
    Open(1);
    ASSERT_NE(item(1)->GetWidget(), nullptr);
    EXPECT_EQ(TextOf(eng::FindWidget(item(1)->GetWidget(), "Bmf_Title")), "首充礼包");
    auto* rows = dynamic_cast<eng::ListView*>(eng::FindWidget(item(1)->GetWidget(), "ListView"));
    ASSERT_EQ(rows->GetItemCount(), 2); // 2000 gold and two spoons
    EXPECT_EQ(TextOf(eng::FindWidget(rows->GetItem(1), "Bmf_Num")), "x2");
    for (int id : {1, 2})
    {
        EXPECT_FALSE(sure(id)->IsTouchEnabled()) << id;
        EXPECT_FALSE(sure(id)->IsBright()) << id;
    }

    // A purchase yesterday: the first-recharge gift opens, the daily one stays shut.
    SetProp(PROP_RECHARGE_TOTAL, 60);
    // The first gift depends on the total recharged, the daily one on the recharge day being
    // today. With 60 recharged yesterday only the first may open.
    SetProp(PROP_RECHARGE_DAY, today - 1);
    Open(1);
    EXPECT_TRUE(sure(1)->IsTouchEnabled());
    EXPECT_FALSE(sure(2)->IsTouchEnabled());
    // Calls the handler directly, past the disabled button: the handler has to refuse by itself.
    item(2)->OnClickButton();
    EXPECT_EQ(Player()->GetNumProp(PROP_DAY_RECHARGE_TAKEN), 0);

    item(1)->OnClickButton();
    EXPECT_EQ(Gold(), 2000);
    EXPECT_EQ(Bag()->GetGoodsNum(1002), 2);
    ASSERT_EQ(tips->shown.size(), 1u);
    EXPECT_EQ(tips->shown[0].rewardId, 2001);
    EXPECT_EQ(tips->shown[0].style, 1);
    EXPECT_TRUE(eng::FindWidget(item(1)->GetWidget(), "Img_HaveGet")->IsVisible());
    EXPECT_FALSE(sure(1)->IsTouchEnabled());
    // A second press right after the first must pay nothing, so the gold stays at 2000.
    item(1)->OnClickButton();
    EXPECT_EQ(Gold(), 2000);

    // A purchase today opens the daily gift; once taken the page lists neither gift.
    SetProp(PROP_RECHARGE_DAY, today);
    Open(1);
    EXPECT_EQ(item(1)->GetWidget(), nullptr);
    ASSERT_NE(item(2)->GetWidget(), nullptr);
    item(2)->OnClickButton();
    // 2000 from the first gift and 500 from reward row 2002.
    EXPECT_EQ(Gold(), 2500);
    Open(1);
    EXPECT_EQ(item(2)->GetWidget(), nullptr);
    // SavedProp reloads the player, so the next line checks the daily mark from the file as well
    // without a second reload.
    EXPECT_EQ(SavedProp(PROP_FIRST_RECHARGE_TAKEN), 1);
    EXPECT_EQ(Player()->GetNumProp(PROP_DAY_RECHARGE_TAKEN), 1);
}

TEST_F(ActivityTest, ARechargeGiftWhoseRewardIsMissingStaysToBeTaken)
{
    // Only row 601 is kept, so the gift's row 2001 cannot be found when it is pressed.
    Reload(tables->GetCommonRewardConfig(), "CommonRewards.csv",
           "rewardid,jinbi,zuanshi,good1,good2,good3,good4,good5", {"601,200,0,,,,,"});
    SetProp(PROP_RECHARGE_TOTAL, 60);
    Open(1);
    gift->GetItems().front()->OnClickButton();
    // Marking the gift as taken without paying it would lose it for the player, so the mark must
    // stay 0 and no pop-up may come.
    EXPECT_EQ(Player()->GetNumProp(PROP_FIRST_RECHARGE_TAKEN), 0);
    EXPECT_TRUE(tips->shown.empty());
}

TEST_F(ActivityTest, SignInPaysTodaysDayOnceAndTheSeriesGoesOnTheNextDay)
{
    Open(0);
    EXPECT_FALSE(signIn->GetNode("Panel_NoNet")->IsVisible());
    EXPECT_TRUE(Under(signIn, "Bt_Register1", "Img_Cur")->IsVisible());
    // The number is the amount of the day's reward: 200 gold from row 601, and below it one piece
    // of goods 1002 from row 602.
    EXPECT_EQ(TextOf(Under(signIn, "Bt_Register1", "BMF_Num")), "x200");
    EXPECT_EQ(TextOf(Under(signIn, "Bt_Register2", "BMF_Num")), "x1");
    EXPECT_TRUE(signIn->IsTodaySignInAvailable());

    ASSERT_TRUE(driver.ClickWidget("Bt_Sure"));
    EXPECT_EQ(Gold(), 200);
    ASSERT_EQ(tips->shown.size(), 1u);
    EXPECT_EQ(tips->shown[0].rewardId, 601);
    // Activity number 1 is sign-in day 1; the state 1 means it was claimed.
    EXPECT_EQ(Activity()->IsActivityShow(1), 1);
    EXPECT_EQ(Achieve()->GetAchieveCount(ACHIEVE_SIGN_IN), 1);
    EXPECT_EQ(Player()->GetNumProp(PROP_SIGNIN_DAY), CTimerUtil::GetDaysSince1900());
    EXPECT_TRUE(Under(signIn, "Bt_Register1", "Img_HaveGet")->IsVisible());
    EXPECT_FALSE(signIn->GetNode("Bt_Sure")->IsTouchEnabled());
    EXPECT_EQ(dynamic_cast<eng::Button*>(signIn->GetNode("Bt_Sure"))->GetTitleText(), CUI_Main_Register::kSignedText);
    EXPECT_FALSE(signIn->IsTodaySignInAvailable());
    EXPECT_EQ(HostArgs("ossEvent"), std::vector<std::string>{"ActivityCenter qiandao 1day"});
    // The handler is called past the disabled button and must refuse a second claim on the same
    // day.
    EXPECT_FALSE(signIn->OnClickSure());
    EXPECT_EQ(Gold(), 200);

    NextDay();
    EXPECT_EQ(Activity()->IsActivityShow(1), 1); // the save kept the signed day
    EXPECT_TRUE(signIn->IsTodaySignInAvailable());
    Open(0);
    EXPECT_TRUE(Under(signIn, "Bt_Register2", "Img_Cur")->IsVisible());
    ASSERT_TRUE(signIn->OnClickSure());
    EXPECT_EQ(Bag()->GetGoodsNum(1002), 1);

    // Day 3's reward is missing: nothing is paid and the day stays open.
    NextDay();
    Open(0);
    // The refusal must leave state 3 at 0, or the player would lose the day without being paid.
    EXPECT_FALSE(signIn->OnClickSure());
    EXPECT_EQ(Activity()->IsActivityShow(3), 0);
    EXPECT_TRUE(signIn->IsTodaySignInAvailable());
}

TEST_F(ActivityTest, SignInAsksForAnAdvertisementTwoSecondsAfterItIsShown)
{
    Open(0);
    // Open has already run 40 frames, so this makes 100 since the page was shown, still too early.
    // The next 80 bring it to 180, by which time exactly one request must have gone out.
    driver.Step(60);
    EXPECT_TRUE(HostArgs("playAd").empty());
    driver.Step(80);
    EXPECT_EQ(HostArgs("playAd"), std::vector<std::string>{"5 1"});
}

TEST_F(ActivityTest, LivenessBarFillsEachRowsStretch)
{
    // With these rows the percent equals the points. For 45 points row 9 gives 30 + (45 - 30) /
    // (60 - 30) * 30 = 45, and 140 points stop at 100.
    const struct
    {
        int points;
        int percent;
    } cases[] = {{0, 0}, {15, 15}, {30, 30}, {45, 45}, {80, 80}, {100, 100}, {140, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(CUI_Main_Liveness::BarPercent(c.points), c.percent) << c.points;
}

TEST_F(ActivityTest, LivenessPageListsTheTasksAndOpensTheBoxesReached)
{
    // The level task needs two wins and has one, so it adds no points; that leaves the bar at 70,
    // past the boxes at 30 and 60 but short of 100.
    Achieve()->RecordAchieve(ACHIEVE_SIGN_IN, 1, 0, 0);
    Achieve()->RecordAchieve(ACHIEVE_WIN_LEVEL, 1, 0, 0);
    Achieve()->RecordAchieve(ACHIEVE_GOLD_LOTTERY, 1, 0, 0); // 30 + 40 = 70 points
    Activity()->SetActivityState(8, 1);
    Open(3);
    EXPECT_FLOAT_EQ(dynamic_cast<eng::LoadingBar*>(liveness->GetNode("pg_Activity"))->GetPercent(), 70.0f);
    auto* tasks = dynamic_cast<eng::ListView*>(liveness->GetNode("ListView"));
    ASSERT_EQ(tasks->GetItemCount(), 4);
    EXPECT_EQ(TextOf(eng::FindWidget(tasks->GetItem(1), "lb_Condition")), "2.过关");
    EXPECT_EQ(TextOf(eng::FindWidget(tasks->GetItem(1), "lb_Jindu")), "1/2");
    EXPECT_EQ(TextOf(eng::FindWidget(tasks->GetItem(2), "BMF_Value")), "+40");
    EXPECT_FALSE(eng::FindWidget(tasks->GetItem(0), "Img_ItemBg")->IsVisible());
    EXPECT_TRUE(eng::FindWidget(tasks->GetItem(1), "Img_ItemBg")->IsVisible());
    EXPECT_TRUE(eng::FindWidget(tasks->GetItem(2), "Img_Ok")->IsVisible());
    EXPECT_FALSE(eng::FindWidget(tasks->GetItem(1), "Img_Ok")->IsVisible());

    EXPECT_EQ(TextOf(Under(liveness, "Panel_Reward9", "Bmf_RewardNum")), "x10");
    EXPECT_EQ(TextOf(Under(liveness, "Panel_Reward10", "Bmf_Huoyunum")), "100");
    // The three states of a box: row 8 is taken, dark and dead to touch; row 9 waits, bright and
    // touchable; row 10 is not reached, bright but not touchable yet.
    const struct
    {
        const char* panel;
        bool touchable;
        bool bright;
    } boxes[] = {{"Panel_Reward8", false, false}, {"Panel_Reward9", true, true}, {"Panel_Reward10", false, true}};
    for (const auto& box : boxes)
    {
        for (const char* name : {"Bt_Icon", "Bmf_RewardNum", "Bt_Click"})
            EXPECT_EQ(Under(liveness, box.panel, name)->IsTouchEnabled(), box.touchable) << box.panel << name;
        EXPECT_EQ(Under(liveness, box.panel, "Bt_Icon")->IsBright(), box.bright) << box.panel;
    }
    EXPECT_NE(liveness->IsShowNew(), 0);
    // The jump of the waiting box always starts from its rest height.
    eng::Widget* icon = Under(liveness, "Panel_Reward9", "Bt_Icon");
    const float rest = icon->GetPosition().y;
    driver.Step(80);
    // A refresh in the middle of a jump must put the icon back first. Otherwise each refresh would
    // start from a raised height and the icon would drift.
    liveness->Refresh();
    EXPECT_FLOAT_EQ(icon->GetPosition().y, rest);

    // Box 10 needs 100 points and box 8 was taken, so both are refused and the picking window
    // stays closed.
    EXPECT_FALSE(liveness->OpenBox(10));
    EXPECT_FALSE(liveness->OpenBox(8));
    EXPECT_FALSE(pick->IsVisable());
    // Every box panel has its own "Bt_Click", so the tap goes to the middle of this one's
    // rectangle instead of to a widget name.
    const eng::Rect box = Under(liveness, "Panel_Reward9", "Bt_Click")->GetWorldBoundingBox();
    driver.Tap({box.MidX(), box.MidY()});
    ASSERT_TRUE(pick->IsVisable());

    // Picked and confirmed: the page hears of it and shuts the box.
    ASSERT_TRUE(pick->OnPickGift(1, 95));
    // Confirming runs the callback the page handed to the picking window. The following checks
    // need no new show of the page, which proves that it refreshed itself.
    pick->OnClickSure();
    EXPECT_EQ(Activity()->IsActivityShow(9), 1);
    EXPECT_FALSE(Under(liveness, "Panel_Reward9", "Bt_Click")->IsTouchEnabled());
    EXPECT_FALSE(Under(liveness, "Panel_Reward9", "Bt_Icon")->IsBright());
    EXPECT_EQ(liveness->IsShowNew(), 0);
    EXPECT_EQ(HostArgs("ossEvent"), std::vector<std::string>{"ActivityCenter huoyuedu 60huoyuedu"});
}

TEST_F(ActivityTest, TheGiftDrawFollowsTheRowsChances)
{
    const sLivenessConfig* row = tables->GetLivenessLoader()->GetLivenessData(8);
    ASSERT_NE(row, nullptr);
    const std::set<std::string> alternatives = {"1002+1", "1007+2", "1008+3"};
    // Row 8 has chances 60 and 30, with the rest for the third reward: r from 0 to 59 gives an
    // alternative, 60 to 89 gives 1000+300, 90 to 99 gives 1009+1. The cases sit on both sides of
    // each border.
    const struct
    {
        int r;
        const char* chosen; // null: one of the alternatives
    } cases[] = {{0, nullptr}, {59, nullptr}, {60, "1000+300"}, {89, "1000+300"}, {90, "1009+1"}, {99, "1009+1"}};
    // Several rounds, because r settles only the kind of reward and not which alternatives fill
    // the other places.
    for (const auto& c : cases)
        for (int round = 0; round < 5; ++round)
        {
            CUI_Main_HuoYueReward::sPick drawn;
            ASSERT_TRUE(CUI_Main_HuoYueReward::Draw(*row, c.r, drawn));
            // A set drops duplicates, so a size of 2 proves that the two others differ.
            std::set<std::string> seen = {drawn.others[0], drawn.others[1]};
            EXPECT_EQ(seen.size(), 2u) << c.r;
            for (const std::string& other : seen)
                EXPECT_EQ(alternatives.count(other), 1u) << c.r << " " << other;
            if (c.chosen)
                EXPECT_EQ(drawn.chosen, c.chosen) << c.r;
            else
            {
                // The two others are what the chosen one left.
                seen.insert(drawn.chosen);
                EXPECT_EQ(seen, alternatives) << c.r;
            }
        }
    CUI_Main_HuoYueReward::sPick drawn;
    // Even with r inside the first range the draw fails, for two alternatives cannot fill the
    // chosen place and two different others.
    EXPECT_FALSE(CUI_Main_HuoYueReward::Draw(*tables->GetLivenessLoader()->GetLivenessData(10), 0, drawn));
}

TEST_F(ActivityTest, OpeningAGiftPaysItAndTheSpecialRewardOnce)
{
    // The callback gets the row's target, 30 for row 8, and not the row id. It holds a reference
    // to this vector, which must therefore outlive the shows below.
    std::vector<int> taken;
    sHuoYueRewardArgs args{8, [&taken](int target) { taken.push_back(target); }};
    ASSERT_EQ(pick->Show(&args, static_cast<int>(sizeof(args))), 1);
    EXPECT_FALSE(pick->GetNode("Bt_Sure")->IsVisible());
    // With r at 60 the second reward is drawn, 300 gold. The special reward, five of goods 1001,
    // is paid along with it at the pick and does not wait for the confirm.
    ASSERT_TRUE(pick->OnPickGift(2, 60));
    EXPECT_EQ(Gold(), 300);
    EXPECT_EQ(Bag()->GetGoodsNum(1001), 5);
    EXPECT_EQ(Activity()->IsActivityShow(8), 1);
    EXPECT_EQ(TextOf(eng::FindWidget(Under(pick, "Panel_Reward2", "Img_Reward"), "Bmf_Num")), "x300");
    EXPECT_EQ(TextOf(eng::FindWidget(Under(pick, "Panel_Reward2", "Img_SpecilReward"), "Bmf_Num")), "x5");
    EXPECT_TRUE(Under(pick, "Panel_Reward2", "Img_Reward")->IsBright());
    // All three places are revealed, but only the opened one stays bright.
    EXPECT_FALSE(Under(pick, "Panel_Reward1", "Img_Reward")->IsBright());
    EXPECT_TRUE(pick->GetNode("Panel_Reward1")->IsVisible());
    EXPECT_TRUE(pick->GetNode("Panel_Reward3")->IsVisible());
    EXPECT_FALSE(pick->GetNode("Bt_Gift1")->IsVisible());
    EXPECT_TRUE(pick->GetNode("Bt_Sure")->IsVisible());
    driver.Step(30);
    EXPECT_TRUE(pick->GetNode("Panel_Reward2")->IsVisible());

    EXPECT_FALSE(pick->OnPickGift(1, 0)); // one gift a box
    EXPECT_EQ(Gold(), 300);
    ASSERT_TRUE(driver.ClickWidget("Bt_Sure"));
    EXPECT_FALSE(pick->IsVisable());
    EXPECT_EQ(taken, std::vector<int>{30});
    EXPECT_FALSE(pick->GetNode("Panel_Reward2")->IsVisible());

    // Shown again for the same box: it was taken, nothing opens.
    ASSERT_EQ(pick->Show(&args, static_cast<int>(sizeof(args))), 1);
    // The refusal now comes from the stored state of activity 8, not from the window's memory of
    // the last pick. Closing without a pick adds no callback.
    EXPECT_FALSE(pick->OnPickGift(1, 0));
    pick->Hide();
    EXPECT_EQ(taken.size(), 1u);
}

TEST_F(ActivityTest, AGiftClosedBeforeItsConfirmStillCountsAsTaken)
{
    int calls = 0;
    sHuoYueRewardArgs args{9, [&calls](int) { ++calls; }};
    ASSERT_EQ(pick->Show(&args, static_cast<int>(sizeof(args))), 1);
    ASSERT_TRUE(pick->OnPickGift(1, 95));
    // Row 9 with r at 95 gives its third reward, two of goods 1009, already in the bag before any
    // confirm.
    EXPECT_EQ(Bag()->GetGoodsNum(1009), 2);
    // Hiding has to report the pick just as a confirm does, and once only; otherwise the caller
    // would go on showing the box as waiting.
    pick->Hide();
    EXPECT_EQ(calls, 1);
    // A row without three alternatives opens nothing and tells nobody.
    sHuoYueRewardArgs bad{10, [&calls](int) { ++calls; }};
    ASSERT_EQ(pick->Show(&bad, static_cast<int>(sizeof(bad))), 1);
    EXPECT_FALSE(pick->OnPickGift(1, 0));
    // After a failed draw the gift stays on screen unopened, and activity 10 below stays
    // unclaimed.
    EXPECT_TRUE(pick->GetNode("Bt_Gift1")->IsVisible());
    pick->Hide();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Activity()->IsActivityShow(10), 0);
}

TEST_F(ActivityTest, FirstPurchaseBonusIsOfferedAfterTheFirstPurchaseAndTakenOnce)
{
    auto label = [this](int shopId)
    { return TextOf(eng::FindWidget(Under(firstGift, "Panel_Item" + std::to_string(shopId), "Bt_Click"), "Bmf_Bt")); };
    // The offer is marked under its ActivityId, 12, while the panels and OnClickOffer use its row
    // id, 2.
    Activity()->SetActivityOpen(12, 1); // offer 2 bought once
    Open(6);
    EXPECT_EQ(label(1), CUI_Main_ActivityFirstGift::kShopping);
    EXPECT_EQ(label(2), CUI_Main_ActivityFirstGift::kReceive);
    EXPECT_EQ(TextOf(Under(firstGift, "Panel_Item2", "Lb_Gift")), "额外赠送120钻石");
    EXPECT_NE(firstGift->IsShowNew(), 0);

    // Offer 1 has not been bought, so the press leads to the shop and pays nothing.
    firstGift->OnClickOffer(1);
    EXPECT_EQ(shop->shown, 1);
    firstGift->OnClickOffer(2);
    EXPECT_EQ(Bag()->GetGoodsNum(1001), 120);
    ASSERT_EQ(tips->shown.size(), 1u);
    // This bonus comes from the offer's FirstGift column and not from a reward row, so the pop-up
    // is given a goods map in place of a reward id.
    EXPECT_EQ(tips->shown[0].goods, (std::map<int, int>{{1001, 120}}));
    EXPECT_EQ(label(2), CUI_Main_ActivityFirstGift::kGot);
    EXPECT_FALSE(Under(firstGift, "Panel_Item2", "Bt_Click")->IsTouchEnabled());
    EXPECT_EQ(firstGift->IsShowNew(), 0);
    EXPECT_EQ(HostArgs("ossEvent"), std::vector<std::string>{"ActivityCenter shouchonglibao 12rmb"});
    firstGift->OnClickOffer(2);
    EXPECT_EQ(Bag()->GetGoodsNum(1001), 120);

    // The shop pays the first-purchase gift with the purchase itself: the page shows it as got.
    ASSERT_TRUE(ShopKit::GrantDiamondOffer(*tables->GetShopConfigLoader()->GetShopData(1), "DimondShop", true));
    // 120 came from offer 2. Offer 1 adds the 60 of its reward row 501 and its first-purchase gift
    // of 60, and the NormalGift of 6 is not added.
    EXPECT_EQ(Bag()->GetGoodsNum(1001), 120 + 60 + 60);
    EXPECT_EQ(label(1), CUI_Main_ActivityFirstGift::kGot);
    firstGift->OnClickOffer(1);
    EXPECT_EQ(Bag()->GetGoodsNum(1001), 240);
}

// The main screen of the shipped game.
using ActivityOnMainScreenTest = MainScreenTest;

TEST_F(ActivityOnMainScreenTest, ADayNotSignedYetOpensTheSignInByItself)
{
    // Clears day 1 before the main screen opens, since the decision to bring up the sign-in is
    // made on opening.
    dynamic_cast<IActivityPart*>(Player()->GetPart(PLAYER_PART_ACTIVITY))->SetActivityState(1, 0);
    Open();
    CUIBase* centre = Window("UI_Main_Activity");
    ASSERT_NE(centre, nullptr);
    EXPECT_TRUE(centre->IsVisable());
    EXPECT_TRUE(Window("UI_Main_Register")->IsVisable());
    EXPECT_EQ(dynamic_cast<eng::Text*>(Main()->GetNode("lb_Tips"))->GetString(), CUI_Main_ActivityBase::kRewardTips);
    EXPECT_TRUE(Under(Main()->GetNode("Bt_Task"), "Img_New")->IsVisible());

    driver.Step(40);
    ASSERT_TRUE(driver.ClickWidget("Bt_Sure"));
    // Signed: nothing waits any more, so the bubble and the mark go.
    EXPECT_FALSE(Under(Main()->GetNode("Bt_Task"), "Img_New")->IsVisible());
    EXPECT_FALSE(Main()->GetNode("Img_dilog")->IsVisible());
    EXPECT_TRUE(Window("UI_CommonRewardTips")->IsVisable());
    driver.Step(120);
    // Two windows now hold a "Bt_Sure". The press must reach the upper one, which the hidden
    // pop-up on the next line confirms.
    ASSERT_TRUE(driver.ClickWidget("Bt_Sure")); // the pop-up's, above the centre
    EXPECT_FALSE(Window("UI_CommonRewardTips")->IsVisable());
    ASSERT_TRUE(driver.ClickWidget("btnL"));
    EXPECT_FALSE(centre->IsVisable());
}

TEST_F(ActivityOnMainScreenTest, TheTaskButtonOpensTheCentreOnTheSignInPage)
{
    Open();
    CUIBase* centre = Window("UI_Main_Activity");
    ASSERT_NE(centre, nullptr);
    // The fixture's player starts with today signed, so the centre must stay closed until the task
    // button is pressed.
    EXPECT_FALSE(centre->IsVisable()); // signed today already
    EXPECT_FALSE(Under(Main()->GetNode("Bt_Task"), "Img_New")->IsVisible());
    ASSERT_TRUE(driver.ClickWidget("Bt_Task"));
    EXPECT_TRUE(centre->IsVisable());
    EXPECT_TRUE(Window("UI_Main_Register")->IsVisable());
    EXPECT_FALSE(Main()->GetNode("Img_dilog")->IsVisible());
}

} // namespace
