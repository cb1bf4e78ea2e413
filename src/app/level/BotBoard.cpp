/*
 * Plays a move on a light copy of the fight's board and adds up what it would bring. Capture reads
 * the managers into cells, and Swaps lists the moves worth trying. Swap plays one of them,
 * changing the board it is called on, so each trial needs a copy of its own. A swap goes through
 * Combine for a pair of specials and then, as a plain swap does at once, through Resolve, which
 * repeats waves of finding lines, hitting, firing, emptying and falling until nothing lines up.
 * Hit only marks dead pieces and queues their specials in the sState of that swap; Resolve empties
 * the cells afterwards. Fall keeps static data shared by all boards, so boards must not be played
 * on several threads.
 */
#include "app/level/BotBoard.h"

#include "board/CElement.h"
#include "board/CElementMgr.h"
#include "board/CMapElement.h"
#include "board/CPathCulElement.h"
#include "board/CTransferGate.h"
#include "engine/base/Rand48.h"
#include "modes/LevelGrades.h"
#include "rules/CBuffKinds.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace
{

// The order decides how the flood fill in Resolve lists a group, and so which cell comes second
// there.
constexpr sCoord kCross[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
// A combination's own points: the grading table keys them by combination kinds the copy does
// not tell apart, so one middling value stands for all.
constexpr int kCombinationPoints = 3000;

sCoord Add(sCoord a, sCoord b)
{
    return {a.x + b.x, a.y + b.y};
}

using CellFlags = std::array<std::array<bool, CBotBoard::kMaxSize>, CBotBoard::kMaxSize>;

// The cells LineAt finds, by one walk of every column and row marking the runs of three and
// more: each wave of every trial move asks it of the whole board, and walking the runs again
// from every cell cost most of a choice.
bool MarkLines(const CBotBoard& board, CellFlags& inLine)
{
    // The caller passes the flags all false: cells are only ever set here. Column and row walks
    // share them, so the corner of an L is marked by both without harm.
    bool any = false;
    auto walk = [&](sCoord start, sCoord step, int length)
    {
        // Each pass takes one whole run and jumps to its end, so a cell is read as the start of a
        // run at most once. In a column 3 3 3 5 the first run is 0 to 3 and gets marked, then the
        // 5 makes a run of one and is left alone.
        for (int i = 0; i < length;)
        {
            const sCoord first{start.x + step.x * i, start.y + step.y * i};
            const sBotCell& cell = board.At(first);
            int end = i + 1;
            // A cell that cannot match keeps end at i + 1, so the walk steps over it and never
            // gets stuck.
            if (cell.Matches())
                while (end < length)
                {
                    const sBotCell& next = board.At({start.x + step.x * end, start.y + step.y * end});
                    if (!next.Matches() || next.value != cell.value)
                        break;
                    ++end;
                }
            if (cell.Matches() && end - i >= 3)
            {
                any = true;
                for (int k = i; k < end; ++k)
                    inLine[static_cast<size_t>(start.x + step.x * k)]
                          [static_cast<size_t>(start.y + step.y * k)] = true;
            }
            i = end;
        }
    };
    for (int x = 0; x < board.Width(); ++x)
        walk({x, 0}, {0, 1}, board.Height());
    for (int y = 0; y < board.Height(); ++y)
        walk({0, y}, {1, 0}, board.Width());
    return any;
}

int Grade(int value, int elementClass, int reasonKind, int reasonParam)
{
    sElement_Dead dead;
    dead.value = value;
    dead.elementClass = elementClass;
    dead.reason.kind = reasonKind;
    dead.reason.param = reasonParam;
    return LevelGrades::ElementGrade(dead);
}

} // namespace

// What one swap gathers while it runs. The flags in killed and the entries of killedList go
// together: Hit sets both, and Resolve takes both back at the end of each wave.
struct CBotBoard::sState
{
    sBotOutcome outcome;
    // Stops a piece reached by several effects in one wave from being counted, scored or fired
    // twice.
    std::array<std::array<bool, kMaxSize>, kMaxSize> killed{};
    std::vector<sCoord> killedList;
    struct sFire
    {
        sCoord cell;
        int kind;
        int colour;
    };
    // Specials of killed pieces waiting to go off, first in, first out. Queuing them keeps a chain
    // of specials from turning into deep recursion between Hit and Fire.
    std::deque<sFire> fires;
};

// Without a piece manager the result is a board of size 0 by 0, on which Inside is false
// everywhere and no swap is found. Births and progress are not read here; they keep their defaults
// until SetBirths and SetProgress are called.
CBotBoard CBotBoard::Capture(CElementMgr* pieces, CElementMgr* cells, CElementMgr* covers)
{
    CBotBoard board;
    if (!pieces)
        return board;
    const sCoord area = pieces->GetArea();
    // The arrays hold 9 by 9 cells, so of a larger area only the part from the origin up to that
    // size is copied.
    board.m_width = std::min(area.x, kMaxSize);
    board.m_height = std::min(area.y, kMaxSize);
    // The cells as the game's fill reads them: path directions, birth points, gates.
    auto fall = std::make_shared<CFallCore::sBoard>();
    fall->width = board.m_width;
    fall->height = board.m_height;
    // Either manager may be absent: without paths no cell is ruled out for lack of one, and
    // without gates no cell becomes a gate.
    CElementMgr* paths = CElementMgr::FindElementMgr("PathMgr");
    CElementMgr* gates = CElementMgr::FindElementMgr("TransferMgr");
    for (int x = 0; x < board.m_width; ++x)
        for (int y = 0; y < board.m_height; ++y)
        {
            CFallCore::sCell& cell = fall->cells[static_cast<size_t>(fall->Index({x, y}))];
            CPathCulElement* path = paths ? CPathCulElement::Of(paths->GetNode(x, y)) : nullptr;
            CElement* background = cells ? cells->GetNode(x, y) : nullptr;
            // A manager that is present must have a node here; one that is absent has no say.
            cell.exists = (paths ? path != nullptr : true) && (cells ? background != nullptr : true);
            if (auto* map = dynamic_cast<CMapElement*>(background))
                cell.birthPoint = map->isBronPoint();
            if (path)
                cell.dir = path->GetDir();
            if (auto* gate = gates ? dynamic_cast<CTransferGate*>(gates->GetNode(x, y)) : nullptr)
            {
                cell.gate = true;
                const sCoord to = gate->GetTransferCoord();
                // The target is recorded only if it lies on the copied part and, where paths
                // exist, has a path node. Otherwise gateTo keeps its default while the cell still
                // counts as a gate.
                if (fall->Inside(to) && (!paths || CPathCulElement::Of(paths->GetNode(to))))
                    cell.gateTo = fall->Index(to);
                cell.gateDir = gate->GetDir();
            }
        }
    // From here on the cells are constant, which is what lets every copy of this board share them
    // through the pointer instead of copying them.
    board.m_cellsForFall = std::move(fall);
    for (int x = 0; x < board.m_width; ++x)
        for (int y = 0; y < board.m_height; ++y)
        {
            sBotCell& cell = board.At({x, y});
            CElement* background = cells ? cells->GetNode(x, y) : nullptr;
            cell.exists = cells ? background != nullptr : true;
            if (auto* map = dynamic_cast<CMapElement*>(background))
                cell.exit = map->isBolloonReach();
            if (CElement* cover = covers ? covers->GetNode(x, y) : nullptr)
                cell.cover = std::max(cover->GetHp(), 0);
            CElement* e = pieces->GetNode(x, y);
            // The exit and cover set above stay, since they belong to the cell and not to a piece.
            if (!e)
                continue;
            // Values outside 1 to 8 are stored as empty, which also keeps them within the bounds
            // of the arrays indexed by value.
            cell.value = e->GetValue() >= 1 && e->GetValue() <= 8 ? e->GetValue() : 0;
            cell.slant = e->GetSlant();
            // At least 1, so that the first hit on a box always brings it to 0 or leaves a true
            // remainder.
            cell.hp = std::max(e->GetHp(), 1);
            // With several of these buffs on one piece the highest kind is the one kept.
            for (int kind = 1; kind <= 7; ++kind)
                if (e->GetBuff(kind))
                    cell.special = kind;
            // Ice comes as one of three buffs; the thickest found gives the layer count.
            for (int kind :
                 {eElementBuffType_BingDong, eElementBuffType_MidBingDong, eElementBuffType_DaBingDong})
                if (auto* ice = dynamic_cast<CBuff_BingDong*>(e->GetBuff(kind)))
                    cell.ice = std::max(cell.ice, ice->GetLayers());
            cell.lock = e->GetBuff(eElementBuffType_SuoKuang) != nullptr;
            // A piece the rules pin for another reason stays pinned in the copy.
            if (!e->ElementIsMove() && cell.value != 8 && cell.ice == 0 && !cell.lock && cell.special != 4)
                cell.lock = true;
        }
    return board;
}

// Counts equal neighbours on both sides of c without c itself, so two are enough for a line of
// three. With equal pieces at x 2 and 4 around c at x 3, the count is 1 + 1 = 2 and the answer is
// true.
bool CBotBoard::LineAt(sCoord c) const
{
    // Inside has to be asked first, because At does no bounds check.
    if (!Inside(c) || !At(c).Matches())
        return false;
    const int value = At(c).value;
    auto run = [&](sCoord step)
    {
        int n = 0;
        for (sCoord p = Add(c, step); Inside(p) && At(p).Matches() && At(p).value == value; p = Add(p, step))
            ++n;
        return n;
    };
    return run({1, 0}) + run({-1, 0}) >= 2 || run({0, 1}) + run({0, -1}) >= 2;
}

bool CBotBoard::AnyLine() const
{
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y)
            if (LineAt({x, y}))
                return true;
    return false;
}

