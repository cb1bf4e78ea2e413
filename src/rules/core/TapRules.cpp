/*
 * Plays a tap on a board where groups of one colour are cleared. PlayTap runs TapGroup,
 * RecolourBesideGroup and SettleTap in that order, and the steps communicate through the pieces:
 * `operation` marks a tapped one, `changed` marks a hit one, and a piece at 0 hit points stays on
 * its cell until SettleTap empties it. The returned sTap carries a new bomb or gift from the first
 * step to the last. HitBomb uses the same Hit and Explode pair outside that sequence, and the
 * marks it leaves are picked up by the next TapGroup.
 */
#include "rules/core/TapRules.h"

#include "engine/base/Rand48.h"
#include "rules/CMathUtil.h"
#include "rules/core/Matching.h"

#include <algorithm>
#include <cstdint>

namespace rules::core
{

namespace
{

// The operation mark must already be on the piece when TapGroup runs.
bool Tapped(const sStatePiece& p)
{
    return IsTapPiece(p) && p.operation != 0;
}

// The cells whose piece passes `keep`, by ascending id: the order the managers list their
// elements in.
template <typename Keep> int ById(const sBoardState& s, int16_t* out, Keep&& keep)
{
    uint64_t keys[kMaxCells];
    int n = 0;
    const int cells = s.width * s.height;
    for (int i = 0; i < cells; ++i)
    {
        const sStatePiece& p = s.Piece(i);
        // Packs the id above the cell index, so sorting the keys sorts by id and the low 16 bits
        // give the cell back. Id 5 on cell 12 becomes 5 * 65536 + 12 = 327692, and masking returns
        // 12. Id 0 means an empty cell and is skipped.
        if (p.id != 0 && keep(p))
            keys[n++] = static_cast<uint64_t>(static_cast<uint32_t>(p.id)) << 16 | static_cast<uint64_t>(i);
    }
    std::sort(keys, keys + n);
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<int16_t>(keys[i] & 0xFFFFu);
    return n;
}

int ById(const sBoardState& s, int16_t* out)
{
    return ById(s, out, [](const sStatePiece&) { return true; });
}

// A row's reward text as the gift table draws it.
int RewardIndex(eng::Rand48& random, int count)
{
    // Neither early return uses a draw, so the random sequence depends on the count. TapGroup
    // rejects the -1 and makes no gift.
    if (count < 1)
        return -1;
    if (count == 1)
        return 0;
    // Scales a draw below 2^31 to a fraction: 0.75 with a count of 5 gives 3.75, so index 3. The
    // largest draws round up to exactly 1.0 as a float, which would give an index equal to the
    // count, hence the small step down and the final clamp.
    float r = static_cast<float>(random.NextLong()) * (1.0f / 2147483648.0f);
    if (static_cast<int>(r) == 1)
        r -= 0.000001f;
    const int index = static_cast<int>(r * static_cast<float>(count));
    return index < count ? index : count - 1;
}

// Declared ahead because Hit and Explode call each other.
void Hit(sBoardState& s, int cell, const sElementDeadReasion& reason, CRulesEvents& events);

// The bomb's block, column by column, each with the bomb's reason; the bomb itself is at 0.
void Explode(sBoardState& s, int cell, const sElementDeadReasion& reason, CRulesEvents& events)
{
    const sCoord c = s.Coord(cell);
    // The given reason is passed on unchanged, so bombs set off in a chain still report the point
    // of the first one.
    for (int x = c.x - 1; x <= c.x + 1; ++x)
        for (int y = c.y - 1; y <= c.y + 1; ++y)
            if (s.Inside({x, y}) && s.Piece(s.Index(x, y)).Present())
                Hit(s, s.Index(x, y), reason, events);
    // Added after the block's hits, so a bomb set off by this one reports its Exploded first.
    sRulesEvent e;
    e.type = eRulesEvent::Exploded;
    e.cell = static_cast<int16_t>(cell);
    e.id = s.Piece(cell).id;
    events.Add(e);
}

// One hit point off, the reason kept, never below 0. A bomb at 0 ignores it; a bomb that
// reaches 0 goes off; balloons take no hits.
void Hit(sBoardState& s, int cell, const sElementDeadReasion& reason, CRulesEvents& events)
{
    sStatePiece& p = s.Piece(cell);
    const bool bomb = p.cls == eElementClass_FubenZhadan;
    // This ends the chain: a bomb goes off once, on reaching 0, and hits from its own block or
    // from neighbouring bombs stop here.
    if (bomb && p.hp <= 0)
        return;
    if (p.cls != eElementClass_Fuben && p.value == eElementValue_Balloon)
        return;
    // The mark gets the piece into TapGroup's list of eliminated pieces, even if it still has hit
    // points left.
    p.changed = 1;
    p.hp = static_cast<int8_t>(p.hp - 1);
    p.reason = reason;
    if (p.hp < 0)
        p.hp = 0;
    sRulesEvent e;
    e.type = eRulesEvent::Hit;
    e.cell = static_cast<int16_t>(cell);
    e.id = p.id;
    e.value = p.hp;
    e.reason = reason;
    events.Add(e);
    if (bomb && p.hp <= 0)
        Explode(s, cell, reason, events);
}

// The first tapped member with a colour (any tapped member when colourOnly is false), else a
// random member.
int PlaceOf(const sBoardState& s, const sCellList& g, bool colourOnly, eng::Rand48& random)
{
    for (int i = 0; i < g.count; ++i)
    {
        const sStatePiece& p = s.Piece(g.cells[i]);
        if (Tapped(p) && (!colourOnly || p.value != eElementValue_None))
            return g.cells[i];
    }
    // Drawn only when no tapped member qualifies, so the usual tap costs no draw here. The group
    // must have at least one member.
    return g.cells[CMathUtil::GetRandomInt(random, 0, g.count - 1)];
}

// Announces the piece while its cell is still occupied. It has no id yet; SettleTap assigns one.
void Made(const sTapPiece& piece, CRulesEvents& events)
{
    sRulesEvent e;
    e.type = eRulesEvent::PieceMade;
    e.kind = piece.cls;
    e.cell = piece.cell;
    e.value = piece.value;
    e.param = piece.reward;
    events.Add(e);
}

// The slant is drawn when the element is made, as every element's is.
sTapPiece NewPiece(eElementClass cls, int cell, uint8_t value, eng::Rand48& random)
{
    sTapPiece piece;
    piece.cls = static_cast<uint8_t>(cls);
    piece.cell = static_cast<int16_t>(cell);
    piece.value = value;
    // Uses one draw and keeps only its lowest bit.
    piece.slant = (random.NextLong() & 1) != 0 ? 1 : 0;
    return piece;
}

} // namespace

// Bombs are left out, so they are neither tapped as a group nor recoloured; HitBomb handles them.
bool IsTapPiece(const sStatePiece& piece)
{
    return piece.Present() && (piece.cls == eElementClass_Fuben || piece.cls == eElementClass_Gift);
}

sTap TapGroup(sBoardState& state, const sTapSettings& settings, eng::Rand48& random, CRulesEvents& events)
{
    sTap tap;
    int32_t first = 0;
    // If several pieces are marked as tapped, the one with the lowest id wins and only its group
    // is played. A `first` of 0 means none has been found yet.
    for (int i = 0; i < state.width * state.height; ++i)
        if (Tapped(state.Piece(i)) && (first == 0 || state.Piece(i).id < first))
        {
            first = state.Piece(i).id;
            tap.tapped = static_cast<int16_t>(i);
        }
    if (tap.tapped != kNoCell)
    {
        sCellList g;
        FloodFrom(state, tap.tapped, g);
        tap.group = static_cast<int16_t>(g.count);
        if (g.count >= kTapMinGroup)
        {
            // A bomb takes precedence, so a group of five with a bomb due leaves no gift.
            if (settings.bomb)
            {
                // PlaceOf is an argument, so any draw it makes comes before the slant drawn inside
                // NewPiece.
                tap.made = NewPiece(eElementClass_FubenZhadan, PlaceOf(state, g, false, random), eElementValue_None,
                                    random);
                Made(tap.made, events);
            }
            else if (g.count >= kTapGiftGroup)
            {
                const int place = PlaceOf(state, g, true, random);
                const int reward = RewardIndex(random, settings.giftChoices);
                // The limit of 64 keeps the shift within giftValid's bits. A text that is no
                // reward has already cost its draw, but the slant is then not drawn.
                if (reward >= 0 && reward < 64 && (settings.giftValid >> reward & 1u) != 0)
                {
                    // The gift takes the colour of the piece on its cell.
                    tap.made = NewPiece(eElementClass_Gift, place, state.Piece(place).value, random);
                    tap.made.reward = static_cast<int16_t>(reward);
                    Made(tap.made, events);
                }
            }
            for (int i = 0; i < g.count; ++i)
            {
                const sCoord c = state.Coord(g.cells[i]);
                // Each member's reason points at its own cell, whereas a bomb's block shares a
                // single point.
                sElementDeadReasion reason;
                reason.kind = eElementDead_Match;
                reason.pointX = static_cast<float>(c.x);
                reason.pointY = static_cast<float>(c.y);
                Hit(state, g.cells[i], reason, events);
            }
        }
        else
        {
            for (int i = 0; i < g.count; ++i)
            {
                sRulesEvent e;
                e.type = eRulesEvent::Shaken;
                e.cell = g.cells[i];
                e.id = state.Piece(g.cells[i]).id;
                events.Add(e);
            }
        }
    }
    int16_t order[kMaxCells];
    // Runs even when nothing was tapped, so pieces hit earlier, for instance by HitBomb, are
    // reported here and set tap.hit.
    const int changed = ById(state, order, [](const sStatePiece& p) { return p.changed != 0; });
    for (int i = 0; i < changed; ++i)
    {
        const sStatePiece& p = state.Piece(order[i]);
        tap.hit = true;
        sRulesEvent e;
        e.type = eRulesEvent::Eliminated;
        e.cell = order[i];
        e.id = p.id;
        e.value = p.value;
        e.kind = p.cls;
        e.reason = p.reason;
        events.Add(e);
    }
    return tap;
}

void RecolourBesideGroup(sBoardState& state, eng::Rand48& random, CRulesEvents& events)
{
    int16_t order[kMaxCells];
    const int pieces = ById(state, order);
    // Every piece's own group counts, so a group of n is listed n times, once from each member.
    // A flood reaches a second member exactly when a neighbour matches the seed.
    int16_t seeds[kMaxCells];
    int groups = 0;
    for (int i = 0; i < pieces; ++i)
    {
        const sStatePiece& seed = state.Piece(order[i]);
        // A piece that does not match itself cannot form a group.
        if (!Matches(seed, seed))
            continue;
        const sCoord c = state.Coord(order[i]);
        const sCoord around[] = {{c.x, c.y + 1}, {c.x - 1, c.y}, {c.x, c.y - 1}, {c.x + 1, c.y}};
        for (const sCoord& n : around)
            if (state.Inside(n) && Matches(seed, state.Piece(state.Index(n))))
            {
                // With one group of three and one of two, five seeds are listed, so the larger
                // group is picked three times out of five.
                seeds[groups++] = order[i];
                break;
            }
    }
    // Returning before the draw means a board without groups uses no random number.
    if (groups == 0)
        return;
    sCellList g;
    FloodFrom(state, seeds[CMathUtil::GetRandomInt(random, 0, groups - 1)], g);
    for (int i = 0; i < g.count; ++i)
    {
        const sStatePiece& member = state.Piece(g.cells[i]);
        if (member.value == eElementValue_None)
            continue;
        const sCoord c = state.Coord(g.cells[i]);
        // Here the order counts, as the first neighbour that qualifies is the one recoloured. It
        // differs from the order used above, where any match was enough.
        const sCoord around[] = {{c.x, c.y + 1}, {c.x, c.y - 1}, {c.x - 1, c.y}, {c.x + 1, c.y}};
        for (const sCoord& cell : around)
        {
            if (!state.Inside(cell))
                continue;
            sStatePiece& next = state.Piece(state.Index(cell));
            // Pieces that were tapped, are dead or already have the colour are passed over.
            if (IsTapPiece(next) && !Tapped(next) && next.value != member.value && next.hp > 0)
            {
                next.value = member.value;
                sRulesEvent e;
                e.type = eRulesEvent::Recoloured;
                e.cell = static_cast<int16_t>(state.Index(cell));
                e.id = next.id;
                e.value = next.value;
                events.Add(e);
                return;
            }
        }
        // Only the first member with a colour is tried. If none of its neighbours qualifies,
        // nothing is recoloured and the rest of the group is not searched.
        return;
    }
}

void SettleTap(sBoardState& state, const sTap& tap, CRulesEvents& events)
{
    int16_t order[kMaxCells];
    // Empty cells do not show up here, because ById skips id 0.
    const int dead = ById(state, order, [](const sStatePiece& p) { return p.hp < 1; });
    for (int i = 0; i < dead; ++i)
    {
        sStatePiece& p = state.Piece(order[i]);
        sRulesEvent e;
        e.type = eRulesEvent::Died;
        e.cell = order[i];
        e.id = p.id;
        e.value = p.value;
        e.kind = p.cls;
        e.reason = p.reason;
        events.Add(e);
        // Emptying the cell comes after the event has copied its fields, and before the new piece
        // is placed, which needs the cell free.
        p = sStatePiece();
    }
    if (tap.made.cls != 0 && tap.made.cell != kNoCell)
    {
        // The id is taken before the cell is asked for, so a refused piece still spends one.
        const int32_t id = ++state.lastId;
        sStatePiece& p = state.Piece(tap.made.cell);
        sRulesEvent e;
        e.type = eRulesEvent::PiecePlaced;
        e.cell = tap.made.cell;
        e.id = id;
        // A group member that survived its hit still holds the cell, so the new piece is dropped.
        // The event goes out either way, with value 1 set only when the piece was placed.
        if (!p.Present())
        {
            p = sStatePiece();
            p.id = id;
            p.cls = tap.made.cls;
            p.value = tap.made.value;
            p.slant = tap.made.slant;
            e.value = 1;
        }
        events.Add(e);
    }
    const int cells = state.width * state.height;
    // Marks left standing would make the next TapGroup report the same pieces as eliminated again.
    for (int i = 0; i < cells; ++i)
        state.Piece(i).changed = 0;
}

// The dead bomb and its block stay on the board with their marks until a later SettleTap removes
// them.
void HitBomb(sBoardState& state, int cell, CRulesEvents& events)
{
    if (cell < 0 || cell >= state.width * state.height || state.Piece(cell).cls != eElementClass_FubenZhadan)
        return;
    const sCoord c = state.Coord(cell);
    sElementDeadReasion reason;
    reason.kind = eElementDead_Match;
    reason.pointX = static_cast<float>(c.x);
    reason.pointY = static_cast<float>(c.y);
    Hit(state, cell, reason, events);
}

int TapHints(const sBoardState& state, int16_t* cells)
{
    int16_t order[kMaxCells];
    const int pieces = ById(state, order);
    int count = 0;
    sCellList group;
    // Floods afresh from each coloured piece, so every member of a large enough group is listed: a
    // group of four gives four cells.
    for (int i = 0; i < pieces; ++i)
        if (state.Piece(order[i]).value != eElementValue_None && FloodFrom(state, order[i], group) >= kTapMinGroup)
            cells[count++] = order[i];
    return count;
}

sTap PlayTap(sBoardState& state, const sTapSettings& settings, eng::Rand48& random, CRulesEvents& events)
{
    const sTap tap = TapGroup(state, settings, random, events);
    // Recolouring comes before the dead leave, so they still count when groups are searched.
    RecolourBesideGroup(state, random, events);
    if (tap.hit)
        SettleTap(state, tap, events);
    return tap;
}

} // namespace rules::core
