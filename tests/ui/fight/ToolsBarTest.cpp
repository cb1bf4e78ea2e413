/*
 * Clicks the buttons of the fight screen's tool bar and checks the effect on the swap input's
 * operation, the goods counts and the purchase window. SetUp writes small fight and goods tables
 * and reloads them, Open builds the windows and the input for one fight, and the tests then work
 * through widget names. Until Open has run, bar, buy, shield and input are null.
 */
#include "ScreenFixture.h"

#include "core/EventDefine.h"
#include "core/IClientGlobal.h"
#include "core/IEventEngine.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "player/IAchievePart.h"
#include "rules/CInputPlugin_Swap.h"
#include "rules/COperationBase.h"
#include "rules/IToolsHost.h"
#include "ui/fight/CToolsHostAdapter.h"
#include "ui/fight/CUI_Fight_BuySkills.h"
#include "ui/fight/CUI_Fight_Daojv.h"
#include "ui/fight/CUI_Fight_ElementZhedang.h"
#include "ui/fight/ScreenKit.h"

#include <fstream>

namespace
{

// The bar in a level with the real swap input (no board: the tests drive the bar, the board's
// side is in the rules tests). Fights 7, 8 and 12 are levels whose ids match the tools' unlock
// levels; the goods table has the five tools.
class ToolsBarTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        const std::string scp = eng::FileSystem::Get().GetContentRoot() + "/scp/";
        // Writes one table: three leading lines, then the rows, each ended by CRLF. The temporary
        // stream closes at the end of its statement, so the file is complete before the tables are
        // built again below.
        auto put = [&scp](const char* name, const std::string& heading, const std::vector<std::string>& rows)
        {
            std::string text = heading + "\r\ncaption\r\ntype\r\n";
            for (const std::string& row : rows)
                text += row + "\r\n";
            std::ofstream(scp + name, std::ios::binary) << text;
        };
        // All columns after the id, shared by the four fights: "7" + level gives
        // "7,1,,Level_1.tmx,,20,300,...", that is 20 steps and star1 at 300. The last column is
        // the condition 1=1+10. The test of the won level reaches exactly this 300 and this 10.
        const std::string level = ",1,,Level_1.tmx,,20,300,600,900,0,11,12,13,14,10,1,1,1,1,1,1,0,0,0,1=1+10";
        put("FightConfig.csv",
            "id,class,BGSceneFile,configfile,szBornFile,steps,star1,star2,star3,star4,star1reward,"
            "star2reward,"
            "star3reward,star4reward,normalreward,redprob,yellowprob,cofferprob,blueprob,greenprob,puperprob,"
            "BalloonNum,BalloonStartStep,BalloonGapStep,condition",
            {"1" + level, "7" + level, "8" + level, "12" + level});
        put("GoodConfig.csv",
            "goodid,name,englishName,desc,icon,DiamondPrice,RMBPrice,JinBiPrice,InPack,CanTake,Param",
            {"1000,gold,Gold,,Goods_1000.png,0,0,0,0,0,0", "1001,diamond,Diamond,,Goods_1001.png,0,0,0,0,0,0",
             "1002,spoon,Spoon,hits a piece,Goods_1002.png,10,6,0,1,0,0",
             "1003,swap,Swap,,Goods_1003.png,10,6,0,1,0,0", "1004,buff,Buff,,Goods_1004.png,10,6,0,1,0,0",
             "1005,effect,Effect,,Goods_1005.png,10,6,0,1,0,0",
             "1006,steps,Steps,,Goods_1006.png,10,6,0,1,0,0"});
        // The rows are read when the tables are built, so the old tables go and new ones are made
        // after the files are written. The client needs the new pointer, or it would keep the
        // released one.
        tables->Release();
        tables = CreateGameDataCenter();
        client->SetGameDataCenter(tables);
        // Takes the diamond shop's window name, so a jump to the shop can be counted in
        // shop->shown.
        shop = MakeCounter("UI_Common_BuyDimond");
    }

    // The fight, the bar and the purchase window, and the input opened as a level's loop does.
    void Open(int fightId)
    {
        StartFight(fightId);
        bar = Make<CUI_Fight_Daojv>(unit->GetRootNode(), 0);
        buy = Make<CUI_Fight_BuySkills>(unit->GetRootNode(), 20);
        shield = Make<CUI_Fight_ElementZhedang>(unit->GetRootNode(), 2);
        input = new CInputPlugin_Swap();
        // A failed ASSERT returns from Open only; the calling test goes on.
        ASSERT_TRUE(unit->AddPlugin(input));
        bar->Show(nullptr, 0);
        // The callback is empty because these tests read the input's state directly and do not
        // wait for its end.
        input->Launch([](bool, CPluginBase*) {});
        driver.Step();
    }
    // With no current operation the answer is eOperation_None, which is how a closed input reads
    // in these tests.
    eOperationType Current() const
    {
        COperationBase* op = input->GetCurOperation();
        return op ? op->GetType() : eOperation_None;
    }
    // Looks for the name below one button only, as names like "Img_Block" occur under several
    // buttons. The function is static and so makes a driver of its own instead of using the
    // fixture's.
    static eng::Node* In(const char* button, const char* name)
    {
        eng::Driver finder;
        return ScreenKit::Find(static_cast<eng::Widget*>(finder.Find(button)), name);
    }
    // Gives the number on the button, or "+" when the label is missing, hidden or under a hidden
    // parent. So "+" means that no count is shown, not that a plus sign was read.
    std::string Count(const char* button) const
    {
        auto* label = dynamic_cast<eng::Text*>(In(button, "Label_Num"));
        return label && label->IsVisibleInTree() ? label->GetString() : "+";
    }

    CCountingWindow* shop = nullptr;
    CUI_Fight_Daojv* bar = nullptr;
    CUI_Fight_BuySkills* buy = nullptr;
    CUI_Fight_ElementZhedang* shield = nullptr;
    CInputPlugin_Swap* input = nullptr;
};

