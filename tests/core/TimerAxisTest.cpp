#include "core/TimerAxis.h"
#include "core/CTimerUtil.h"
#include "engine/base/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{

class RecordingHandler : public TimerHandler
{
public:
    struct Call
    {
        unsigned int timerId;
        unsigned int ms; // clock at the call
    };

    void OnTimer(unsigned int timerId) override
    {
        calls.push_back({timerId, CTimerUtil::GetMsSince1900()});
        if (onTimer)
            onTimer(timerId);
    }
    bool HasTimerList() { return *GetTimerInfoPtr() != nullptr; }
    std::vector<unsigned int> TimesOf(unsigned int timerId) const
    {
        std::vector<unsigned int> times;
        for (const Call& call : calls)
            if (call.timerId == timerId)
                times.push_back(call.ms);
        return times;
    }

    std::vector<Call> calls;
    std::function<void(unsigned int)> onTimer;
};

class SlotlessHandler : public ITimerHandler
{
public:
    void OnTimer(unsigned int) override {}
    CTimerList** GetTimerInfoPtr() override { return nullptr; }
};

constexpr unsigned int kFrameMs = 16;

class TimerAxisTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        eng::Clock::Get().Reset();
        NewAxis();
    }
    void TearDown() override
    {
        if (m_axis)
            m_axis->Release();
        eng::Clock::Get().Reset();
    }

    void NewAxis()
    {
        if (m_axis)
            m_axis->Release();
        m_axis = new TimerAxis;
        ASSERT_TRUE(m_axis->Create());
        m_t0 = CTimerUtil::GetMsSince1900();
    }
    // One frame: move the clock, then check.
    void Step(unsigned int ms)
    {
        eng::Clock::Get().AdvanceMicros(static_cast<int64_t>(ms) * 1000);
        m_axis->CheckTimer();
    }
    // Whole frames, so the run may end up to one frame past `ms`.
    void Run(unsigned int ms, unsigned int frameMs = kFrameMs)
    {
        for (unsigned int done = 0; done < ms; done += frameMs)
            Step(frameMs);
    }
    std::size_t WheelEntries() const
    {
        std::size_t n = 0;
        for (unsigned int b = 0; b < TimerAxis::kBucketCount; ++b)
            n += m_axis->GetBucketSize(b);
        return n;
    }
    // Every gap (from `from`, then between calls) is at least the interval, and late by
    // less than two frames: one to reach the due time, one for a bucket not yet scanned.
    static void ExpectGaps(const std::vector<unsigned int>& times, unsigned int from, unsigned int interval)
    {
        unsigned int previous = from;
        for (unsigned int t : times)
        {
            const unsigned int gap = t - previous;
            EXPECT_GE(gap, interval);
            EXPECT_LT(gap, interval + 2 * kFrameMs);
            previous = t;
        }
    }

    TimerAxis* m_axis = nullptr;
    unsigned int m_t0 = 0;
    RecordingHandler m_a, m_b;
};

TEST(TimerAxisBucketTest, BucketCountsSixtyFourMsStepsFromTheBaseAroundTheWheel)
{
    struct Case
    {
        unsigned int time, base, bucket;
    } cases[] = {
        {0, 0, 0},
        {63, 0, 0},
        {64, 0, 1},
        {720000 - 1, 0, 11249},
        {720000, 0, 0}, // one turn is 720 s
        {1000 + 64 * 5, 1000, 5},
        {0, 0xFFFFFFC0u, 1},           // the clock wrapped after the base
        {50, 100, 67108863u % 11250u}, // before the base: unsigned difference
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimerAxis::BucketOf(c.time, c.base), c.bucket) << c.time << " from " << c.base;
}

TEST_F(TimerAxisTest, TimerFiresEachIntervalUntilItsCallsAreUsed)
{
    struct Case
    {
        unsigned int interval, callTimes;
    } cases[] = {{100, 3}, {1000, 2}, {500, 1}, {40, 7}};
    for (const Case& c : cases)
    {
        m_a.calls.clear();
        const unsigned int setAt = CTimerUtil::GetMsSince1900(); // the last check was just now
        ASSERT_TRUE(m_axis->SetTimer(5, c.interval, &m_a, c.callTimes, "tick"));
        Run((c.interval + 2 * kFrameMs) * c.callTimes + c.interval);
        const auto times = m_a.TimesOf(5);
        EXPECT_EQ(times.size(), c.callTimes) << "interval " << c.interval;
        ExpectGaps(times, setAt, c.interval);
        EXPECT_FALSE(m_a.HasTimerList()) << "the list goes with the last timer";
        EXPECT_FALSE(m_axis->KillTimer(5, &m_a));
    }
}

