#pragma once

#include "board/ElementTypes.h"
#include "engine/base/Math.h"
#include "rules/core/BoardState.h"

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

private:
    // Links and chains of the keys just loaded (unless they are those known), then the slant order.
    bool PrepareKeys(int width, int height, bool same, eng::Rand48& random);
    void Forget();
    void Link(int width, int height);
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
        for (int m = m_memberStart[static_cast<size_t>(cell)];
             m < m_memberStart[static_cast<size_t>(cell) + 1]; ++m)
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
        bool operator==(const sKey& o) const
        {
            return open == o.open && birthPoint == o.birthPoint && gate == o.gate && gateTo == o.gateTo &&
                   dir == o.dir && gateDir == o.gateDir;
        }
    };

    int m_cells = 0;
    int m_height = 0;
    int m_free = 0;       // open cells without a piece when PrepareView looked
    bool m_known = false; // the links and chains are those of m_keys
    std::array<sKey, kMaxCells> m_keys{};
    std::array<uint8_t, kMaxCells> m_open{};
    std::array<uint8_t, kMaxCells> m_birth{};
    std::array<int16_t, kMaxCells> m_front{}, m_back{}, m_leftFront{}, m_rightFront{}, m_leftBack{},
        m_rightBack{};
    std::array<int, kMaxCells> m_bornCount{};
    std::vector<int16_t> m_chainCells; // every chain's cells, upstream first
    std::vector<int> m_chainStart;     // where each chain starts in m_chainCells
    std::vector<int> m_chainLength;
    std::vector<int> m_slantOrder;
    std::vector<int> m_pick;       // scratch of the slant order draw
    std::vector<int> m_birthCells; // the open birth points, in cell order
    // The chains each cell stands in past a chain's first cell (where a piece of the chain can
    // step into it): cell c's are m_members[m_memberStart[c] .. m_memberStart[c + 1]).
    std::vector<int16_t> m_memberStart;
    std::vector<int16_t> m_members;
    std::vector<int> m_internalFree; // per chain, during a fill: such cells without a piece
};

// What a fill asks of a board, and how it changes it:
//   int Width(), Height(); bool Fits();
//   bool Exists(cell), BirthPoint(cell), Gate(cell); int GateTo(cell); eng::Vec2 Dir(cell), GateDir(cell);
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
        m_free = 0;
        for (int cell = 0; cell < cells; ++cell)
        {
            const bool exists = view.Exists(cell);
            const bool occupied = view.Occupied(cell);
            const bool open = exists && (!occupied || view.Movable(cell));
            m_free += exists && !occupied ? 1 : 0;
            sKey& seen = m_keys[static_cast<size_t>(cell)];
            same = same && seen.open == open;
            seen.open = open;
        }
        return PrepareKeys(width, height, same, random);
    }
    m_free = 0;
    for (int cell = 0; cell < cells; ++cell)
    {
        sKey key;
        const bool exists = view.Exists(cell);
        const bool occupied = view.Occupied(cell);
        key.open = exists && (!occupied || view.Movable(cell));
        m_free += exists && !occupied ? 1 : 0;
        key.birthPoint = view.BirthPoint(cell);
        key.gate = view.Gate(cell);
        key.gateTo = view.GateTo(cell);
        key.dir = view.Dir(cell);
        key.gateDir = view.GateDir(cell);
        sKey& seen = m_keys[static_cast<size_t>(cell)];
        same = same && seen == key;
        seen = key;
    }
    return PrepareKeys(width, height, same, random);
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
    const int last = m_chainCells[static_cast<size_t>(m_chainStart[static_cast<size_t>(chain)] +
                                                      m_chainLength[static_cast<size_t>(chain)] - 1)];
    const int ahead = m_front[static_cast<size_t>(last)];
    if (ahead != kNone && m_open[static_cast<size_t>(ahead)])
        return !view.Occupied(ahead);
    return view.Occupied(last) && view.Balloon(last) && !view.Slid(last);
}

template <class View> void CFallCore::FillView(View& view)
{
    view.ResetSlid();
    // Every step and birth needs an open cell without a piece (counted by PrepareView): once
    // none is left (the board is full, the usual end) nothing more can happen and the passes
    // that would find so are saved.
    int free = m_free;
    if (free > 0)
        for (size_t chain = 0; chain < m_chainStart.size(); ++chain)
        {
            int& count = m_internalFree[chain];
            count = 0;
            for (int k = 1; k < m_chainLength[chain]; ++k)
                count += view.Occupied(m_chainCells[static_cast<size_t>(m_chainStart[chain] + k)]) ? 0 : 1;
        }
    // Without gate loops every pass moves or makes a piece that then only goes downstream, so
    // a board of n cells settles within (n + 1)^2 passes; a looping path stops there.
    const long long maxPasses = (static_cast<long long>(m_cells) + 1) * (m_cells + 1);
    for (long long pass = 0; pass < maxPasses && free > 0; ++pass)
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
        for (size_t chain = 0; chain < m_chainStart.size(); ++chain)
        {
            // Asked when the chain's turn comes: the chains before it may have changed that.
            if (!MayFall(view, static_cast<int>(chain)))
                continue;
            for (int k = m_chainLength[chain] - 1; k >= 0; --k)
            {
                const int cell = m_chainCells[static_cast<size_t>(m_chainStart[chain] + k)];
                // Most cells of a settling board have a piece ahead: that is asked first.
                const int front = m_front[static_cast<size_t>(cell)];
                const bool frontOpen = front != kNone && m_open[static_cast<size_t>(front)];
                if (frontOpen && view.Occupied(front))
                    continue;
                if (frontOpen ? view.Occupied(cell) && view.Movable(cell) && Step(view, cell, front)
                              : view.Occupied(cell) && view.Movable(cell) && Straight(view, cell))
                    ++steps;
            }
        }
        if (steps > 0)
            continue;

        bool slid = false;
        for (int chain : m_slantOrder)
        {
            for (int k = 0; k < m_chainLength[static_cast<size_t>(chain)] && !slid; ++k)
            {
                const int cell =
                    m_chainCells[static_cast<size_t>(m_chainStart[static_cast<size_t>(chain)] + k)];
                slid = view.Occupied(cell) && view.Movable(cell) && Slide(view, cell);
            }
            if (slid)
                break;
        }
        if (slid || births > 0)
            continue;
        break;
    }
}
