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
} // namespace board
