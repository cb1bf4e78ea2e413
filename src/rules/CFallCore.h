#pragma once

#include "board/ElementTypes.h"
#include "engine/base/Math.h"
#include "rules/core/BoardState.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace eng
{
class Rand48;
}

// The drop fill's decisions on a flat board: which cells are open and how they link (gates
// included), the chains pieces fall along with their random slant order, and the passes of
// births, straight falls and slides. The rules core's fill (core/FillRules.h) plays it on the
// fight's state, and so do the bots on their copies: what a bot expects of a fall is what the
// game does.
class CFallCore
{
public:
    static constexpr int kMaxCells = rules::core::kMaxCells;
    static constexpr int kNone = -1;

    // The links and chains of the board a view shows (View below) as it stands at a fill's
    // start, the slant order drawn from `random` as the game draws from its own; false for a
    // board that does not fit. Then FillView: births, straight falls and slides until nothing
    // moves, on the board PrepareView saw.
    // cellsAsBefore: the caller knows that nothing but the pieces changed since the last
    // Prepare (cells, birth points, directions, gates), so only which cells are open is read.
    template <class View> bool PrepareView(const View& view, eng::Rand48& random, bool cellsAsBefore = false);
    template <class View> void FillView(View& view);

    // A born piece's colour by the fight's six weights: each weight in turn takes its share off
    // a draw in [1, total]; the colour whose share uses the draw up wins, purple what is left.
    // Weights summing below 0.01 give red.
    static int BornColour(eng::Rand48& random, const float weights[6], float totalWeight);
    // The colour a draw t gives (BornColour's walk once it has drawn).
    static int ColourOfDraw(int t, const float weights[6]);

private:
    // Links and chains of the keys just loaded (unless they are those known), then the slant order.
    // cellsSame: only which cells are open may have changed.
    bool PrepareKeys(int width, int height, bool same, bool cellsSame, eng::Rand48& random);
    void Forget();
    void LinkCells(int width, int height);
    void Link();
    void Follow(int start);
    template <class View> bool Free(const View& view, int cell) const
    {
        return cell != kNone && m_open[static_cast<size_t>(cell)] && !view.Occupied(cell);
    }
    template <class View> bool Step(View& view, int from, int to);
    template <class View> void Move(View& view, int from, int to)
    {
        view.Move(from, to);
        Occupy(from, 1);
        Occupy(to, -1);
    }
    // The chains a cell stands in gain (1) or lose (-1) a free cell.
    void Occupy(int cell, int delta)
    {
        const auto i = static_cast<size_t>(cell);
        for (int m = m_memberStart[i]; m < m_memberStart[i + 1]; ++m)
            m_internalFree[static_cast<size_t>(m_members[static_cast<size_t>(m)])] += delta;
    }
    // Whether a piece of the chain could fall straight now: a cell of it past the first is free,
    // or the cell ahead of its last one is, or its last piece is a balloon that may slide.
    template <class View> bool MayFall(const View& view, int chain) const;
    void FindMembers();
    template <class View> bool Slide(View& view, int at);
    template <class View> bool Straight(View& view, int at);

    // What the links of a cell follow from.
    struct sKey
    {
        bool open = false;
        bool birthPoint = false;
        bool gate = false;
        int gateTo = kNone;
        eng::Vec2 dir;
        eng::Vec2 gateDir;
        bool SameCell(const sKey& o) const
        {
            return birthPoint == o.birthPoint && gate == o.gate && gateTo == o.gateTo && dir == o.dir &&
                   gateDir == o.gateDir;
        }
    };

