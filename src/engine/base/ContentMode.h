#pragma once

namespace eng
{

// How the engine treats content that is missing. Lenient (the default, for logic tests):
// unknown pictures become 68 × 68 placeholders and any armature name or movement exists
// with a default duration. Strict (the game): missing content gives null or false.
// Instant (bots): armature movements end in the frame they start.
struct ContentMode
{
    static bool IsLenient() { return Lenient(); }
    static void SetLenient(bool on) { Lenient() = on; }
    static bool IsInstant() { return Instant(); }
    static void SetInstant(bool on) { Instant() = on; }

private:
    static bool& Lenient()
    {
        static bool lenient = true;
        return lenient;
    }
    static bool& Instant()
    {
        static bool instant = false;
        return instant;
    }
};

inline constexpr float kPlaceholderSize = 68.0f;

} // namespace eng
