#include "rules/core/BitBoard.h"

#include <cstddef>
#include <cstring>

namespace rules::core
{

namespace
{

constexpr int kNoPiece = sKeyBoard::kValues;   // the set empty cells go to
constexpr int kNever = sKeyBoard::kValues + 1; // and pieces that match nothing
constexpr int kLowColumns = 64 / kColumnBits;  // columns in the low word; the rest in the high one

// The bytes value .. movable of a piece, read as one word: a test of it finds a piece that
// matches nothing, and the or of all words whether the board holds what no set can.
constexpr std::size_t kWordStart = offsetof(sStatePiece, value);
static_assert(offsetof(sStatePiece, movable) - kWordStart < 8, "the flags read fit in one word");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the flags are read as a little-endian word");

constexpr uint64_t ByteAt(std::size_t offset, uint64_t bits)
{
    return bits << 8 * (offset - kWordStart);
}
constexpr uint64_t kValueAbove15 = ByteAt(offsetof(sStatePiece, value), 0xf0);
// Any class but 0 .. 3 (pieces, balloons and boxes are 3) may be a Fuben piece.
constexpr uint64_t kMaybeFuben = ByteAt(offsetof(sStatePiece, cls), 0xfc);
// A colour bomb or an iced piece matches nothing.
constexpr uint64_t kMatchesNothing =
    ByteAt(offsetof(sStatePiece, specials), 1u << (eElementBuffType_SpeiclDanSe - 1)) |
    ByteAt(offsetof(sStatePiece, iceKind), 0xff);
constexpr int kSpecialsShift = 8 * static_cast<int>(offsetof(sStatePiece, specials) - kWordStart);

bool AnyFuben(const sBoardState& state)
{
    const int cells = state.width * state.height;
    for (int cell = 0; cell < cells; ++cell)
        if (state.Piece(cell).Present() && state.Piece(cell).cls == eElementClass_Fuben)
            return true;
    return false;
}

tCellBits Joined(uint64_t low, uint64_t high)
{
    return low | static_cast<tCellBits>(high) << kLowColumns * kColumnBits;
}

// Adds columns [from, to) to `out` (from 0: to nothing).
// Ors `count` columns of pieces from `p` on into the words of one half, the first at bit
// `column`; kHeight is the height when known (0: `height`), so that a full board's columns unroll.
template <bool kMovable, int kHeight>
void AddColumns(const sStatePiece*& p, int height, int count, uint64_t column, uint64_t* sets,
                uint64_t& movable, uint64_t& flags)
{
    const int h = kHeight > 0 ? kHeight : height;
    for (int x = 0; x < count; ++x, column <<= kColumnBits)
    {
        uint64_t bit = column;
        for (int y = 0; y < h; ++y, ++p, bit <<= 1)
        {
            uint64_t word;
            std::memcpy(&word, reinterpret_cast<const unsigned char*>(p) + kWordStart, sizeof word);
            flags |= word;
            uint64_t* set = sets + (word & 15u); // the value's
            set = (word & kMatchesNothing) != 0 ? sets + kNever : set;
            set = p->id == 0 ? sets + kNoPiece : set;
            *set |= bit;
            if (kMovable)
                movable |= p->movable != 0 ? bit : 0;
        }
    }
}

// Adds columns [from, to) to `out` (from 0: to nothing).
template <bool kMovable> bool Build(const sBoardState& state, sKeyBoard& out, int from, int to)
{
    if (!state.Fits() || from < 0 || from >= to || to > state.width)
        return false;
    // One word per value and half of the board: a piece is one or into its value's word.
    uint64_t words[2][kNever + 1] = {};
    uint64_t movable[2] = {};
    uint64_t flags = 0;
    const sStatePiece* p = state.pieces.data() + from * state.height;
    auto add = [&](int half, int first, int last)
    {
        if (first >= last)
            return;
        const uint64_t column = uint64_t{1} << (first - half * kLowColumns) * kColumnBits;
        if (state.height == kMaxSide)
            AddColumns<kMovable, kMaxSide>(p, kMaxSide, last - first, column, words[half], movable[half],
                                           flags);
        else
            AddColumns<kMovable, 0>(p, state.height, last - first, column, words[half], movable[half], flags);
    };
    add(0, from, to < kLowColumns ? to : kLowColumns);
    add(1, from > kLowColumns ? from : kLowColumns, to);
    if ((flags & kValueAbove15) != 0 || ((flags & kMaybeFuben) != 0 && AnyFuben(state)))
        return false;
    if (from == 0)
    {
        out.height = state.height;
        out.movable = 0;
        out.specials = 0;
    }
    tCellBits present = Joined(words[0][kNever], words[1][kNever]);
    out.keyCount = 0;
    for (int v = 0; v < sKeyBoard::kValues; ++v)
    {
        tCellBits& value = out.byValue[v];
        if (from == 0)
            value = 0;
        if ((words[0][v] | words[1][v]) != 0)
        {
            const tCellBits set = Joined(words[0][v], words[1][v]);
            present |= set;
            if (v != eElementValue_Balloon && v != eElementValue_WoodenBox)
                value |= set;
        }
        if (value != 0)
            out.keys[out.keyCount++] = static_cast<uint8_t>(v);
    }
    if (kMovable)
        out.movable |= Joined(movable[0], movable[1]) & present;
    out.specials = static_cast<uint8_t>(out.specials | flags >> kSpecialsShift);
    return true;
}

} // namespace

bool BuildKeyBoard(const sBoardState& state, sKeyBoard& out, bool withMovable)
{
    return withMovable ? Build<true>(state, out, 0, state.width) : Build<false>(state, out, 0, state.width);
}

bool AddKeyColumns(const sBoardState& state, sKeyBoard& out, int from, int to)
{
    return Build<true>(state, out, from, to);
}

bool AnyLine(const sKeyBoard& board)
{
    for (int i = 0; i < board.keyCount; ++i)
    {
        const tCellBits m = board.byValue[board.keys[i]];
        if ((m & m >> 1 & m >> 2) != 0 || (m & m >> kColumnBits & m >> 2 * kColumnBits) != 0)
            return true;
    }
    return false;
}

bool AnySwapWithoutLines(const sKeyBoard& board)
{
    constexpr int kSide = kColumnBits;
    for (int i = 0; i < board.keyCount; ++i)
    {
        // SwapBits' cases less those that need a line to stand already: the piece moves onto a
        // cell of another value, next to a pair of its own or into the gap of one.
        const tCellBits m = board.byValue[board.keys[i]];
        const tCellBits moving = m & board.movable;
        const tCellBits pairUp = m & m >> 1; // the cell and the one above hold the value
        const tCellBits pairRight = m & m >> kSide;
        const tCellBits gapUp = m & m >> 2; // the cell and the one two above
        const tCellBits gapRight = m & m >> 2 * kSide;
        const tCellBits belowPair = pairUp >> 1;
        const tCellBits abovePair = pairUp << 2;
        const tCellBits leftOfPair = pairRight >> kSide;
        const tCellBits rightOfPair = pairRight << 2 * kSide;
        const tCellBits along = belowPair | abovePair | gapUp << 1;
        const tCellBits across = leftOfPair | rightOfPair | gapRight << kSide;
        const tCellBits swaps = (across & (moving << 1 | moving >> 1)) |
                                (along & (moving << kSide | moving >> kSide)) | (belowPair & moving << 1) |
                                (abovePair & moving >> 1) | (leftOfPair & moving << kSide) |
                                (rightOfPair & moving >> kSide);
        if ((swaps & board.movable) != 0)
            return true;
    }
    return false;
}

sSwapBits SwapBits(const sKeyBoard& board, bool firstOnly)
{
    constexpr int kSide = kColumnBits;
    sSwapBits out;
    for (int i = 0; i < board.keyCount; ++i)
    {
        // A piece of this value moves onto t from its neighbour s, and t's piece goes to s: t
        // lines up when two partners follow on one side, or one on each side, where s's side
        // counts t's own piece when it is of this value too.
        const tCellBits m = board.byValue[board.keys[i]];
        const tCellBits moving = m & board.movable;
        const tCellBits up1 = m >> 1; // the cell above holds the value
        const tCellBits up2 = m >> 2;
        const tCellBits down1 = m << 1;
        const tCellBits down2 = m << 2;
        const tCellBits left1 = m << kSide;
        const tCellBits left2 = m << 2 * kSide;
        const tCellBits right1 = m >> kSide;
        const tCellBits right2 = m >> 2 * kSide;
        const tCellBits across = (left1 & left2) | (left1 & right1) | (right1 & right2);
        const tCellBits along = (up1 & up2) | (up1 & down1) | (down1 & down2);
        const tCellBits fromBelow =
            ((up1 & up2) | (up1 & m) | (m & down2) | across) & board.movable & moving << 1;
        const tCellBits fromAbove =
            ((down1 & down2) | (down1 & m) | (m & up2) | across) & board.movable & moving >> 1;
        const tCellBits fromLeft =
            ((right1 & right2) | (right1 & m) | (m & left2) | along) & board.movable & moving << kSide;
        const tCellBits fromRight =
            ((left1 & left2) | (left1 & m) | (m & right2) | along) & board.movable & moving >> kSide;
        out.up |= fromBelow >> 1 | fromAbove;
        out.right |= fromLeft >> kSide | fromRight;
        if (firstOnly && (out.up | out.right) != 0)
            break;
    }
    return out;
}

} // namespace rules::core