    int m_cells = 0;
    int m_height = 0;
    bool m_known = false; // the links and chains are those of m_keys
    std::array<sKey, kMaxCells> m_keys{};
    std::array<uint8_t, kMaxCells> m_keyOpen{}; // m_keys' open, on their own to be compared at once
    std::array<uint8_t, kMaxCells> m_open{};
    std::array<uint8_t, kMaxCells> m_birth{};
    std::array<int16_t, kMaxCells> m_front{}, m_back{}, m_leftFront{}, m_rightFront{}, m_leftBack{},
        m_rightBack{};
    std::array<int, kMaxCells> m_bornCount{};
    // Each cell's six neighbours (as the links above) on the board with the same direction,
    // open or not: links are these where the neighbour is open, before gates cut some.
    std::array<std::array<int16_t, kMaxCells>, 6> m_neighbours{};
    std::array<int, kMaxCells> m_visited{}; // the mark of the chain Follow last took the cell into
    int m_mark = 0;
    // The open cells without a piece when PrepareView looked, in cell order.
    int m_freeCount = 0;
    std::array<int16_t, kMaxCells> m_freeCells{};
    std::vector<int16_t> m_chainCells; // every chain's cells, upstream first
    // Per chain (each starts on its own cell, so there are at most kMaxCells): where its cells
    // start in m_chainCells, how many, its last cell, and the open cell ahead of that (kNone:
    // none, the chain ends at the board's edge or at a closed cell).
    int m_chainCount = 0;
    std::array<int, kMaxCells> m_chainStart{};
    std::array<int, kMaxCells> m_chainLength{};
    std::array<int16_t, kMaxCells> m_chainLast{};
    std::array<int16_t, kMaxCells> m_chainAhead{};
    std::array<int16_t, kMaxCells> m_slantOrder{};
    std::array<int16_t, kMaxCells> m_pick{}; // scratch of the slant order draw
    std::vector<int> m_birthCells;           // the open birth points, in cell order
    // The chains each cell stands in past a chain's first cell (where a piece of the chain can
    // step into it): cell c's are m_members[m_memberStart[c] .. m_memberStart[c + 1]).
    std::array<int16_t, kMaxCells + 1> m_memberStart{};
    std::vector<int16_t> m_members;
    std::array<uint8_t, kMaxCells> m_sole{}; // the cell stands in exactly one chain past its first cell
    std::array<int, kMaxCells> m_internalFree{}; // per chain, during a fill: such cells without a piece
};

// What a fill asks of a board, and how it changes it:
//   int Width(), Height(); bool Fits();
//   bool Exists(cell), BirthPoint(cell), Gate(cell); int GateTo(cell); eng::Vec2 Dir(cell), GateDir(cell);
//   int OpenCells(open[], freeCells[]) (each cell's open flag: a cell with no piece or a movable
//   one; the cells with no piece listed in order; returns how many);
//   bool Occupied(cell), Movable(cell), Balloon(cell), Slant(cell), Slid(cell) of the piece on it;
//   void ClearSlant(cell), SetSlid(cell), ResetSlid();
//   void Move(from, to) (the piece and its flags); bool Born(cell, count) (a new piece on cell).
template <class View> bool CFallCore::PrepareView(const View& view, eng::Rand48& random, bool cellsAsBefore)
{
    if (!view.Fits())
    {
        Forget();
        return false;
    }
    const int width = view.Width();
    const int height = view.Height();
    const int cells = width * height;
    bool same = m_known && cells == m_cells && height == m_height;
    if (same && cellsAsBefore)
    {
        // Only which cells are open is read, and every cell is asked on every fill: the view
        // lists them in one pass.
        std::array<uint8_t, kMaxCells> open;
        m_freeCount = view.OpenCells(open.data(), m_freeCells.data());
        same = std::equal(open.begin(), open.begin() + cells, m_keyOpen.begin());
        if (!same)
        {
            std::copy(open.begin(), open.begin() + cells, m_keyOpen.begin());
            for (int cell = 0; cell < cells; ++cell)
                m_keys[static_cast<size_t>(cell)].open = open[static_cast<size_t>(cell)] != 0;
        }
        return PrepareKeys(width, height, same, true, random);
    }
    int freeCount = 0;
    bool cellsSame = same;
    bool openSame = true;
    for (int cell = 0; cell < cells; ++cell)
    {
        sKey key;
        const bool exists = view.Exists(cell);
        const bool occupied = view.Occupied(cell);
        key.open = exists && (!occupied || view.Movable(cell));
        if (exists && !occupied)
            m_freeCells[static_cast<size_t>(freeCount++)] = static_cast<int16_t>(cell);
        key.birthPoint = view.BirthPoint(cell);
        key.gate = view.Gate(cell);
        key.gateTo = view.GateTo(cell);
        key.dir = view.Dir(cell);
        key.gateDir = view.GateDir(cell);
        sKey& seen = m_keys[static_cast<size_t>(cell)];
        cellsSame = cellsSame && seen.SameCell(key);
        openSame = openSame && seen.open == key.open;
        seen = key;
        m_keyOpen[static_cast<size_t>(cell)] = key.open ? 1 : 0;
    }
    m_freeCount = freeCount;
    return PrepareKeys(width, height, cellsSame && openSame, cellsSame, random);
}

template <class View> bool CFallCore::Step(View& view, int from, int to)
{
    if (!Free(view, to))
        return false;
    Move(view, from, to);
    return true;
}

template <class View> bool CFallCore::Slide(View& view, int at)
{
    const int left = m_leftFront[static_cast<size_t>(at)];
    const int right = m_rightFront[static_cast<size_t>(at)];
    if (view.Slant(at))
    {
        if (Free(view, left))
        {
            view.ClearSlant(at);
            Move(view, at, left);
            return true;
        }
        return Step(view, at, right);
    }
    return Step(view, at, right) || Step(view, at, left);
}

