/*
 * Scales one generator draw to a whole number in a closed range.
 */
#include "rules/CMathUtil.h"

#include "engine/base/Rand48.h"

int CMathUtil::GetRandomInt(int a, int b)
{
    return GetRandomInt(eng::GlobalRandom(), a, b);
}

int CMathUtil::GetRandomInt(eng::Rand48& random, int a, int b)
{
    // Neither early return draws, so the generator does not advance.
    if (a == b)
        return a;
    if (b < a)
        return 0;
    float u = static_cast<float>(random.NextLong()) * (1.0f / 2147483648.0f);
    // Float rounding can land exactly on 1.
    if (static_cast<int>(u) == 1)
        u -= 0.000001f;
    // Widened before subtracting so wide ranges cannot overflow int; 1 to 6 gives 6.
    const long long span = static_cast<long long>(b) - a + 1;
    return a + static_cast<int>(u * static_cast<float>(span));
}
