#pragma once

#include "board/ElementTypes.h"
#include "engine/base/Math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace eng
{
class Rand48;
}

// The drop fill's decisions on a flat board: which cells are open and how they link (gates
// included), the chains pieces fall along with their random slant order, and the passes of
// births, straight falls and slides. The game's fill plays it on a copy of its managers and
// moves each piece as it is decided; the bots play it on their own copies. One code, so what a
// bot expects of a fall is what the game does.
class CFallCore
{
public:
    static constexpr int kMaxCells = 16 * 16;
    static constexpr int kNone = -1;

    // What a fill reads of one cell.
    struct sCell
    {
        bool exists = false;     // a background cell
        bool birthPoint = false; // the background cell gives birth
        eng::Vec2 dir{0, -1};    // the direction pieces fall in
        bool gate = false;       // a gate stands on this cell
        int gateTo = kNone;      // its other end (an index; none when off the board)
        eng::Vec2 gateDir;       // the gate's direction (an exit when it differs from dir)
        int piece = kNone;       // the piece standing here: a slot of sBoard::pieces
    };
    struct sPiece
    {
        bool movable = true;
        bool balloon = false; // a balloon slides once where nothing is open straight ahead
        bool slant = false;   // tries left first, until its first slide there
        bool slid = false;    // the balloon's slide of this fill was used
    };
    // Cells by index x * height + y.
    struct sBoard
    {
        int width = 0;
        int height = 0;
        std::array<sCell, kMaxCells> cells;
        std::vector<sPiece> pieces;

        bool Fits() const { return width > 0 && height > 0 && width * height <= kMaxCells; }
        int Index(sCoord c) const { return c.x * height + c.y; }
        sCoord Coord(int index) const { return {index / height, index % height}; }
        bool Inside(sCoord c) const { return c.x >= 0 && c.y >= 0 && c.x < width && c.y < height; }
    };

    // The links and chains of the board as it stands (a fill's start), the slant order drawn
    // from `random` as the game draws from its own. False for a board that does not fit.
    bool Prepare(const sBoard& board, eng::Rand48& random);

    // Births, straight falls and slides until nothing moves, on the board Prepare saw.
    // born(cell, count) puts a new piece on an empty open birth point, `count` cells behind
    // it for the look, and returns its slot (appended to board.pieces) or kNone;
    // moved(slot, from, to) follows every step.
    template <class Born, class Moved> void Fill(sBoard& board, Born&& born, Moved&& moved);

    // A born piece's colour by the fight's six weights: each weight in turn takes its share off
    // a draw in [1, total]; the colour whose share uses the draw up wins, purple what is left.
    // Weights summing below 0.01 give red.
    static int BornColour(eng::Rand48& random, const float weights[6], float totalWeight);

    bool IsOpen(int cell) const { return m_open[static_cast<size_t>(cell)] != 0; }
    int Front(int cell) const { return m_front[static_cast<size_t>(cell)]; }
    int ChainCount() const { return static_cast<int>(m_chainStart.size()); }

private:
    void Link(const sBoard& board);
    void Follow(int start);
    bool Free(const sBoard& board, int cell) const
    {
        return cell != kNone && m_open[static_cast<size_t>(cell)] && board.cells[static_cast<size_t>(cell)].piece == kNone;
    }
    template <class Moved> bool Step(sBoard& board, int slot, int from, int to, Moved& moved);
    template <class Moved> bool Slide(sBoard& board, int slot, int at, Moved& moved);
    template <class Moved> bool Straight(sBoard& board, int slot, int at, Moved& moved);

    // What the links of a cell follow from.
    struct sKey
    {
        bool open = false;
        bool birthPoint = false;
        bool gate = false;
        int gateTo = kNone;
        eng::Vec2 dir;
        eng::Vec2 gateDir;
        bool operator==(const sKey& o) const
        {
            return open == o.open && birthPoint == o.birthPoint && gate == o.gate && gateTo == o.gateTo &&
                   dir == o.dir && gateDir == o.gateDir;
        }
    };

