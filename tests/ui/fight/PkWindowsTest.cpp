/*
 * Takes fights against an opponent to their pause and result windows, then checks where each
 * button leads and what it leaves in the bag and the counters. The tests reach those windows by
 * showing them directly, by clicking the pause button or by setting the scores and ending the loop
 * by hand. Every way out of a fight must end in the main layout, with the start window open again
 * only for the buttons that restart.
 */
#include "modes/PkGameFixture.h"

#include "engine/scene/Node.h"
#include "ui/main/PkStakes.h"

namespace
{

TEST_F(PkGameTest, LeavingFromThePauseKeepsWhatWasPaidAndCountsNoWin)
{
    const struct
    {
        const char* button;
        bool startWindowAgain;
    } cases[] = {{"Bt_Exist", false}, {"Bt_Restart", true}};
    ToMain();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button);
        // The bag is refilled for every case, so each fight is paid from the same stock: 600 of
        // goods 1000 become 100 and the single 1009 is used up.
        SetBag(1000, 600);
        SetBag(1009, 1);
        // The counters carry over between cases, so they are compared with their values from just
        // before the fight.
        const int played = Prop(PROP_PK_PLAYED_0);
        const int won = Prop(PROP_PK_WON_0);
        // Cleared first, so an open input left by an earlier fight is not taken for this one's.
        s_inputOpen = false;
        ASSERT_TRUE(PkStakes::Buy(0, false));
        WaitForInput();
        ASSERT_TRUE(ScreenKit::ShowWindow("UI_Fight_PkTimeOut"));
        driver.StepSeconds(1);
        EXPECT_TRUE(Unit()->GetMaskLayer()->IsVisible()) << "the mask keeps touches from the board";
        ASSERT_TRUE(driver.ClickWidget(c.button));
        driver.StepSeconds(2);
        EXPECT_TRUE(LayoutVisible("MainLayout"));
        EXPECT_FALSE(LayoutVisible("FightLayout"));
        EXPECT_EQ(Visible("UI_PK_Start"), c.startWindowAgain);
        EXPECT_EQ(Bag()->GetGoodsNum(1000), 100);
        EXPECT_EQ(Bag()->GetGoodsNum(1009), 0);
        EXPECT_EQ(Prop(PROP_PK_PLAYED_0), played + 1);
        EXPECT_EQ(Prop(PROP_PK_WON_0), won);
        if (Visible("UI_PK_Start"))
            Window("UI_PK_Start")->Hide();
        driver.StepSeconds(1);
    }
}

TEST_F(PkGameTest, ThePauseOpensOnlyOnThePlayersTurnAndContinueGoesOn)
{
    Open(0);
    EXPECT_TRUE(driver.IsTouchEnabled("Bt_TimeOut"));
    ASSERT_TRUE(driver.ClickWidget("Bt_TimeOut"));
    driver.StepSeconds(1);
    ASSERT_TRUE(Visible("UI_Fight_PkTimeOut"));
    ASSERT_TRUE(driver.ClickWidget("Bt_Continue"));
    driver.StepSeconds(1);
    EXPECT_FALSE(Visible("UI_Fight_PkTimeOut"));
    EXPECT_FALSE(Unit()->GetMaskLayer()->IsVisible());
    EXPECT_TRUE(s_inputOpen);

    // The bot picks a swap that is valid on the board as it lies, so the test needs no fixed
    // board.
    CLevelBot bot(CLevelBot::eKind::Random, 3);
    const sBotMove move = bot.Choose(CElementMgr::GetElementMgr("ElementMgr"));
    ASSERT_TRUE(move.valid);
    CCoordTransform* transform = CCoordTransform::getInstance();
    driver.Drag(transform->CoordToScreen(move.from), transform->CoordToScreen(move.to));
    // Stops at the first frame with the input closed, so the button is read while the move is
    // still running.
    for (int frame = 0; frame < 200 && s_inputOpen; ++frame)
        driver.Step(1);
    EXPECT_FALSE(s_inputOpen) << "the swap closes the input once it lands";
    EXPECT_FALSE(driver.IsTouchEnabled("Bt_TimeOut")) << "no pause while a move runs or the opponent moves";
    PlayOut(5);
    EXPECT_TRUE(Ended());
}

TEST_F(PkGameTest, ResultWindowsLeadBackToTheMainLayout)
{
    const struct
    {
        bool win;
        const char* button;
        bool startWindowAgain;
    } cases[] = {{true, "Bt_BackMain", false},
                 {true, "Bt_Repeat", true},
                 {false, "Bt_Sure", false},
                 {false, "Bt_Repeat", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button);
        Fight()->Hide();
        driver.Step(2);
        Open(0);
        // A score of 41 to 0 set by hand settles the result without playing a move.
        Pk()->SetPlayerScore(c.win ? 41 : 0);
        Pk()->SetEnemyScore(c.win ? 0 : 41);
        Unit()->OnLoopEnd();
        driver.StepSeconds(5);
        ASSERT_TRUE(Visible(c.win ? "UI_Fight_PkWin" : "UI_Fight_PkLoss"));
        EXPECT_TRUE(Unit()->GetMaskLayer()->IsVisible());
        if (!c.win)
        {
            EXPECT_EQ(driver.GetText("Lb_Tally"), "你占了0格，对手占了41格")
                << "a loss gives the final tally";
        }
        ASSERT_TRUE(driver.ClickWidget(c.button));
        driver.StepSeconds(2);
        EXPECT_TRUE(LayoutVisible("MainLayout"));
        EXPECT_FALSE(LayoutVisible("FightLayout"));
        EXPECT_EQ(Visible("UI_PK_Start"), c.startWindowAgain);
        // Left open, the start window of the second case would fail the third, which expects none.
        if (Visible("UI_PK_Start"))
            Window("UI_PK_Start")->Hide();
    }
}

} // namespace