TEST_F(TimerAxisTest, InfiniteTimerRepeatsUntilKilled)
{
    ASSERT_TRUE(m_axis->SetTimer(1, 1000, &m_a, ITimerAxis::kInfinite, nullptr));
    Run(20000);
    const auto times = m_a.TimesOf(1);
    EXPECT_GE(times.size(), 19u);
    EXPECT_LE(times.size(), 20u);
    ExpectGaps(times, m_t0, 1000);
    EXPECT_TRUE(m_axis->KillTimer(1, &m_a));
    Run(3000);
    EXPECT_EQ(m_a.TimesOf(1).size(), times.size());
    EXPECT_FALSE(m_a.HasTimerList());
}

TEST_F(TimerAxisTest, GuardAndCurrentBucketDecideWhichCheckFires)
{
    // Interval 0 runs as 1 ms: one call per check that does work, never a loop in one check.
    ASSERT_TRUE(m_axis->SetTimer(0, 0, &m_a, ITimerAxis::kInfinite, nullptr));
    // Due at 70, in bucket 1 ([64, 128)).
    ASSERT_TRUE(m_axis->SetTimer(1, 70, &m_b, 1, nullptr));
    struct Frame
    {
        unsigned int advance;
        std::size_t callsOfA, callsOfB;
    } frames[] = {
        {10, 0, 0}, // t=10: within 15 ms of the creation, nothing happens
        {6, 1, 0},  // t=16: 16 ms since the last check that did work
        {15, 1, 0}, // t=31: guarded
        {1, 2, 0},  // t=32
        {10, 2, 0}, // t=42: guarded, and the last check stays at 32
        {6, 3, 0},  // t=48
        {32, 4, 0}, // t=80: B is due, but its bucket was only just entered
        {16, 5, 1}, // t=96: the previous check lay in bucket 1 too, so it is scanned
    };
    unsigned int t = 0;
    for (const Frame& f : frames)
    {
        Step(f.advance);
        t += f.advance;
        EXPECT_EQ(m_a.calls.size(), f.callsOfA) << "t=" << t;
        EXPECT_EQ(m_b.calls.size(), f.callsOfB) << "t=" << t;
    }
    EXPECT_TRUE(m_axis->KillTimer(0, &m_a));
}

TEST_F(TimerAxisTest, FirstCallCountsFromTheLastCheckNotFromSetTime)
{
    Run(32);                                    // last check at t0 + 32
    eng::Clock::Get().AdvanceMicros(50 * 1000); // no check until t0 + 82
    ASSERT_TRUE(m_axis->SetTimer(1, 100, &m_a, 1, nullptr));
    Step(50); // t0 + 132: due, but its bucket ([128, 192)) was only just entered
    EXPECT_TRUE(m_a.calls.empty());
    Step(16); // t0 + 148: 116 ms after the last check, 66 ms after the set
    ASSERT_EQ(m_a.calls.size(), 1u);
    EXPECT_EQ(m_a.calls[0].ms - m_t0, 148u);
}

TEST_F(TimerAxisTest, IntervalsLongerThanOneTurnWaitTheWholeInterval)
{
    for (unsigned int interval : {TimerAxis::kTurnMs + 100, 1000000u, 2 * TimerAxis::kTurnMs + 5000})
    {
        m_a.calls.clear();
        const unsigned int setAt = CTimerUtil::GetMsSince1900();
        ASSERT_TRUE(m_axis->SetTimer(3, interval, &m_a, 1, nullptr));
        Run(interval - 2 * kFrameMs);
        EXPECT_TRUE(m_a.calls.empty()) << "interval " << interval << " fired after its remainder";
        Run(4 * kFrameMs);
        ASSERT_EQ(m_a.calls.size(), 1u) << "interval " << interval;
        ExpectGaps(m_a.TimesOf(3), setAt, interval);
    }
}

