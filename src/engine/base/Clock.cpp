/*
 * Supplies wall time either from a stored counter moved by hand or from the system, depending on
 * the mode.
 */
#include "engine/base/Clock.h"

#include <sys/time.h>

namespace eng
{

Clock& Clock::Get()
{
    static Clock clock;
    return clock;
}

void Clock::SetMode(Mode mode) { m_mode = mode; }

int64_t Clock::NowMicros() const
{
    if (m_mode == Mode::Simulated)
        return m_wallMicros;
    timeval tv{};
    if (gettimeofday(&tv, nullptr) != 0)
        return 0;
    return static_cast<int64_t>(tv.tv_sec) * 1000000LL + tv.tv_usec;
}

void Clock::SetWallMicros(int64_t micros) { m_wallMicros = micros; }

// The cast truncates, so half a microsecond is added away from zero first: 1.6 becomes 2.1 and
// then 2, and -1.6 becomes -2.
void Clock::Advance(double seconds) { AdvanceMicros(static_cast<int64_t>(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5))); }

void Clock::AdvanceMicros(int64_t micros) { m_wallMicros += micros; }

int64_t Clock::DayNumber() const
{
    int64_t secs = NowMicros() / 1000000LL;
    return secs / 86400;
}

void Clock::Reset()
{
    m_mode = Mode::Simulated;
    m_wallMicros = kDefaultStartMicros;
    m_engineSeconds = 0;
}

} // namespace eng
