/*
 * Checks how stamina regenerates and what the first login of a new day resets. Points come back by
 * two routes, the timer's ticks and the catch-up on the return from the background, and
 * PROP_POWER_TIME_BASE holds the start of the current interval. The tests drive them through
 * OnTimer, system events and a clock moved by hand, and read the result from the bag as goods
 * kPower. SetUp logs in a player who is already at the maximum of 5, so points must be spent
 * before any can return.
 */
#include "PlayerFixture.h"

#include "core/CTimerUtil.h"
#include "player/CCommonPart.h"
#include "player/IActivityPart.h"
#include "player/PlayerTypes.h"

namespace
{

class CommonPartTest : public PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        ASSERT_NE(Login(), nullptr);
        common = dynamic_cast<CCommonPart*>(Player()->GetPart(PLAYER_PART_COMMON));
        ASSERT_NE(common, nullptr);
        bag = Container(CONTAINER_BAG);
        ASSERT_EQ(bag->GetGoodsNum(kPower), 5); // a new player starts full
    }

    int Power() { return bag->GetGoodsNum(kPower); }

    void Fire(unsigned short eventId)
    {
        client->Events()->FireExecute(eventId, EVENT_SRC_SYSTEM, 0, nullptr, 0);
    }

    // The game spends its time in the background and comes back.
    void Away(double seconds)
    {
        // No tick or frame runs in between, so whatever is regained comes from the foreground
        // event alone.
        Fire(EVENT_SYS_ENTER_BACKGROUND);
        eng::Clock::Get().Advance(seconds);
        Fire(EVENT_SYS_ENTER_FOREGROUND);
    }

    // Calls the timer handler directly and leaves the clock alone. A tick counts as one second:
    // 599 of them take the countdown from 600 to 1.
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            common->OnTimer(CCommonPart::kTimerId);
    }

    CCommonPart* common = nullptr;
    IContainer* bag = nullptr;
};

TEST_F(CommonPartTest, TimeAwayIsCaughtUpOnTheReturn)
{
    // Each row starts from 3 points at 600 seconds a point. After 700 seconds one point is back
    // and 600 - 100 = 500 remain; 1500 seconds give two points, and the 300 left over count for
    // nothing at the maximum.
    const struct
    {
        double away;
        int power;
        int countdown; // <= 0 shown as full
    } cases[] = {
        {0, 3, 600}, {599, 3, 1}, {700, 4, 500}, {1500, 5, 0}, {100000, 5, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.away);
        // The rows share one player, so the points are filled up to 5 again before the next spend.
        if (Power() < 5)
            bag->AddGoods(kPower, 5 - Power());
        bag->RemoveGoods(kPower, 2); // spending below the maximum starts a full interval
        EXPECT_EQ(common->GetRevivePowerTime(), 600);
        Away(c.away);
        EXPECT_EQ(Power(), c.power);
        if (c.countdown > 0)
            EXPECT_EQ(common->GetRevivePowerTime(), c.countdown);
        else
            EXPECT_LE(common->GetRevivePowerTime(), 0);
    }
}

TEST_F(CommonPartTest, TicksRegenerateOnePointPerIntervalUpToTheMaximum)
{
    bag->RemoveGoods(kPower, 1);
    EXPECT_EQ(Power(), 4);
    EXPECT_EQ(common->GetRevivePowerTime(), 600); // a full interval at once
    Ticks(599);
    EXPECT_EQ(Power(), 4);
    EXPECT_EQ(common->GetRevivePowerTime(), 1);
    Ticks(1);
    EXPECT_EQ(Power(), 5);
    EXPECT_LE(common->GetRevivePowerTime(), 0);
    Ticks(2000);
    EXPECT_EQ(Power(), 5);

    bag->RemoveGoods(kPower, 2);
    Ticks(600);
    EXPECT_EQ(Power(), 4); // each point starts the next full interval
    EXPECT_EQ(common->GetRevivePowerTime(), 600);
}

TEST_F(CommonPartTest, AtTheMaximumEveryTickMovesTheIntervalStart)
{
    // One tick comes first so that the start read next was already set by a tick; the 49 after it
    // must then move it by one each.
    Ticks(1);
    const int start = Player()->GetNumProp(PROP_POWER_TIME_BASE);
    Ticks(49);
    EXPECT_EQ(Player()->GetNumProp(PROP_POWER_TIME_BASE), start + 49);
    EXPECT_LE(common->GetRevivePowerTime(), 0);
    // So a later spend waits a whole interval.
    bag->RemoveGoods(kPower, 1);
    EXPECT_EQ(common->GetRevivePowerTime(), 600);
}

TEST_F(CommonPartTest, StaminaAboveTheMaximumIsKeptAndOnlyStopsRegeneration)
{
    // 5 + 10 = 15 must stay: 5000 seconds would be worth eight points below the maximum, yet
    // neither route adds any or cuts the surplus.
    bag->AddGoods(kPower, 10);
    Away(5000);
    Ticks(5000);
    EXPECT_EQ(Power(), 15);
    EXPECT_LE(common->GetRevivePowerTime(), 0);
}

TEST_F(CommonPartTest, TheEngineTimerDrivesTheCountdown)
{
    bag->RemoveGoods(kPower, 1);
    for (int frame = 0; frame < 10; ++frame)
    {
        eng::Clock::Get().Advance(1.0);
        client->UpDate(1.0f);
    }
    // Ten seconds allow at most ten ticks, hence the bound 600 - 10 = 590. How many of them fire
    // is left open, as long as one does.
    EXPECT_LT(common->GetRevivePowerTime(), 600);
    EXPECT_GE(common->GetRevivePowerTime(), 590);
}

