/*
 * Drives a scheduler by hand with made-up frame times, without a Director. Entries are found by
 * target address plus key, so plain local ints serve as targets.
 */
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(SchedulerTest, IntervalAccumulatesFrameTimeAndOnceFiresAfterItsDelay)
{
    eng::Scheduler s;
    int target = 0;
    std::vector<std::string> log;
    s.Schedule(&target, "tick", [&](float) { log.push_back("tick"); }, 0.05f);
    s.ScheduleOnce(&target, "once", [&](float) { log.push_back("once"); }, 0.03f);
    for (int i = 0; i < 6; ++i)
        s.Update(0.02f); // 0.02 .. 0.12
    // "once" is due at 0.04, the first update past 0.03. "tick" is due at 0.06 and again by 0.12;
    // a third would need 0.15.
    EXPECT_EQ(log, (std::vector<std::string>{"once", "tick", "tick"}));
    EXPECT_FALSE(s.IsScheduled(&target, "once"));
    EXPECT_TRUE(s.IsScheduled(&target, "tick"));
}

TEST(SchedulerTest, CallbacksMayUnscheduleThemselvesAndAddOthers)
{
    eng::Scheduler s;
    int a = 0, b = 0;
    int calls = 0, later = 0;
    s.Schedule(&a, "k", [&](float) {
        ++calls;
        // The callback goes on using its captures after this, so the scheduler must keep the
        // running closure alive until it returns.
        s.UnscheduleAll(&a);
        s.Schedule(&b, "k", [&](float) { ++later; }, 0);
    }, 0);
    s.Update(0.016f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(later, 0) << "an entry added during an update starts next frame";
    s.Update(0.016f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(s.Count(), 1);
}

TEST(SchedulerTest, PausedTargetsWaitAndRepeatCountsEnd)
{
    eng::Scheduler s;
    int t = 0, calls = 0;
    // The 2 is the total number of calls, and the update during the pause uses up none of them.
    s.Schedule(&t, "k", [&](float) { ++calls; }, 0, 2);
    s.Pause(&t);
    s.Update(1);
    EXPECT_EQ(calls, 0);
    s.Resume(&t);
    s.Update(1);
    s.Update(1);
    s.Update(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(s.Count(), 0);
}

} // namespace
