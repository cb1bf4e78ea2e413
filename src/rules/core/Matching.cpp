#include "rules/core/Matching.h"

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
int Partners(const sSwappedView& view, const sStatePiece& p, int x, int y, int dx, int dy, int16_t* out, int n)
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
void Flood(const sBoardState& state, const sStatePiece& seed, int x, int y, int16_t* out, int& n, uint16_t* mark,
           uint16_t stamp)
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

// What each cell's piece matches with, for boards without Fuben pieces: two pieces match when
// their keys are equal and not 0 (0: no piece, or one that matches nothing). A Fuben piece
// matches by value alone, iced neighbours too, which no key says: false for such a board.
bool KeysOf(const sBoardState& state, uint8_t* key)
{
    const int cells = state.width * state.height;
    for (int cell = 0; cell < cells; ++cell)
    {
        const sStatePiece& p = state.Piece(cell);
        if (!p.Present())
        {
            key[cell] = 0;
            continue;
        }
        if (p.cls == eElementClass_Fuben)
            return false;
        const bool never = p.value == eElementValue_WoodenBox || p.value == eElementValue_Balloon ||
                           p.HasSpecial(eElementBuffType_SpeiclDanSe) || p.iceKind != 0;
        key[cell] = never ? 0 : static_cast<uint8_t>(p.value + 1);
    }
    return true;
}

// Marks the cells that stand in a run of three or more equal keys, in a column or a row.
void MarkLined(const sBoardState& state, const uint8_t* key, uint8_t* lined)
{
    const int w = state.width;
    const int h = state.height;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h;)
        {
            const int start = x * h + y;
            int end = y + 1;
            while (end < h && key[start] != 0 && key[x * h + end] == key[start])
                ++end;
            for (int i = y; i < end; ++i)
                lined[x * h + i] = key[start] != 0 && end - y >= 3 ? 1 : lined[x * h + i];
            y = end;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w;)
        {
            const int start = x * h + y;
            int end = x + 1;
            while (end < w && key[start] != 0 && key[end * h + y] == key[start])
                ++end;
            if (key[start] != 0 && end - x >= 3)
                for (int i = x; i < end; ++i)
                    lined[i * h + y] = 1;
            x = end;
        }
}

// Whether the piece on `cell` stands in a line with the pieces on a and b exchanged.
bool LinesUp(const sBoardState& state, const uint8_t* key, int cell, int a, int b)
{
    auto at = [&](int c) { return key[c == a ? b : c == b ? a : c]; };
    const uint8_t k = at(cell);
    if (k == 0)
        return false;
    const int h = state.height;
    const int x = cell / h;
    const int y = cell % h;
    int n = 0;
    for (int step = 1; step <= 2 && y + step < h && at(cell + step) == k; ++step)
        ++n;
    for (int step = 1; step <= 2 && y - step >= 0 && at(cell - step) == k; ++step)
        ++n;
    if (n >= 2)
        return true;
    n = 0;
    for (int step = 1; step <= 2 && x - step >= 0 && at(cell - step * h) == k; ++step)
        ++n;
    for (int step = 1; step <= 2 && x + step < state.width && at(cell + step * h) == k; ++step)
        ++n;
    return n >= 2;
}

// The flood of one key from (x, y) (up, left, down, right), appending the lined cells it
// reaches in that order; `visit` marks what it went through.
void FloodKey(const sBoardState& state, const uint8_t* key, const uint8_t* lined, uint8_t k, int x, int y,
              uint8_t* visit, int16_t* out, int& n)
{
    if (x < 0 || y < 0 || x >= state.width || y >= state.height)
        return;
    const int cell = x * state.height + y;
    if (key[cell] != k || visit[cell])
        return;
    visit[cell] = 1;
    if (lined[cell])
        out[n++] = static_cast<int16_t>(cell);
    FloodKey(state, key, lined, k, x, y + 1, visit, out, n);
    FloodKey(state, key, lined, k, x - 1, y, visit, out, n);
    FloodKey(state, key, lined, k, x, y - 1, visit, out, n);
    FloodKey(state, key, lined, k, x + 1, y, visit, out, n);
}

