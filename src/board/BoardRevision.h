#pragma once

#include <cstdint>

// Counts the changes of what the board's managers and elements hold that the rules decide on
// (cells, values, hit points, buffs, flags), so a copy of the board taken at one count is
// known to be current while the count stays. Bumped by every such setter; a bump too many
// only costs a copy taken again.
namespace board
{
extern std::uint64_t g_revision;

inline void NoteChange()
{
    ++g_revision;
}
inline std::uint64_t Revision()
{
    return g_revision;
}

// Counts the pieces whose effect count a move's end set back to 1. Apart from the revision: a
// copy that sets every count back itself when this moves stays current across a move's end.
extern std::uint64_t g_effectResets;

inline void NoteEffectReset()
{
    ++g_effectResets;
}
inline std::uint64_t EffectResets()
{
    return g_effectResets;
}
} // namespace board
