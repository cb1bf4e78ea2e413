/*
 * Checks the elimination of the rules core against a plain version of the same rules, on states
 * built directly without a running game. Each state is copied, both versions run on their copies
 * with equally seeded generators, and the result, events, board and generator must agree. The
 * expected outcome is thus whatever the plain version does; no test writes it down by hand. Small
 * drawn boards aim at single rules, and random boards mix all kinds of pieces and modes. A
 * follower can draw from the generator during the run, so the moments at which events are reported
 * are compared too.
 */
#include "rules/core/PlainElimination.h"

#include "board/CMapElement.h"
#include "engine/base/Rand48.h"
#include "rules/core/Elimination.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace rules::core;

using Rows = std::vector<std::string>;

// A state drawn as BoardBuilder draws boards (first string the top row), without managers.
// Pieces: '1'..'6' colours, 'B' balloon, 'W' 'w' boxes of 2 / 1 hit points, '.' no piece.
// Marks: 'h' 'v' '+' 'x' 'o' 'O' 'c' specials, 'i' 'I' ice of 1 / 2 layers, 'l' lock, 'm' the
// move's piece, 'e' a balloon exit under it, 'd' dead before the launch (hit, hp 0), 'k' only
// changed, 's' a row special spent by a combination, 'g' a cover of one hit point.
sBoardState State(const Rows& pieces, const Rows& marks = {})
{
    sBoardState s;
    // The size comes from the number of strings and the length of the first, so there must be at
    // least one string and all must be equally long. Marks are either left out or given in the
    // same shape.
    s.height = static_cast<int>(pieces.size());
    s.width = static_cast<int>(pieces[0].size());
    const int cells = s.width * s.height;
    for (int x = 0; x < s.width; ++x)
        for (int y = 0; y < s.height; ++y)
        {
            const int cell = s.Index(x, y);
            // Rows count from the bottom, strings from the top: with two strings, y 0 reads the
            // second one and y 1 the first.
            const char ch = pieces[static_cast<size_t>(s.height - 1 - y)][static_cast<size_t>(x)];
            const char mark = marks.empty() ? '.' : marks[static_cast<size_t>(s.height - 1 - y)][static_cast<size_t>(x)];
            // Set for '.' as well, which makes it an empty cell of the board and not a hole.
            s.Cell(cell).exists = 1;
            sStatePiece& p = s.Piece(cell);
            // The formula below gives different ids as long as the number of cells is not a
            // multiple of 37. With 8 cells, cells 0, 1 and 2 get the ids 1, 6 and 3.
            if (ch != '.')
            {
                // Ids in an order of their own, so walks by id differ from walks by cell.
                p.id = (cell * 37) % cells + 1;
                p.cls = eElementClass_Eliminate;
                p.value = static_cast<uint8_t>(ch == 'B'                ? int{eElementValue_Balloon}
                                               : (ch == 'W' || ch == 'w') ? int{eElementValue_WoodenBox}
                                                                          : ch - '0');
                p.hp = static_cast<int8_t>(ch == 'W' ? 2 : 1);
            }
            // Marks are applied even where there is no piece. Only 'e' and 'g' write to the cell;
            // the others change the piece, so they belong on a cell that has one.
            switch (mark)
            {
            case 'h': p.SetSpecial(eElementBuffType_Heng); break;
            case 'v': p.SetSpecial(eElementBuffType_Zong); break;
            case '+': p.SetSpecial(eElementBuffType_Shizi); break;
            case 'x': p.SetSpecial(eElementBuffType_SanZongSanLie); p.movable = 0; break;
            case 'o': p.SetSpecial(eElementBuffType_BaoZha); break;
            case 'O': p.SetSpecial(eElementBuffType_DaBaoZha); break;
            case 'c': p.SetSpecial(eElementBuffType_SpeiclDanSe); break;
            // The kind goes with the number of layers, 9 for one and 10 for two, and has to be
            // kept in step with it. The random boards follow the same pairing, as 8 plus the
            // layers.
            case 'i': case 'I':
                p.ice = mark == 'i' ? 1 : 2;
                p.iceKind = static_cast<uint8_t>(mark == 'i' ? 9 : 10);
                p.movable = 0;
                break;
            case 'l': p.lock = 1; p.movable = 0; break;
            case 'm': p.operation = 1; break;
            case 'e': s.Cell(cell).balloonExit = 1; break;
            // The reason is filled in along with the zero hit points, so the piece looks like one
            // that something has already killed, not like one that is merely empty.
            case 'd': p.hp = 0; p.changed = 1; p.reason.kind = eElementDead_Combination; break;
            case 'k': p.changed = 1; break;
            // The special stays on the piece and only its spent flag is added, so the elimination
            // still sees it but has to leave it unfired.
            case 's': p.SetSpecial(eElementBuffType_Heng); p.SetSpent(eElementBuffType_Heng, true); break;
            case 'g': s.Cell(cell).cover = 1; break;
            default: break;
            }
        }
    // The ids above run from 1 to the number of cells, so this is never below an id in use.
    s.lastId = cells;
    return s;
}

