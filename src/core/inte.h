#pragma once

#include "engine/base/Rand48.h"

#include <cstdint>

// A masked integer: the word in memory is the value plus a random offset (2 to 1000) that is
// drawn again on every change, so the value cannot be found by scanning memory for it.
// Never negative: a negative value is stored as 0. Behaves as a plain int to its users.
class inte
{
public:
    inte() { SetNum(0); }
    inte(int value) { SetNum(value); } // NOLINT: meant to convert like an int

    inte& operator=(int value)
    {
        SetNum(value);
        return *this;
    }

    void SetNum(int value)
    {
        if (value < 0)
            value = 0;
        m_offset = DrawOffset();
        // Unsigned arithmetic: a value near the top wraps in the stored word and back on reading.
        m_stored = static_cast<uint32_t>(value) + m_offset;
    }

    int GetNum() const { return static_cast<int>(m_stored - m_offset); }
    operator int() const { return GetNum(); } // NOLINT: meant to read like an int

private:
    // Uniform in [2, 1000], from a generator of the masks' own: a prop set by a timer (the
    // power clock, every second) must not take draws from the game's, or the pieces born in
    // a fight would depend on how long its looks take.
    static uint32_t DrawOffset()
    {
        static eng::Rand48 masks(0x1A7E);
        const double u = static_cast<double>(masks.NextLong()) / 2147483648.0;
        return 2u + static_cast<uint32_t>(u * 999.0);
    }

    uint32_t m_stored = 0;
    uint32_t m_offset = 0;
};