bool CBotBoard::IsSpecialPair(const sBotCell& a, const sBotCell& b)
{
    // As the rules list them: a movable colour bomb with any movable piece of a colour; two
    // specials of kinds 1 to 6 when either can move.
    auto bombWith = [](const sBotCell& bomb, const sBotCell& other) {
        // The colour test leaves out balloons and boxes: a balloon can be Movable, but has no
        // colour to clear.
        return bomb.special == 7 && bomb.Movable() && other.Movable() && other.value >= 1 && other.value <= 6;
    };
    if (bombWith(a, b) || bombWith(b, a))
        return true;
    // Kind 4 is never Movable, so a 4 beside a 1 is a pair only if the 1 is free to move, and two
    // 4s side by side are none.
    return (a.Movable() || b.Movable()) && a.special >= 1 && a.special <= 6 && b.special >= 1 &&
           b.special <= 6;
}

// Tries each swap on one scratch copy and undoes it, so this board stays as it is. Looking only up
// and to the right meets each pair of neighbours once: 144 pairs on a full 9 by 9 board.
std::vector<std::pair<sCoord, sCoord>> CBotBoard::Swaps() const
{
    std::vector<std::pair<sCoord, sCoord>> out;
    CBotBoard copy = *this;
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y)
            for (sCoord step : {sCoord{0, 1}, sCoord{1, 0}})
            {
                const sCoord a{x, y};
                const sCoord b = Add(a, step);
                if (!Inside(b))
                    continue;
                // Asked before the Movable test below, since in a pair of specials one of the two
                // may be pinned.
                if (IsSpecialPair(At(a), At(b)))
                {
                    out.emplace_back(a, b);
                    continue;
                }
                if (!At(a).Movable() || !At(b).Movable())
                    continue;
                // Whole cells change places first, then covers and exits are swapped back, because
                // those stay with the board cell. LineAt then sees the pieces as they would stand
                // after the move.
                std::swap(copy.At(a), copy.At(b));
                std::swap(copy.At(a).cover, copy.At(b).cover);
                std::swap(copy.At(a).exit, copy.At(b).exit);
                if (copy.LineAt(a) || copy.LineAt(b))
                    out.emplace_back(a, b);
                // The same three exchanges again restore the scratch copy, which the next pair
                // relies on.
                std::swap(copy.At(a).cover, copy.At(b).cover);
                std::swap(copy.At(a).exit, copy.At(b).exit);
                std::swap(copy.At(a), copy.At(b));
            }
    return out;
}

