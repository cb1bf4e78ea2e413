#include "rules/core/Matching.h"

#include "rules/core/BitBoard.h"

namespace rules::core
{

namespace
{

// The board as if the pieces on cells a and b had exchanged places; a and b kNoCell for the
// board as it stands.
struct sSwappedView
{
    const sBoardState& state;
    int a = kNoCell;
    int b = kNoCell;

    // The cell the piece now standing on `cell` comes from.
    int Source(int cell) const { return cell == a ? b : cell == b ? a : cell; }
    const sStatePiece& At(int cell) const { return state.Piece(Source(cell)); }
};

// Up to two partners of p from (x, y) in steps of (dx, dy), stopping at the first miss;
// appended to out[n...], the new count returned.
int Partners(const sSwappedView& view, const sStatePiece& p, int x, int y, int dx, int dy, int16_t* out,
             int n)
{
    for (int step = 1; step <= 2; ++step)
    {
        const int nx = x + dx * step;
        const int ny = y + dy * step;
        if (nx < 0 || ny < 0 || nx >= view.state.width || ny >= view.state.height)
            return n;
        const int cell = view.state.Index(nx, ny);
        if (!Matches(p, view.At(cell)))
            return n;
        out[n++] = static_cast<int16_t>(view.Source(cell));
    }
    return n;
}

int Line(const sSwappedView& view, int cell, sLine& out)
{
    out.count = 0;
    if (cell < 0 || cell >= view.state.width * view.state.height)
        return 0;
    const sStatePiece& p = view.At(cell);
    if (!p.Present())
        return 0;
    const int x = cell / view.state.height;
    const int y = cell % view.state.height;
    int16_t vertical[4];
    int nVertical = Partners(view, p, x, y, 0, 1, vertical, 0);
    nVertical = Partners(view, p, x, y, 0, -1, vertical, nVertical);
    if (nVertical < 2)
        nVertical = 0;
    int16_t horizontal[4];
    int nHorizontal = Partners(view, p, x, y, -1, 0, horizontal, 0);
    nHorizontal = Partners(view, p, x, y, 1, 0, horizontal, nHorizontal);
    if (nHorizontal < 2)
        nHorizontal = 0;
    if (nVertical == 0 && nHorizontal == 0)
        return 0;
    out.cells[out.count++] = static_cast<int16_t>(view.Source(cell));
    for (int i = 0; i < nVertical; ++i)
        out.cells[out.count++] = vertical[i];
    for (int i = 0; i < nHorizontal; ++i)
        out.cells[out.count++] = horizontal[i];
    return out.count;
}

// The flood of FileCloseToNode: visited cells carry the fill's stamp, so one mark array serves
// every fill of a scan without clearing.
void Flood(const sBoardState& state, const sStatePiece& seed, int x, int y, int16_t* out, int& n,
           uint16_t* mark, uint16_t stamp)
{
    if (x < 0 || y < 0 || x >= state.width || y >= state.height)
        return;
    const int cell = state.Index(x, y);
    if (!Matches(seed, state.Piece(cell)) || mark[cell] == stamp)
        return;
    mark[cell] = stamp;
    out[n++] = static_cast<int16_t>(cell);
    Flood(state, seed, x, y + 1, out, n, mark, stamp); // up, left, down, right
    Flood(state, seed, x - 1, y, out, n, mark, stamp);
    Flood(state, seed, x, y - 1, out, n, mark, stamp);
    Flood(state, seed, x + 1, y, out, n, mark, stamp);
}

// The values that stand in a run of three or more in a column or row (one walk of each): only
// a region of such a value holds pieces in a line.
bool LinedValues(const sBoardState& state, bool (&lined)[256])
{
    bool any = false;
    auto walk = [&](int start, int step, int length)
    {
        for (int i = 0; i < length;)
        {
            const sStatePiece& p = state.Piece(start + step * i);
            int end = i + 1;
            if (p.Present())
                while (end < length && Matches(p, state.Piece(start + step * end)))
                    ++end;
            if (end - i >= 3)
                any = lined[p.value] = true;
            i = end;
        }
    };
    for (int x = 0; x < state.width; ++x)
        walk(state.Index(x, 0), 1, state.height);
    for (int y = 0; y < state.height; ++y)
        walk(state.Index(0, y), state.height, state.width);
    return any;
}

bool Movable(const sStatePiece& p)
{
    return p.Present() && p.movable != 0;
}

// Line's answer for a board of key sets: the line through the piece that stands on `cell`
// once the pieces on a and b are exchanged.
int KeyedLine(const sBoardState& state, const sKeyBoard& keys, int cell, int a, int b, sLine& out)
{
    out.count = 0;
    const int h = keys.height;
    auto bitOf = [h](int c) { return c / h * kColumnBits + c % h; };
    auto source = [a, b](int c) { return c == a ? b : c == b ? a : c; };
    const int from = source(cell);
    const tCellBits& set = keys.byValue[state.Piece(from).value & (sKeyBoard::kValues - 1)];
    if (!HasBit(set, bitOf(from)))
        return 0; // no piece, or one that matches nothing
    // The set with the two pieces exchanged, then the cells up to two away as bits of one word:
    // the cell itself at bit 2 * kColumnBits.
    const int bitA = bitOf(a);
    const int bitB = bitOf(b);
    tCellBits swapped = set & ~OneBit(bitA) & ~OneBit(bitB);
    swapped |= HasBit(set, bitB) ? OneBit(bitA) : 0;
    swapped |= HasBit(set, bitA) ? OneBit(bitB) : 0;
    constexpr int kCentre = 2 * kColumnBits;
    const int at = bitOf(cell);
    const auto near =
        static_cast<uint64_t>(at >= kCentre ? swapped >> (at - kCentre) : swapped << (kCentre - at));
    auto run = [near](int step)
    {
        const bool one = (near >> (kCentre + step) & 1u) != 0;
        return one ? 1 + static_cast<int>(near >> (kCentre + 2 * step) & 1u) : 0;
    };
    const int steps[4] = {1, -1, -kColumnBits, kColumnBits}; // up, down, left, right
    int runs[4];
    for (int d = 0; d < 4; ++d)
        runs[d] = run(steps[d]);
    const bool vertical = runs[0] + runs[1] >= 2;
    const bool horizontal = runs[2] + runs[3] >= 2;
    if (!vertical && !horizontal)
        return 0;
    out.cells[out.count++] = static_cast<int16_t>(from);
    for (int d = 0; d < 4; ++d)
        if (d < 2 ? vertical : horizontal)
            for (int step = 1; step <= runs[d]; ++step)
                out.cells[out.count++] = static_cast<int16_t>(source(CellOfBit(at + steps[d] * step, h)));
    return out.count;
}

// Calls found(scheme) for every swap that lines up, in FindSwaps' order, until it returns false.
// Without `lines` the schemes' lines stay empty where the key sets decide alone; `anyOnly`:
// the caller only asks whether there is one, and takes any.
template <bool lines = true, typename Found>
void ForEachSwap(const sBoardState& state, Found&& found, bool anyOnly = false)
{
    sSwapScheme scheme;
    sKeyBoard keys;
    auto offer = [&](int other, int cell)
    {
        scheme.first = static_cast<int16_t>(other);
        scheme.second = static_cast<int16_t>(cell);
        if (!lines)
            return found(scheme);
        KeyedLine(state, keys, cell, other, cell, scheme.firstLine);
        KeyedLine(state, keys, other, other, cell, scheme.secondLine);
        return (scheme.firstLine.count < 3 && scheme.secondLine.count < 3) || found(scheme);
    };
    if (BuildKeyBoard(state, keys, true))
    {
        // The key sets tell where the swaps are; lines are made only for those.
        const sSwapBits swaps = SwapBits(keys, anyOnly);
        for (tCellBits left = swaps.up | swaps.right; left != 0; left &= left - 1)
        {
            const int bit = LowestBit(left);
            const int cell = CellOfBit(bit, state.height);
            if (HasBit(swaps.up, bit) && !offer(cell + 1, cell))
                return;
            if (HasBit(swaps.right, bit) && !offer(cell + state.height, cell))
                return;
        }
        return;
    }
    for (int x = 0; x < state.width; ++x)
        for (int y = 0; y < state.height; ++y)
        {
            const int cell = state.Index(x, y);
            if (!Movable(state.Piece(cell)))
                continue;
            // The cell above, then the one to the right.
            const int neighbours[2] = {y + 1 < state.height ? cell + 1 : kNoCell,
                                       x + 1 < state.width ? cell + state.height : kNoCell};
            for (int other : neighbours)
            {
                if (other == kNoCell || !Movable(state.Piece(other)))
                    continue;
                scheme.first = static_cast<int16_t>(other);
                scheme.second = static_cast<int16_t>(cell);
                const sSwappedView view{state, other, cell};
                Line(view, cell, scheme.firstLine);
                Line(view, other, scheme.secondLine);
                if ((scheme.firstLine.count >= 3 || scheme.secondLine.count >= 3) && !found(scheme))
                    return;
            }
        }
}

} // namespace

int LineAt(const sBoardState& state, int cell, sLine& out)
{
    return Line(sSwappedView{state}, cell, out);
}

int LineAtSwapped(const sBoardState& state, int cell, int a, int b, sLine& out)
{
    return Line(sSwappedView{state, a, b}, cell, out);
}

bool InLine(const sBoardState& state, int cell)
{
    sLine line;
    return LineAt(state, cell, line) >= 3;
}

int FloodFrom(const sBoardState& state, int seed, sCellList& out)
{
    out.count = 0;
    if (seed < 0 || seed >= state.width * state.height || !state.Piece(seed).Present())
        return 0;
    uint16_t mark[kMaxCells] = {};
    Flood(state, state.Piece(seed), seed / state.height, seed % state.height, out.cells, out.count, mark, 1);
    return out.count;
}

namespace
{

// The lined cells of one region of matching pieces in the order the managers' flood from
// `first` reaches them (depth first: up, left, down, right); their count.
int WalkRegion(tCellBits region, tCellBits lined, int first, int height, int16_t* out)
{
    static constexpr int kSteps[4] = {1, -kColumnBits, -1, kColumnBits};
    struct sFrame
    {
        int bit;
        int next; // the step to try next
    };
    sFrame stack[kMaxCells];
    int top = 0;
    int count = 0;
    auto enter = [&](int bit)
    {
        region &= ~OneBit(bit);
        if (HasBit(lined, bit))
            out[count++] = static_cast<int16_t>(CellOfBit(bit, height));
        stack[top++] = {bit, 0};
    };
    enter(first);
    while (top > 0 && region != 0)
    {
        sFrame& frame = stack[top - 1];
        if (frame.next == 4)
        {
            --top;
            continue;
        }
        const int bit = frame.bit + kSteps[frame.next++];
        if (bit >= 0 && HasBit(region, bit))
            enter(bit);
    }
    return count;
}

// FindGroups on key sets: every group holds a line, so only the regions through lined cells
// are groups, each filled from its first cell in the scan as the managers' scan fills it.
void FindKeyedGroups(const sKeyBoard& keys, sGroups& out)
{
    struct sRegion
    {
        int first;
        tCellBits cells;
        tCellBits lined;
    };
    // Each region holds three lined cells at least.
    sRegion regions[kMaxCells / 3 + 1];
    int count = 0;
    for (int i = 0; i < keys.keyCount; ++i)
    {
        const tCellBits set = keys.byValue[keys.keys[i]];
        const tCellBits lined = LinedCells(set);
        for (tCellBits seeds = lined; seeds != 0;)
        {
            tCellBits region = seeds & (~seeds + 1);
            for (tCellBits grown = region;; region = grown)
            {
                grown = (region | region << 1 | region >> 1 | region << kColumnBits | region >> kColumnBits) &
                        set;
                if (grown == region)
                    break;
            }
            seeds &= ~region;
            const int first = LowestBit(region);
            int at = count++;
            for (; at > 0 && regions[at - 1].first > first; --at)
                regions[at] = regions[at - 1];
            regions[at] = {first, region, lined & region};
        }
    }
    // The groups' cells are lined cells, each in one group: they fit.
    static_assert(sGroups::kRoom >= kMaxCells, "room for every cell");
    int total = 0;
    for (int r = 0; r < count; ++r)
    {
        const int kept =
            WalkRegion(regions[r].cells, regions[r].lined, regions[r].first, keys.height, out.cells + total);
        if (kept < 3)
            continue;
        total += kept;
        out.start[++out.count] = static_cast<int16_t>(total);
    }
}

} // namespace

int FindGroups(const sBoardState& state, sGroups& out)
{
    out.count = 0;
    out.start[0] = 0;
    sKeyBoard keys;
    if (BuildKeyBoard(state, keys, false))
    {
        FindKeyedGroups(keys, out);
        return out.count;
    }
    // Boards with Fuben pieces. Most boards asked have no line at all (after the last wave, in
    // the stalemate check), and a region (of one value) without a piece in a line is no group:
    // only lined values flood.
    bool lined[256] = {};
    if (!LinedValues(state, lined))
        return 0;
    uint16_t mark[kMaxCells] = {};
    uint8_t taken[kMaxCells] = {};
    uint16_t stamp = 0;
    int16_t group[kMaxCells];
    int total = 0;
    for (int x = 0; x < state.width; ++x)
        for (int y = 0; y < state.height; ++y)
        {
            const int cell = state.Index(x, y);
            if (taken[cell])
                continue;
            const sStatePiece& seed = state.Piece(cell);
            if (!seed.Present() || !lined[seed.value])
                continue;
            int n = 0;
            Flood(state, seed, x, y, group, n, mark, ++stamp);
            if (n < 3)
                continue;
            int kept = 0;
            for (int i = 0; i < n; ++i)
            {
                taken[group[i]] = 1;
                if (InLine(state, group[i]))
                    group[kept++] = group[i];
            }
            if (kept < 3 || total + kept > sGroups::kRoom)
                continue;
            for (int i = 0; i < kept; ++i)
                out.cells[total++] = group[i];
            out.start[++out.count] = static_cast<int16_t>(total);
        }
    return out.count;
}

int SwapEffect(const sBoardState& state, sSwapScheme& scheme)
{
    scheme.firstLine.count = 0;
    scheme.secondLine.count = 0;
    const int cells = state.width * state.height;
    if (scheme.first < 0 || scheme.second < 0 || scheme.first >= cells || scheme.second >= cells ||
        scheme.first == scheme.second || !Movable(state.Piece(scheme.first)) ||
        !Movable(state.Piece(scheme.second)))
        return 0;
    const sSwappedView view{state, scheme.first, scheme.second};
    Line(view, scheme.second, scheme.firstLine);
    Line(view, scheme.first, scheme.secondLine);
    return scheme.firstLine.count + scheme.secondLine.count;
}

int FindSwaps(const sBoardState& state, sSwapSchemes& out)
{
    out.count = 0;
    ForEachSwap(state,
                [&](const sSwapScheme& scheme)
                {
                    out.schemes[out.count++] = scheme;
                    return out.count < sSwapSchemes::kRoom;
                });
    return out.count;
}

int FindSwapPairs(const sBoardState& state, sSwapSchemes& out)
{
    out.count = 0;
    ForEachSwap<false>(state,
                       [&](const sSwapScheme& scheme)
                       {
                           sSwapScheme& pair = out.schemes[out.count];
                           pair.first = scheme.first;
                           pair.second = scheme.second;
                           pair.firstLine.count = 0;
                           pair.secondLine.count = 0;
                           return ++out.count < sSwapSchemes::kRoom;
                       });
    return out.count;
}

bool FirstSwap(const sBoardState& state, sSwapScheme* out)
{
    bool any = false;
    auto first = [&](const sSwapScheme& scheme)
    {
        any = true;
        if (out)
            *out = scheme;
        return false;
    };
    if (out)
        ForEachSwap(state, first);
    else
        ForEachSwap<false>(state, first, true);
    return any;
}

namespace
{

// Calls pair(first, second) for every pair FindSpecialPairs lists, in its order, until it
// returns false.
template <typename Pair> void ForEachSpecialPair(const sBoardState& state, Pair&& pair)
{
    // Most boards hold no special piece at all.
    const int cells = state.Fits() ? state.width * state.height : 0;
    unsigned specials = 0;
    for (int cell = 0; cell < cells; ++cell)
        specials |= state.Piece(cell).specials;
    if ((specials & 0x7fu) == 0)
        return;
    const int dx[4] = {0, 0, -1, 1}; // up, down, left, right
    const int dy[4] = {1, -1, 0, 0};
    for (int x = 0; x < state.width; ++x)
        for (int y = 0; y < state.height; ++y)
        {
            const int cell = state.Index(x, y);
            const sStatePiece& p = state.Piece(cell);
            if (!Movable(p))
                continue;
            if (p.HasSpecial(eElementBuffType_SpeiclDanSe))
            {
                for (int d = 0; d < 4; ++d)
                {
                    const int other = state.IndexOrNone({x + dx[d], y + dy[d]});
                    if (other == kNoCell)
                        continue;
                    const sStatePiece& q = state.Piece(other);
                    if (Movable(q) && q.value != eElementValue_Balloon &&
                        q.value != eElementValue_WoodenBox && !pair(other, cell))
                        return;
                }
                continue;
            }
            if ((p.specials & 0x3fu) == 0)
                continue;
            for (int k = 1; k <= 6; ++k)
            {
                if (!p.HasSpecial(k))
                    continue;
                for (int d = 0; d < 4; ++d)
                {
                    const int other = state.IndexOrNone({x + dx[d], y + dy[d]});
                    if (other == kNoCell)
                        continue;
                    // The partner's own lock or ice does not matter here, as today.
                    const sStatePiece& q = state.Piece(other);
                    for (int i = 1; i <= 6; ++i)
                        if (q.HasSpecial(i) && !pair(other, cell))
                            return;
                }
            }
        }
}

} // namespace

int FindSpecialPairs(const sBoardState& state, sSpecialPairs& out)
{
    out.count = 0;
    out.overflowed = false;
    ForEachSpecialPair(
        state,
        [&](int first, int second)
        {
            if (out.count == sSpecialPairs::kRoom)
            {
                out.overflowed = true;
                return true;
            }
            out.pairs[out.count++] = {static_cast<int16_t>(first), static_cast<int16_t>(second)};
            return true;
        });
    return out.count;
}

bool AnySpecialPair(const sBoardState& state)
{
    bool any = false;
    ForEachSpecialPair(state,
                       [&](int, int)
                       {
                           any = true;
                           return false;
                       });
    return any;
}

} // namespace rules::core
