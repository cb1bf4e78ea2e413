/*
 * Refills a board whose pieces have gone. The fill works on the state through a view: the fall
 * core asks it about cells and pieces, and has it move a piece or make a new one, each change
 * going straight into the state and out as an event. Before that, one pass over the cells lists
 * the open ones and tells whether the fixed layout is the one seen last time, and a table of
 * colours by draw is kept for as long as the weights stay the same. A second, separate fill puts a
 * random piece into every empty existing cell with no falling at all.
 */
#include "rules/core/FillRules.h"

#include "engine/base/Rand48.h"
#include "rules/CMathUtil.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rules::core
{

// The state as the fall core reads and changes it.
class CFillRules::StateView
{
public:
    StateView(sBoardState& state, const sBirthRules& rules, sBirthProgress& progress, int stepsUsed,
              eng::Rand48& random, CRulesEvents& events, const sScan& scan, const uint8_t* colourOfDraw,
              int drawCount)
        : m_state(state), m_rules(rules), m_progress(progress), m_stepsUsed(stepsUsed), m_random(random),
          m_events(events), m_scan(scan), m_colourOfDraw(colourOfDraw), m_drawCount(drawCount)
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
    // Read by CFillRules::ScanCells, with the cells' compare, in the same pass.
    int OpenCells(uint8_t* open, int16_t* freeCells) const
    {
        // These lists show the board as it was scanned, before the first step; Move and Born do
        // not update them.
        std::copy(m_scan.open.begin(), m_scan.open.begin() + m_state.width * m_state.height, open);
        std::copy(m_scan.freeCells.begin(), m_scan.freeCells.begin() + m_scan.freeCount, freeCells);
        return m_scan.freeCount;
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
        // The target is overwritten without a check, so it must be empty, and it must differ from
        // the source, which is blanked next.
        sStatePiece& piece = m_state.Piece(to);
        piece = m_state.Piece(from);
        // Copied whole from ready-made ones: cheaper than setting every field, on every step.
        m_state.Piece(from) = kNoPiece;
        // The slid mark belongs to the piece, not the cell: it travels along, and the cell left
        // behind starts unmarked.
        m_slid[static_cast<std::size_t>(to)] = m_slid[static_cast<std::size_t>(from)];
        m_slid[static_cast<std::size_t>(from)] = 0;
        // Kept ready in memory: only what differs is written before it is copied in whole.
        m_moved.cell = static_cast<int16_t>(from);
        m_moved.to = static_cast<int16_t>(to);
        // Read from the target, since the source has lost its id by now.
        m_moved.id = piece.id;
        m_events.Add(m_moved);
    }

    bool Born(int cell, int behind)
    {
        // Cells are numbered column by column: with a height of 9, cell 20 is in column 2.
        const int column = cell / m_state.height;
        // Stays red when no balloon is due, the column's script is used up and the rules are not
        // weighted; no colour is drawn then. The tests below run in order of priority, and only
        // the weighted one takes a draw from the generator.
        int value = eElementValue_Red;
        if (BalloonDue())
        {
            ++m_progress.balloonsMade;
            value = eElementValue_Balloon;
        }
        else if (uint16_t& taken = m_progress.scriptedTaken[static_cast<std::size_t>(column)];
                 taken < m_rules.Scripted(column))
        {
            // The scripts of the columns share one array: with a start of 4 and 2 taken, entry 6
            // is next.
            value = m_rules.colours[static_cast<std::size_t>(m_rules.start[static_cast<std::size_t>(column)] +
                                                             taken)];
            ++taken;
        }
        else if (m_rules.weighted)
        {
            // Weights count in hundredths, so a total of 1.5 draws from 1 to 150. This draw comes
            // before the slant draw below; swapping them would change both results.
            const int t = CMathUtil::GetRandomInt(m_random, 1, static_cast<int>(m_rules.totalWeight * 100.0f));
            // The table is only a shortcut: a draw beyond its end is worked out by the same
            // function that filled it.
            value = t >= 0 && t < m_drawCount ? m_colourOfDraw[t] : CFallCore::ColourOfDraw(t, m_rules.weights);
        }
        sStatePiece& piece = m_state.Piece(cell);
        piece = sStatePiece();
        piece.value = static_cast<uint8_t>(value);
        piece.cls = eElementClass_Eliminate;
        // The order the game's elements are made in: the slant flag, then the id.
        piece.slant = (m_random.NextLong() & 1) != 0 ? 1 : 0;
        // Counted up before use, so a count starting at 0 never gives out id 0, which marks an
        // empty cell.
        piece.id = ++m_state.lastId;
        m_slid[static_cast<std::size_t>(cell)] = 0;
        sRulesEvent& e = m_events.Next(eRulesEvent::Born);
        e.cell = static_cast<int16_t>(cell);
        e.value = static_cast<int16_t>(value);
        e.id = piece.id;
        e.param = behind;
        return true;
    }

private:
    static inline const sStatePiece kNoPiece{};
    static inline const sRulesEvent kMoved = []
    {
        sRulesEvent e;
        e.type = eRulesEvent::Moved;
        return e;
    }();
    static eng::Vec2 Vec(int8_t x, int8_t y) { return {static_cast<float>(x), static_cast<float>(y)}; }
    bool BalloonDue() const
    {
        if (m_rules.balloonNum <= 0 || m_stepsUsed < m_rules.balloonStartStep ||
            m_progress.balloonsMade >= m_rules.balloonNum)
            return false;
        // A gap below 1 is a damaged row; one step keeps the schedule defined.
        const int gap = std::max(1, m_rules.balloonGapStep);
        // The first balloon is due on the start step itself, then one more per gap. With start 5,
        // gap 3 and 11 steps used, (11 - 5) / 3 + 1 = 3, so one is due while fewer than 3 are
        // made.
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
    const sScan& m_scan;
    sRulesEvent m_moved = kMoved;
    const uint8_t* m_colourOfDraw;
    int m_drawCount;
    // Indexed by cell and kept only as long as the view, so slid marks do not outlast one fill.
    std::array<uint8_t, kMaxCells> m_slid;
};

void CFillRules::Fill(sBoardState& state, const sBirthRules& rules, sBirthProgress& progress, int stepsUsed,
                      eng::Rand48& random, CRulesEvents& events)
{
    const uint8_t* colours = rules.weighted ? ColoursByDraw(rules) : nullptr;
    // Must come before the view is used: it fills m_scan, which OpenCells hands on.
    const bool cellsAsBefore = ScanCells(state);
    StateView view(state, rules, progress, stepsUsed, random, events, m_scan, colours, colours ? m_drawCount : 0);
    if (m_fall.PrepareView(view, random, cellsAsBefore))
        m_fall.FillView(view);
}

const uint8_t* CFillRules::ColoursByDraw(const sBirthRules& rules)
{
    // The total and all six weights must match for the table to be kept; a change in one rebuilds
    // it.
    if (!m_drawsKnown || m_drawTotal != rules.totalWeight ||
        !std::equal(rules.weights, rules.weights + 6, m_drawWeights))
    {
        m_drawsKnown = true;
        m_drawTotal = rules.totalWeight;
        std::copy(rules.weights, rules.weights + 6, m_drawWeights);
        // Draws lie in [1, total], or are 0 for a total below 1.
        m_drawCount = std::clamp(static_cast<int>(rules.totalWeight * 100.0f) + 1, 1, kMaxDraws);
        // A total of 1.5 gives 151 entries, for draws 0 to 150.
        for (int t = 0; t < m_drawCount; ++t)
            m_colourOfDraw[static_cast<std::size_t>(t)] = static_cast<uint8_t>(CFallCore::ColourOfDraw(t, rules.weights));
    }
    return m_colourOfDraw.data();
}

bool CFillRules::ScanCells(const sBoardState& state)
{
    // The sizes are compared as well as the bytes: a 4 by 6 and a 6 by 4 board have equally many
    // cells but number them differently.
    bool same = m_cellsKnown && state.width == m_width && state.height == m_height;
    const int cells = state.Fits() ? state.width * state.height : 0;
    // What falls read of a cell: exists and birthPoint, the direction, and the gate through its
    // far end; covers and camps change without touching them. Kept as the cell's two words
    // masked down to those bytes, compared a cell at a time.
    static_assert(sizeof(sStateCell) == 16 && offsetof(sStateCell, exists) == 0 &&
                      offsetof(sStateCell, birthPoint) == 1 && offsetof(sStateCell, dirX) == 6 &&
                      offsetof(sStateCell, dirY) == 7 && offsetof(sStateCell, gate) == 8 &&
                      offsetof(sStateCell, gateDirY) == 10 && offsetof(sStateCell, gateTo) == 12,
                  "the masks below follow sStateCell's layout");
    // Byte 0 is the lowest in each word, so the masks rely on little-endian order.
    constexpr uint64_t kLow = 0xFFFF00000000FFFFull;  // bytes 0, 1, 6, 7
    constexpr uint64_t kHigh = 0x0000FFFF00FFFFFFull; // bytes 8, 9, 10, 12, 13
    const auto* bytes = reinterpret_cast<const unsigned char*>(state.cells.data());
    // A cell is open without a piece or with a movable one; those without are listed.
    int count = 0;
    // Called in index order, so the free cells are listed in ascending order.
    auto open = [&](int i)
    {
        const sStatePiece& piece = state.pieces[static_cast<std::size_t>(i)];
        uint8_t& isOpen = m_scan.open[static_cast<std::size_t>(i)];
        // Most cells have a movable piece: asked first, in as few steps as can be.
        if (piece.id != 0)
        {
            isOpen = bytes[16 * i] != 0 && piece.movable != 0 ? 1 : 0;
            return;
        }
        isOpen = bytes[16 * i] != 0 ? 1 : 0;
        if (isOpen)
            m_scan.freeCells[static_cast<std::size_t>(count++)] = static_cast<int16_t>(i);
    };
    bool changed = false;
#if defined(__SSE2__)
    // The high half is the first argument, so kLow covers bytes 0 to 7 of the cell.
    const __m128i mask = _mm_set_epi64x(static_cast<long long>(kHigh), static_cast<long long>(kLow));
    __m128i diff = _mm_setzero_si128();
    for (int i = 0; i < cells; ++i)
    {
        const __m128i cell = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
        const __m128i seen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_cellBytes.data() + 2 * i));
        // Differences are gathered rather than acted on at once, because open must still run for
        // every cell. The stored bytes are already masked, so only the fresh cell needs it.
        diff = _mm_or_si128(diff, _mm_xor_si128(_mm_and_si128(cell, mask), seen));
        open(i);
    }
    // One bit per byte: 0xFFFF means all 16 gathered bytes are zero, so no cell differs.
    changed = _mm_movemask_epi8(_mm_cmpeq_epi8(diff, _mm_setzero_si128())) != 0xFFFF;
#else
    uint64_t diff = 0;
    for (int i = 0; i < cells; ++i)
    {
        uint64_t w[2];
        std::memcpy(w, bytes + 16 * i, sizeof w);
        diff |= ((w[0] & kLow) ^ m_cellBytes[static_cast<std::size_t>(2 * i)]) |
                ((w[1] & kHigh) ^ m_cellBytes[static_cast<std::size_t>(2 * i + 1)]);
        open(i);
    }
    changed = diff != 0;
#endif
    m_scan.freeCount = count;
    // A first scan or a new size stores the bytes even if they happen to match.
    if (changed || !same)
    {
        same = false;
        for (int i = 0; i < cells; ++i)
        {
            uint64_t w[2];
            std::memcpy(w, bytes + 16 * i, sizeof w);
            m_cellBytes[static_cast<std::size_t>(2 * i)] = w[0] & kLow;
            m_cellBytes[static_cast<std::size_t>(2 * i + 1)] = w[1] & kHigh;
        }
    }
    // A scan of no cells stores nothing, so the next call must not count its bytes as known.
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
        // Skipped cells take no draws, so the generator's end state depends on how many cells were
        // empty.
        if (!state.Cell(cell).exists || state.Piece(cell).Present())
            continue;
        sStatePiece& piece = state.Piece(cell);
        piece = sStatePiece();
        // Pieces of this class get no reply when cleared: Eliminated announces them and returns
        // before covers, ice or boxes are looked at.
        piece.cls = eElementClass_Fuben;
        // Slant first, then colour, the reverse of Born; the order decides which draw each one
        // gets.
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