// Cells that are off the board or not direct neighbours, and pieces that cannot move, give an
// outcome with lined false and leave the board alone.
sBotOutcome CBotBoard::Swap(sCoord a, sCoord b)
{
    sState state;
    // The distances along x and y must add up to 1, which rules out diagonals as well as a cell
    // swapped with itself.
    if (!Inside(a) || !Inside(b) || std::abs(a.x - b.x) + std::abs(a.y - b.y) != 1)
        return state.outcome;
    if (IsSpecialPair(At(a), At(b)))
    {
        state.outcome.lined = true;
        state.outcome.points += kCombinationPoints;
        // The two specials are not exchanged: they go off where they stand. Combine only marks
        // what dies, so Resolve has to follow to empty those cells and let pieces fall.
        Combine(state, a, b);
        Resolve(state, b, a);
        return state.outcome;
    }
    if (!At(a).Movable() || !At(b).Movable())
        return state.outcome;
    // Pieces move, the cells (covers, exits) stay.
    auto exchange = [this](sCoord p, sCoord q)
    {
        std::swap(At(p), At(q));
        std::swap(At(p).cover, At(q).cover);
        std::swap(At(p).exit, At(q).exit);
    };
    exchange(a, b);
    // Only the two touched cells need checking, as a new line must run through one of them. The
    // exchange is its own inverse, so calling it again puts everything back.
    if (!LineAt(a) && !LineAt(b))
    {
        exchange(a, b);
        return state.outcome;
    }
    state.outcome.lined = true;
    // `a`'s piece now stands on b: the moved piece's cell is where a special is born.
    Resolve(state, b, a);
    return state.outcome;
}