// Every field, with the cell of the piece the mismatch is on.
std::string Difference(const sBoardState& a, const sBoardState& b)
{
    // Stops at the first cell that differs and returns an empty text for equal boards. The range
    // is taken from the first board alone, which is enough because both are copies of one state.
    for (int cell = 0; cell < a.width * a.height; ++cell)
    {
        const sStatePiece& p = a.Piece(cell);
        const sStatePiece& q = b.Piece(cell);
        // The reason is compared byte for byte, so its coordinates must be identical floats and
        // not just close ones.
        if (p.id != q.id || p.value != q.value || p.cls != q.cls || p.specials != q.specials || p.ice != q.ice ||
            p.iceKind != q.iceKind || p.lock != q.lock || p.hp != q.hp || p.movable != q.movable ||
            p.slant != q.slant || p.operation != q.operation || p.changed != q.changed ||
            p.effectCount != q.effectCount || std::memcmp(&p.reason, &q.reason, sizeof p.reason) != 0 ||
            p.spent != q.spent || a.Cell(cell).cover != b.Cell(cell).cover || a.Cell(cell).camp != b.Cell(cell).camp)
            return "cell " + std::to_string(cell) + " differs";
    }
    return a.lastId == b.lastId ? "" : "last id differs";
}

// Events are compared as text so that a failure prints readable lists. The points are written with
// %g, which keeps six significant digits.
std::string Text(const sRulesEvent& e)
{
    char text[160];
    std::snprintf(text, sizeof text, "t%d k%d c%d to%d v%d id%d p%d r(%d %d %g %g)", static_cast<int>(e.type), e.kind,
                  e.cell, e.to, e.value, e.id, e.param, e.reason.kind, e.reason.param, e.reason.pointX,
                  e.reason.pointY);
    return text;
}

std::vector<std::string> Texts(const CRulesEvents& list)
{
    std::vector<std::string> out;
    for (const sRulesEvent& e : list)
        out.push_back(Text(e));
    return out;
}

// A follower that draws as the scores do, at every special made and every hit they count:
// what it draws must interleave with the rules' own draws the same way in both.
struct sDrawingFollower
{
    // Must be the generator of the run being followed, or its draws would not mix with the rules'
    // own.
    eng::Rand48* random;
    const CRulesEvents* list;
    // Index of the first event not looked at yet. It carries over between calls, so each event is
    // handled once, however many were added since the last call.
    int seen = 0;

    // Static with an untyped context, so that it can be set as the follow callback of the
    // settings.
    static void Follow(void* context)
    {
        auto* f = static_cast<sDrawingFollower*>(context);
        for (; f->seen < f->list->Count(); ++f->seen)
        {
            // The drawn number is thrown away. What matters is that the generator moves on by one
            // here, which changes every later draw of the rules if the event was reported earlier
            // or later than in the other run.
            const sRulesEvent& e = (*f->list)[f->seen];
            if (e.type == eRulesEvent::SpecialMade || e.type == eRulesEvent::IceHit ||
                (e.type == eRulesEvent::Hit && e.kind == eElementValue_WoodenBox))
                f->random->NextLong();
        }
    }
};

