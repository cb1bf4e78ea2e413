#include "rules/core/Elimination.h"

#include "engine/base/Rand48.h"
#include "rules/CMathUtil.h"
#include "rules/core/CellsById.h"
#include "rules/core/Matching.h"
#include "rules/core/PieceHits.h"

#include <cstddef>
#include <cstring>

namespace rules::core
{

namespace
{

// The survey reads iceKind, hp and changed as bytes 0, 2 and 6 of one word.
constexpr std::size_t kHpByte = offsetof(sStatePiece, hp) - offsetof(sStatePiece, iceKind);
constexpr std::size_t kChangedByte = offsetof(sStatePiece, changed) - offsetof(sStatePiece, iceKind);
static_assert(kHpByte < 8 && kChangedByte < 8 && offsetof(sStatePiece, iceKind) + 8 <= sizeof(sStatePiece),
              "the flags the survey reads lie in one word of the piece");

struct sNewSpecial
{
    int16_t cell;
    uint8_t value;
    uint8_t kind;
    uint8_t slant;
};

sElementDeadReasion ReasonAt(int kind, int param, sCoord from)
{
    sElementDeadReasion reason;
    reason.kind = kind;
    reason.param = param;
    reason.pointX = static_cast<float>(from.x);
    reason.pointY = static_cast<float>(from.y);
    return reason;
}

bool IsBox(const sStatePiece& p)
{
    return p.value == eElementValue_WoodenBox && p.cls == eElementClass_Eliminate;
}

// Balloons and boxes are pieces of their own kinds; a Fuben piece is a plain element.
bool IsEliminateKind(const sStatePiece& p)
{
    return p.cls != eElementClass_Fuben;
}

class CElimination
{
public:
    CElimination(sBoardState& state, const sEliminationSettings& settings, eng::Rand48& random,
                 CRulesEvents& events)
        : m_state(state), m_settings(settings), m_random(random), m_events(events),
          m_touched(settings.marked ? *settings.marked : m_ownTouched)
    {
        m_touched = sCellSet();
    }

    bool Run()
    {
        Survey();
        // Most launches find nothing (the last of every move): nothing to order then.
        if (MatchGroups() == 0 && !m_leaving)
            return false;
        // The walks in id order need only the pieces they can touch, all of them marked by now
        // (by the survey or by a hit): the dead with specials to fire, then the dead, the boxes
        // and the balloons on exits (nothing else dies after the firing, and only boxes take
        // hits from the announcements).
        int16_t firing[kMaxCells];
        int nFiring = 0;
        m_touched.ForEach(
            [&](int cell)
            {
                const sStatePiece& p = m_state.Piece(cell);
                if (p.Present() && p.specials != 0 && p.hp < 1)
                    firing[nFiring++] = static_cast<int16_t>(cell);
            });
        SortById(firing, nFiring);
        for (int i = 0; i < nFiring; ++i)
        {
            const int cell = firing[i];
            for (int kind = 1; kind <= 7; ++kind)
                if (m_state.Piece(cell).HasSpecial(kind))
                    Fire(cell, kind);
        }
        m_count = 0;
        m_touched.ForEach(
            [&](int cell)
            {
                const sStatePiece& p = m_state.Piece(cell);
                if (p.Present() && (p.hp < 1 || IsBox(p) || OnExit(p, cell)))
                    m_order[m_count++] = static_cast<int16_t>(cell);
            });
        SortById(m_order, m_count);
        if (!Announce())
            return false;
        Leave();
        return true;
    }

private:
    void Add(eRulesEvent type, int cell, int value = 0, int kind = 0, int id = 0, int param = 0,
             const sElementDeadReasion* reason = nullptr)
    {
        sRulesEvent& e = m_events.Next(type);
        e.cell = static_cast<int16_t>(cell);
        e.value = static_cast<int16_t>(value);
        e.kind = static_cast<uint8_t>(kind);
        e.id = id;
        e.param = param;
        if (reason)
            e.reason = *reason;
        if (m_settings.follow)
            m_settings.follow(m_settings.followContext);
    }

    // An event the shared hit functions filled, on its cell.
    void AddAt(int cell, sRulesEvent e)
    {
        e.cell = static_cast<int16_t>(cell);
        m_events.Add(e);
        if (m_settings.follow)
            m_settings.follow(m_settings.followContext);
    }