// Deals one hit to a cell. Protection wears off in a fixed order, one step per hit: a box loses a
// hit point, otherwise a lock opens, otherwise a layer of ice goes, and only a piece with none
// left dies. A locked piece under one layer of ice therefore takes three hits. Cells off the board
// are ignored, so callers may aim past the edge.
void CBotBoard::Hit(sState& state, sCoord c, int reasonKind, int reasonParam)
{
    if (!Inside(c))
        return;
    sBotCell& cell = At(c);
    if (!cell.exists || cell.value == 0 || state.killed[c.x][c.y])
        return;
    if (cell.value == 7)
        return; // balloons only leave through an exit
    if (cell.value == 8)
    {
        // A box with 2 hit points survives the first hit with 1; the second brings it to 0 and
        // goes on to the kill below.
        if (--cell.hp > 0)
            return;
    }
    else if (cell.lock)
    {
        cell.lock = false;
        return;
    }
    else if (cell.ice > 0)
    {
        --cell.ice;
        return;
    }
    // The value stays in the cell until Resolve empties it, so code running later in the wave can
    // still read the colour of a dead piece.
    state.killed[c.x][c.y] = true;
    state.killedList.push_back(c);
    ++state.outcome.cleared[static_cast<size_t>(cell.value)];
    state.outcome.points += Grade(cell.value, eElementClass_Eliminate, reasonKind, reasonParam);
    // A cover wears only when a piece dies on it, one point per death. From 2 it goes to 1 with no
    // score; the next death brings it to 0 and counts it as broken.
    if (cell.cover > 0 && --cell.cover == 0)
    {
        ++state.outcome.coversBroken;
        state.outcome.points += Grade(0, eElementClass_Grid, reasonKind, reasonParam);
    }
    // The kind is noted now, because the cell is wiped before the next wave.
    if (cell.special != 0)
        state.fires.push_back({c, cell.special, cell.value});
}