// Both on copies of the state: the same result, events, board and generator. The result.
bool ExpectSame(const std::string& name, const sBoardState& state, sEliminationSettings settings, uint64_t seed,
                bool drawing)
{
    sBoardState fast = state;
    sBoardState plain = state;
    eng::Rand48 fastRandom(static_cast<int64_t>(seed));
    eng::Rand48 plainRandom(static_cast<int64_t>(seed));
    // The lists live on between calls, so they must be emptied before each comparison.
    static CRulesEvents fastEvents;
    static CRulesEvents plainEvents;
    fastEvents.Clear();
    plainEvents.Clear();
    sDrawingFollower fastFollower{&fastRandom, &fastEvents};
    sDrawingFollower plainFollower{&plainRandom, &plainEvents};
    // The settings are a copy, so the callback set here does not reach the caller's next
    // comparison.
    if (drawing)
        settings.follow = sDrawingFollower::Follow;

    // The context is switched between the two runs: each follower reads its own event list and
    // draws from its own generator.
    settings.followContext = &fastFollower;
    const bool fastWent = Eliminate(fast, settings, fastRandom, fastEvents);
    settings.followContext = &plainFollower;
    const bool plainWent = test::PlainEliminate(plain, settings, plainRandom, plainEvents);

    EXPECT_EQ(plainWent, fastWent) << name;
    EXPECT_EQ(Texts(plainEvents), Texts(fastEvents)) << name;
    EXPECT_EQ("", Difference(plain, fast)) << name;
    // Catches an extra or missing draw even when it changed nothing on this board, since it would
    // make the next draws differ.
    EXPECT_EQ(plainRandom.State(), fastRandom.State()) << name;
    return fastWent;
}

// Progress 3 is also what the fake player of the rules tests uses, where it unlocks every special
// kind.
sEliminationSettings Level(int progress = 3)
{
    sEliminationSettings settings;
    settings.knowsProgress = true;
    settings.progress = progress;
    return settings;
}

TEST(EliminationStatesTest, HandMadeStatesClearAsThePlainWalks)
{
    // The names describe the boards and appear in failure messages; the return value of the
    // comparison is not used here, so no case claims by itself that something clears.
    struct Case
    {
        const char* name;
        Rows pieces;
        Rows marks;
        bool pk;
    } const cases[] = {
        {"nothing lines up", {"123", "456"}, {}, false},
        {"a row of four on the moved piece", {"1111", "2345"}, {".m..", "...."}, false},
        {"five straight and an L", {"11111", "23452", "2...3", "222.3"}, {}, false},
        {"specials set off specials", {"111345", "223456", "445621", "345612"},
         {".h....", ".v.o..", ".h..c.", "......"}, false},
        {"a colour bomb hit by a row", {"1113", "2124", "3434"}, {".h..", ".c..", "...."}, false},
        {"ice, lock and boxes beside a line", {"2342", "1113", "W2w4"}, {"iIl.", ".g..", "...."}, false},
        {"a balloon on its exit, nothing lined up", {"B23", "456"}, {"e..", "..."}, false},
        {"a balloon off its exit, nothing lined up", {"B23", "456"}, {".e.", "..."}, false},
        {"a piece dead before the launch, nothing lined up", {"123", "456"}, {".d.", "..."}, false},
        {"a dead bomb fires with no group", {"1232", "4565"}, {"....", ".o.."}, false},
        {"changed pieces, nothing lined up", {"123", "456"}, {"k.k", ".k."}, false},
        {"changed pieces forget it once a line clears", {"1112", "3456"}, {"...k", "k..."}, false},
        {"a spent row special does not fire", {"1112", "3456"}, {"s...", "...."}, false},
        {"a dead box beside a dead piece", {"w123", "4561"}, {"d...", ".d.."}, false},
        {"pk: a line paints", {"1112", "2345", "3452"}, {}, true},
        {"pk: a balloon on its exit stays", {"B111", "2345"}, {"e...", "...."}, true},
    };
    for (const Case& c : cases)
    {
        sBoardState state = State(c.pieces, c.marks);
        sEliminationSettings settings = Level();
        if (c.pk)
        {
            // State never sets the paintable flag, so the pk cases turn it on for the whole board
            // to let a line paint.
            settings.pk = true;
            settings.pkCamp = eCampType_Player;
            for (int cell = 0; cell < state.width * state.height; ++cell)
                state.Cell(cell).paintable = 1;
        }
        // Once without extra draws and once with them. The state is copied inside, so the second
        // run starts from the same board as the first.
        ExpectSame(c.name, state, settings, 7, false);
        ExpectSame(std::string(c.name) + ", drawing", state, settings, 8, true);
    }
}

