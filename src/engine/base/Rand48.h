#pragma once

#include <cstdint>

namespace eng
{

// The 48-bit linear congruential generator of the drand48 family:
// X(n+1) = (0x5DEECE66D · X(n) + 0xB) mod 2^48, seeded as (seed << 16) | 0x330E.
// Ours, so every platform draws the same numbers.
class Rand48
{
public:
    explicit Rand48(int64_t seed = 0) { Seed(seed); }

    void Seed(int64_t seed); // as srand48: the low 32 bits of seed
    int64_t NextLong();       // as lrand48: [0, 2^31)
    int64_t NextSignedLong(); // as mrand48: [-2^31, 2^31)
    double NextDouble();      // as drand48: [0, 1)
    uint64_t State() const { return m_x; }

private:
    void Step();
    uint64_t m_x = 0;
};

// The process-wide generator the game draws from.
Rand48& GlobalRandom();

} // namespace eng