// Turns one queued special into hits on its area. Specials killed by those hits join the queue, so
// the caller has to keep draining it until it is empty.
void CBotBoard::Fire(sState& state, sCoord c, int kind, int colour)
{
    auto hit = [&](sCoord p) { Hit(state, p, eElementDead_Effect, kind); };
    // A reach of 0 gives no lines, 1 the line through c, and 2 that line with one on each side. So
    // lines(2, 2) hits three rows and three columns, and the parts beyond the edge are dropped by
    // Hit.
    auto lines = [&](int rowReach, int columnReach)
    {
        for (int i = 1 - rowReach; i <= rowReach - 1; ++i)
            for (int x = 0; x < m_width; ++x)
                hit({x, c.y + i});
        for (int i = 1 - columnReach; i <= columnReach - 1; ++i)
            for (int y = 0; y < m_height; ++y)
                hit({c.x + i, y});
    };
    switch (kind)
    {
    case 1:
        lines(1, 0);
        break;
    case 2:
        lines(0, 1);
        break;
    case 3:
        lines(1, 1);
        break;
    case 4:
        lines(2, 2);
        break;
    case 5:
    case 6:
    {
        // A square of side 2r + 1 without its four corners: 21 cells for a radius of 2, 45 for a
        // radius of 3.
        const int r = kind == 5 ? 2 : 3;
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy)
                if (!((dx == -r || dx == r) && (dy == -r || dy == r)))
                    hit({c.x + dx, c.y + dy});
        break;
    }
    case 7:
    {
        // Set off by another special: the colour most pieces have, as good a guess as any.
        std::array<int, 7> count{};
        for (int x = 0; x < m_width; ++x)
            for (int y = 0; y < m_height; ++y)
                if (At({x, y}).Matches())
                    ++count[static_cast<size_t>(At({x, y}).value)];
        // Counting starts at index 1, as 0 is no colour. On a tie the lowest colour wins; if
        // nothing matches, the result is 1 and the loop below finds no cell.
        const int most = static_cast<int>(std::max_element(count.begin() + 1, count.end()) - count.begin());
        for (int x = 0; x < m_width; ++x)
            for (int y = 0; y < m_height; ++y)
                if (At({x, y}).Matches() && At({x, y}).value == most)
                    hit({x, y});
        break;
    }
    default:
        break;
    }
    (void)colour;
}

// Sets off two neighbouring specials and drains the fires they cause. It expects a pair that
// IsSpecialPair accepted, and leaves its dead in killedList for the first wave of Resolve.
void CBotBoard::Combine(sState& state, sCoord a, sCoord b)
{
    // Copies, not references: the specials in the cells are overwritten below while the original
    // kinds are still needed.
    sBotCell first = At(a);
    sBotCell second = At(b);
    auto all = [&](auto&& test, auto&& then)
    {
        for (int x = 0; x < m_width; ++x)
            for (int y = 0; y < m_height; ++y)
                if (test(At({x, y})))
                    then(sCoord{x, y});
    };
    auto hit = [&](sCoord p) { Hit(state, p, eElementDead_Combination, 0); };
    if (first.special == 7 || second.special == 7)
    {
        const sBotCell& partner = first.special == 7 ? second : first;
        const sCoord bomb = first.special == 7 ? a : b;
        const sCoord other = first.special == 7 ? b : a;
        if (partner.special == 7)
            all([](const sBotCell& cell) { return cell.IsPiece(); }, hit);
        else
        {
            const int colour = partner.value;
            // Only kinds 1, 2 and 5 are passed on to the other pieces of the colour; with any
            // other partner they are simply hit.
            const int kind =
                partner.special == 1 || partner.special == 2 || partner.special == 5 ? partner.special : 0;
            all([colour](const sBotCell& cell) { return cell.Matches() && cell.value == colour; },
                [&](sCoord p)
                {
                    // Set before the hit, so that Hit queues the new kind if the piece dies. With
                    // a partner of kind 1 and colour 3, each piece of colour 3 that had no special
                    // clears its row as it dies. Pieces with a special of their own keep it.
                    if (kind != 0 && At(p).special == 0)
                        At(p).special = kind;
                    hit(p);
                });
            hit(other);
        }
        // The colour bomb itself never matches, so it goes by hand.
        At(bomb).special = 0;
        Hit(state, bomb, eElementDead_Combination, 0);
    }
    else
    {
        const bool lineA = first.special == 1 || first.special == 2;
        const bool lineB = second.special == 1 || second.special == 2;
        const bool bombA = first.special == 5;
        const bool bombB = second.special == 5;
        // Both kinds are cleared first, so that a merged pair goes off once, as the new kind on b,
        // and not also as its two old ones.
        At(a).special = 0;
        At(b).special = 0;
        if (lineA && lineB)
            At(b).special = 3;
        else if ((lineA && bombB) || (bombA && lineB))
            At(b).special = 4;
        else if (bombA && bombB)
            At(b).special = 6;
        else
        {
            // No merged kind for this pair: both get their own special back and each goes off by
            // itself. In the merged cases a needs no hit by hand, since a direct neighbour of b
            // lies inside each of those areas.
            At(a).special = first.special;
            At(b).special = second.special;
            hit(a);
        }
        hit(b);
    }
    // Fire may add to the queue while it drains. This ends because a cell is queued only when it
    // dies, and a dead cell is not hit again in the same wave.
    while (!state.fires.empty())
    {
        auto fire = state.fires.front();
        state.fires.pop_front();
        Fire(state, fire.cell, fire.kind, fire.colour);
    }
}

