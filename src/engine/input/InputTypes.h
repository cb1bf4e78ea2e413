#pragma once

#include "engine/base/Math.h"

#include <cstdint>

namespace eng
{

// A handle to a registered listener; 0 is never handed out.
using ListenerId = uint64_t;

enum class TouchPhase
{
    Began,
    Moved,
    Ended,
    Cancelled,
};

// One finger (or the mouse) in design points, origin bottom-left.
struct Touch
{
    int id = 0;
    Vec2 location;         // where the touch is now
    Vec2 previousLocation; // where it was at the previous event (the began point for the first move)
    Vec2 startLocation;    // where it began
};

// One accelerometer sample in g; x to the right, y up, z out of the screen.
struct Acceleration
{
    double x = 0;
    double y = 0;
    double z = 0;
};

// Key codes are ours. Backends map their keys onto these (the desktop maps Escape and
// Backspace to kKeyBack).
inline constexpr int kKeyNone = 0;
inline constexpr int kKeyBack = 6;
inline constexpr int kKeyMenu = 7;
inline constexpr int kKeyEnter = 8;
inline constexpr int kKeySpace = 9;
inline constexpr int kKeyLeft = 10;
inline constexpr int kKeyRight = 11;
inline constexpr int kKeyUp = 12;
inline constexpr int kKeyDown = 13;
// Function keys F1..F12 are kKeyF1 + 0..11 (developer shortcuts on the desktop).
inline constexpr int kKeyF1 = 20;

} // namespace eng
