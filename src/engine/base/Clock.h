#pragma once

#include <cstdint>

namespace eng
{

// The one clock of the process. Simulated (the default): nothing moves until Advance(),
// and the wall clock the game reads moves with it, so timers, stamina and day changes
// can be driven frame by frame. Real: the wall clock is the system's.
class Clock
{
public:
    enum class Mode
    {
        Simulated,
        Real
    };

    static Clock& Get();

    void SetMode(Mode mode);
    Mode GetMode() const { return m_mode; }

    // Microseconds since 1 January 1970 UTC.
    int64_t NowMicros() const;
    void SetWallMicros(int64_t micros); // simulated mode only
    void Advance(double seconds);        // simulated mode only; moves the wall clock too
    void AdvanceMicros(int64_t micros);

    // Seconds the engine has been stepped (both modes).
    double EngineSeconds() const { return m_engineSeconds; }
    void AddEngineSeconds(double seconds) { m_engineSeconds += seconds; }

    // Whole UTC days since 1 January 1970.
    int64_t DayNumber() const;

    // Back to the fixed start: 2026-01-01 00:00:00 UTC, simulated, engine time 0.
    void Reset();

    static constexpr int64_t kDefaultStartMicros = 1767225600LL * 1000000LL;

private:
    Mode m_mode = Mode::Simulated;
    int64_t m_wallMicros = kDefaultStartMicros;
    double m_engineSeconds = 0;
};

} // namespace eng
