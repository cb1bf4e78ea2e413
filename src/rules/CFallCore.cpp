#include "rules/CFallCore.h"

#include "board/CCoordTransform.h"
#include "rules/CMathUtil.h"

#include <algorithm>
#include <limits>

int CFallCore::BornColour(eng::Rand48& random, const float weights[6], float totalWeight)
{
    return ColourOfDraw(CMathUtil::GetRandomInt(random, 1, static_cast<int>(totalWeight * 100.0f)), weights);
}

int CFallCore::ColourOfDraw(int t, const float weights[6])
{
    for (int colour = 1; colour <= 5; ++colour)
    {
        t = static_cast<int>(static_cast<float>(t) - weights[colour - 1] * 100.0f);
        if (t <= 0)
            return colour;
    }
    return eElementValue_Purple;
}

void CFallCore::Forget()
{
    m_cells = 0;
    m_freeCount = 0;
    m_known = false;
    m_chainCells.clear();
    m_chainCount = 0;
    m_birthCells.clear();
}

bool CFallCore::PrepareKeys(int width, int height, bool same, bool cellsSame, eng::Rand48& random)
{
    // Links and chains follow from the cells and which of them are open; a fill on the same
    // cells with the same ones open (a bot's next wave, most often) takes them over.
    if (!same)
    {
        m_cells = width * height;
        m_height = height;
        m_known = true;
        m_chainCells.clear();
        m_chainCount = 0;
        m_birthCells.clear();
        // What a cell's neighbours are follows from the cells alone; which of them link, from
        // which are open too (a box broken or a piece pinned changes only that).
        if (!cellsSame)
            LinkCells(width, height);
        Link();
        // Chains from every birth point, then from every open cell nothing falls into.
        for (int cell = 0; cell < m_cells; ++cell)
            if (m_birth[static_cast<size_t>(cell)])
            {
                m_birthCells.push_back(cell);
                Follow(cell);
            }
        for (int cell = 0; cell < m_cells; ++cell)
            if (m_open[static_cast<size_t>(cell)] && m_back[static_cast<size_t>(cell)] == kNone &&
                !m_birth[static_cast<size_t>(cell)])
                Follow(cell);
        FindMembers();
    }
    for (int cell : m_birthCells)
        m_bornCount[static_cast<size_t>(cell)] = 1;

    // The slant order: chains drawn one by one from those left, as a list the draw takes from.
    const int count = m_chainCount;
    for (int i = 0; i < count; ++i)
        m_pick[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    for (int left = count; left > 0; --left)
    {
        const int index = left == 1 ? 0 : CMathUtil::GetRandomInt(random, 0, left - 1);
        m_slantOrder[static_cast<size_t>(count - left)] = m_pick[static_cast<size_t>(index)];
        for (int i = index; i + 1 < left; ++i)
            m_pick[static_cast<size_t>(i)] = m_pick[static_cast<size_t>(i) + 1];
    }
    return true;
}

void CFallCore::LinkCells(int width, int height)
{
    // The neighbours of a direction, as offsets: directions are whole steps, so the float
    // walk of GetNeighbourCoord lands on the same cells from every cell. Worked out again only
    // when the direction changes from the cell before (it rarely does).
    static constexpr eNeighbour kLinks[6] = {eNeighbour_Front,     eNeighbour_Back,
                                             eNeighbour_LeftFront, eNeighbour_RightFront,
                                             eNeighbour_LeftBack,  eNeighbour_RightBack};
    eng::Vec2 offsetsDir;
    sCoord offsets[6];
    bool haveOffsets = false;
    for (int cell = 0; cell < m_cells; ++cell)
    {
        const eng::Vec2 dir = m_keys[static_cast<size_t>(cell)].dir;
        const bool whole = dir.x == static_cast<float>(static_cast<int>(dir.x)) &&
                           dir.y == static_cast<float>(static_cast<int>(dir.y));
        if (whole && (!haveOffsets || offsetsDir != dir))
        {
            for (int k = 0; k < 6; ++k)
                offsets[k] = GetNeighbourCoord({0, 0}, dir, kLinks[k]);
            offsetsDir = dir;
            haveOffsets = true;
        }
        const sCoord at{cell / height, cell % height};
        for (int k = 0; k < 6; ++k)
        {
            const sCoord to = whole ? sCoord{at.x + offsets[k].x, at.y + offsets[k].y}
                                    : GetNeighbourCoord(at, dir, kLinks[k]);
            int16_t link = kNone;
            if (to.x >= 0 && to.y >= 0 && to.x < width && to.y < height)
            {
                const int other = to.x * height + to.y;
                // Every link but the sides wants the same direction on both cells.
                if (m_keys[static_cast<size_t>(other)].dir == dir)
                    link = static_cast<int16_t>(other);
            }
            m_neighbours[static_cast<size_t>(k)][static_cast<size_t>(cell)] = link;
        }
    }
}

void CFallCore::Link()
{
    for (int cell = 0; cell < m_cells; ++cell)
    {
        const sKey& key = m_keys[static_cast<size_t>(cell)];
        m_open[static_cast<size_t>(cell)] = key.open;
        m_birth[static_cast<size_t>(cell)] = key.open && key.birthPoint;
    }
    int16_t* const links[6] = {m_front.data(),      m_back.data(),     m_leftFront.data(),
                               m_rightFront.data(), m_leftBack.data(), m_rightBack.data()};
    // Which cells are open, from index kNone on (never open), so no neighbour is asked twice.
    std::array<uint8_t, kMaxCells + 1> openFrom;
    openFrom[0] = 0;
    std::copy(m_open.begin(), m_open.begin() + m_cells, openFrom.begin() + 1);
    const uint8_t* const isOpen = openFrom.data() + 1;
    for (int k = 0; k < 6; ++k)
    {
        const int16_t* const neighbours = m_neighbours[static_cast<size_t>(k)].data();
        for (int cell = 0; cell < m_cells; ++cell)
        {
            const int16_t other = neighbours[cell];
            links[k][cell] = isOpen[other] ? other : static_cast<int16_t>(kNone);
        }
    }
    // Gates, in cell order: each may cut links its neighbours made before.
    for (int cell = 0; cell < m_cells; ++cell)
    {
        const sKey& c = m_keys[static_cast<size_t>(cell)];
        if (!c.gate)
            continue;
        const auto i = static_cast<size_t>(cell);
        const int16_t target = c.gateTo >= 0 && c.gateTo < m_cells && m_open[static_cast<size_t>(c.gateTo)]
                                   ? static_cast<int16_t>(c.gateTo)
                                   : static_cast<int16_t>(kNone);
        if (c.gateDir != c.dir)
        {
            // An exit: pieces arrive from the entry, not from the cells diagonally behind.
            m_back[i] = target;
            if (m_leftBack[i] != kNone)
                m_rightFront[static_cast<size_t>(m_leftBack[i])] = kNone;
            if (m_rightBack[i] != kNone)
                m_leftFront[static_cast<size_t>(m_rightBack[i])] = kNone;
            m_leftBack[i] = m_rightBack[i] = kNone;
        }
        else
        {
            // An entry: pieces go through to the exit, not diagonally onwards.
            m_front[i] = target;
            if (m_leftFront[i] != kNone)
                m_rightBack[static_cast<size_t>(m_leftFront[i])] = kNone;
            if (m_rightFront[i] != kNone)
                m_leftBack[static_cast<size_t>(m_rightFront[i])] = kNone;
            m_leftFront[i] = m_rightFront[i] = kNone;
        }
    }
}

void CFallCore::FindMembers()
{
    std::fill(m_memberStart.begin(), m_memberStart.begin() + m_cells + 1, 0);
    for (int chain = 0; chain < m_chainCount; ++chain)
        for (int k = 1; k < m_chainLength[static_cast<size_t>(chain)]; ++k)
            ++m_memberStart[static_cast<size_t>(
                                m_chainCells[static_cast<size_t>(m_chainStart[static_cast<size_t>(chain)] + k)]) +
                            1];
    for (int cell = 0; cell < m_cells; ++cell)
        m_memberStart[static_cast<size_t>(cell) + 1] = static_cast<int16_t>(
            m_memberStart[static_cast<size_t>(cell) + 1] + m_memberStart[static_cast<size_t>(cell)]);
    m_members.assign(static_cast<size_t>(m_memberStart[static_cast<size_t>(m_cells)]), 0);
    std::array<int16_t, kMaxCells> next; // each cell's next slot
    std::copy(m_memberStart.begin(), m_memberStart.begin() + m_cells, next.begin());
    for (int chain = 0; chain < m_chainCount; ++chain)
        for (int k = 1; k < m_chainLength[static_cast<size_t>(chain)]; ++k)
        {
            const int cell = m_chainCells[static_cast<size_t>(m_chainStart[static_cast<size_t>(chain)] + k)];
            m_members[static_cast<size_t>(next[static_cast<size_t>(cell)]++)] = static_cast<int16_t>(chain);
        }
    for (int cell = 0; cell < m_cells; ++cell)
        m_sole[static_cast<size_t>(cell)] =
            m_memberStart[static_cast<size_t>(cell) + 1] - m_memberStart[static_cast<size_t>(cell)] == 1 ? 1 : 0;
}

void CFallCore::Follow(int start)
{
    const int first = static_cast<int>(m_chainCells.size());
    // Gates may join a path back onto itself; a chain visits each cell once (cells this
    // chain has taken carry its mark).
    if (m_mark == std::numeric_limits<int>::max())
    {
        m_visited.fill(0);
        m_mark = 0;
    }
    const int mark = ++m_mark;
    m_chainCells.push_back(static_cast<int16_t>(start));
    m_visited[static_cast<size_t>(start)] = mark;
    for (int next = m_front[static_cast<size_t>(start)];
         next != kNone && m_open[static_cast<size_t>(next)] && !m_birth[static_cast<size_t>(next)];
         next = m_front[static_cast<size_t>(next)])
    {
        if (m_visited[static_cast<size_t>(next)] == mark)
            break;
        m_visited[static_cast<size_t>(next)] = mark;
        m_chainCells.push_back(static_cast<int16_t>(next));
    }
    const auto chain = static_cast<size_t>(m_chainCount++);
    const int last = m_chainCells.back();
    const int ahead = m_front[static_cast<size_t>(last)];
    m_chainStart[chain] = first;
    m_chainLength[chain] = static_cast<int>(m_chainCells.size()) - first;
    m_chainLast[chain] = static_cast<int16_t>(last);
    m_chainAhead[chain] = ahead != kNone && m_open[static_cast<size_t>(ahead)] ? static_cast<int16_t>(ahead)
                                                                              : static_cast<int16_t>(kNone);
}