// Runs the waves after a swap. The two cells are those the player touched, and they matter only in
// the first wave, for placing a new special. Dead pieces left by Combine are taken up in that wave
// too.
void CBotBoard::Resolve(sState& state, sCoord moved1, sCoord moved2)
{
    bool first = true;
    // The limit is needed because newborn pieces can go on forming lines; after 40 waves the move
    // is taken as it stands.
    for (int wave = 0; wave < 40; ++wave)
    {
        // Lines of this wave, then the groups of touching matched cells of one colour.
        CellFlags inLine{};
        const bool any = MarkLines(*this, inLine);
        // The first wave is the move itself, so only those after it count as cascades.
        if (wave > 0 && (any || !state.killedList.empty()))
            ++state.outcome.cascades;
        // After a combination there may be no line at all, yet its dead still have to be removed,
        // so both conditions must hold to stop.
        if (!any && state.killedList.empty())
            break;

        struct sNewSpecial
        {
            sCoord cell;
            int kind;
            int colour;
        };
        // New specials wait here, because their cells are usually among those emptied at the end
        // of the wave.
        std::vector<sNewSpecial> made;
        std::array<std::array<bool, kMaxSize>, kMaxSize> seen{};
        std::vector<std::vector<sCoord>> groups;
        for (int x = 0; x < m_width; ++x)
            for (int y = 0; y < m_height; ++y)
            {
                if (!inLine[x][y] || seen[x][y])
                    continue;
                std::vector<sCoord> group;
                // A flood fill with its own stack, over marked cells of one colour only. Two
                // touching lines of different colours become two groups, while crossing lines of
                // one colour become one.
                std::vector<sCoord> stack{{x, y}};
                seen[x][y] = true;
                const int value = At({x, y}).value;
                while (!stack.empty())
                {
                    sCoord c = stack.back();
                    stack.pop_back();
                    group.push_back(c);
                    for (sCoord d : kCross)
                    {
                        sCoord n = Add(c, d);
                        if (Inside(n) && inLine[n.x][n.y] && !seen[n.x][n.y] && At(n).value == value)
                        {
                            seen[n.x][n.y] = true;
                            stack.push_back(n);
                        }
                    }
                }
                groups.push_back(group);
            }
        for (const std::vector<sCoord>& group : groups)
        {
            int kind = 0;
            // Four cells are always one straight run, since two crossing runs of three already
            // take five, so the first two cells tell the direction. Four in column 2 share x = 2
            // and give kind 1, which clears a row; four in a row give kind 2, which clears a
            // column.
            if (group.size() == 4 && m_progress >= 1)
                kind = group[0].x == group[1].x ? 1 : 2;
            else if (group.size() >= 5)
            {
                bool straight = false;
                for (sCoord a : group)
                {
                    int column = 0, row = 0;
                    for (sCoord b : group)
                    {
                        // The cell itself is not counted, so 4 means five cells of the group in
                        // one column or row. An L of three and three has five cells too, but no
                        // more than 2 others per line, and is not straight.
                        column += (b.x == a.x && b.y != a.y) ? 1 : 0;
                        row += (b.y == a.y && b.x != a.x) ? 1 : 0;
                    }
                    straight = straight || column >= 4 || row >= 4;
                }
                // The shape is settled before the progress: a straight five below progress 3 makes
                // nothing, even where a bent group would already make kind 5.
                kind = straight ? (m_progress >= 3 ? 7 : 0) : (m_progress >= 2 ? 5 : 0);
            }
            if (kind != 0)
            {
                // Later waves use the first cell found, as the touched cells then hold pieces that
                // have nothing to do with the move.
                sCoord place = group[0];
                for (sCoord c : group)
                    if (first && (c == moved1 || c == moved2))
                    {
                        place = c;
                        break;
                    }
                // A hit on a locked piece only opens the lock and the piece lives on, so a cell
                // whose piece will really go is preferred. If the whole group is locked the place
                // stays as chosen.
                if (At(place).lock)
                    for (sCoord c : group)
                        if (!At(c).lock)
                        {
                            place = c;
                            break;
                        }
                made.push_back({place, kind, At(place).value});
            }
        }
        // Hits start only after all places are chosen, because a hit opens the locks that choice
        // depends on.
        for (const std::vector<sCoord>& group : groups)
            for (sCoord c : group)
                Hit(state, c, eElementDead_Match, 0);
        // Drained before boxes and ice are looked at, so pieces killed by specials wear down their
        // neighbours as well.
        while (!state.fires.empty())
        {
            auto fire = state.fires.front();
            state.fires.pop_front();
            Fire(state, fire.cell, fire.kind, fire.colour);
        }
        // Pieces cleared beside boxes and ice break a hit point or layer of them.
        for (size_t i = 0; i < state.killedList.size(); ++i)
        {
            // Walked by index and copied out, because a box that breaks below is appended to this
            // same list and may move its storage. The box then wears its own neighbours in turn.
            const sCoord c = state.killedList[i];
            for (sCoord d : kCross)
            {
                sCoord n = Add(c, d);
                if (!Inside(n) || state.killed[n.x][n.y])
                    continue;
                sBotCell& near = At(n);
                // A box goes through Hit to have its hit points, count and score kept; standing
                // between two cleared pieces it loses two points. Ice just thins here, without
                // score and without touching a lock.
                if (near.value == 8)
                    Hit(state, n, eElementDead_Match, 0);
                else if (near.ice > 0 && near.value != 0)
                    --near.ice;
            }
        }
        // Only what belongs to the piece is reset; cover, exit and exists stay with the cell.
        // Taking back the killed flags is what allows the cell to be hit in the next wave.
        for (sCoord c : state.killedList)
        {
            sBotCell& cell = At(c);
            cell.value = 0;
            cell.special = 0;
            cell.ice = 0;
            cell.lock = false;
            cell.hp = 1;
            state.killed[c.x][c.y] = false;
        }
        state.killedList.clear();
        // Has to come after the emptying, which would wipe the new special, and before Fall, so
        // that it drops with the other pieces.
        for (const sNewSpecial& special : made)
        {
            sBotCell& cell = At(special.cell);
            cell.value = special.colour;
            cell.special = special.kind;
            cell.hp = 1;
            ++state.outcome.specialsMade[static_cast<size_t>(special.kind)];
            state.outcome.points += LevelGrades::BuffGrade(special.kind, 1);
        }
        Fall(state);
        first = false;
    }
}