TEST_F(TimerAxisTest, OneCheckAfterALongPauseReachesEveryDueTimer)
{
    struct Case
    {
        unsigned int interval, pause;
    } cases[] = {
        {200000, 300000},  // within one turn: the passed buckets are scanned
        {500000, 1000000}, // past a whole turn: every bucket is behind the clock
        {50, 3 * TimerAxis::kTurnMs + 7},
    };
    for (const Case& c : cases)
    {
        m_a.calls.clear();
        ASSERT_TRUE(m_axis->SetTimer(2, c.interval, &m_a, 2, nullptr));
        Step(c.pause);
        EXPECT_EQ(m_a.calls.size(), 1u) << "interval " << c.interval << " after " << c.pause;
        m_axis->KillTimer(2, &m_a);
    }
}

TEST_F(TimerAxisTest, SetTimerRefusals)
{
    SlotlessHandler slotless;
    EXPECT_FALSE(m_axis->SetTimer(1, 100, nullptr, 1, nullptr));
    EXPECT_FALSE(m_axis->SetTimer(1, 100, &slotless, 1, nullptr));
    EXPECT_FALSE(m_axis->SetTimer(1, 100, &m_a, 0, nullptr)) << "0 calls would never count down to 0";
    EXPECT_FALSE(m_a.HasTimerList());

    ASSERT_TRUE(m_axis->SetTimer(1, 100, &m_a, 2, "first"));
    EXPECT_FALSE(m_axis->SetTimer(1, 30, &m_a, 9, "second"));
    EXPECT_TRUE(m_axis->SetTimer(1, 30, &m_b, 1, "same id, other handler"));
    Run(600);
    const auto times = m_a.TimesOf(1);
    EXPECT_EQ(times.size(), 2u) << "the first timer's count stays";
    ExpectGaps(times, m_t0, 100);
    EXPECT_EQ(m_b.TimesOf(1).size(), 1u);
}

TEST_F(TimerAxisTest, KillTimerOfUnknownTimersChangesNothing)
{
    EXPECT_FALSE(m_axis->KillTimer(1, nullptr));
    EXPECT_FALSE(m_axis->KillTimer(1, &m_a)) << "handler without timers";
    ASSERT_TRUE(m_axis->SetTimer(2, 100, &m_a, 1, nullptr));
    EXPECT_FALSE(m_axis->KillTimer(1, &m_a)) << "handler without this id";
    EXPECT_FALSE(m_axis->KillTimer(2, &m_b)) << "the id belongs to another handler";
    Run(200);
    EXPECT_EQ(m_a.TimesOf(2).size(), 1u);
}

TEST_F(TimerAxisTest, HandlerListLivesAsLongAsItsTimers)
{
    ASSERT_TRUE(m_axis->SetTimer(1, 100, &m_a, ITimerAxis::kInfinite, nullptr));
    ASSERT_TRUE(m_axis->SetTimer(2, 100, &m_a, ITimerAxis::kInfinite, nullptr));
    EXPECT_TRUE(m_axis->KillTimer(1, &m_a));
    EXPECT_TRUE(m_a.HasTimerList());
    EXPECT_TRUE(m_axis->KillTimer(2, &m_a));
    EXPECT_FALSE(m_a.HasTimerList());

    // Release kills what is left and resets the handlers' slots.
    ASSERT_TRUE(m_axis->SetTimer(1, 100, &m_a, ITimerAxis::kInfinite, nullptr));
    ASSERT_TRUE(m_axis->SetTimer(1, 5000, &m_b, 3, nullptr));
    m_axis->Release();
    m_axis = nullptr;
    EXPECT_FALSE(m_a.HasTimerList());
    EXPECT_FALSE(m_b.HasTimerList());
}

TEST_F(TimerAxisTest, HandlerKillingItsOwnTimerInOnTimerIsNotCalledAgain)
{
    m_a.onTimer = [&](unsigned int id) { EXPECT_TRUE(m_axis->KillTimer(id, &m_a)); };
    ASSERT_TRUE(m_axis->SetTimer(1, 50, &m_a, ITimerAxis::kInfinite, nullptr));
    Run(1000);
    EXPECT_EQ(m_a.calls.size(), 1u);
    EXPECT_FALSE(m_a.HasTimerList());
    EXPECT_EQ(WheelEntries(), 0u) << "the stale entry is dropped by the scan that called it";
}

