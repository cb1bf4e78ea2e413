/*
 * Checks that CTimerUtil takes its milliseconds and its days from the wall time of eng::Clock,
 * given in microseconds.
 */
#include "core/CTimerUtil.h"
#include "engine/base/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

TEST(TimerUtilTest, ClockReadingsInMsAndDays)
{
    // Both values are cut, not rounded: 1999 µs is 1 ms.
    struct Case
    {
        int64_t micros;
        unsigned int ms;
        int days;
    } cases[] = {
        {0, 0, 0},
        {1999, 1, 0},
        {86399LL * 1000000 + 999999, 86399999u, 0},
        {86400LL * 1000000, 86400000u, 1},
        {0x100000000LL * 1000, 0, 49}, // the ms value wraps after 2^32 ms (49.7 days)
        {(0x100000000LL + 5) * 1000 + 999, 5, 49},
        {eng::Clock::kDefaultStartMicros, static_cast<unsigned int>(1767225600000ULL & 0xFFFFFFFFu), 20454},
    };
    for (const Case& c : cases)
    {
        eng::Clock::Get().SetWallMicros(c.micros);
        EXPECT_EQ(CTimerUtil::GetMsSince1900(), c.ms) << c.micros;
        EXPECT_EQ(CTimerUtil::GetDaysSince1900(), c.days) << c.micros;
    }
    // The clock is shared, so a time left set here would reach later tests.
    eng::Clock::Get().Reset();
}

} // namespace