// IsUnlocked takes the level needed, the running fight and the passed point; one of the last two
// has to reach the first. (8, 8, 0) passes by the fight, (8, 7, 8) by the point, and (8, 7, 7) by
// neither. The loop then checks the same border on real buttons.
TEST_F(ToolsBarTest, ToolsUnlockByTheRunningFightOrThePassedPoint)
{
    EXPECT_TRUE(CUI_Fight_Daojv::IsUnlocked(8, 8, 0));
    EXPECT_FALSE(CUI_Fight_Daojv::IsUnlocked(8, 7, 7));
    EXPECT_TRUE(CUI_Fight_Daojv::IsUnlocked(8, 7, 8));
    for (int fight : {7, 8})
    {
        SCOPED_TRACE(fight);
        Open(fight);
        // With a spoon in the bag, pressing an unlocked button starts the tool; without one it
        // would open the purchase.
        Bag()->AddGoods(1002, 1);
        const bool unlocked = fight == 8;
        EXPECT_EQ(In("Bt_BaoZha", "Img_Block")->IsVisible(), !unlocked);
        EXPECT_EQ(In("Bt_BaoZha", "Panel_Add")->IsVisible(), unlocked);
        EXPECT_TRUE(In("Bt_Jiaohuan", "Img_Block")->IsVisible()) << "12 is not reached";
        ASSERT_TRUE(driver.ClickWidget("Bt_BaoZha"));
        EXPECT_EQ(Current(), unlocked ? eOperation_ToolsSpone : eOperation_Game);
        // Plain play and an empty bag again, so that the second round starts like the first.
        input->ApplyOperation(eOperation_Game);
        Bag()->RemoveGoods(1002, 1);
        // The second Open makes its windows anew, so those of this round are released and the list
        // is emptied to keep them from being released twice. The shop counter is made again for
        // the same reason, and unit is cleared so that it does not point at the fight just hidden.
        for (CUIBase* window : windows)
            window->Release();
        windows.clear();
        shop = MakeCounter("UI_Common_BuyDimond");
        fightLayout->Hide();
        driver.Step();
        unit = nullptr;
    }
}

TEST_F(ToolsBarTest, AToolAGuidePointsAtIsUnlockedForTheLesson)
{
    Open(7); // the spoon opens at 8
    ASSERT_TRUE(In("Bt_BaoZha", "Img_Block")->IsVisible());
    std::string target = "Bt_BaoZha";
    // The event carries the button's name as bytes with their length, here 9 for "Bt_BaoZha",
    // without the closing zero.
    GetClientGlobal()->GetEventEngine()->FireExecute(EVENT_UI_GUIDE_CLICK_SHOW, EVENT_SRC_UI, 0,
                                                     target.data(), static_cast<int>(target.size()));
    EXPECT_FALSE(In("Bt_BaoZha", "Img_Block")->IsVisible());
    EXPECT_TRUE(In("Bt_BaoZha", "Panel_Add")->IsVisible());
    EXPECT_TRUE(In("Bt_Jiaohuan", "Img_Block")->IsVisible()) << "only the tool pointed at";
    Bag()->AddGoods(1002, 1);
    ASSERT_TRUE(driver.ClickWidget("Bt_BaoZha"));
    EXPECT_EQ(Current(), eOperation_ToolsSpone);
}

