/*
 * Tests the timed challenge offer, from the button on the main screen through the challenge window
 * into a battle. Two stored times steer it: when the last challenge was accepted, which locks the
 * button, and when the current offer was made, which sets its countdown and its replacement. The
 * tests write these times relative to the current clock, so no real waiting is needed.
 */
#include "modes/PkGameFixture.h"

#include "engine/widget/Widget.h"
#include "ui/main/CUI_PK_Entry.h"
#include "ui/main/PkStakes.h"

namespace
{

// Whole seconds of the engine clock, rounded down, in the unit the stored challenge times use:
// 2,999,999 microseconds give 2.
int Now()
{
    return static_cast<int>(eng::Clock::Get().NowMicros() / 1000000);
}

// Looked up again on each call, and null if no window of that name and type exists. The first test
// checks this before relying on it.
CUI_PK_Challenge* Challenge()
{
    return dynamic_cast<CUI_PK_Challenge*>(CUIMgr::getInstance()->GetWnd(CUI_PK_Challenge::kName));
}

// The way in: the main screen's challenge button follows the offer, leads to the window, and an
// accepted challenge starts the battle and closes the way for ten minutes.
TEST_F(PkGameTest, TheChallengeButtonOpensOnceTenMinutesAfterTheLastAcceptance)
{
    ToMain();
    ASSERT_NE(Challenge(), nullptr);
    Player()->SetNumProp(PROP_CHALLENGE_ACCEPT_TIME, Now() - 10, true);
    // A little over a second, so that the button has had time to follow the changed property.
    driver.StepSeconds(1.1);
    EXPECT_FALSE(driver.IsBright("Bt_Tiaozhan"));
    EXPECT_FALSE(driver.IsTouchEnabled("Bt_Tiaozhan")) << "no challenge within ten minutes of the last";
    EXPECT_EQ(driver.GetRunningActionCount("Bt_Tiaozhan"), 0);

    Player()->SetNumProp(PROP_CHALLENGE_ACCEPT_TIME, Now() - CUI_PK_Challenge::kOfferSeconds - 1, true);
    driver.StepSeconds(1.1);
    EXPECT_TRUE(driver.IsBright("Bt_Tiaozhan"));
    EXPECT_TRUE(driver.IsTouchEnabled("Bt_Tiaozhan"));
    EXPECT_GT(driver.GetRunningActionCount("Bt_Tiaozhan"), 0) << "an open challenge jumps";
    // The colon must be third from the end, so the seconds have two digits: in 7:55, of length 4,
    // it is at index 1.
    EXPECT_EQ(driver.GetText("lb_time").find(':'), driver.GetText("lb_time").size() - 3) << "m:ss";

    // Enough of everything: the gold buttons are marked by the bag when the window opens.
    SetBag(1000, 100000);
    SetBag(1001, 1000);
    SetBag(1009, 5);
    ASSERT_TRUE(driver.ClickWidget("Bt_Tiaozhan"));
    driver.StepSeconds(1);
    ASSERT_TRUE(Visible(CUI_PK_Challenge::kName));
    // Kept before the click, because accepting replaces the stored stake with that of the next
    // offer.
    const int offered = Prop(PROP_CHALLENGE_STAKE);
    for (int stake = 0; stake < PkStakes::kStakeCount; ++stake)
        EXPECT_EQ(Challenge()->GetNode(PkStakes::Stake(stake).panel)->IsVisible(), stake == offered) << stake;

    ASSERT_TRUE(driver.ClickWidget(PkStakes::Stake(offered).button));
    driver.StepSeconds(1);
    EXPECT_TRUE(LayoutVisible("FightLayout")) << "the accepted challenge is a battle";
    EXPECT_EQ(Prop(PROP_PK_STAKE), offered);
    // The tolerance covers the second stepped since the click.
    EXPECT_NEAR(Prop(PROP_CHALLENGE_ACCEPT_TIME), Now(), 1);
    EXPECT_NE(Prop(PROP_CHALLENGE_STAKE), offered) << "the next offer is another stake";

    ToMain();
    driver.StepSeconds(1.1);
    EXPECT_FALSE(driver.IsTouchEnabled("Bt_Tiaozhan"));
}

TEST_F(PkGameTest, AnOfferStandsTenMinutesAndItsTimeReadsMinutesAndSeconds)
{
    const struct
    {
        int age;
        // The time left is 600 s less the age: 600 - 125 = 475 s, which is 7:55. Minutes are not
        // padded but seconds are, as in 0:05.
        const char* shown;
    } cases[] = {{0, "10:00"}, {125, "7:55"}, {595, "0:05"}, {600, "0:00"}};
    ToMain();
    for (const auto& c : cases)
    {
        Player()->SetNumProp(PROP_CHALLENGE_TIME, Now() - c.age, true);
        EXPECT_EQ(Challenge()->GetTimeDesc(), c.shown) << c.age;
    }

    // A fixed stake with an offer time one second past its limit. The replacement must differ from
    // 2 and carry a fresh time, with 2 s of slack for the step below.
    Player()->SetNumProp(PROP_CHALLENGE_STAKE, 2, true);
    Player()->SetNumProp(PROP_CHALLENGE_TIME, Now() - CUI_PK_Challenge::kOfferSeconds - 1, true);
    driver.StepSeconds(1.1);
    EXPECT_NE(Prop(PROP_CHALLENGE_STAKE), 2) << "an old offer gives way to another stake";
    EXPECT_GE(Prop(PROP_CHALLENGE_TIME), Now() - 2);
}

} // namespace