    void CutIce(int cell, const sElementDeadReasion& reason)
    {
        sRulesEvent e;
        TakeIceHit(m_state.Piece(cell), reason, e);
        AddAt(cell, e);
    }

    void Hit(int cell, const sElementDeadReasion& reason)
    {
        sRulesEvent e;
        if (!TakeHit(m_state.Piece(cell), reason, e))
            return;
        if (e.type == eRulesEvent::Hit)
            m_touched.Add(cell);
        AddAt(cell, e);
    }

    // One walk over the board before anything is hit: it marks every cell a later walk must
    // visit (the dead, boxes, balloons, changed pieces; hits mark the rest as they come), sees
    // whether a piece would leave with no group (dead before this launch, or a balloon on its
    // exit), and whether the board holds ice or boxes at all (neither is made in a launch).
    void Survey()
    {
        const sStatePiece* begin = m_state.pieces.data();
        const sStatePiece* end = begin + m_state.width * m_state.height;
        // Called after every fill: the usual piece (no ice, one hit point, not changed, not a
        // balloon or box) is told by one read of its flags and one of its value.
        constexpr uint64_t kFlags = uint64_t{0xff} | uint64_t{0xff} << (kHpByte * 8) | uint64_t{0xff} << (kChangedByte * 8);
        constexpr uint64_t kUsual = uint64_t{1} << (kHpByte * 8);
#pragma GCC unroll 4
        for (const sStatePiece* p = begin; p != end; ++p)
        {
            uint64_t flags;
            std::memcpy(&flags, reinterpret_cast<const char*>(p) + offsetof(sStatePiece, iceKind), sizeof flags);
            if ((flags & kFlags) == kUsual && static_cast<uint8_t>(p->value - eElementValue_Balloon) > 1)
                continue;
            m_anyIce = m_anyIce || p->iceKind != 0;
            m_anyBox = m_anyBox || p->value == eElementValue_WoodenBox;
            m_anyBalloon = m_anyBalloon || p->value == eElementValue_Balloon;
            if (p->hp >= 1 && p->changed == 0 && static_cast<uint8_t>(p->value - eElementValue_Balloon) > 1)
                continue;
            const int cell = static_cast<int>(p - begin);
            m_touched.Add(cell);
            if (p->Present() && (p->hp < 1 || OnExit(*p, cell)))
                m_leaving = true;
        }
    }

    // The groups' count.
    int MatchGroups()
    {
        sGroups groups;
        FindGroups(m_state, groups);
        for (int g = 0; g < groups.count; ++g)
        {
            if (groups.Size(g) >= 4)
                MakeSpecial(groups.Begin(g), groups.Size(g));
            for (const int16_t* c = groups.Begin(g); c != groups.End(g); ++c)
            {
                if (m_state.Piece(*c).hp <= 0)
                    continue;
                Hit(*c, ReasonAt(eElementDead_Match, 0, m_state.Coord(*c)));
            }
        }
        return groups.count;
    }

    int SpecialKindOf(const int16_t* group, int size) const
    {
        const int progress = m_settings.progress;
        if (size == 4)
        {
            if (progress < 1)
                return 0;
            // A vertical line of four makes a row piece, a horizontal one a column piece.
            return m_state.Coord(group[0]).x == m_state.Coord(group[1]).x ? eElementBuffType_Heng
                                                                          : eElementBuffType_Zong;
        }
        bool straightFive = false;
        for (int i = 0; i < size && !straightFive; ++i)
        {
            const sCoord a = m_state.Coord(group[i]);
            int sameColumn = 0;
            int sameRow = 0;
            for (int j = 0; j < size; ++j)
            {
                if (j == i)
                    continue;
                const sCoord b = m_state.Coord(group[j]);
                sameColumn += b.x == a.x ? 1 : 0;
                sameRow += b.y == a.y ? 1 : 0;
            }
            straightFive = sameColumn >= 4 || sameRow >= 4;
        }
        if (straightFive)
            return progress >= 3 ? eElementBuffType_SpeiclDanSe : 0;
        return progress >= 2 ? eElementBuffType_BaoZha : 0;
    }

