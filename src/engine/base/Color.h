/*
 * Plain colour values with eight bits a channel, compared channel by channel; default-constructed
 * ones are white, and Color4 also starts with the full alpha of 255.
 */
#pragma once

#include <cstdint>

namespace eng
{

struct Color3
{
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(Color3 o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(Color3 o) const { return !(*this == o); }

    static constexpr Color3 White() { return {255, 255, 255}; }
    static constexpr Color3 Black() { return {0, 0, 0}; }
};

struct Color4
{
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(Color4 o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

} // namespace eng
