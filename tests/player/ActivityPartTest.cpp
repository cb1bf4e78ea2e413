#include "PlayerFixture.h"

#include "player/IActivityPart.h"
#include "player/PlayerTypes.h"

namespace
{

class ActivityPartTest : public PlayerTest
{
protected:
    IActivityPart* Activity() { return Part<IActivityPart>(PLAYER_PART_ACTIVITY); }
};

TEST_F(ActivityPartTest, FlagsSurviveARestart)
{
    ASSERT_NE(Login(), nullptr);
    const struct
    {
        int id;
        int shown;
        int open;
    } cases[] = {
        {26, 1, 0}, // opened at the first start, then shut
        {8, 1, 1},
        {40, 0, 2}, // only the open flag set: the record is made for it
        {-3, 5, 0},
    };
    for (const auto& c : cases)
    {
        if (c.shown)
            Activity()->SetActivityState(c.id, c.shown);
        Activity()->SetActivityOpen(c.id, c.open);
    }
    ASSERT_TRUE(Player()->Save());
    ASSERT_NE(Relogin(), nullptr);
    for (const auto& c : cases)
    {
        EXPECT_EQ(Activity()->IsActivityShow(c.id), c.shown) << c.id;
        EXPECT_EQ(Activity()->IsActivityOpen(c.id), c.open) << c.id;
    }
    // None of the cases sets id 27, so this flag was there without the test's help.
    EXPECT_EQ(Activity()->IsActivityOpen(27), 1);
}

TEST_F(ActivityPartTest, EmptyEntriesOfTheRecordTakeNoRoom)
{
    std::string r = BlankRecord();
    PutInt(r, 13144 + 12 * 3, 12), PutInt(r, 13148 + 12 * 3, 1); // after three empty entries
    WriteBytes("PlayerData.db", Encipher(r));
    ASSERT_NE(Login(), nullptr);
    EXPECT_EQ(Activity()->IsActivityShow(12), 1);
    for (int id = 100; id < 149; ++id) // 49 more: the area is exactly full
        Activity()->SetActivityOpen(id, 1);
    ASSERT_TRUE(Player()->Save());
    const std::string saved = Record();
    EXPECT_EQ(IntAt(saved, 13144), 12);
    // Id 12 moves from slot 3 to slot 0 and ids 100 to 148 follow it, so 148 lands in slot 49.
    EXPECT_EQ(IntAt(saved, 13144 + 12 * 49), 148);
}

// What the sign-in page offers on a day, from the last signed day (prop 45), the sign-ins
// counted (prop 46) and whether the offered day's flag is set.
TEST_F(ActivityPartTest, SignInSeriesMovesOnOnlyAfterADaySignedEarlier)
{
    ASSERT_NE(Login(), nullptr);
    const struct
    {
        const char* what;
        int lastSigned, count, today;
        bool offeredTaken;
        int day, countAfter;
    } cases[] = {
        {"never signed", 0, 0, 100, false, 1, 0},
        {"signed today", 100, 0, 100, true, 1, 0},
        {"signed yesterday", 99, 0, 100, true, 2, 1},
        {"a day skipped keeps the series", 90, 3, 100, true, 5, 4},
        {"an earlier day not taken", 99, 2, 100, false, 3, 2},
        {"clock set back", 105, 2, 100, true, 3, 2},
        {"login day unknown", 99, 2, 0, true, 3, 2},
        {"seventh day signed: a new series", 99, 6, 100, true, 1, 7},
    };
    for (const auto& c : cases)
    {
        for (int day = 1; day <= 7; ++day)
            Activity()->SetActivityState(day, day <= c.count % 7 ? 1 : 0);
        Activity()->SetActivityState(c.count % 7 + 1, c.offeredTaken ? 1 : 0);
        Player()->SetNumProp(PROP_SIGNIN_DAY, c.lastSigned, false);
        Player()->SetNumProp(PROP_SIGNIN_COUNT, c.count, false);
        EXPECT_EQ(Activity()->RollSignInDay(c.today), c.day) << c.what;
        EXPECT_EQ(Player()->GetNumProp(PROP_SIGNIN_COUNT), c.countAfter) << c.what;
        // Asking again the same day changes nothing more.
        EXPECT_EQ(Activity()->RollSignInDay(c.today), c.day) << c.what;
        if (c.countAfter == 7)
            for (int day = 1; day <= 7; ++day)
                EXPECT_EQ(Activity()->IsActivityShow(day), 0) << day;
    }
}

} // namespace
