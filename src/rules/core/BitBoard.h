#pragma once

#include "rules/core/BoardState.h"

#include <cstdint>

// The board as sets of cells, one bit a cell at x * kColumnBits + y. Every column keeps a spare
// bit above its top cell that no set of pieces holds, so a shift by one walks along a column
// without wrapping into the next one, and a shift by kColumnBits is one step sideways: runs of
// three and swaps that line up are a few shifts and ands for the whole board at once.
namespace rules::core
{

__extension__ typedef unsigned __int128 tCellBits;

constexpr int kColumnBits = kMaxSide + 1;
static_assert(kMaxSide * kColumnBits <= 128, "a board's cells fit in 128 bits");

inline tCellBits OneBit(int bit)
{
    return static_cast<tCellBits>(1) << bit;
}
inline bool HasBit(tCellBits set, int bit)
{
    return (set >> bit & 1u) != 0;
}
inline int LowestBit(tCellBits set)
{
    const auto low = static_cast<uint64_t>(set);
    return low != 0 ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<uint64_t>(set >> 64));
}
// The cell index (x * height + y) of a bit.
inline int CellOfBit(int bit, int height)
{
    const int x = bit / kColumnBits;
    return x * height + (bit - x * kColumnBits);
}

// Which pieces match which: a piece that matches at all stands in byValue[its value], so two
// pieces match exactly when they stand in one set (values 7 and 8, balloons and boxes, never
// match and their sets stay empty).
struct sKeyBoard
{
    static constexpr int kValues = 16;
    int height = 0;
    int keyCount = 0;
    uint8_t keys[kValues]; // the values whose sets are not empty, the first keyCount
    tCellBits byValue[kValues];
    tCellBits movable;    // pieces that may be swapped (when asked for)
    uint8_t specials = 0; // the special bits of every cell, empty ones too: 0 when none holds one
};

// False for a board no key set can hold: a Fuben piece (it matches by value alone, iced
// neighbours too), a value above 15, or a board that does not fit. `movable` is left empty
// unless asked for.
bool BuildKeyBoard(const sBoardState& state, sKeyBoard& out, bool withMovable);
// The same, with movable, for columns [from, to) only, added to what `out` holds (from 0:
// out starts empty). More pieces only add to each set, so a line or a swap found on the first
// columns stands on the whole board too.
bool AddKeyColumns(const sBoardState& state, sKeyBoard& out, int from, int to);

// The cells of `set` that stand in a run of three or more in a column or a row.
inline tCellBits LinedCells(tCellBits set)
{
    const tCellBits up = set & set >> 1 & set >> 2;
    const tCellBits right = set & set >> kColumnBits & set >> 2 * kColumnBits;
    if ((up | right) == 0)
        return 0;
    return up | up << 1 | up << 2 | right | right << kColumnBits | right << 2 * kColumnBits;
}

// Whether any three matching pieces stand in a column or a row.
bool AnyLine(const sKeyBoard& board);

// The swaps of two movable neighbours after which either piece stands in a line: bit b of `up`
// for the piece on b with the one above it, of `right` with the one to its right.
struct sSwapBits
{
    tCellBits up = 0;
    tCellBits right = 0;
};
// All of them, or (firstOnly) those of the first value that has any, for a yes or no.
sSwapBits SwapBits(const sKeyBoard& board, bool firstOnly = false);
// Whether there is any such swap, for a board on which no line stands (fewer cases to look at).
bool AnySwapWithoutLines(const sKeyBoard& board);

} // namespace rules::core
