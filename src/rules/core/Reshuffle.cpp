/*
 * Tells whether a board has a move left and, when it has none, deals its pieces again around a
 * planted one. Reshuffle runs one CDeal in a fixed order: pieces go from the board into pools by
 * value, a move is planted on the freed cells, the other freed cells are filled without making
 * lines, and leftovers are reported. These steps share the board, the pools, the freed marks and
 * the caller's random generator, so changing their order changes the draws and the result.
 * RepairLocalStalemate stands apart from CDeal and recolours pieces where they stand.
 */
#include "rules/core/Reshuffle.h"

#include "rules/CMathUtil.h"
#include "rules/core/BitBoard.h"
#include "rules/core/Matching.h"

#include <array>
#include <cstddef>

namespace rules::core
{

bool Stalemate(const sBoardState& state)
{
    // Most boards have a line or a swap within their first columns: the rest are read only
    // when those have none.
    constexpr int kFirstColumns = 4;
    // A line standing now counts as much as a swap that makes one: both mean the board is not
    // stuck.
    auto linesOrSwaps = [](const sKeyBoard& keys) { return AnyLine(keys) || AnySwapWithoutLines(keys); };
    sKeyBoard keys;
    // A board narrower than four columns is read whole in the first pass, and the second read is
    // then skipped.
    const int first = state.width < kFirstColumns ? state.width : kFirstColumns;
    if (AddKeyColumns(state, keys, 0, first))
    {
        // A hit in the first columns settles the answer, but a miss does not, since a line or swap
        // may reach past them.
        if (linesOrSwaps(keys))
            return false;
        // The remaining columns join the same keys, so the question is asked again for the whole
        // board. With a width of 7, columns 0 to 3 are read first and 4 to 6 here, which also
        // finds a line across the border at 3 and 4. If either read returns false, the scan of
        // pieces below decides instead.
        if (first == state.width || AddKeyColumns(state, keys, first, state.width))
            return !linesOrSwaps(keys) && (keys.specials == 0 || !AnySpecialPair(state));
    }
    // A group clears exactly when three of its pieces stand in a row or column (matching is an
    // equivalence on a level's pieces), so the first such three answer without the groups.
    for (int x = 0; x < state.width; ++x)
        for (int y = 0; y < state.height; ++y)
        {
            // Each piece is tried as the low end of a line, looking only towards higher x and y,
            // so no line is tested from both ends. On a width of 7 the last start in a row is x =
            // 4.
            const sStatePiece& a = state.Piece(state.Index(x, y));
            if (!a.Present())
                continue;
            // Pieces match only with equal values: the cheap question first.
            auto same = [&](int other)
            {
                const sStatePiece& b = state.Piece(other);
                return b.value == a.value && Matches(a, b);
            };
            if (x + 2 < state.width && same(state.Index(x + 1, y)) && same(state.Index(x + 2, y)))
                return false;
            if (y + 2 < state.height && same(state.Index(x, y + 1)) && same(state.Index(x, y + 2)))
                return false;
        }
    return !AnySpecialPair(state) && !FirstSwap(state);
}

namespace
{

// Up, down, left, right: the order neighbours are tried in.
constexpr sCoord kDirections[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
// One pool for each value from 0 up to the wooden box. The value is the index, so TakeOff must
// leave higher values on the board.
constexpr int kPoolKinds = eElementValue_WoodenBox + 1;

sCoord Offset(sCoord cell, sCoord by, int times = 1)
{
    return {cell.x + by.x * times, cell.y + by.y * times};
}

bool HasAnyBuff(const sStatePiece& piece)
{
    return piece.specials != 0 || piece.iceKind != 0 || piece.lock != 0;
}

// The piece is a copy, because its cell is cleared before it is dealt. The old cell travels along
// for the Moved or Released event.
struct sPooled
{
    sStatePiece piece;
    int16_t from = kNoCell;
};

// A list in room of its own, so a reshuffle allocates nothing; erasing keeps the order.
template <class T, int N> class CFixedList
{
public:
    bool empty() const { return m_count == 0; }
    std::size_t size() const { return static_cast<std::size_t>(m_count); }
    T& operator[](std::size_t i) { return m_items[i]; }
    const T* begin() const { return m_items.data(); }
    const T* end() const { return m_items.data() + m_count; }
    void clear() { m_count = 0; }
    // An item past N is dropped silently. The lists here take at most one entry per cell or per
    // colour, which is what their sizes rest on.
    void push_back(const T& item)
    {
        if (m_count < N)
            m_items[static_cast<std::size_t>(m_count++)] = item;
    }
    // The index must be below size(), so the list may not be empty. Keeping the order matters
    // because later draws and Deal pick by position.
    void erase(std::size_t at)
    {
        for (std::size_t i = at; i + 1 < size(); ++i)
            m_items[i] = m_items[i + 1];
        --m_count;
    }

private:
    std::array<T, N> m_items{};
    int m_count = 0;
};

// One drawn and taken out, with the draw CMathUtil::GetRandomVecAndRemove makes (none when one is left).
template <class T, int N> T TakeRandom(eng::Rand48& random, CFixedList<T, N>& list)
{
    // The list must hold something. A single item costs no draw; taking one there would shift the
    // numbers that follow. The upper bound is inclusive, hence size() - 1.
    const std::size_t at =
        list.size() == 1
            ? 0
            : static_cast<std::size_t>(CMathUtil::GetRandomInt(random, 0, static_cast<int>(list.size()) - 1));
    const T picked = list[at];
    list.erase(at);
    return picked;
}

using CPoolList = CFixedList<sPooled, kMaxCells>;

// The pieces off the board by value, each list in the order they were taken (ids ascending),
// and the cells they left.
class CDeal
{
public:
    CDeal(sBoardState& state, eng::Rand48& random, CRulesEvents& events)
        : m_state(state), m_random(random), m_events(events)
    {
    }

    void TakeOff()
    {
        const int cells = m_state.width * m_state.height;
        // The managers' order: by id.
        int order[kMaxCells];
        int count = 0;
        for (int i = 0; i < cells; ++i)
            if (m_state.Piece(i).Present())
            {
                // Insertion sort on ids. If cells 0, 1 and 2 hold ids 5, 9 and 7, cell 2 slips in
                // before cell 1 and the order becomes 0, 2, 1.
                int k = count++;
                for (; k > 0 && m_state.Piece(order[k - 1]).id > m_state.Piece(i).id; --k)
                    order[k] = order[k - 1];
                order[k] = i;
            }
        for (int k = 0; k < count; ++k)
        {
            const int i = order[k];
            const sStatePiece& piece = m_state.Piece(i);
            if (piece.movable && piece.value != eElementValue_Balloon && piece.value < kPoolKinds)
            {
                Pool(piece.value).push_back({piece, static_cast<int16_t>(i)});
                m_freed[static_cast<std::size_t>(i)] = 1;
            }
            // A locked piece stays in place while its cell is marked, so a freed cell is not
            // necessarily empty. Later steps ask At as well as the mark.
            if (piece.lock)
                m_freed[static_cast<std::size_t>(i)] = 1;
        }
        for (const auto& list : m_pool)
            for (const sPooled& p : list)
                m_state.Piece(p.from) = sStatePiece();
    }

    // The line, its gap's neighbour and their colour; false when no freed cell takes one.
    bool CreateElimentScheme()
    {
        CFixedList<sCoord, kMaxCells>& candidates = m_candidates;
        candidates.clear();
        const int cells = m_state.width * m_state.height;
        for (int i = 0; i < cells; ++i)
            if (m_freed[static_cast<std::size_t>(i)])
                candidates.push_back(m_state.Coord(i));
        while (!candidates.empty())
        {
            // Each candidate is drawn once and serves as the middle cell, first of a column, then
            // of a row if the column does not fit. The loop ends because each pass removes one
            // candidate.
            const sCoord c = TakeRandom(m_random, candidates);
            sCoord line[3];
            if (!SerchElimentList(c, {c.x, c.y + 1}, {c.x, c.y - 1}, line) &&
                !SerchElimentList({c.x + 1, c.y}, {c.x - 1, c.y}, c, line))
                continue;
            sCoord scheme[3];
            int gap = -1;
            if (!SecondSerch(line, scheme, gap))
                continue;

            // A locked piece in the scheme cannot be changed, so its value sets the colour. Zero
            // means none was found, and only then is a colour drawn.
            int colour = 0;
            for (const sCoord& cell : scheme)
                if (const sStatePiece* p = At(cell); p && p->lock)
                {
                    colour = p->value;
                    break;
                }
            if (colour == 0)
                colour = CMathUtil::GetRandomInt(m_random, 1, 6);
            // No event is added before a scheme is found, which is how a failed reshuffle leaves
            // the event list untouched. These two go in ahead of the Moved events from Deal.
            sRulesEvent shuffled;
            shuffled.type = eRulesEvent::Reshuffled;
            m_events.Add(shuffled);
            sRulesEvent planted;
            planted.type = eRulesEvent::Planted;
            planted.cell = static_cast<int16_t>(m_state.Index(scheme[2]));
            planted.to = static_cast<int16_t>(m_state.Index(line[gap]));
            planted.value = static_cast<int16_t>(colour);
            m_events.Add(planted);
            // Locked pieces already fill their scheme cells. The gap gets nothing here; ExFillLeft
            // fills it later, and refuses the planted colour there because the two line cells
            // beside it match.
            for (const sCoord& cell : scheme)
                if (!At(cell))
                    Deal(colour, cell);
            return true;
        }
        return false;
    }

    // Cells are filled in index order, each checked against what already stands, including the
    // planted pieces and those dealt just before.
    void ExFillLeft()
    {
        const int cells = m_state.width * m_state.height;
        for (int i = 0; i < cells; ++i)
        {
            if (!m_freed[static_cast<std::size_t>(i)] || m_state.Piece(i).Present())
                continue;
            const sCoord at = m_state.Coord(i);
            const int x = at.x;
            const int y = at.y;
            const sCoord pairs[6][2] = {
                {{x, y + 1}, {x, y + 2}}, {{x, y - 1}, {x, y - 2}}, {{x - 1, y}, {x - 2, y}},
                {{x + 1, y}, {x + 2, y}}, {{x, y + 1}, {x, y - 1}}, {{x - 1, y}, {x + 1, y}},
            };
            // In each pair the first cell is a direct neighbour, and a refused colour is that
            // neighbour's value. Four neighbours can rule out at most four of the six colours, so
            // at least two pass and the loop ends with a deal, not with an empty list.
            CFixedList<int, 6>& colours = m_colours;
            colours.clear();
            for (int colour = 1; colour <= 6; ++colour)
                colours.push_back(colour);
            while (!colours.empty())
            {
                const int colour = TakeRandom(m_random, colours);
                bool refused = false;
                for (const auto& pair : pairs)
                {
                    const sStatePiece* a = At(pair[0]);
                    const sStatePiece* b = At(pair[1]);
                    refused = refused || (a && b && Matches(*a, *b) && a->value == colour);
                }
                if (refused)
                    continue;
                Deal(colour, at);
                break;
            }
        }
    }

    // Adds events without touching the board, since TakeOff has already cleared these cells. The
    // cell given is where the piece stood, and another piece may be there by now.
    void ReleaseRest()
    {
        for (const auto& list : m_pool)
            for (const sPooled& p : list)
            {
                sRulesEvent e;
                e.type = eRulesEvent::Released;
                e.cell = p.from;
                e.id = p.piece.id;
                m_events.Add(e);
            }
    }

private:
    CPoolList& Pool(int value) { return m_pool[static_cast<std::size_t>(value)]; }

    // Off the board and empty both give null, so callers can probe neighbours without checking
    // bounds first.
    const sStatePiece* At(sCoord cell) const
    {
        if (!m_state.Inside(cell))
            return nullptr;
        const sStatePiece& p = m_state.Piece(m_state.Index(cell));
        return p.Present() ? &p : nullptr;
    }
    bool Freed(sCoord cell) const
    {
        return m_state.Inside(cell) && m_freed[static_cast<std::size_t>(m_state.Index(cell))];
    }

    // The line a, b, c when its cells are freed and the pieces left on them (locked ones) fit.
    bool SerchElimentList(sCoord a, sCoord b, sCoord c, sCoord line[3]) const
    {
        if (!Freed(a) || !Freed(b) || !Freed(c))
            return false;
        const sStatePiece* ea = At(a);
        const sStatePiece* eb = At(b);
        const sStatePiece* ec = At(c);
        // At least one cell must be empty to serve as the gap, so three standing pieces are
        // refused even if they match. One standing piece fits, and two fit when they match each
        // other.
        bool fits = false;
        if (ea)
            fits = (eb && Matches(*ea, *eb) && !ec) || (!eb && (!ec || Matches(*ea, *ec)));
        else
            fits = !(eb && ec) || Matches(*ec, *eb);
        if (!fits)
            return false;
        line[0] = a;
        line[1] = b;
        line[2] = c;
        return true;
    }

    // A free neighbour of the line's gap that completes it when swapped in: the scheme is the
    // other two line cells and that neighbour.
    bool SecondSerch(const sCoord line[3], sCoord scheme[3], int& gapIndex) const
    {
        for (int index = 0; index < 3; ++index)
        {
            const sCoord gap = line[index];
            if (At(gap))
                continue;
            for (int direction = 0; direction < 4; ++direction)
            {
                const sCoord n = Offset(gap, kDirections[direction]);
                // The neighbour must be an empty freed cell outside the line, as the third piece
                // is dealt there. For index 1 the scheme becomes line[0], line[2] and n, and
                // swapping n with line[1] completes the line.
                if (n == line[0] || n == line[1] || n == line[2] || At(n) || !Freed(n) ||
                    !SpecilShemeLe(line, direction, index))
                    continue;
                int k = 0;
                for (int other = 0; other < 3; ++other)
                    if (other != index)
                        scheme[k++] = line[other];
                scheme[2] = n;
                gapIndex = index;
                return true;
            }
        }
        return false;
    }

    // False when the neighbour in `direction` of line[index] would itself line up with the
    // pieces standing around it (only asked while both other line cells hold pieces).
    bool SpecilShemeLe(const sCoord line[3], int direction, int index) const
    {
        const sStatePiece* others[2] = {nullptr, nullptr};
        int k = 0;
        for (int i = 0; i < 3; ++i)
            if (i != index)
                others[k++] = At(line[i]);
        if (!others[0] || !others[1])
            return true;
        // Either piece can stand for the colour, because SerchElimentList accepted the line only
        // if the two match.
        const sStatePiece& colour = *others[0];
        const sCoord d = kDirections[direction];
        const sCoord across{d.y != 0 ? 1 : 0, d.x != 0 ? 1 : 0};
        const sCoord n = Offset(line[index], d);
        auto same = [&](sCoord cell)
        {
            const sStatePiece* e = At(cell);
            return e && Matches(colour, *e);
        };
        // For a gap at (3, 3) and direction up, n is (3, 4): this asks for (3, 5) and (3, 6), and
        // the last test asks for (4, 4) and (2, 4). A match would make the planted piece clear
        // before it is swapped.
        if (same(Offset(n, d)) && same(Offset(n, d, 2)))
            return false;
        return !(same(Offset(n, across)) && same(Offset(n, across, -1)));
    }

    // A pooled piece of that colour onto the cell: the colour's last one, else the first piece
    // without buffs (colours in order), else the first of any kind, recoloured.
    void Deal(int colour, sCoord cell)
    {
        CPoolList* from = nullptr;
        std::size_t at = 0;
        if (!Pool(colour).empty())
        {
            from = &Pool(colour);
            // Pools are filled by ascending id, so the last entry is the colour's highest old id.
            at = from->size() - 1;
        }
        for (int c = 1; c <= eElementValue_ColourCount && !from; ++c)
            for (std::size_t i = 0; i < Pool(c).size(); ++i)
                if (!HasAnyBuff(Pool(c)[i].piece))
                {
                    from = &Pool(c);
                    at = i;
                    break;
                }
        // Last resort: this may take a piece with buffs or one from a pool that is no colour. The
        // index is still 0 here, so the lowest id of the first pool with pieces goes.
        for (std::size_t v = 0; v < m_pool.size() && !from; ++v)
            if (!m_pool[v].empty())
                from = &m_pool[v];
        // With all pools empty the cell stays empty, and neither an id nor an event is spent.
        if (!from)
            return;
        const sPooled dealt = (*from)[at];
        from->erase(at);
        const int index = m_state.Index(cell);
        sStatePiece& piece = m_state.Piece(index);
        // The whole piece moves, buffs and hit points included; then only its value and id are
        // replaced. With lastId at 40 the first piece dealt becomes 41, and param keeps the old id
        // so that a reader of the events can link the two.
        piece = dealt.piece;
        piece.value = static_cast<uint8_t>(colour);
        piece.id = ++m_state.lastId;
        sRulesEvent e;
        e.type = eRulesEvent::Moved;
        e.cell = dealt.from;
        e.to = static_cast<int16_t>(index);
        e.id = piece.id;
        e.param = dealt.piece.id;
        e.value = static_cast<int16_t>(colour);
        m_events.Add(e);
    }

    sBoardState& m_state;
    eng::Rand48& m_random;
    CRulesEvents& m_events;
    std::array<CPoolList, kPoolKinds> m_pool;
    // 1 marks a cell that takes part in the reshuffle. Marks are not cleared when a piece is dealt
    // onto the cell, and they start at zero, so a CDeal serves one reshuffle.
    std::array<uint8_t, kMaxCells> m_freed{};
    CFixedList<sCoord, kMaxCells> m_candidates;
    CFixedList<int, 6> m_colours;
};

} // namespace

bool Reshuffle(sBoardState& state, eng::Rand48& random, CRulesEvents& events)
{
    // TakeOff empties cells before it is known whether a move can be planted, so the whole state,
    // lastId included, is kept for the way back. The random generator is not rewound.
    const sBoardState before = state;
    CDeal deal(state, random, events);
    deal.TakeOff();
    if (!deal.CreateElimentScheme())
    {
        state = before;
        return false;
    }
    // Filling must follow planting: the plant needs empty cells, and the fill must see the planted
    // pieces to avoid completing their line.
    deal.ExFillLeft();
    deal.ReleaseRest();
    return true;
}

void RepairLocalStalemate(sBoardState& state, eng::Rand48& random, CRulesEvents& events)
{
    const int cells = state.width * state.height;
    sCellList group;
    // One group of three anywhere ends the repair before any draw is made.
    for (int cell = 0; cell < cells; ++cell)
        if (FloodFrom(state, cell, group) >= 3)
            return;
    // The coloured pieces in the managers' order (by id); a bomb has no colour to give.
    int coloured[kMaxCells];
    int count = 0;
    for (int cell = 0; cell < cells; ++cell)
    {
        const sStatePiece& p = state.Piece(cell);
        if (!p.Present() || (p.cls != eElementClass_Fuben && p.cls != eElementClass_Gift))
            continue;
        int k = count++;
        for (; k > 0 && state.Piece(coloured[k - 1]).id > p.id; --k)
            coloured[k] = coloured[k - 1];
        coloured[k] = cell;
    }
    if (count == 0)
        return;
    // As in TakeRandom, a lone choice costs no draw.
    const int chosen = coloured[count == 1 ? 0 : CMathUtil::GetRandomInt(random, 0, count - 1)];
    const int colour = state.Piece(chosen).value;
    const sCoord c = state.Coord(chosen);
    for (const sCoord& d : kDirections)
    {
        const sCoord innerAt = Offset(c, d);
        const sCoord outerAt = Offset(c, d, 2);
        // Both cells must lie on the board. For a piece at (1, 0), up gives (1, 1) and (1, 2),
        // while down and left each run off the edge.
        if (!state.Inside(innerAt) || !state.Inside(outerAt))
            continue;
        const int cellsOfPair[2] = {state.Index(innerAt), state.Index(outerAt)};
        if (!state.Piece(cellsOfPair[0]).Present() || !state.Piece(cellsOfPair[1]).Present())
            continue;
        // Once both cells take the colour, they stand in a straight three with the chosen piece. A
        // piece that already has it is passed over and gets no event.
        for (int at : cellsOfPair)
        {
            sStatePiece& p = state.Piece(at);
            // Bombs and the dead keep their look.
            if (p.value == colour || p.hp <= 0 ||
                (p.cls != eElementClass_Fuben && p.cls != eElementClass_Gift))
                continue;
            p.value = static_cast<uint8_t>(colour);
            sRulesEvent e;
            e.type = eRulesEvent::Recoloured;
            e.cell = static_cast<int16_t>(at);
            e.value = static_cast<int16_t>(colour);
            e.id = p.id;
            events.Add(e);
        }
        // The first direction holding two pieces ends the search, even when one or both kept their
        // look. If no direction has such a pair, the board stays as it was.
        return;
    }
}

} // namespace rules::core