// Follows one spoon from an empty bag through a refused and a paid purchase to its use. The same
// button is pressed each time, and what it does depends on the count in the bag and on whether the
// tool is already in hand.
TEST_F(ToolsBarTest, ALackingToolIsBoughtForDiamondsAndThenUsed)
{
    Open(8);
    EXPECT_EQ(Count("Bt_BaoZha"), "+");
    ASSERT_TRUE(driver.ClickWidget("Bt_BaoZha"));
    EXPECT_EQ(Current(), eOperation_Game);
    ASSERT_TRUE(buy->IsVisable());
    EXPECT_EQ(buy->GetGoodsId(), 1002);
    EXPECT_EQ(driver.GetText("BMF_Price"), "x 10");
    EXPECT_EQ(driver.GetText("Label_Name"), "spoon");
    EXPECT_EQ(driver.GetText("BMF_Rmb"), "6");

    // Too few diamonds: the diamond shop, and nothing bought.
    Bag()->AddGoods(1001, 5);
    EXPECT_EQ(driver.GetText("BMF_Num"), "5");
    driver.StepSeconds(1);
    ASSERT_TRUE(driver.ClickWidget("Bt_Buy"));
    EXPECT_EQ(shop->shown, 1);
    EXPECT_EQ(Bag()->GetGoodsNum(1002), 0);
    EXPECT_EQ(Bag()->GetGoodsNum(1001), 5);

    // 5 + 10 = 15 diamonds now cover the price of 10 and leave 5. The window is still open, so its
    // balance and the bar's count must follow the bag by themselves.
    Bag()->AddGoods(1001, 10);
    ASSERT_TRUE(driver.ClickWidget("Bt_Buy"));
    EXPECT_EQ(Bag()->GetGoodsNum(1002), 1);
    EXPECT_EQ(Bag()->GetGoodsNum(1001), 5);
    EXPECT_EQ(driver.GetText("BMF_Num"), "5");
    EXPECT_EQ(Count("Bt_BaoZha"), "1");
    // The report names the goods by the table's name column, "spoon" for 1002, not by id.
    EXPECT_EQ(HostArgs("ossEvent").back(), "GoodsConsume BuySkills spoon");
    ASSERT_TRUE(driver.ClickWidget("Bt_Cancel"));
    EXPECT_FALSE(buy->IsVisable());

    // The bag holds one spoon now, so this press starts the tool where the first one opened the
    // purchase.
    ASSERT_TRUE(driver.ClickWidget("Bt_BaoZha"));
    EXPECT_EQ(Current(), eOperation_ToolsSpone);
    ASSERT_NE(bar->GetUseHint(), nullptr);
    EXPECT_EQ(bar->GetUseHint()->GetParent(), driver.Find("Bt_BaoZha"));
    EXPECT_EQ(bar->GetUseHint()->GetMovementName(), "play");
    EXPECT_TRUE(shield->IsVisable());
    EXPECT_FALSE(driver.IsTouchEnabled("UI_Fight_ElementZhedang")) << "the board stays playable";
    // Pressing again puts the tool away.
    ASSERT_TRUE(driver.ClickWidget("Bt_BaoZha"));
    EXPECT_EQ(Current(), eOperation_Game);
    EXPECT_EQ(bar->GetUseHint(), nullptr);
    EXPECT_FALSE(shield->IsVisable());
}

// The count adds both containers: 1 in the tool store + 2 in the bag = 3. The first take empties
// the store and leaves 0 + 2 = 2; only the second one reaches the bag and leaves 1 there.
TEST_F(ToolsBarTest, UsingAToolEndsItsHintAndTakesFromTheToolStoreFirst)
{
    Open(8);
    Bag(CONTAINER_TOOL_STORE)->AddGoods(1002, 1);
    Bag()->AddGoods(1002, 2);
    EXPECT_EQ(Count("Bt_BaoZha"), "3");
    ASSERT_TRUE(driver.ClickWidget("Bt_BaoZha"));
    ASSERT_NE(bar->GetUseHint(), nullptr);

    // What the spoon does once its piece is hit.
    IToolsHost* tools = GetToolsHost();
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->TakeGoods(1002));
    // Taking the goods does not end the hint. The shield stays until the event below says that the
    // tool was used.
    EXPECT_TRUE(shield->IsVisable());
    client->GetEventEngine()->FireExecute(EVENT_FIGHT_TOOL_USED, EVENT_SRC_FIGHT, 0, nullptr, 0);
    EXPECT_EQ(bar->GetUseHint(), nullptr);
    EXPECT_FALSE(shield->IsVisable());
    EXPECT_EQ(Bag(CONTAINER_TOOL_STORE)->GetGoodsNum(1002), 0);
    EXPECT_EQ(Bag()->GetGoodsNum(1002), 2);
    EXPECT_EQ(Count("Bt_BaoZha"), "2");
    EXPECT_TRUE(tools->TakeGoods(1002));
    EXPECT_EQ(Bag()->GetGoodsNum(1002), 1);
}