    void MakeSpecial(const int16_t* group, int size)
    {
        if (m_settings.pk)
            Add(eRulesEvent::PkCombo, group[0]);
        if (!m_settings.knowsProgress)
            return;
        int place = kNoCell;
        for (int i = 0; i < size && place == kNoCell; ++i)
            if (IsEliminateKind(m_state.Piece(group[i])) && m_state.Piece(group[i]).operation)
                place = group[i];
        if (place == kNoCell)
        {
            int16_t candidates[kMaxCells];
            int n = 0;
            for (int i = 0; i < size; ++i)
                if (!m_state.Piece(group[i]).lock)
                    candidates[n++] = group[i];
            if (n == 0)
                return;
            place = n == 1 ? candidates[0] : candidates[CMathUtil::GetRandomInt(m_random, 0, n - 1)];
        }
        const int kind = SpecialKindOf(group, size);
        if (kind == 0 || m_newCount == kMaxCells)
            return;
        // The new element draws its slide side when it is made, before anything else.
        sNewSpecial special;
        special.cell = static_cast<int16_t>(place);
        special.value = m_state.Piece(place).value;
        special.kind = static_cast<uint8_t>(kind);
        special.slant = (m_random.NextLong() & 1) != 0 ? 1 : 0;
        m_new[m_newCount++] = special;
        Add(eRulesEvent::SpecialMade, place, special.value, kind, 0, special.slant);
    }

    // Few cells as a rule: an insertion sort.
    void SortById(int16_t* cells, int count) const
    {
        for (int i = 1; i < count; ++i)
        {
            const int16_t cell = cells[i];
            const int id = m_state.Piece(cell).id;
            int j = i;
            for (; j > 0 && m_state.Piece(cells[j - 1]).id > id; --j)
                cells[j] = cells[j - 1];
            cells[j] = cell;
        }
    }

    // Every piece's cell in id order, as the launch found them; made when first asked.
    const int16_t* AllById()
    {
        if (m_allCount < 0)
            m_allCount = CellsById(m_state, m_all);
        return m_all;
    }

    // The special of `kind` on `cell` fires once: every live piece of its area takes a hit and
    // sets off its own specials in turn, depth first in target order.
    void Fire(int cell, int kind)
    {
        sStatePiece& source = m_state.Piece(cell);
        if (source.IsSpent(kind))
            return;
        source.SetSpent(kind, true);
        const sCoord here = m_state.Coord(cell);
        int16_t targets[4 * kMaxCells + 1];
        int count = 0;
        int colour = 0;
        auto add = [&](int x, int y)
        {
            targets[count++] = static_cast<int16_t>(m_state.IndexOrNone({x, y}));
        };
        auto lines = [&](int rowReach, int columnReach)
        {
            for (int i = 1 - rowReach; i <= rowReach - 1; ++i)
                for (int x = 0; x < m_state.width; ++x)
                    add(x, here.y + i);
            for (int i = 1 - columnReach; i <= columnReach - 1; ++i)
                for (int y = 0; y < m_state.height; ++y)
                    add(here.x + i, y);
            add(here.x, here.y);
        };
        auto square = [&](int r)
        {
            for (int dx = -r; dx <= r; ++dx)
                for (int dy = -r; dy <= r; ++dy)
                    if (!((dx == -r || dx == r) && (dy == -r || dy == r)))
                        add(here.x + dx, here.y + dy);
        };
        switch (kind)
        {
        case eElementBuffType_Heng:
            lines(1, 0);
            break;
        case eElementBuffType_Zong:
            lines(0, 1);
            break;
        case eElementBuffType_Shizi:
            lines(1, 1);
            break;
        case eElementBuffType_SanZongSanLie:
            lines(2, 2);
            break;
        case eElementBuffType_BaoZha:
            square(2);
            break;
        case eElementBuffType_DaBaoZha:
            square(3);
            break;
        case eElementBuffType_SpeiclDanSe:
        {
            // The colour of what hit the bomb, or any colour when that cell is empty.
            const sCoord from{static_cast<int>(source.reason.pointX), static_cast<int>(source.reason.pointY)};
            const int cause = m_state.IndexOrNone(from);
            colour = cause != kNoCell && m_state.Piece(cause).Present() ? m_state.Piece(cause).value
                                                                         : CMathUtil::GetRandomInt(m_random, 1, 6);
            const int16_t* all = AllById();
            for (int i = 0; i < m_allCount; ++i)
            {
                const sStatePiece& p = m_state.Piece(all[i]);
                if (p.hp > 0 && p.value == colour)
                    targets[count++] = all[i];
            }
            break;
        }
        default:
            break;
        }
        Add(eRulesEvent::BuffFired, cell, 0, kind, source.id, colour);
        for (int i = 0; i < count; ++i)
        {
            const int target = targets[i];
            if (target == kNoCell)
                continue;
            const sStatePiece& hit = m_state.Piece(target);
            if (!hit.Present() || hit.hp <= 0)
                continue;
            Hit(target, ReasonAt(eElementDead_Effect, kind, here));
            for (int k = 1; k <= 7; ++k)
                if (m_state.Piece(target).HasSpecial(k))
                    Fire(target, k);
        }
    }