TEST_F(TimerAxisTest, HandlerKillingOtherTimersInOnTimer)
{
    RecordingHandler far;
    // A and B share a bucket, A first; the far timer sits in another bucket.
    ASSERT_TRUE(m_axis->SetTimer(1, 50, &m_a, ITimerAxis::kInfinite, nullptr));
    ASSERT_TRUE(m_axis->SetTimer(1, 50, &m_b, ITimerAxis::kInfinite, nullptr));
    ASSERT_TRUE(m_axis->SetTimer(1, 5000, &far, 1, nullptr));
    m_a.onTimer = [&](unsigned int)
    {
        if (m_a.calls.size() == 1)
        {
            EXPECT_TRUE(m_axis->KillTimer(1, &m_b));
            EXPECT_TRUE(m_axis->KillTimer(1, &far));
        }
    };
    Run(80);
    ASSERT_EQ(m_a.calls.size(), 1u);
    EXPECT_TRUE(m_b.calls.empty()) << "killed before its turn in the same bucket";
    EXPECT_FALSE(m_b.HasTimerList());
    EXPECT_FALSE(far.HasTimerList());
    EXPECT_EQ(WheelEntries(), 2u) << "A, and the far timer's null entry waiting for its bucket";
    Run(5100);
    EXPECT_TRUE(far.calls.empty());
    EXPECT_EQ(WheelEntries(), 1u);
    EXPECT_TRUE(m_axis->KillTimer(1, &m_a));
}

TEST_F(TimerAxisTest, HandlerSettingTimersInOnTimer)
{
    // Timer 0 restarts itself with a longer interval and starts timer 1.
    m_a.onTimer = [&](unsigned int id)
    {
        if (id != 0 || m_a.calls.size() != 1)
            return;
        EXPECT_FALSE(m_axis->SetTimer(0, 300, &m_a, 1, nullptr)) << "still set during its own call";
        EXPECT_TRUE(m_axis->KillTimer(0, &m_a));
        EXPECT_TRUE(m_axis->SetTimer(0, 300, &m_a, 1, nullptr));
        EXPECT_TRUE(m_axis->SetTimer(1, 200, &m_a, 1, nullptr));
    };
    ASSERT_TRUE(m_axis->SetTimer(0, 100, &m_a, ITimerAxis::kInfinite, nullptr));
    Run(1000);
    const auto zero = m_a.TimesOf(0);
    const auto one = m_a.TimesOf(1);
    ASSERT_EQ(zero.size(), 2u);
    ASSERT_EQ(one.size(), 1u);
    ExpectGaps({zero[0]}, m_t0, 100);
    ExpectGaps({zero[1]}, zero[0], 300); // counted from the check that made the first call
    ExpectGaps(one, zero[0], 200);
    EXPECT_FALSE(m_a.HasTimerList());
}

TEST_F(TimerAxisTest, TimersRunAcrossTheWrapOfTheMsClock)
{
    // 400 * 2^32 ms lies in 2024; start 40 ms before the 32-bit value wraps to 0.
    eng::Clock::Get().SetWallMicros((400LL * 0x100000000LL - 40) * 1000);
    NewAxis();
    ASSERT_EQ(m_t0, 0xFFFFFFFFu - 39);
    ASSERT_TRUE(m_axis->SetTimer(1, 30, &m_a, 3, nullptr));
    ASSERT_TRUE(m_axis->SetTimer(2, 100, &m_a, 2, nullptr));
    Run(400);
    EXPECT_LT(CTimerUtil::GetMsSince1900(), m_t0) << "the clock wrapped during the run";
    const auto one = m_a.TimesOf(1);
    const auto two = m_a.TimesOf(2);
    EXPECT_EQ(one.size(), 3u);
    EXPECT_EQ(two.size(), 2u);
    ExpectGaps(one, m_t0, 30);
    ExpectGaps(two, m_t0, 100);
}

} // namespace