TEST_F(CommonPartTest, AClockSetBackTakesNoPointsAway)
{
    bag->RemoveGoods(kPower, 2);
    // The interval start now lies 5000 seconds ahead of the clock. The return has to restart it,
    // so that the countdown reads 600 and not 5600, and the 600 seconds away below earn exactly
    // one point.
    eng::Clock::Get().Advance(-5000.0);
    Fire(EVENT_SYS_ENTER_FOREGROUND);
    EXPECT_EQ(Power(), 3);
    EXPECT_EQ(common->GetRevivePowerTime(), 600);
    Away(600);
    EXPECT_EQ(Power(), 4);
}

TEST_F(CommonPartTest, WithoutSettingsNothingChanges)
{
    bag->RemoveGoods(kPower, 2);
    // Dropped only after the spend, so there are points to regain; without settings neither the
    // time away nor the ticks may add one.
    client->DropIni();
    Away(5000);
    Ticks(1000);
    EXPECT_EQ(Power(), 3);
}

TEST_F(CommonPartTest, BrokenTimeSettingFallsBackToTheDefault)
{
    client->SetIni("[SYSTEM]\r\nSYSTEM_POWER_MAXNUM=5\r\nSYSTEM_POWER_TIME=0\r\n");
    bag->RemoveGoods(kPower, 1);
    EXPECT_EQ(common->GetRevivePowerTime(), CCommonPart::kDefaultPowerTime);
    // No point returns, which shows that the default interval is longer than 1000 seconds.
    Away(1000);
    EXPECT_EQ(Power(), 4);
}

TEST_F(CommonPartTest, DailyResetOnTheFirstStartOfANewDayOnly)
{
    auto* activity = Part<IActivityPart>(PLAYER_PART_ACTIVITY);
    // Sets what a new day must clear, plus activity 11, which the reset has to leave alone.
    auto seed = [&]
    {
        Player()->SetNumProp(PROP_RECHARGE_DAY, 7, false);
        Player()->SetNumProp(PROP_DAY_RECHARGE_TAKEN, 1, false);
        for (int id : {8, 9, 10, 11})
            activity->SetActivityState(id, 1);
    };
    // Logging in does not set the day by itself; the login event does.
    EXPECT_EQ(common->GetNetTime(), 0);
    Fire(EVENT_SYS_PLAYER_LOGIN);
    const int today = CTimerUtil::GetDaysSince1900();
    EXPECT_EQ(common->GetNetTime(), today);
    EXPECT_EQ(Player()->GetNumProp(PROP_LAST_LOGIN_DAY), today);

    seed();
    Fire(EVENT_SYS_PLAYER_LOGIN); // the same day: nothing is cleared
    EXPECT_EQ(Player()->GetNumProp(PROP_RECHARGE_DAY), 7);
    EXPECT_EQ(activity->IsActivityShow(8), 1);

    // 86400 seconds are one full day, so the date moves on by one whatever the time of day.
    eng::Clock::Get().Advance(86400.0);
    Fire(EVENT_SYS_PLAYER_LOGIN);
    EXPECT_EQ(Player()->GetNumProp(PROP_RECHARGE_DAY), 0);
    EXPECT_EQ(Player()->GetNumProp(PROP_DAY_RECHARGE_TAKEN), 0);
    for (int id : {8, 9, 10})
        EXPECT_EQ(activity->IsActivityShow(id), 0) << id;
    EXPECT_EQ(activity->IsActivityShow(11), 1);
    EXPECT_EQ(Player()->GetNumProp(PROP_LAST_LOGIN_DAY), today + 1);
    EXPECT_EQ(common->GetNetTime(), today + 1);
}

TEST_F(CommonPartTest, NewDayClearsReachCountsButKeepsTheStates)
{
    std::string r = BlankRecord();
    // Each entry is an id and a count, 8 bytes together from 11544, with its state byte at the
    // same index from 14144. The last login day is set to yesterday so that the login event sees a
    // new day.
    PutInt(r, 11544, 101), PutInt(r, 11548, 3), r[14144] = 2;
    PutInt(r, 11552, 102), PutInt(r, 11556, 1), r[14145] = 1;
    PutInt(r, 460 + 4 * PROP_LAST_LOGIN_DAY, CTimerUtil::GetDaysSince1900() - 1);
    // The player from SetUp goes first, so that the next Login builds one from the bytes written
    // here.
    entities->ReleaseMainPlayer();
    WriteBytes("PlayerData.db", Encipher(r));
    ASSERT_NE(Login(), nullptr);
    Fire(EVENT_SYS_PLAYER_LOGIN);
    ASSERT_TRUE(Player()->Save());
    const std::string saved = Record();
    EXPECT_EQ(IntAt(saved, 11544), 101);
    EXPECT_EQ(IntAt(saved, 11548), 0);
    EXPECT_EQ(IntAt(saved, 11556), 0);
    EXPECT_EQ(saved[14144], 2);
    EXPECT_EQ(saved[14145], 1);
}

TEST_F(CommonPartTest, ReleaseLeavesNoTimerOrSubscriptionBehind)
{
    bag->RemoveGoods(kPower, 1);
    entities->ReleaseMainPlayer();
    // Events and frames after the player is gone reach nothing of it.
    Fire(EVENT_SYS_ENTER_FOREGROUND);
    Fire(EVENT_SYS_PLAYER_LOGIN);
    eng::Clock::Get().Advance(2.0);
    client->UpDate(2.0f);
    // Nothing is left to compare: getting here is the result, since a leftover timer or
    // subscription would have called into the released player.
    SUCCEED();
}

} // namespace