    // The fight event of a cleared piece and what the board's elements do in reply: ice
    // beside it loses a layer, the cover under it a hit point, boxes beside it a hit point.
    // The elements hear it in the order they started listening: the ice laid last first, then
    // the covers, then the boxes, each kind from the highest cell down.
    void Eliminated(int cell)
    {
        const sStatePiece& dead = m_state.Piece(cell);
        Add(eRulesEvent::Eliminated, cell, dead.value, dead.cls, dead.id, dead.effectCount, &dead.reason);
        if (dead.cls != eElementClass_Eliminate)
            return;
        const int value = dead.value;
        sStateCell& ground = m_state.Cell(cell);
        if (!m_anyIce && !m_anyBox)
        {
            if (value != eElementValue_WoodenBox && ground.cover > 0)
                HitCover(cell, ground);
            return;
        }
        const int height = m_state.height;
        const int x = cell / height;
        const int y = cell - x * height;
        // The neighbours right, up, down, left; which hold ice and which are boxes, seen once
        // (cutting ice makes no box, and no neighbour is cut twice).
        int around[4];
        int count = 0;
        unsigned iced = 0;
        unsigned boxes = 0;
        auto look = [&](bool inside, int at)
        {
            if (!inside)
                return;
            const sStatePiece& p = m_state.Piece(at);
            iced |= (p.Present() && p.iceKind != 0 ? 1u : 0u) << count;
            boxes |= (IsBox(p) ? 1u : 0u) << count;
            around[count++] = at;
        };
        look(x + 1 < m_state.width, cell + height);
        look(y + 1 < height, cell + 1);
        look(y > 0, cell - 1);
        look(x > 0, cell - height);
        const bool hitsBoxes = boxes != 0 && value != eElementValue_Balloon && value != eElementValue_WoodenBox;
        sElementDeadReasion byNeighbour;
        if (iced != 0 || hitsBoxes)
            byNeighbour = ReasonAt(eElementDead_Match, 0, {x, y});
        for (int i = 0; i < count; ++i)
            if (iced >> i & 1u)
                CutIce(around[i], byNeighbour);
        if (value != eElementValue_WoodenBox && ground.cover > 0)
            HitCover(cell, ground);
        if (!hitsBoxes)
            return;
        for (int i = 0; i < count; ++i)
            if (boxes >> i & 1u)
                Hit(around[i], byNeighbour);
    }

    void HitCover(int cell, sStateCell& ground)
    {
        const sElementDeadReasion reason = m_state.Piece(cell).reason;
        ground.cover = static_cast<int8_t>(ground.cover - 1);
        Add(eRulesEvent::CoverHit, cell, ground.cover, 0, 0, 0, &reason);
    }

    bool OnExit(const sStatePiece& p, int cell) const
    {
        return p.Present() && p.value == eElementValue_Balloon && m_state.Cell(cell).balloonExit;
    }

