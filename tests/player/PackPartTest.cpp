/*
 * Covers the goods containers of a player, from the counter in a single pack up to saving and
 * loading. A pack holds the count of one id and keeps it between 0 and INT_MAX. A container
 * creates and drops packs, and it fires one event for each change, which the tests read from the
 * recording sink. SetUp empties the bag and the sink, so that the goods of a new player do not
 * disturb the counts.
 */
#include "PlayerFixture.h"

#include "player/CGoodPack.h"
#include "player/PlayerTypes.h"

#include <climits>
#include <set>

namespace
{

class PackPartTest : public PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        ASSERT_NE(Login(), nullptr);
        bag = Container(CONTAINER_BAG);
        ASSERT_NE(bag, nullptr);
        bag->RemoveAllGoods();
        sink.Clear();
    }

    size_t PackEvents() const { return sink.CountOf(EVENT_PLAYER_PACK_CHANGED, EVENT_SRC_PLAYER); }

    IContainer* bag = nullptr;
};

// AddNum succeeds even when it has to cut the result to the range, while SetNum refuses a negative
// value and keeps the old one. INT_MAX plus INT_MIN is -1 and becomes 0; this delta has no
// positive counterpart in an int, so it cannot simply be negated.
TEST_F(PackPartTest, GoodPackCountsSaturateAndRefuseNegatives)
{
    const struct
    {
        int start;
        int delta;
        int expected;
    } cases[] = {
        {30, -50, 0}, {INT_MAX - 1, 5, INT_MAX}, {INT_MAX, INT_MIN, 0}, {0, INT_MAX, INT_MAX}, {10, 5, 15},
    };
    for (const auto& c : cases)
    {
        auto* pack = new CGoodPack();
        ASSERT_TRUE(pack->Create(1000));
        ASSERT_TRUE(pack->SetNum(c.start));
        EXPECT_TRUE(pack->AddNum(c.delta));
        EXPECT_EQ(pack->GetNum(), c.expected) << c.start << " + " << c.delta;
        EXPECT_FALSE(pack->SetNum(-1));
        EXPECT_EQ(pack->GetNum(), c.expected);
        pack->Release();
    }
}

// The two ways down differ: AddGoods with -50 on 30 leaves a pack with count 0, while RemoveGoods
// drops the pack once it reaches 0. Calls that change nothing return false and fire nothing.
TEST_F(PackPartTest, AddAndRemoveAnnounceEveryChange)
{
    const struct
    {
        const char* name;
        int held; // 0: no pack
        bool add;
        int n;
        bool done;
        int after;
        bool packLeft;
    } cases[] = {
        {"add to nothing", 0, true, 7, true, 7, true},
        {"add more than there is taken away", 30, true, -50, true, 0, true},
        {"add zero", 30, true, 0, false, 30, true},
        {"remove some", 5, false, 2, true, 3, true},
        {"remove the last one", 1, false, 1, true, 0, false},
        {"remove more than there is", 2, false, 9, true, 0, false},
        {"remove zero", 5, false, 0, false, 5, true},
        {"remove a negative count", 5, false, -3, false, 5, true},
        {"remove what is not held", 0, false, 1, false, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        bag->RemoveAllGoods();
        if (c.held)
            bag->AddGoods(1000, c.held);
        sink.Clear();
        const bool done = c.add ? bag->AddGoods(1000, c.n) : bag->RemoveGoods(1000, c.n);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(bag->GetGoodsNum(1000), c.after);
        EXPECT_EQ(bag->GetGoods(1000) != nullptr, c.packLeft);
        // This must stop the test on failure, because Last needs a recorded call.
        ASSERT_EQ(PackEvents(), c.done ? 1u : 0u);
        if (c.done)
        {
            const auto& call = sink.Last();
            // Four ints: container, goods id, count before and count after. Taking 9 from 2
            // reports 2 and 0, so the requested 9 does not appear.
            ASSERT_EQ(call.length, 16);
            EXPECT_EQ(call.srcId, 0u);
            EXPECT_EQ(call.IntAt(0), CONTAINER_BAG);
            EXPECT_EQ(call.IntAt(1), 1000);
            EXPECT_EQ(call.IntAt(2), c.held);
            EXPECT_EQ(call.IntAt(3), c.after);
        }
    }
}

TEST_F(PackPartTest, ContainersAreSeparateAndSummedSafely)
{
    IContainer* gifts = Container(CONTAINER_FUBEN_GIFTS);
    EXPECT_EQ(Container(static_cast<eContainerType>(4)), nullptr);
    EXPECT_EQ(Container(static_cast<eContainerType>(-1)), nullptr);
    EXPECT_EQ(gifts->GetType(), CONTAINER_FUBEN_GIFTS);

    gifts->AddGoods(2001, 3);
    EXPECT_EQ(bag->GetGoodsNum(2001), 0);
    EXPECT_EQ(sink.Last().IntAt(0), CONTAINER_FUBEN_GIFTS);

    bag->AddGoods(1000, INT_MAX);
    bag->AddGoods(1001, INT_MAX);
    bag->AddGoods(1002, 4);
    // The true sum is beyond the range of an int, so the total stops at INT_MAX instead of
    // wrapping round.
    EXPECT_EQ(bag->GetAllGoodsNum(), INT_MAX);
    std::set<int> ids;
    bag->GetAllGoods(ids);
    EXPECT_EQ(ids, (std::set<int>{1000, 1001, 1002}));
}

TEST_F(PackPartTest, RemoveAllGoodsAnnouncesEachAndLeavesNothing)
{
    bag->AddGoods(1000, 5);
    bag->AddGoods(1001, 2);
    bag->AddGoods(1003, -4); // a pack left at 0
    sink.Clear();
    EXPECT_TRUE(bag->RemoveAllGoods());
    // Three packs go but two events come: the pack at 0 disappears without one, since its count
    // does not change.
    EXPECT_EQ(PackEvents(), 2u);
    std::set<int> ids;
    bag->GetAllGoods(ids);
    EXPECT_TRUE(ids.empty());
}

TEST_F(PackPartTest, SavedGoodsComeBackInTheirContainersWithoutEvents)
{
    bag->AddGoods(1000, 300);
    Container(CONTAINER_TAKE_TOOLS)->AddGoods(1007, 1);
    // The same id as in the bag with another count, so a mix-up of containers while loading would
    // show.
    Container(CONTAINER_FUBEN_GIFTS)->AddGoods(1000, 8);
    ASSERT_TRUE(Player()->Save());
    sink.Clear();
    ASSERT_NE(Relogin(), nullptr);

    // Nothing was announced while loading (activation refilled stamina, announced as such).
    for (const auto& call : sink.Calls())
    {
        if (call.eventId == EVENT_PLAYER_PACK_CHANGED)
        {
            // SetUp had removed the stamina, so the save held none and the login had to refill it.
            EXPECT_EQ(call.IntAt(1), kPower);
        }
    }
    bag = Container(CONTAINER_BAG);
    EXPECT_EQ(bag->GetGoodsNum(1000), 300);
    EXPECT_EQ(Container(CONTAINER_TAKE_TOOLS)->GetGoodsNum(1007), 1);
    EXPECT_EQ(Container(CONTAINER_FUBEN_GIFTS)->GetGoodsNum(1000), 8);
    EXPECT_EQ(Container(CONTAINER_TOOL_STORE)->GetAllGoodsNum(), 0);
}

} // namespace