// Calls found(scheme) for every swap that lines up, in FindSwaps' order, until it returns false.
// Without `lines`, the keys alone decide where they can and the schemes' lines stay empty.
template <bool lines = true, typename Found> void ForEachSwap(const sBoardState& state, Found&& found)
{
    uint8_t key[kMaxCells];
    const bool keyed = KeysOf(state, key);
    sSwapScheme scheme;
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
                // Most swaps line nothing up: the keys tell at once, the lists only for the rest.
                if (keyed && !LinesUp(state, key, cell, other, cell) && !LinesUp(state, key, other, other, cell))
                    continue;
                scheme.first = static_cast<int16_t>(other);
                scheme.second = static_cast<int16_t>(cell);
                if (!lines && keyed)
                {
                    if (!found(scheme))
                        return;
                    continue;
                }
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

// FindGroups on keys: every group holds a line, so only the groups through lined cells are
// filled, each from its first cell in the scan as the managers' scan fills it.
void FindKeyedGroups(const sBoardState& state, const uint8_t* key, sGroups& out)
{
    uint8_t lined[kMaxCells] = {};
    MarkLined(state, key, lined);
    const int cells = state.width * state.height;
    const int h = state.height;
    // The groups through lined cells, each known by its first cell in the scan (its lowest
    // index), kept in that order.
    uint8_t seen[kMaxCells] = {};
    int16_t firsts[kMaxCells];
    int nFirsts = 0;
    int16_t stack[kMaxCells];
    for (int cell = 0; cell < cells; ++cell)
    {
        if (!lined[cell] || seen[cell])
            continue;
        int top = 0;
        stack[top++] = static_cast<int16_t>(cell);
        seen[cell] = 1;
        int lowest = cell;
        while (top > 0)
        {
            const int c = stack[--top];
            lowest = c < lowest ? c : lowest;
            const int x = c / h;
            const int y = c % h;
            const int next[4] = {y + 1 < h ? c + 1 : kNoCell, x > 0 ? c - h : kNoCell, y > 0 ? c - 1 : kNoCell,
                                 x + 1 < state.width ? c + h : kNoCell};
            for (int o : next)
                if (o != kNoCell && !seen[o] && key[o] == key[cell])
                {
                    seen[o] = 1;
                    stack[top++] = static_cast<int16_t>(o);
                }
        }
        int at = nFirsts++;
        for (; at > 0 && firsts[at - 1] > lowest; --at)
            firsts[at] = firsts[at - 1];
        firsts[at] = static_cast<int16_t>(lowest);
    }
    // Each filled from its first cell in the managers' order, keeping the lined pieces.
    uint8_t visit[kMaxCells] = {};
    int16_t group[kMaxCells];
    int total = 0;
    for (int i = 0; i < nFirsts; ++i)
    {
        const int first = firsts[i];
        int kept = 0;
        FloodKey(state, key, lined, key[first], first / h, first % h, visit, group, kept);
        if (kept < 3 || total + kept > sGroups::kRoom)
            continue;
        for (int j = 0; j < kept; ++j)
            out.cells[total++] = group[j];
        out.start[++out.count] = static_cast<int16_t>(total);
    }
}

} // namespace

int FindGroups(const sBoardState& state, sGroups& out)
{
    out.count = 0;
    out.start[0] = 0;
    uint8_t key[kMaxCells];
    if (state.Fits() && KeysOf(state, key))
    {
        FindKeyedGroups(state, key, out);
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
        ForEachSwap<false>(state, first);
    return any;
}

int FindSpecialPairs(const sBoardState& state, sSpecialPairs& out)
{
    out.count = 0;
    out.overflowed = false;
    auto add = [&](int first, int second)
    {
        if (out.count == sSpecialPairs::kRoom)
        {
            out.overflowed = true;
            return;
        }
        out.pairs[out.count++] = {static_cast<int16_t>(first), static_cast<int16_t>(second)};
    };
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
                    if (Movable(q) && q.value != eElementValue_Balloon && q.value != eElementValue_WoodenBox)
                        add(other, cell);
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
                        if (q.HasSpecial(i))
                            add(other, cell);
                }
            }
        }
    return out.count;
}

} // namespace rules::core
