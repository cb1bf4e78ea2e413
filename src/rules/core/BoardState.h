#pragma once

#include "board/ElementTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The board as the rules decide on it: every cell and the piece standing on it, in flat
// arrays that copy with one assignment (a bot copies the state for every candidate). Cells by
// index x * height + y, the column-major order the board is walked in; row 0 at the bottom.
// The element managers mirror this state for display: the rules decide here and the plugins
// apply what happened (the event list of RulesEvents.h) to the elements and their looks.
namespace rules::core
{

constexpr int kMaxSide = 9;
constexpr int kMaxCells = kMaxSide * kMaxSide;
constexpr int kNoCell = -1;

// What stands on a cell. A cell without a piece has id 0 and value 0.
struct sStatePiece
{
    int32_t id = 0;          // the element's id in "ElementMgr"; ids order the rules' walks
    uint8_t value = 0;       // eElementValue (1..6 colours, 7 balloon, 8 wooden box)
    uint8_t cls = 0;         // eElementClass of the element
    uint8_t specials = 0;    // bit k - 1 for each special buff kind k (1..7) the piece holds
    uint8_t ice = 0;         // ice layers left, 0 for none
    uint8_t iceKind = 0;     // the ice buff's kind (9, 10, 11), 0 for none
    uint8_t lock = 0;        // a lock frame (buff kind 13)
    int8_t hp = 1;           // hit points (a box's, a piece's)
    uint8_t movable = 1;     // the element may fall and be swapped
    uint8_t slant = 0;       // which way it slides first (drawn when the element is made)
    uint8_t operation = 0;   // the piece the player's move put here (a special is placed on it)
    uint8_t changed = 0;     // hit during the current elimination
    int16_t effectCount = 1; // the piece's effect value (1 for elements without one)
    sElementDeadReasion reason; // the last hit's reason
    uint8_t spent = 0;       // bit k - 1: special k was spent by a combination and will not fire

    bool Present() const { return id != 0; }
    bool HasSpecial(int kind) const { return kind >= 1 && kind <= 7 && (specials >> (kind - 1) & 1u) != 0; }
    void SetSpecial(int kind) { specials = static_cast<uint8_t>(specials | 1u << (kind - 1)); }
    bool IsSpent(int kind) const { return kind >= 1 && kind <= 7 && (spent >> (kind - 1) & 1u) != 0; }
    void SetSpent(int kind, bool on)
    {
        const auto bit = static_cast<uint8_t>(1u << (kind - 1));
        spent = static_cast<uint8_t>(on ? spent | bit : spent & ~bit);
    }
    // The lowest special kind held, 0 for none.
    int Special() const
    {
        for (int k = 1; k <= 7; ++k)
            if (HasSpecial(k))
                return k;
        return 0;
    }
};

// What a cell is, apart from its piece. Changes only where the board itself changes (a cover
// breaks, a PK camp paints it).
struct sStateCell
{
    uint8_t exists = 0;      // a background (and path) cell: pieces stand and fall here
    uint8_t birthPoint = 0;  // new pieces are born above it
    uint8_t balloonExit = 0; // balloons leave the board here
    uint8_t bonus = 0;       // the add-effect cell
    int8_t cover = 0;        // grid cover hit points, 0 for none
    int8_t camp = 0;         // PK camp painted on the cell (eCampType)
    int8_t dirX = 0;         // the direction pieces fall in (0, -1 is down)
    int8_t dirY = -1;
    uint8_t gate = 0;        // a gate stands on this cell
    int8_t gateDirX = 0;     // the gate's direction
    int8_t gateDirY = 0;
    int16_t gateTo = kNoCell; // the gate's other end (an index; none when off the board)
    uint8_t paintable = 0;    // a PK background cell, which cleared pieces paint with a camp
};

struct sBoardState
{
    int width = 0;
    int height = 0;
    int32_t lastId = 0; // the managers' last id given: a new element takes lastId + 1
    std::array<sStateCell, kMaxCells> cells{};
    std::array<sStatePiece, kMaxCells> pieces{};

    bool Fits() const { return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide; }
    bool Inside(sCoord c) const { return c.x >= 0 && c.y >= 0 && c.x < width && c.y < height; }
    int Index(sCoord c) const { return c.x * height + c.y; }
    int Index(int x, int y) const { return x * height + y; }
    sCoord Coord(int index) const { return {index / height, index % height}; }
    // kNoCell off the board.
    int IndexOrNone(sCoord c) const { return Inside(c) ? Index(c) : kNoCell; }
    sStatePiece& Piece(int index) { return pieces[static_cast<std::size_t>(index)]; }
    const sStatePiece& Piece(int index) const { return pieces[static_cast<std::size_t>(index)]; }
    sStateCell& Cell(int index) { return cells[static_cast<std::size_t>(index)]; }
    const sStateCell& Cell(int index) const { return cells[static_cast<std::size_t>(index)]; }
};

} // namespace rules::core