    int m_cells = 0;
    int m_height = 0;
    bool m_known = false; // the links and chains are those of m_keys
    std::array<sKey, kMaxCells> m_keys{};
    std::array<uint8_t, kMaxCells> m_open{};
    std::array<uint8_t, kMaxCells> m_birth{};
    std::array<int16_t, kMaxCells> m_front{}, m_back{}, m_leftFront{}, m_rightFront{}, m_leftBack{}, m_rightBack{};
    std::array<int, kMaxCells> m_bornCount{};
    std::vector<int16_t> m_chainCells; // every chain's cells, upstream first
    std::vector<int> m_chainStart;     // where each chain starts in m_chainCells
    std::vector<int> m_chainLength;
    std::vector<int> m_slantOrder;
    std::vector<int> m_pick;       // scratch of the slant order draw
    std::vector<int> m_birthCells; // the open birth points, in cell order
};

template <class Moved> bool CFallCore::Step(sBoard& board, int slot, int from, int to, Moved& moved)
{
    if (!Free(board, to))
        return false;
    board.cells[static_cast<size_t>(to)].piece = slot;
    board.cells[static_cast<size_t>(from)].piece = kNone;
    moved(slot, from, to);
    return true;
}

template <class Moved> bool CFallCore::Slide(sBoard& board, int slot, int at, Moved& moved)
{
    sPiece& piece = board.pieces[static_cast<size_t>(slot)];
    const int left = m_leftFront[static_cast<size_t>(at)];
    const int right = m_rightFront[static_cast<size_t>(at)];
    if (piece.slant)
    {
        if (Step(board, slot, at, left, moved))
        {
            board.pieces[static_cast<size_t>(slot)].slant = false;
            return true;
        }
        return Step(board, slot, at, right, moved);
    }
    return Step(board, slot, at, right, moved) || Step(board, slot, at, left, moved);
}

template <class Moved> bool CFallCore::Straight(sBoard& board, int slot, int at, Moved& moved)
{
    sPiece& piece = board.pieces[static_cast<size_t>(slot)];
    const int front = m_front[static_cast<size_t>(at)];
    if (piece.balloon && !piece.slid && !(front != kNone && m_open[static_cast<size_t>(front)]))
    {
        piece.slid = true;
        return Slide(board, slot, at, moved);
    }
    return Step(board, slot, at, front, moved);
}

template <class Born, class Moved> void CFallCore::Fill(sBoard& board, Born&& born, Moved&& moved)
{
    for (sPiece& piece : board.pieces)
        piece.slid = false;
    // Without gate loops every pass moves or makes a piece that then only goes downstream, so
    // a board of n cells settles within (n + 1)^2 passes; a looping path stops there.
    const long long maxPasses = (static_cast<long long>(m_cells) + 1) * (m_cells + 1);
    for (long long pass = 0; pass < maxPasses; ++pass)
    {
        int births = 0;
        for (int cell : m_birthCells)
        {
            if (board.cells[static_cast<size_t>(cell)].piece != kNone)
                continue;
            const int slot = born(cell, m_bornCount[static_cast<size_t>(cell)]);
            if (slot == kNone)
                continue;
            board.cells[static_cast<size_t>(cell)].piece = slot;
            ++m_bornCount[static_cast<size_t>(cell)];
            ++births;
        }

        int steps = 0;
        for (size_t chain = 0; chain < m_chainStart.size(); ++chain)
            for (int k = m_chainLength[chain] - 1; k >= 0; --k)
            {
                const int cell = m_chainCells[static_cast<size_t>(m_chainStart[chain] + k)];
                const int slot = board.cells[static_cast<size_t>(cell)].piece;
                if (slot != kNone && board.pieces[static_cast<size_t>(slot)].movable && Straight(board, slot, cell, moved))
                    ++steps;
            }
        if (steps > 0)
            continue;

        bool slid = false;
        for (int chain : m_slantOrder)
        {
            for (int k = 0; k < m_chainLength[static_cast<size_t>(chain)] && !slid; ++k)
            {
                const int cell = m_chainCells[static_cast<size_t>(m_chainStart[static_cast<size_t>(chain)] + k)];
                const int slot = board.cells[static_cast<size_t>(cell)].piece;
                slid = slot != kNone && board.pieces[static_cast<size_t>(slot)].movable && Slide(board, slot, cell, moved);
            }
            if (slid)
                break;
        }
        if (slid || births > 0)
            continue;
        break;
    }
}
