/*
 * Decides and plays one swap of two pieces on a board state, and appends what happened to an event
 * list. PlaySwap asks DecideSwap for the outcome and then passes the pair to Combine, ExchangeSwap
 * or RefuseSwap; a refused pair changes nothing. Combine marks the pair's specials spent, lays or
 * announces the combined one, gathers target cells and sends them through HitPiece. Cells are
 * plain indices while Exchange moves whole pieces, so each step depends on whether the two have
 * traded places yet. Random draws are taken in id order, so reordering steps changes the outcome
 * for the same seed.
 */
#include "rules/core/SwapRules.h"

#include "rules/CMathUtil.h"
#include "rules/core/CellsById.h"
#include "rules/core/Matching.h"
#include "rules/core/PieceHits.h"

#include <cstdlib>

namespace rules::core
{

namespace
{

// CombineKindOf and GiveSpecial treat kRow up to kColourBomb as one numeric range, and the random
// draws use kRow and kColumn as their bounds, so kRow must stay the lowest of these values and
// kColourBomb the highest.
constexpr int kRow = eElementBuffType_Heng;
constexpr int kColumn = eElementBuffType_Zong;
constexpr int kBomb = eElementBuffType_BaoZha;
constexpr int kColourBomb = eElementBuffType_SpeiclDanSe;

bool IsRowOrColumn(int kind)
{
    return kind == kRow || kind == kColumn;
}

bool IsBlocker(const sStatePiece& p)
{
    return p.value == eElementValue_Balloon || p.value == eElementValue_WoodenBox;
}

bool IsCovered(const sStatePiece& p)
{
    return p.ice != 0 || p.lock != 0;
}

// Ice or a lock counts as a buff here, so a covered piece gets no row or column from
// HandOutSpecials.
bool HasNoBuff(const sStatePiece& p)
{
    return p.specials == 0 && !IsCovered(p);
}

// Leaving out `to` stores -1, meaning the event concerns a single cell.
sRulesEvent Event(eRulesEvent type, int cell, int to = -1)
{
    sRulesEvent e;
    e.type = type;
    e.cell = static_cast<int16_t>(cell);
    e.to = static_cast<int16_t>(to);
    return e;
}

// Marks a special as spent or as live again. Kind 0, which CombineKindOf gives for a plain piece,
// falls out at the first test, so Combine can call this for both pieces without checking them.
void Spend(sBoardState& state, int cell, int kind, bool spent, CRulesEvents& events)
{
    sStatePiece& p = state.Piece(cell);
    if (kind == 0 || !p.HasSpecial(kind))
        return;
    p.SetSpent(kind, spent);
    sRulesEvent e = Event(eRulesEvent::SpecialSpent, cell);
    e.kind = static_cast<uint8_t>(kind);
    // The value is the reverse of the flag: 0 when the special is now spent, 1 when it is live
    // again.
    e.value = spent ? 0 : 1;
    e.id = p.id;
    events.Add(e);
}

// Lays one special. A box is left alone without an event. A kind already held is also silent,
// unless byLook is set: then the event goes out with value 1 while the piece stays unchanged.
void AddSpecial(sBoardState& state, int cell, int kind, bool byLook, CRulesEvents& events)
{
    sStatePiece& p = state.Piece(cell);
    if (p.value == eElementValue_WoodenBox)
        return;
    // One already held stays as it is; the look still reaches the piece.
    const bool held = p.HasSpecial(kind);
    if (held && !byLook)
        return;
    if (!held)
    {
        // A newly laid special starts unspent, whatever spent mark the kind had before. One
        // already held skips this and keeps its mark.
        p.SetSpecial(kind);
        p.SetSpent(kind, false);
        // While movable is 0, CanExchange refuses the piece and ColourTargets takes it only if it
        // is locked.
        if (kind == eElementBuffType_SanZongSanLie)
            p.movable = 0;
    }
    sRulesEvent e = Event(eRulesEvent::SpecialAdded, cell);
    e.kind = static_cast<uint8_t>(kind);
    e.id = p.id;
    e.param = byLook ? 1 : 0;
    e.value = held ? 1 : 0;
    events.Add(e);
}

// Whole pieces are copied, so ids, specials and marks travel along. Afterwards each index names
// the other piece, so anything that looks up a piece by its old cell has to run first. The event
// carries the id of the piece that started on `from`.
void Exchange(sBoardState& state, int from, int to, CRulesEvents& events)
{
    const sStatePiece moved = state.Piece(from);
    state.Piece(from) = state.Piece(to);
    state.Piece(to) = moved;
    sRulesEvent e = Event(eRulesEvent::Swapped, from, to);
    e.id = moved.id;
    events.Add(e);
}

// Every hit of a combination shares this one reason, so the point is the cell passed in here and
// not the cell of the piece being hit.
sElementDeadReasion CombinationReason(int combination, sCoord from)
{
    sElementDeadReasion reason;
    reason.kind = eElementDead_Combination;
    reason.param = combination;
    reason.pointX = static_cast<float>(from.x);
    reason.pointY = static_cast<float>(from.y);
    return reason;
}

// The pieces a colour bomb's combination hits, in id order; locked pieces of the partner's
// colour lose their lock first (for a plain partner that is all they lose).
int ColourTargets(sBoardState& state, int partner, bool wholeBoard, bool plainPartner, int (&targets)[kMaxCells],
                  CRulesEvents& events)
{
    int byId[kMaxCells];
    const int count = CellsById(state, byId);
    const sCoord partnerCell = state.Coord(partner);
    int found = 0;
    for (int k = 0; k < count; ++k)
    {
        const int cell = byId[k];
        const sStatePiece& p = state.Piece(cell);
        if (p.hp <= 0)
            continue;
        // Two colour bombs take every living piece, whatever its colour, cover or movable flag.
        if (wholeBoard)
        {
            targets[found++] = cell;
            continue;
        }
        if (!Matches(state.Piece(partner), p))
            continue;
        // Movable is tested first, so the lock branch is reached only by pieces that cannot move.
        // One that is neither movable nor locked is passed over. With a partner that has a
        // special, a locked piece is hit here and then listed as well, so the combination can hit
        // it a second time.
        if (p.movable)
        {
            targets[found++] = cell;
        }
        else if (p.lock)
        {
            sElementDeadReasion reason;
            reason.kind = eElementDead_Effect;
            reason.param = kColourBomb;
            reason.pointX = static_cast<float>(partnerCell.x);
            reason.pointY = static_cast<float>(partnerCell.y);
            HitPiece(state, cell, reason, events);
            if (!plainPartner)
                targets[found++] = cell;
        }
    }
    return found;
}

// What the colour bomb's look hands out after the hits: a row or column (drawn) to every
// plain piece of the partner's colour, or a bomb to every movable one, then to the partner.
void HandOutSpecials(sBoardState& state, int partner, bool rowOrColumn, eng::Rand48& random, CRulesEvents& events)
{
    int byId[kMaxCells];
    const int count = CellsById(state, byId);
    for (int k = 0; k < count; ++k)
    {
        const int cell = byId[k];
        const sStatePiece& p = state.Piece(cell);
        // The partner is left out of the walk and dealt with at the end, so its draw, if it has
        // one, comes after all the others.
        if (cell == partner || !Matches(state.Piece(partner), p))
            continue;
        // Each piece that passes this test uses one draw, made before AddSpecial can turn the
        // piece away. The bomb branch draws nothing and asks only for movable, so a piece that
        // already has specials still qualifies.
        if (rowOrColumn && HasNoBuff(p))
            AddSpecial(state, cell, CMathUtil::GetRandomInt(random, kRow, kColumn), true, events);
        else if (!rowOrColumn && p.movable)
            AddSpecial(state, cell, kBomb, true, events);
    }
    if (HasNoBuff(state.Piece(partner)))
        AddSpecial(state, partner, rowOrColumn ? CMathUtil::GetRandomInt(random, kRow, kColumn) : kBomb, true,
                   events);
}

} // namespace

// Searches from the highest kind down, so a piece holding a colour bomb and a row counts as a
// colour bomb. The 0 for a plain piece is what IsCombinationPair and Spend test for.
int CombineKindOf(const sStatePiece& piece)
{
    for (int kind = kColourBomb; kind >= kRow; --kind)
        if (piece.HasSpecial(kind))
            return kind;
    return 0;
}

bool CanExchange(const sBoardState& state, int from, int to)
{
    const int cells = state.width * state.height;
    // The range test has to come first, because the cell and piece lookups after it use the
    // indices unchecked.
    if (from < 0 || to < 0 || from >= cells || to >= cells || !state.Cell(to).exists)
        return false;
    const sStatePiece& a = state.Piece(from);
    const sStatePiece& b = state.Piece(to);
    if (!a.Present() || !b.Present() || !a.movable || !b.movable || IsCovered(a) || IsCovered(b))
        return false;
    if ((a.HasSpecial(kColourBomb) && IsBlocker(b)) || (b.HasSpecial(kColourBomb) && IsBlocker(a)))
        return false;
    const sCoord p = state.Coord(from);
    const sCoord q = state.Coord(to);
    // Working on coordinates keeps the end of one row from touching the start of the next. From
    // (3,4), the cell (4,4) gives 1 and passes, the diagonal (4,5) gives 2, and the same cell
    // gives 0; both of those are refused.
    return std::abs(p.x - q.x) + std::abs(p.y - q.y) == 1;
}

// A row special beside a plain piece is no combination and has to line up like any other swap.
// Whether the two may trade at all is not asked here; DecideSwap checks that first.
bool IsCombinationPair(const sBoardState& state, int from, int to)
{
    const int a = CombineKindOf(state.Piece(from));
    const int b = CombineKindOf(state.Piece(to));
    return (a != 0 && (b != 0 || a == kColourBomb)) || b == kColourBomb;
}

eSwapDecision DecideSwap(const sBoardState& state, int from, int to)
{
    if (!CanExchange(state, from, to))
        return eSwapDecision::Refused;
    // Asked before the line-up test, so a combining pair never needs to line up three.
    if (IsCombinationPair(state, from, to))
        return eSwapDecision::Combination;
    sSwapScheme scheme;
    scheme.first = static_cast<int16_t>(from);
    scheme.second = static_cast<int16_t>(to);
    return SwapEffect(state, scheme) < 3 ? eSwapDecision::Illegal : eSwapDecision::Legal;
}

// Only the Combination branch draws from `random`. For the other decisions `combination` receives
// eCombination_None, which Combine can return too, so callers should tell them apart by the
// returned decision.
eSwapDecision PlaySwap(sBoardState& state, int from, int to, eng::Rand48& random, CRulesEvents& events,
                       int* combination)
{
    const eSwapDecision decision = DecideSwap(state, from, to);
    int made = eCombination_None;
    if (decision == eSwapDecision::Combination)
        made = Combine(state, from, to, random, events);
    else if (decision == eSwapDecision::Legal)
        ExchangeSwap(state, from, to, events);
    else if (decision == eSwapDecision::Illegal)
        RefuseSwap(state, from, to, events);
    if (combination)
        *combination = made;
    return decision;
}

// ExchangeSwap only sets the mark, and it travels with the piece, so without this reset pieces
// from earlier moves would still count as the current move's.
void ForgetOperation(sBoardState& state)
{
    const int cells = state.width * state.height;
    // Every move starts here: a store a piece, the loop's own cost spread over several.
#pragma GCC unroll 8
    for (int i = 0; i < cells; ++i)
        state.Piece(i).operation = 0;
}

// Only pieces of the Eliminate class are marked. The mark is part of the piece, so Exchange
// carries it to the new cell.
void ExchangeSwap(sBoardState& state, int from, int to, CRulesEvents& events)
{
    for (int cell : {from, to})
        if (state.Piece(cell).cls == eElementClass_Eliminate)
            state.Piece(cell).operation = 1;
    Exchange(state, from, to, events);
}

void RefuseSwap(const sBoardState& state, int from, int to, CRulesEvents& events)
{
    sRulesEvent e = Event(eRulesEvent::SwappedBack, from, to);
    e.id = state.Piece(from).id;
    events.Add(e);
}

int Combine(sBoardState& state, int moved, int target, eng::Rand48& random, CRulesEvents& events)
{
    // A balloon or a box never combines; the pair just trades places.
    if (IsBlocker(state.Piece(moved)) || IsBlocker(state.Piece(target)))
    {
        Exchange(state, moved, target, events);
        return eCombination_None;
    }
    // Both kinds are read once, before anything is spent or laid. All later choices use a and b,
    // because the pieces' own specials change along the way.
    const int a = CombineKindOf(state.Piece(moved));
    const int b = CombineKindOf(state.Piece(target));
    Spend(state, moved, a, true, events);
    Spend(state, target, b, true, events);

    int combination = eCombination_None;
    if (IsRowOrColumn(a) && IsRowOrColumn(b))
        combination = eCombination_Cross;
    else if ((IsRowOrColumn(a) && b == kBomb) || (a == kBomb && IsRowOrColumn(b)))
        combination = eCombination_ThreeAndThree;
    else if (a == kBomb && b == kBomb)
        combination = eCombination_BigBomb;
    else if (a == kColourBomb && b == kColourBomb)
        combination = eCombination_AllBoard;
    else if (a == kColourBomb || b == kColourBomb)
    {
        // The kind on the side that is not the colour bomb. With a bomb moved onto a colour bomb,
        // a is kBomb, so partnerKind is kBomb and the special made live again is the one on
        // `moved`.
        const int partnerKind = a == kColourBomb ? b : a;
        if (IsRowOrColumn(partnerKind))
            combination = eCombination_ColourRowColumn;
        else if (partnerKind == kBomb)
            combination = eCombination_ColourBomb;
        else if (partnerKind == 0)
            combination = eCombination_ColourPlain;
        // The partner fires its own special as well.
        if (combination == eCombination_ColourRowColumn || combination == eCombination_ColourBomb)
            Spend(state, a == kColourBomb ? target : moved, partnerKind, false, events);
    }
    // Reached by pairs no rule above covers, such as two plain pieces. They trade places, and any
    // specials spent above stay spent.
    if (combination == eCombination_None)
    {
        Exchange(state, moved, target, events);
        return eCombination_None;
    }
    // Two bombs make the big bomb at once, before the combination is announced.
    if (combination == eCombination_BigBomb)
        AddSpecial(state, target, eElementBuffType_DaBaoZha, false, events);

    // The cells run the other way round from a Swapped event: `cell` is the target and `to` is the
    // moved piece's cell.
    sRulesEvent announced = Event(eRulesEvent::Combined, target, moved);
    announced.kind = static_cast<uint8_t>(combination);
    announced.id = state.Piece(target).id;
    events.Add(announced);

    int targets[kMaxCells];
    int count = 0;
    int partner = target;
    if (combination == eCombination_Cross)
    {
        AddSpecial(state, target, eElementBuffType_Shizi, false, events);
        targets[count++] = target;
    }
    else if (combination == eCombination_ThreeAndThree)
    {
        sStatePiece& p = state.Piece(target);
        // The target's specials and spent marks are wiped, so it enters the hits holding only the
        // special laid next.
        p.specials = 0;
        p.spent = 0;
        sRulesEvent cleared = Event(eRulesEvent::SpecialsCleared, target);
        cleared.id = p.id;
        events.Add(cleared);
        AddSpecial(state, target, eElementBuffType_SanZongSanLie, false, events);
        targets[count++] = target;
    }
    else if (combination == eCombination_BigBomb)
    {
        targets[count++] = target;
    }
    else
    {
        // Two colour bombs: the moved one is the bomb; else whichever is not the colour bomb
        // is the partner, whose colour counts.
        if (combination != eCombination_AllBoard && a != kColourBomb)
            partner = moved;
        // ColourTargets already hits locked pieces while it gathers, so those events come after
        // Combined but before the combination's own hits.
        count = ColourTargets(state, partner, combination == eCombination_AllBoard,
                              combination == eCombination_ColourPlain, targets, events);
    }

    const sElementDeadReasion reason = CombinationReason(combination, state.Coord(target));
    targets[count++] = moved;
    targets[count++] = target;
    // A cell can be listed twice: a cross lists target, moved, target. Testing hp before each hit
    // skips a piece that an earlier hit brought to 0.
    for (int k = 0; k < count; ++k)
        if (state.Piece(targets[k]).Present() && state.Piece(targets[k]).hp > 0)
            HitPiece(state, targets[k], reason, events);

    // Relies on the enum's order, where 4 to 7 are the colour bomb's combinations. The hand-out
    // has to precede the exchange, since `partner` is a cell index and would name the other piece
    // afterwards.
    if (combination >= eCombination_ColourRowColumn)
    {
        if (combination == eCombination_ColourRowColumn || combination == eCombination_ColourBomb)
            HandOutSpecials(state, partner, combination == eCombination_ColourRowColumn, random, events);
        // The look plays while the pieces stand exchanged.
        Exchange(state, moved, target, events);
    }
    return combination;
}

// Kinds outside the range and empty cells are ignored. A kind already held raises no event, since
// byLook is false.
void GiveSpecial(sBoardState& state, int cell, int kind, CRulesEvents& events)
{
    if (kind >= kRow && kind <= kColourBomb && state.Piece(cell).Present())
        AddSpecial(state, cell, kind, false, events);
}

// TakeHit sees only the piece and fills the event, so the cell is added here. When it returns
// false, nothing is appended.
void HitPiece(sBoardState& state, int cell, const sElementDeadReasion& reason, CRulesEvents& events)
{
    sRulesEvent e;
    if (!state.Piece(cell).Present() || !TakeHit(state.Piece(cell), reason, e))
        return;
    e.cell = static_cast<int16_t>(cell);
    events.Add(e);
}

} // namespace rules::core
