/*
 * Checks how a player's numeric props store values and announce changes. A table runs SetNumProp()
 * and AddNumProp() against the limits 0 and INT_MAX and compares both the stored value and the
 * event that reaches the fixture's sink. Two more tests cover changes made without notification
 * and ids outside the valid range. Each test logs in a new player and clears the sink before the
 * calls it counts.
 */
#include "PlayerFixture.h"

#include "player/PlayerTypes.h"

#include <climits>

namespace
{

class PlayerPropsTest : public PlayerTest
{
};

struct sPropCase
{
    const char* name;
    int initial;
    bool add; // AddNumProp, else SetNumProp
    int argument;
    int expected;      // value read back
    bool fires;        // an event is expected
    int eventNewValue; // the value as requested
};

TEST_F(PlayerPropsTest, SetAndAddSaturateAndNeverGoNegative)
{
    // The event depends on the request and not on the stored result: 0 plus INT_MIN leaves 0 in
    // place and still fires, while INT_MAX plus 1 saturates to the old value and stays silent. It
    // also carries the request, so 3 plus -5 stores 0 and announces -2.
    const sPropCase cases[] = {
        {"add on top stays on top", INT_MAX, true, 1, INT_MAX, false, 0},
        {"add below zero stores zero", 3, true, -5, 0, true, -2},
        {"add the most negative delta", 0, true, INT_MIN, 0, true, INT_MIN},
        {"plain add", 40, true, 2, 42, true, 42},
        {"set negative stores zero", 4, false, -7, 0, true, -7},
        {"set the same value is silent", 9, false, 9, 9, false, 0},
        {"set the largest value", 0, false, INT_MAX, INT_MAX, true, INT_MAX},
    };
    ISL_Player* player = Login();
    ASSERT_NE(player, nullptr);
    for (const sPropCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(player->SetNumProp(PROP_FIGHT_SCORE, c.initial, false));
        sink.Clear();
        const bool done = c.add ? player->AddNumProp(PROP_FIGHT_SCORE, c.argument, true)
                                : player->SetNumProp(PROP_FIGHT_SCORE, c.argument, true);
        EXPECT_TRUE(done);
        EXPECT_EQ(player->GetNumProp(PROP_FIGHT_SCORE), c.expected);
        ASSERT_EQ(sink.CountOf(EVENT_PLAYER_PROP_CHANGED, EVENT_SRC_PLAYER), c.fires ? 1u : 0u);
        if (c.fires)
        {
            const auto& call = sink.Last();
            EXPECT_EQ(call.srcId, static_cast<unsigned int>(player->GetUID()));
            ASSERT_EQ(call.length, 12);
            EXPECT_EQ(call.IntAt(0), PROP_FIGHT_SCORE);
            EXPECT_EQ(call.IntAt(1), c.initial);
            EXPECT_EQ(call.IntAt(2), c.eventNewValue);
        }
    }
}

TEST_F(PlayerPropsTest, WithoutNotifyTheValueChangesSilently)
{
    ISL_Player* player = Login();
    ASSERT_NE(player, nullptr);
    sink.Clear();
    EXPECT_TRUE(player->SetNumProp(PROP_STEPS_USED, 5, false));
    EXPECT_TRUE(player->AddNumProp(PROP_STEPS_USED, 1, false));
    EXPECT_EQ(player->GetNumProp(PROP_STEPS_USED), 6);
    EXPECT_EQ(sink.Count(), 0u);
}

TEST_F(PlayerPropsTest, EveryIdOfEveryLayerHoldsItsOwnValueAndOthersAreRefused)
{
    ISL_Player* player = Login();
    ASSERT_NE(player, nullptr);
    // Values are written in one pass and read back in another, so two ids sharing a slot would
    // show the later value under the earlier id.
    for (int id = 0; id < PLAYER_PROP_COUNT; ++id)
        ASSERT_TRUE(player->SetNumProp(id, 1000 + id, false)) << id;
    for (int id = 0; id < PLAYER_PROP_COUNT; ++id)
        EXPECT_EQ(player->GetNumProp(id), 1000 + id) << id;

    sink.Clear();
    // 54 is the first id past the last prop.
    for (int id : {-1, 54, 55, INT_MAX, INT_MIN})
    {
        SCOPED_TRACE(id);
        EXPECT_FALSE(player->SetNumProp(id, 1, true));
        EXPECT_FALSE(player->AddNumProp(id, 1, true));
        EXPECT_EQ(player->GetNumProp(id), 0);
    }
    EXPECT_EQ(sink.Count(), 0u);
}

} // namespace
