/*
 * Sets activity flags through the player's activity part and checks them after a save, once
 * through a new login and once in the raw record. From offset 13144 the record holds 12-byte
 * entries that begin with the id, and saving packs the used entries to the front.
 */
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

} // namespace