    bool Announce()
    {
        bool any = false;
        for (int i = 0; i < m_count; ++i)
        {
            const sStatePiece& p = m_state.Piece(m_order[i]);
            if (p.hp < 1 && p.value != eElementValue_WoodenBox)
            {
                any = true;
                Eliminated(m_order[i]);
            }
        }
        // Boxes after the pieces: the pieces' announcements are what break them.
        for (int i = 0; m_anyBox && i < m_count; ++i)
        {
            const sStatePiece& p = m_state.Piece(m_order[i]);
            if (p.value == eElementValue_WoodenBox && p.changed && p.hp < 1)
            {
                any = true;
                Eliminated(m_order[i]);
            }
        }
        // Balloons on their exits are announced in both modes; only the level mode lets them go.
        for (int i = 0; m_anyBalloon && i < m_count; ++i)
            if (OnExit(m_state.Piece(m_order[i]), m_order[i]))
            {
                any = true;
                Eliminated(m_order[i]);
            }
        return any;
    }

    void Remove(int cell, const sElementDeadReasion& reason)
    {
        sStatePiece& p = m_state.Piece(cell);
        Add(eRulesEvent::Died, cell, p.value, p.cls, p.id, p.effectCount, &reason);
        p = sStatePiece();
    }

    void Leave()
    {
        for (int i = 0; i < m_count; ++i)
        {
            const int cell = m_order[i];
            const sStatePiece& p = m_state.Piece(cell);
            if (!p.Present() || p.hp >= 1)
                continue;
            if (m_settings.pk && m_state.Cell(cell).paintable)
            {
                m_state.Cell(cell).camp = static_cast<int8_t>(m_settings.pkCamp);
                Add(eRulesEvent::CampPainted, cell, m_settings.pkCamp);
            }
            Remove(cell, p.reason);
        }
        if (!m_settings.pk && m_anyBalloon)
            for (int i = 0; i < m_count; ++i)
                if (OnExit(m_state.Piece(m_order[i]), m_order[i]))
                    Remove(m_order[i], ReasonAt(eElementDead_Match, 0, m_state.Coord(m_order[i])));
        for (int i = 0; i < m_newCount; ++i)
        {
            const sNewSpecial& special = m_new[i];
            // The id is taken even when the cell is still held (its piece survived under a lock).
            const int id = ++m_state.lastId;
            sStatePiece& p = m_state.Piece(special.cell);
            if (p.Present())
            {
                Add(eRulesEvent::PiecePlaced, special.cell, 0, special.kind, id);
                continue;
            }
            p = sStatePiece();
            p.id = id;
            p.value = special.value;
            p.cls = eElementClass_Eliminate;
            p.slant = special.slant;
            p.SetSpecial(special.kind);
            Add(eRulesEvent::PiecePlaced, special.cell, special.value, special.kind, id);
        }
        if (m_settings.pk)
        {
            int player = 0;
            int enemy = 0;
            const int cells = m_state.width * m_state.height;
            for (int cell = 0; cell < cells; ++cell)
            {
                player += m_state.Cell(cell).camp == 1 ? 1 : 0;
                enemy += m_state.Cell(cell).camp == 2 ? 1 : 0;
            }
            Add(eRulesEvent::PkScores, kNoCell, player, 0, 0, enemy);
        }
        // Only marked cells can hold a changed piece.
        m_touched.ForEach([this](int cell) { m_state.Piece(cell).changed = 0; });
    }

    sBoardState& m_state;
    const sEliminationSettings& m_settings;
    eng::Rand48& m_random;
    CRulesEvents& m_events;
    int16_t m_order[kMaxCells]; // the cells a walk in id order visits
    int m_count = 0;
    int16_t m_all[kMaxCells]; // every piece's cell in id order (AllById)
    int m_allCount = -1;
    sNewSpecial m_new[kMaxCells]; // the first m_newCount are set
    int m_newCount = 0;
    sCellSet m_ownTouched;
    sCellSet& m_touched; // every cell a walk after the hits must visit
    bool m_leaving = false;
    bool m_anyIce = false; // some piece held ice as the launch began
    bool m_anyBox = false; // some piece had a box's value
    bool m_anyBalloon = false; // some piece was a balloon
};

} // namespace

bool Eliminate(sBoardState& state, const sEliminationSettings& settings, eng::Rand48& random, CRulesEvents& events)
{
    if (!state.Fits())
        return false;
    return CElimination(state, settings, random, events).Run();
}

void ResetEffectCounts(sBoardState& state)
{
    const int cells = state.Fits() ? state.width * state.height : 0;
    for (int i = 0; i < cells; ++i)
        state.Piece(i).effectCount = 1;
}

} // namespace rules::core