// Random boards with every kind of piece, mark and pre-launch state, in every mode.
TEST(EliminationStatesTest, RandomStatesClearAsThePlainWalks)
{
    // A fixed seed makes the rounds repeatable, so the round number in a failure message is enough
    // to find the board again.
    std::mt19937 random(20270102);
    // Gives 0 to n - 1, so pick(6) == 0 is true about once in six; n must be above zero.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int cleared = 0;
    for (int round = 0; round < 400; ++round)
    {
        sBoardState s;
        s.width = 3 + pick(7);
        s.height = 3 + pick(7);
        const int cells = s.width * s.height;
        // The numbers 1 to the cell count, shuffled: every id is unique, and the order by id has
        // nothing to do with the order by cell.
        std::vector<int> ids(static_cast<size_t>(cells));
        for (int i = 0; i < cells; ++i)
            ids[static_cast<size_t>(i)] = i + 1;
        std::shuffle(ids.begin(), ids.end(), random);
        // Two to four colours on boards of 3 to 9 cells a side, few enough for lines to turn up
        // often.
        const int colours = 2 + pick(3);
        for (int cell = 0; cell < cells; ++cell)
        {
            sStateCell& c = s.Cell(cell);
            c.exists = 1;
            c.balloonExit = pick(6) == 0 ? 1 : 0;
            c.cover = static_cast<int8_t>(pick(5) == 0 ? 1 + pick(3) : 0);
            c.paintable = pick(4) != 0 ? 1 : 0;
            c.camp = static_cast<int8_t>(pick(3));
            // About one cell in twelve stays without a piece. Its exit, cover and paint were set
            // before this, so they also occur under empty cells.
            if (pick(12) == 0)
                continue;
            sStatePiece& p = s.Piece(cell);
            p.id = ids[static_cast<size_t>(cell)];
            p.cls = pick(40) == 0 ? eElementClass_Fuben : eElementClass_Eliminate;
            // One in twenty is a balloon, one in twenty a box, and the rest take one of the
            // round's colours.
            const int kind = pick(20);
            p.value = static_cast<uint8_t>(kind == 0   ? int{eElementValue_Balloon}
                                           : kind == 1 ? int{eElementValue_WoodenBox}
                                                       : 1 + pick(colours));
            p.hp = static_cast<int8_t>(p.value == eElementValue_WoodenBox ? 1 + pick(3) : 1);
            // Not limited to colours: balloons and boxes can get a special too, and the second
            // draw below may set another on the same piece.
            if (pick(6) == 0)
                p.SetSpecial(1 + pick(7));
            if (pick(30) == 0)
                p.SetSpecial(1 + pick(7));
            // The special is asked for only once the piece is known to have one.
            if (p.specials != 0 && pick(8) == 0)
                p.SetSpent(p.Special(), true);
            if (pick(10) == 0)
            {
                p.ice = static_cast<uint8_t>(1 + pick(3));
                p.iceKind = static_cast<uint8_t>(8 + p.ice);
            }
            p.lock = pick(12) == 0 ? 1 : 0;
            // Follows from the ice and the lock, so it has to come after both are drawn.
            p.movable = p.ice != 0 || p.lock != 0 ? 0 : 1;
            p.slant = static_cast<uint8_t>(pick(2));
            p.operation = pick(15) == 0 ? 1 : 0;
            p.effectCount = static_cast<int16_t>(1 + pick(3));
            if (pick(25) == 0)
            {
                // Overrides the hit points drawn above, so even a box of three can be dead before
                // the launch. The reason names one of the seven specials and a point within the
                // board.
                p.hp = 0;
                p.changed = 1;
                p.reason.kind = eElementDead_Combination;
                p.reason.param = 1 + pick(7);
                p.reason.pointX = static_cast<float>(pick(s.width));
                p.reason.pointY = static_cast<float>(pick(s.height));
            }
            else if (pick(20) == 0)
                p.changed = 1;
        }
        // Between 0 and 4 above the highest possible id, as if some later pieces had already gone.
        s.lastId = cells + pick(5);
        sEliminationSettings settings;
        settings.knowsProgress = pick(5) != 0;
        // Drawn even when the progress is marked as unknown, so both versions must agree on how to
        // treat a value that comes with that mark.
        settings.progress = pick(4);
        settings.pk = pick(4) == 0;
        settings.pkCamp = 1 + pick(2);
        const std::string name = "random state " + std::to_string(round);
        // Odd rounds draw along with the events, even ones do not. The round also seeds the
        // generator of the rules, which is separate from the one that builds the boards.
        cleared += ExpectSame(name, s, settings, static_cast<uint64_t>(round), round % 2 == 1) ? 1 : 0;
        // One broken rule would fail in many rounds, so the test stops at the first bad board.
        if (::testing::Test::HasFailure())
            return;
    }
    // Both outcomes, many times each.
    EXPECT_GT(cleared, 100);
    // Of 400 rounds at least 101 must return true and at least 21 false; otherwise the boards
    // would hardly test one of the two outcomes.
    EXPECT_LT(cleared, 380);
}

} // namespace
