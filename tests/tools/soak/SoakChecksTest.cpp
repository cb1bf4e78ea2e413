/*
 * Checks the soak checks themselves: that they accept a sound state and name the fault in a broken
 * one. Boards are built and then damaged by hand, a recycle pool is filled with a known mix of
 * pieces, and event sinks and timers are added and removed between two counts. The checks under
 * test take no board or pool as an argument, so they work on shared state, which TearDown has to
 * empty for the next test.
 */
#include "common/BoardBuilder.h"
#include "common/EngineFixture.h"
#include "common/FakeClientGlobal.h"
#include "common/RecordingEventSink.h"

#include "board/CEliminateElement.h"
#include "core/EventDefine.h"
#include "core/ITimerHandler.h"
#include "soak/SoakChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

class SoakChecks : public EngineTest
{
protected:
    void TearDown() override
    {
        // The managers and pools are reached through static functions and would carry their
        // contents into the next test. They are cleared while the engine fixture is still up.
        CElementMgr::ClearAllMgr();
        CRecycle::ClearAllRecycle();
        EngineTest::TearDown();
    }
};

TEST_F(SoakChecks, AHealthyBoardPasses)
{
    TestBoard board =
        BoardBuilder({"12W", "3#4", "B.5"}).BirthsOnTopRow().Gates({"...", "A..", "..."}).Build();
    std::string failure;
    EXPECT_TRUE(CheckBoardManagers(failure)) << failure;
}

// Faults the element managers must never show, each made by hand on a built board.
struct sBoardFault
{
    const char* name;
    std::function<void()> damage;
    const char* invariant; // the start of the failure text
};

TEST_F(SoakChecks, BrokenBoardsAreCaught)
{
    // The lambdas look up their pieces when they are called, not when this list is built, as there
    // is no board yet at this point.
    const std::vector<sBoardFault> faults = {
        // The array moves on, the element still believes it stands where it was.
        {"pointer moved without its coordinate",
         [] { CElementMgr::GetElementMgr("ElementMgr")->UpdataElementCoord(TestBoard::At(0, 2), 1, 0); },
         "element in its cell"},
        // The element moves into a hole of the board.
        {"piece in a hole",
         [] {
             // (1, 1) is the # in the middle of "4#5", and the piece moved there is the 4 to its
             // left.
             TestBoard::At(0, 1)->SetCoord({1, 1});
         },
         "pieces on the board"},
    };
    for (const sBoardFault& fault : faults)
    {
        SCOPED_TRACE(fault.name);
        // A new board for each fault, so that the damage of one does not show up in the check of
        // the next.
        TestBoard board = BoardBuilder({"123", "4#5", "6.1"}).BirthsOnTopRow().Build();
        fault.damage();
        std::string failure;
        EXPECT_FALSE(CheckBoardManagers(failure));
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // failure text begins with the invariant.
        EXPECT_EQ(failure.rfind(fault.invariant, 0), 0u) << failure;
    }
}

TEST_F(SoakChecks, PoolsAreBoundedPerValueAndInAll)
{
    CRecycle* pool = CRecycle::GetRecycle(CEliminateElement::kPoolName);
    // Fills the pool with three pieces of value 1, two of value 2 and one of value 3, six
    // together.
    for (int value : {1, 1, 1, 2, 2, 3})
    {
        auto* piece = new CEliminateElement();
        piece->SetValue(static_cast<eElementValue>(value));
        pool->Recycle(piece);
    }
    struct
    {
        int perValue;
        int total;
        bool holds;
    } cases[] = {{3, 6, true}, {2, 6, false}, {3, 5, false}};
    for (const auto& c : cases)
    {
        int peak = 0;
        std::string failure;
        EXPECT_EQ(CheckPools(c.perValue, c.total, peak, failure), c.holds) << c.perValue << "/" << c.total;
        EXPECT_EQ(failure.empty(), c.holds) << failure;
        // The peak is the total of 6 when the count per value passes, even if the total is then
        // over its limit. When a value fails first, the peak stays at 0.
        EXPECT_EQ(peak, c.holds || c.perValue >= 3 ? 6 : 0);
    }
}

struct CountingTimer : TimerHandler
{
    void OnTimer(unsigned int) override {}
};

TEST_F(SoakChecks, CountsFollowSubscriptionsAndTimers)
{
    FakeClientGlobal client;
    // Later counts are compared with this one and not with zero, so hooks that the client already
    // had do not matter.
    const sSoakCounts before = CountClientHooks();
    RecordingEventSink sink;
    CountingTimer timer;
    // The sink implements both interfaces, and the cast picks which one is subscribed. Execute and
    // vote sinks are counted apart.
    client.Events()->Subscibe(static_cast<IEventExecuteSink*>(&sink), EVENT_FIGHT_LOOP_END, EVENT_SRC_FIGHT,
                              0, "t");
    client.Events()->Subscibe(static_cast<IEventVoteSink*>(&sink), EVENT_FIGHT_LOOP_END, EVENT_SRC_FIGHT, 0,
                              "t");
    client.Timers()->SetTimer(1, 100, &timer, 1, "t");
    client.Timers()->SetTimer(2, 100, &timer, 1, "t");

    const sSoakCounts during = CountClientHooks();
    EXPECT_EQ(during.executeSinks, before.executeSinks + 1);
    EXPECT_EQ(during.voteSinks, before.voteSinks + 1);
    EXPECT_EQ(during.timers, before.timers + 2);
    std::string failure;
    EXPECT_FALSE(CheckReleased(before, during, failure));
    EXPECT_NE(failure.find("timers"), std::string::npos) << failure;

    // Killed timers stay in the wheel until their bucket is scanned: they must not count.
    client.Timers()->KillTimer(1, &timer);
    client.Timers()->KillTimer(2, &timer);
    client.Events()->UnSubscibe(static_cast<IEventExecuteSink*>(&sink), EVENT_FIGHT_LOOP_END, EVENT_SRC_FIGHT,
                                0);
    client.Events()->UnSubscibe(static_cast<IEventVoteSink*>(&sink), EVENT_FIGHT_LOOP_END, EVENT_SRC_FIGHT,
                                0);
    // Still holds the text of the failure expected above, which would be confusing if the next
    // check failed.
    failure.clear();
    EXPECT_TRUE(CheckReleased(before, CountClientHooks(), failure)) << failure;
}

} // namespace
