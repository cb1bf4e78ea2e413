#pragma once

// Wall-clock readings of the engine's one clock.
class CTimerUtil
{
public:
    // Milliseconds of the time of day (since 1970) cut to 32 bits: wraps about every 49.7
    // days, so compare such values only by unsigned difference. 0 when the clock cannot be read.
    static unsigned int GetMsSince1900();
    // Whole UTC days since 1 January 1970 (seconds / 86400).
    static int GetDaysSince1900();
};