// Lets the fall core move the pieces and mirrors each of its steps in m_cells through two
// callbacks, one for births and one for moves. Afterwards balloons standing on an exit are taken
// off.
void CBotBoard::Fall(sState& state)
{
    // A copy not captured from a fight has no cells to fall through.
    if (m_cellsForFall)
    {
        // One core and one board for every fall of every copy: the bots run single-threaded.
        static CFallCore core;
        static CFallCore::sBoard board;
        // The copies of one view share their cells: taken over once, not at every fall (held,
        // so no other view's cells can come to the same address).
        static std::shared_ptr<const CFallCore::sBoard> cellsCopied;
        if (cellsCopied != m_cellsForFall)
        {
            board = *m_cellsForFall;
            cellsCopied = m_cellsForFall;
        }
        // The board is reused between calls, so the piece list and the slot of each cell are
        // rebuilt from this copy every time.
        board.pieces.clear();
        for (int x = 0; x < m_width; ++x)
            for (int y = 0; y < m_height; ++y)
            {
                const int i = board.Index({x, y});
                CFallCore::sCell& cell = board.cells[static_cast<size_t>(i)];
                cell.piece = CFallCore::kNone;
                const sBotCell& piece = At({x, y});
                if (piece.value == 0)
                    continue;
                // A cell refers to its piece by index, so the number has to be taken before the
                // piece is appended.
                cell.piece = static_cast<int>(board.pieces.size());
                board.pieces.push_back({piece.Movable(), piece.value == 7, piece.slant, false});
            }
        core.Prepare(board, m_random);
        core.Fill(
            board,
            [&](int at, int)
            {
                // Without births set no piece is made, and the cells left empty keep value 0 as
                // unknown.
                if (!m_births)
                    return CFallCore::kNone;
                sBotCell& cell = At(board.Coord(at));
                // Cover and exit belong to the cell and must survive the reset that clears the
                // traces of its former piece.
                const int cover = cell.cover;
                const bool exit = cell.exit;
                cell = sBotCell();
                cell.exists = true;
                cell.cover = cover;
                cell.exit = exit;
                // The game's order: the colour, then the new piece's slant flag.
                cell.value = CFallCore::BornColour(m_random, m_weights, m_totalWeight);
                cell.slant = (m_random.NextLong() & 1) != 0;
                // The new piece is appended last, so the index given back to the core is the size
                // minus one.
                board.pieces.push_back({true, false, cell.slant, false});
                return static_cast<int>(board.pieces.size()) - 1;
            },
            [&](int, int from, int to)
            {
                sBotCell& source = At(board.Coord(from));
                sBotCell& target = At(board.Coord(to));
                // The piece moves with all it carries, while both cells keep their own cover and
                // exit. Without this, covers would slide down along with the pieces.
                const int cover = target.cover;
                const bool exit = target.exit;
                target = source;
                target.cover = cover;
                target.exit = exit;
                // Counts each single step a balloon makes, so one that moves three cells adds 3.
                if (target.value == 7)
                    ++state.outcome.balloonRows;
                const int keepCover = source.cover;
                const bool keepExit = source.exit;
                source = sBotCell();
                source.exists = true;
                source.cover = keepCover;
                source.exit = keepExit;
            });
        // Slant flags are taken back from the core's pieces, so the next fall starts from the
        // state in which this one ended.
        for (int i = 0; i < m_width * m_height; ++i)
            if (const int slot = board.cells[static_cast<size_t>(i)].piece; slot != CFallCore::kNone)
                At(board.Coord(i)).slant = board.pieces[static_cast<size_t>(slot)].slant;
    }
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y)
        {
            sBotCell& cell = At({x, y});
            // Hit turns balloons away, so leaving is counted and scored right here. It runs after
            // the fill, once the balloons have come to rest.
            if (cell.value == 7 && cell.exit)
            {
                ++state.outcome.cleared[7];
                state.outcome.points += Grade(7, eElementClass_Eliminate, eElementDead_Match, 0);
                cell.value = 0;
                cell.special = 0;
            }
        }
}

