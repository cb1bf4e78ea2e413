#pragma once

#include "rules/core/BoardState.h"

#include <cstdint>

// What is lined up on a board state, and which swaps would line something up: the questions
// CMathEliminate asks of the managers, answered on the flat state with the same results in
// the same order. Lists hold cell indices; nothing allocates.
namespace rules::core
{

// Whether the piece b matches the piece a, as a's compare decides: equal colours, neither a
// balloon, a colour bomb or iced, a box never (a Fuben piece only asks for the same value).
// Not symmetric in general; b absent never matches.
inline bool Matches(const sStatePiece& a, const sStatePiece& b)
{
    if (!b.Present())
        return false;
    if (a.cls == eElementClass_Fuben)
        return a.value == b.value;
    if (a.value == eElementValue_WoodenBox || a.value == eElementValue_Balloon ||
        b.value == eElementValue_Balloon)
        return false;
    if (a.HasSpecial(eElementBuffType_SpeiclDanSe) || a.iceKind != 0 ||
        b.HasSpecial(eElementBuffType_SpeiclDanSe) || b.iceKind != 0)
        return false;
    return a.value == b.value;
}

// The line list through one cell: the piece, its vertical partners (upwards first) when it has
// two or more within two cells, then its horizontal partners (left first) likewise. 0 or 3..9.
struct sLine
{
    int count = 0;
    int16_t cells[9]; // the first `count` are set
};

// A cell list as long as the board.
struct sCellList
{
    int count = 0;
    int16_t cells[kMaxCells];
};

// Connected groups of one colour, only their pieces that stand in a line of three, in the
// order of the group's first cell in a column-major scan. Group g is
// cells[start[g] .. start[g + 1]).
struct sGroups
{
    static constexpr int kRoom = 2 * kMaxCells;
    int count = 0;
    int16_t start[kMaxCells + 1] = {};
    int16_t cells[kRoom];

    int Size(int g) const { return start[g + 1] - start[g]; }
    const int16_t* Begin(int g) const { return cells + start[g]; }
    const int16_t* End(int g) const { return cells + start[g + 1]; }
};

// One candidate swap of two neighbours: `first` (the piece above or to the right) moves to
// `second`'s cell and back. The lines are those through first and through second after the
// swap, each piece given by the cell it stands on before the swap.
struct sSwapScheme
{
    int16_t first = kNoCell;
    int16_t second = kNoCell;
    sLine firstLine;
    sLine secondLine;
};

struct sSwapSchemes
{
    static constexpr int kRoom = 2 * kMaxCells;
    int count = 0;
    sSwapScheme schemes[kRoom];
};

// A swap that brings a special piece next to a partner it combines with.
struct sSpecialPair
{
    int16_t first = kNoCell;  // the partner
    int16_t second = kNoCell; // the special piece
};

struct sSpecialPairs
{
    static constexpr int kRoom = 1024;
    int count = 0;
    bool overflowed = false; // more pairs than room (a board of many-special pieces)
    sSpecialPair pairs[kRoom];
};

// The line list through the piece on `cell` (GetCoordEliminate); its size.
int LineAt(const sBoardState& state, int cell, sLine& out);
// The same with the pieces on cells a and b exchanged (b's piece read at a and back).
int LineAtSwapped(const sBoardState& state, int cell, int a, int b, sLine& out);
// Whether the piece on `cell` stands in a line of three or more.
bool InLine(const sBoardState& state, int cell);

// The flood fill of the seed's colour from the seed (up, left, down, right), as
// FileCloseToNode; its size.
int FloodFrom(const sBoardState& state, int seed, sCellList& out);
// Every group that clears (GetAllEliminateList); the count.
int FindGroups(const sBoardState& state, sGroups& out);

// Both lines of the swap of the pieces on `first` and `second`; their total size, 0 when a
// piece is missing or cannot move (GetSwapSchemeEffect).
int SwapEffect(const sBoardState& state, sSwapScheme& scheme);
// Every swap of two movable neighbours (the one above, then the one to the right of each cell)
// after which either piece stands in a line (GetAllSwapScheme); the count.
int FindSwaps(const sBoardState& state, sSwapSchemes& out);
// The same swaps in the same order with their cells only, the lines left empty: for a caller
// that picks among them (SwapEffect gives the lines of the one picked).
int FindSwapPairs(const sBoardState& state, sSwapSchemes& out);
// The first of those swaps, or false when there is none (HasSwapScheme).
bool FirstSwap(const sBoardState& state, sSwapScheme* out = nullptr);
// Every swap that brings a special piece next to a partner (GetAllSpecilScheme): pairs of two
// specials once from each side and once per pair of kinds; the count.
int FindSpecialPairs(const sBoardState& state, sSpecialPairs& out);
// Whether there is any such pair.
bool AnySpecialPair(const sBoardState& state);

} // namespace rules::core
