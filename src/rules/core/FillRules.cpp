#include "rules/core/FillRules.h"

#include "engine/base/Rand48.h"
#include "rules/CMathUtil.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace rules::core
{

// The state as the fall core reads and changes it.
class CFillRules::StateView
{
public:
    StateView(sBoardState& state, const sBirthRules& rules, sBirthProgress& progress, int stepsUsed,
              eng::Rand48& random, CRulesEvents& events)
        : m_state(state), m_rules(rules), m_progress(progress), m_stepsUsed(stepsUsed), m_random(random),
          m_events(events)
    {
    }

    int Width() const { return m_state.width; }
    int Height() const { return m_state.height; }
    bool Fits() const { return m_state.Fits(); }
    bool Exists(int cell) const { return m_state.Cell(cell).exists != 0; }
    bool BirthPoint(int cell) const { return m_state.Cell(cell).birthPoint != 0; }
    bool Gate(int cell) const { return m_state.Cell(cell).gate != 0; }
    int GateTo(int cell) const { return m_state.Cell(cell).gateTo; }
    eng::Vec2 Dir(int cell) const { return Vec(m_state.Cell(cell).dirX, m_state.Cell(cell).dirY); }
    eng::Vec2 GateDir(int cell) const
    {
        return Vec(m_state.Cell(cell).gateDirX, m_state.Cell(cell).gateDirY);
    }
    bool Occupied(int cell) const { return m_state.Piece(cell).Present(); }
    bool Movable(int cell) const { return m_state.Piece(cell).movable != 0; }
    bool Balloon(int cell) const { return m_state.Piece(cell).value == eElementValue_Balloon; }
    bool Slant(int cell) const { return m_state.Piece(cell).slant != 0; }
    bool Slid(int cell) const { return m_slid[static_cast<std::size_t>(cell)] != 0; }
    void ClearSlant(int cell) { m_state.Piece(cell).slant = 0; }
    void SetSlid(int cell) { m_slid[static_cast<std::size_t>(cell)] = 1; }
    void ResetSlid() { m_slid.fill(0); }

    void Move(int from, int to)
    {
        sStatePiece& piece = m_state.Piece(to);
        piece = m_state.Piece(from);
        m_state.Piece(from) = sStatePiece();
        m_slid[static_cast<std::size_t>(to)] = m_slid[static_cast<std::size_t>(from)];
        m_slid[static_cast<std::size_t>(from)] = 0;
        sRulesEvent e;
        e.type = eRulesEvent::Moved;
        e.cell = static_cast<int16_t>(from);
        e.to = static_cast<int16_t>(to);
        e.id = piece.id;
        m_events.Add(e);
    }

    bool Born(int cell, int behind)
    {
        const int column = cell / m_state.height;
        int value = eElementValue_Red;
        if (BalloonDue())
        {
            ++m_progress.balloonsMade;
            value = eElementValue_Balloon;
        }
        else if (uint16_t& taken = m_progress.scriptedTaken[static_cast<std::size_t>(column)];
                 taken < m_rules.Scripted(column))
        {
            value = m_rules.colours[static_cast<std::size_t>(m_rules.start[static_cast<std::size_t>(column)] +
                                                             taken)];
            ++taken;
        }
        else if (m_rules.weighted)
        {
            value = CFallCore::BornColour(m_random, m_rules.weights, m_rules.totalWeight);
        }
        sStatePiece& piece = m_state.Piece(cell);
        piece = sStatePiece();
        piece.value = static_cast<uint8_t>(value);
        piece.cls = eElementClass_Eliminate;
        // The order the game's elements are made in: the slant flag, then the id.
        piece.slant = (m_random.NextLong() & 1) != 0 ? 1 : 0;
        piece.id = ++m_state.lastId;
        m_slid[static_cast<std::size_t>(cell)] = 0;
        sRulesEvent e;
        e.type = eRulesEvent::Born;
        e.cell = static_cast<int16_t>(cell);
        e.value = static_cast<int16_t>(value);
        e.id = piece.id;
        e.param = behind;
        m_events.Add(e);
        return true;
    }

private:
    static eng::Vec2 Vec(int8_t x, int8_t y) { return {static_cast<float>(x), static_cast<float>(y)}; }
    bool BalloonDue() const
    {
        if (m_rules.balloonNum <= 0 || m_stepsUsed < m_rules.balloonStartStep ||
            m_progress.balloonsMade >= m_rules.balloonNum)
            return false;
        // A gap below 1 is a damaged row; one step keeps the schedule defined.
        const int gap = std::max(1, m_rules.balloonGapStep);
        if (m_progress.balloonsMade < (m_stepsUsed - m_rules.balloonStartStep) / gap + 1)
            return true;
        // Ahead of the schedule only while no balloon is on the board.
        const int cells = m_state.width * m_state.height;
        for (int i = 0; i < cells; ++i)
            if (m_state.Piece(i).Present() && m_state.Piece(i).value == eElementValue_Balloon)
                return false;
        return true;
    }

    sBoardState& m_state;
    const sBirthRules& m_rules;
    sBirthProgress& m_progress;
    int m_stepsUsed;
    eng::Rand48& m_random;
    CRulesEvents& m_events;
    std::array<uint8_t, kMaxCells> m_slid{};
};

void CFillRules::Fill(sBoardState& state, const sBirthRules& rules, sBirthProgress& progress, int stepsUsed,
                      eng::Rand48& random, CRulesEvents& events)
{
    StateView view(state, rules, progress, stepsUsed, random, events);
    if (m_fall.PrepareView(view, random, CellsAsBefore(state)))
        m_fall.FillView(view);
}

bool CFillRules::CellsAsBefore(const sBoardState& state)
{
    bool same = m_cellsKnown && state.width == m_width && state.height == m_height;
    const int cells = state.Fits() ? state.width * state.height : 0;
    // What falls read of a cell lies in two runs of bytes: exists and birthPoint, and the
    // direction through the gate's far end; covers and camps change without touching them.
    static_assert(offsetof(sStateCell, birthPoint) == 1 && offsetof(sStateCell, dirX) == 6 &&
                      offsetof(sStateCell, gateTo) == 12,
                  "the runs of bytes below follow sStateCell's layout");
    auto run = [](const sStateCell& c, uint16_t& head, uint64_t& tail)
    {
        std::memcpy(&head, &c.exists, sizeof head);
        std::memcpy(&tail, &c.dirX, sizeof tail);
        tail &= ~(uint64_t{0xFF} << 40); // the padding before gateTo
    };
    for (int i = 0; i < cells; ++i)
    {
        const sStateCell& a = state.Cell(i);
        sStateCell& b = m_cells[static_cast<std::size_t>(i)];
        uint16_t headA, headB;
        uint64_t tailA, tailB;
        run(a, headA, tailA);
        run(b, headB, tailB);
        if (headA != headB || tailA != tailB)
        {
            same = false;
            b = a;
        }
    }
    m_cellsKnown = cells > 0;
    m_width = state.width;
    m_height = state.height;
    return same;
}

void LocalFill(sBoardState& state, eng::Rand48& random, CRulesEvents& events)
{
    constexpr int kFubenColours = 5;
    for (int cell = 0; cell < state.width * state.height; ++cell)
    {
        if (!state.Cell(cell).exists || state.Piece(cell).Present())
            continue;
        sStatePiece& piece = state.Piece(cell);
        piece = sStatePiece();
        piece.cls = eElementClass_Fuben;
        piece.slant = (random.NextLong() & 1) != 0 ? 1 : 0;
        piece.value = static_cast<uint8_t>(CMathUtil::GetRandomInt(random, 1, kFubenColours));
        piece.id = ++state.lastId;
        sRulesEvent e;
        e.type = eRulesEvent::Born;
        e.cell = static_cast<int16_t>(cell);
        e.value = piece.value;
        e.id = piece.id;
        events.Add(e);
    }
}

} // namespace rules::core
