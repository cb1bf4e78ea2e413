/*
 * Advances one 48-bit state by a multiply and an add, then cuts an integer or a fraction from it;
 * the same seed and order of calls give the same numbers.
 */
#include "engine/base/Rand48.h"

namespace eng
{

namespace
{
constexpr uint64_t kMul = 0x5DEECE66DULL;
constexpr uint64_t kAdd = 0xBULL;
constexpr uint64_t kMask = (1ULL << 48) - 1;
} // namespace

void Rand48::Seed(int64_t seed)
{
    m_x = ((static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330EULL) & kMask;
}

void Rand48::Step() { m_x = (kMul * m_x + kAdd) & kMask; }

int64_t Rand48::NextLong()
{
    Step();
    // 48 - 17 leaves the top 31 bits, so the result is never negative.
    return static_cast<int64_t>(m_x >> 17);
}

int64_t Rand48::NextSignedLong()
{
    Step();
    return static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(m_x >> 16)));
}

double Rand48::NextDouble()
{
    Step();
    return static_cast<double>(m_x) / static_cast<double>(1ULL << 48);
}

Rand48& GlobalRandom()
{
    static Rand48 random;
    return random;
}

} // namespace eng