// This tool needs no target on the board: the click alone raises the limit from 20 to 25 and uses
// up the goods, and the input stays in plain play.
TEST_F(ToolsBarTest, PlusFiveStepsWorksAtOnce)
{
    Open(12);
    SetProp(PROP_STEPS_LIMIT, 20);
    Bag()->AddGoods(1006, 1);
    ASSERT_TRUE(driver.ClickWidget("Bt_jiawubu"));
    EXPECT_EQ(Player()->GetNumProp(PROP_STEPS_LIMIT), 25);
    EXPECT_EQ(Bag()->GetGoodsNum(1006), 0);
    EXPECT_EQ(Count("Bt_jiawubu"), "+");
    EXPECT_EQ(Current(), eOperation_Game);
    EXPECT_EQ(HostArgs("ossEvent").back(), "LevelToolsUse bushuzengjia level0");
    // None left: the purchase opens instead.
    ASSERT_TRUE(driver.ClickWidget("Bt_jiawubu"));
    EXPECT_TRUE(buy->IsVisable());
    EXPECT_EQ(buy->GetGoodsId(), 1006);
    EXPECT_EQ(Player()->GetNumProp(PROP_STEPS_LIMIT), 25);
}

// Two separate reasons for a refusal. A closed input has no operation at all, while in a won level
// the input stays open and keeps the game operation.
TEST_F(ToolsBarTest, ToolsAreRefusedWhileTheInputIsClosedOrTheLevelIsWon)
{
    Open(12);
    Bag()->AddGoods(1003, 2);
    input->LaucnEnd(true);
    driver.Step();
    EXPECT_FALSE(driver.IsTouchEnabled("Bt_Jiaohuan"));
    // The driver reports the click as made even though the button's touch is off, so the proof of
    // the refusal is the operation, not this result.
    ASSERT_TRUE(driver.ClickWidget("Bt_Jiaohuan"));
    EXPECT_EQ(Current(), eOperation_None);

    input->Launch([](bool, CPluginBase*) {});
    driver.Step();
    EXPECT_TRUE(driver.IsTouchEnabled("Bt_Jiaohuan"));
    // The level counts as won when the condition has its 10 and the score reaches star1, 300. The
    // condition stays met from here on, so the later drop to 299 alone makes the tool usable
    // again.
    unit->Condition(0)->SetCurNum(10);
    SetProp(PROP_FIGHT_SCORE, 300);
    ASSERT_TRUE(driver.ClickWidget("Bt_Jiaohuan"));
    EXPECT_EQ(Current(), eOperation_Game) << "the level is won";
    SetProp(PROP_FIGHT_SCORE, 299);
    ASSERT_TRUE(driver.ClickWidget("Bt_Jiaohuan"));
    EXPECT_EQ(Current(), eOperation_ToolsExchange);
}

TEST_F(ToolsBarTest, TheBuffChooserSendsTheChosenDirection)
{
    Open(12);
    IToolsHost* tools = GetToolsHost();
    ASSERT_NE(tools, nullptr);
    // One row for each place of the cell: first column, column 8 and one in between. The column
    // decides which background appears, and the image touched decides the kind passed to the
    // callback.
    struct
    {
        int column;
        const char* background;
        const char* touched;
        int kind;
    } const cases[] = {{0, "Img_Left", "Img_Heng", 1},
                       {8, "Img_RightBg", "Img_BuffZongDi", 2},
                       {4, "Img_Bg", "Img_Zong", 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.background);
        // New in each round, and compared as a whole, so a callback that ran twice or not at all
        // fails as well as one with the wrong kind.
        std::vector<int> chosen;
        sToolsBuffMsg msg;
        msg.callback = [&chosen](int kind) { chosen.push_back(kind); };
        msg.value = 4;
        msg.cell = {c.column, 3};
        ASSERT_TRUE(tools->SendBuffChoice(msg));
        EXPECT_TRUE(driver.IsVisible("CroodPlan_ZheDang"));
        EXPECT_TRUE(driver.IsVisible(c.background));
        auto* select = dynamic_cast<eng::ImageView*>(driver.Find("Img_Select"));
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->GetTexture(), "UI_xiaochu_lan.png");
        ASSERT_TRUE(driver.ClickWidget(c.touched));
        EXPECT_EQ(chosen, std::vector<int>{c.kind});
        EXPECT_FALSE(driver.IsVisible("CroodPlan_ZheDang"));
        EXPECT_FALSE(driver.IsVisible(c.background));
    }
    bar->Hide();
    // No callback is set here: with the bar hidden, the return value alone tells the caller that
    // no chooser opened.
    sToolsBuffMsg msg;
    EXPECT_FALSE(tools->SendBuffChoice(msg)) << "no bar shown";
}

} // namespace
