#include "core/CTimerUtil.h"

#include "engine/base/Clock.h"

#include <cstdint>

namespace
{

// Floor division, so a reading before 1970 still splits into whole units the way the
// system's (seconds, microseconds) pair does.
int64_t FloorDiv(int64_t value, int64_t unit)
{
    int64_t q = value / unit;
    return (value % unit != 0 && value < 0) ? q - 1 : q;
}

} // namespace

unsigned int CTimerUtil::GetMsSince1900()
{
    const int64_t ms = FloorDiv(eng::Clock::Get().NowMicros(), 1000);
    return static_cast<unsigned int>(static_cast<uint64_t>(ms) & 0xFFFFFFFFu);
}

int CTimerUtil::GetDaysSince1900()
{
    const int64_t seconds = FloorDiv(eng::Clock::Get().NowMicros(), 1000000);
    return static_cast<int>(seconds / 86400);
}