// The generator is copied, so the caller's own is not advanced by births on this board. The total
// is taken as given and not summed up here, so it has to fit the six weights.
void CBotBoard::SetBirths(const eng::Rand48& random, const float weights[6], float totalWeight)
{
    m_births = true;
    m_random = random;
    std::copy(weights, weights + 6, m_weights);
    m_totalWeight = totalWeight;
}

// Draws from the caller's generator itself and advances it, so fills made one after another
// differ. Negative weights count as 0.
void CBotBoard::FillUnknown(eng::Rand48& random, const float weights[6])
{
    float total = 0;
    for (int i = 0; i < 6; ++i)
        total += weights[i] > 0 ? weights[i] : 0;
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y)
        {
            sBotCell& cell = At({x, y});
            if (!cell.exists || cell.value != 0)
                continue;
            int colour = 1;
            if (total <= 0)
                colour = 1 + static_cast<int>(random.NextLong() % 6);
            else
            {
                // Walks the weights until the drawn amount is used up. With weights 1, 0, 3 and
                // then zeros the total is 4; a draw of 0.5 gives pick 2, colour 1 takes 1 of it,
                // colour 2 is skipped, and the 1 left is below 3, so colour 3 is chosen.
                float pick = static_cast<float>(random.NextDouble()) * total;
                for (int i = 0; i < 6; ++i)
                {
                    const float w = weights[i] > 0 ? weights[i] : 0;
                    if (w <= 0)
                        continue;
                    // Set before the comparison, so if rounding leaves a rest after the last
                    // weight, the last colour with a positive weight is used.
                    colour = i + 1;
                    if (pick < w)
                        break;
                    pick -= w;
                }
            }
            cell.value = colour;
        }
}