template <class View> bool CFallCore::Straight(View& view, int at)
{
    const int front = m_front[static_cast<size_t>(at)];
    if (view.Balloon(at) && !view.Slid(at) && !(front != kNone && m_open[static_cast<size_t>(front)]))
    {
        view.SetSlid(at);
        return Slide(view, at);
    }
    return Step(view, at, front);
}

template <class View> bool CFallCore::MayFall(const View& view, int chain) const
{
    if (m_internalFree[static_cast<size_t>(chain)] > 0)
        return true;
    const int ahead = m_chainAhead[static_cast<size_t>(chain)];
    if (ahead != kNone)
        return !view.Occupied(ahead);
    const int last = m_chainLast[static_cast<size_t>(chain)];
    return view.Occupied(last) && view.Balloon(last) && !view.Slid(last);
}

template <class View> void CFallCore::FillView(View& view)
{
    // Every step and birth needs an open cell without a piece (found by PrepareView): once
    // none is left (the board is full, the usual end) nothing more can happen and the passes
    // that would find so are saved.
    int free = m_freeCount;
    if (free == 0)
        return;
    view.ResetSlid();
    std::fill(m_internalFree.begin(), m_internalFree.begin() + m_chainCount, 0);
    for (int i = 0; i < free; ++i)
        Occupy(m_freeCells[static_cast<size_t>(i)], 1);
    // Without gate loops every pass moves or makes a piece that then only goes downstream, so
    // a board of n cells settles within (n + 1)^2 passes; a looping path stops there.
    const long long maxPasses = (static_cast<long long>(m_cells) + 1) * (m_cells + 1);
    for (long long pass = 0; pass < maxPasses; ++pass)
    {
        int births = 0;
        for (int cell : m_birthCells)
        {
            if (view.Occupied(cell) || !view.Born(cell, m_bornCount[static_cast<size_t>(cell)]))
                continue;
            ++m_bornCount[static_cast<size_t>(cell)];
            ++births;
            --free;
            Occupy(cell, -1);
        }
        if (free == 0)
            break;

        int steps = 0;
        for (int chain = 0; chain < m_chainCount; ++chain)
        {
            // Asked when the chain's turn comes: the chains before it may have changed that.
            if (!MayFall(view, chain))
                continue;
            const int16_t* const cells = m_chainCells.data() + m_chainStart[static_cast<size_t>(chain)];
            int k = m_chainLength[static_cast<size_t>(chain)] - 1;
            // The last cell falls out of the chain, or (a balloon) slides off its end.
            const int last = cells[k];
            const int ahead = m_chainAhead[static_cast<size_t>(chain)];
            if (ahead != kNone)
            {
                if (!view.Occupied(ahead) && view.Occupied(last) && view.Movable(last))
                {
                    Move(view, last, ahead);
                    ++steps;
                }
            }
            else if (view.Occupied(last) && view.Movable(last) && Straight(view, last))
                ++steps;
            // Every other cell's front is the next cell of the chain, open. Pieces with a piece
            // ahead stay; past the first free cell every piece steps, each freeing the cell the
            // next one steps into.
            for (--k; k >= 0;)
            {
                while (k >= 0 && view.Occupied(cells[k + 1]))
                    --k;
                for (; k >= 0; --k)
                {
                    const int cell = cells[k];
                    if (!view.Occupied(cell))
                        continue;
                    if (!view.Movable(cell))
                        break;
                    const int front = cells[k + 1];
                    // Within the one chain both cells stand in, the free cell only moves up it.
                    if (k > 0 && m_sole[static_cast<size_t>(cell)] & m_sole[static_cast<size_t>(front)])
                        view.Move(cell, front);
                    else
                        Move(view, cell, front);
                    ++steps;
                }
                --k; // a piece that cannot move: the one above it has a piece ahead
            }
        }
        if (steps > 0)
            continue;

        // The first piece in slant order with a free cell diagonally ahead slides there.
        bool slid = false;
        for (int i = 0; i < m_chainCount && !slid; ++i)
        {
            const int chain = m_slantOrder[static_cast<size_t>(i)];
            const int16_t* const cells = m_chainCells.data() + m_chainStart[static_cast<size_t>(chain)];
            const int length = m_chainLength[static_cast<size_t>(chain)];
            for (int k = 0; k < length; ++k)
            {
                const int cell = cells[k];
                if (!Free(view, m_leftFront[static_cast<size_t>(cell)]) &&
                    !Free(view, m_rightFront[static_cast<size_t>(cell)]))
                    continue;
                if (view.Occupied(cell) && view.Movable(cell) && Slide(view, cell))
                {
                    slid = true;
                    break;
                }
            }
        }
        if (slid || births > 0)
            continue;
        break;
    }
}
