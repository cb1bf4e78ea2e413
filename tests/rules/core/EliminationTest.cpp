/*
 * Runs the same elimination twice from one starting position and expects identical results: first
 * the core's Eliminate on a captured copy of the board, then a plugin on the live managers. The
 * copy of board and generator is taken before the plugin starts, because the plugin changes both
 * in place. Each side's fight events are turned into lines of text, so that order and content are
 * compared together, along with the final board and the generator's state. Hand-made boards, PK
 * boards and seeded random boards all go through the same check, and the random run also counts
 * how often the mechanics came up.
 */
#include "rules/RulesFixture.h"

#include "board/CBoardLoader.h"
#include "board/CEliminateElement.h"
#include "board/CMapElement.h"
#include "engine/base/Rand48.h"
#include "rules/CEliminatePlugin.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/Elimination.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace rules::core;

// Both sides print the reason through here, so equal text stands for an equal reason. %g keeps six
// significant digits, so a smaller difference between two points does not show.
std::string Reason(const sElementDeadReasion& r)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%d %d %g %g)", r.kind, r.param, r.pointX, r.pointY);
    return text;
}

std::string DeadText(int id, const sElement_Dead& d)
{
    return std::to_string(id) + " " + std::to_string(d.x) + "," + std::to_string(d.y) + " v" +
           std::to_string(d.value) + " c" + std::to_string(d.elementClass) + " e" + std::to_string(d.effectCount) +
           " " + Reason(d.reason);
}

// The leading 15 is a fixed tag that sets these lines apart from the other events; both sides use
// this function, so it matches by construction. A cut that leaves 2 hit points at 1,0 starts "15
// 1,0 hp2".
std::string HpCutText(int hp, sCoord c, const sElementDeadReasion& reason)
{
    return "15 " + std::to_string(c.x) + "," + std::to_string(c.y) + " hp" + std::to_string(hp) + " " + Reason(reason);
}

// The elimination on the captured board against the plugin on the managers: the board after,
// the generator after and the fight events, in the order a listener that came before the
// board hears them.
class EliminationTest : public RulesTest
{
protected:
    void TearDown() override
    {
        // A finished check has already released the plugin and cleared the pointer. This catches a
        // run left earlier, such as by an exception, and has to come before the base class takes
        // the fixture down.
        if (plugin)
            plugin->Release();
        plugin = nullptr;
        RulesTest::TearDown();
    }

    // The fight events the plugin fired, as text; a cover's own death (when its break has
    // played) is left out, as it comes with the looks.
    std::vector<std::string> FiredEvents() const
    {
        std::vector<std::string> out;
        for (const auto& call : events.Calls())
        {
            if (call.srcType != EVENT_SRC_FIGHT)
                continue;
            switch (call.eventId)
            {
            case EVENT_FIGHT_ELEMENT_DIED:
            case EVENT_FIGHT_ELEMENT_ELIMINATED:
            {
                const sElement_Dead dead = Dead(call);
                // The break leaves the switch before the push. Only the grid's death is dropped;
                // its elimination still goes into the list, where the core's CoverHit answers for
                // it.
                if (call.eventId == EVENT_FIGHT_ELEMENT_DIED && dead.elementClass == eElementClass_Grid)
                    break;
                out.push_back(DeadText(call.eventId, dead));
                break;
            }
            case EVENT_FIGHT_HP_CUT:
            {
                sElement_HpCut cut;
                // The payload is raw bytes, so it is copied into a real struct rather than read
                // through a cast pointer. It must hold a whole sElement_HpCut.
                std::memcpy(&cut, call.payload.data(), sizeof cut);
                out.push_back(HpCutText(cut.hp, {cut.x, cut.y}, cut.reason));
                break;
            }
            case EVENT_FIGHT_FROZEN_CLEARED:
                // No position is written here, so the place of a thaw is checked only through the
                // hit-point line next to it.
                out.push_back("2");
                break;
            case EVENT_FIGHT_BUFF_ACTIVE:
                out.push_back("3 k" + std::to_string(call.IntAt(0)) + " s" + std::to_string(call.IntAt(1)) + " " +
                              std::to_string(call.IntAt(2)) + "," + std::to_string(call.IntAt(3)));
                break;
            default:
                break;
            }
        }
        return out;
    }

    // The fight events the core's events stand for. A cleared piece's reactions are heard
    // before the piece's own announcement reaches a listener that came before the board.
    static std::vector<std::string> CoreFightEvents(const sBoardState& before, const CRulesEvents& list)
    {
        std::vector<std::string> out;
        // The core's event names its fields differently: kind becomes the element class and param
        // the effect count. The position is worked out from the cell number on the board as it was
        // before.
        auto dead = [&](int id, const sRulesEvent& e)
        {
            sElement_Dead d;
            const sCoord c = before.Coord(e.cell);
            d.x = c.x;
            d.y = c.y;
            d.value = e.value;
            d.elementClass = e.kind;
            d.effectCount = e.param;
            d.reason = e.reason;
            return DeadText(id, d);
        };
        // Writes the lines for an event that is a side effect of clearing and returns true if it
        // is of such a type. True does not mean that a line was written: a hit on something other
        // than a wooden box gives none, yet still counts as a reaction, so the scan after an
        // Eliminated event runs on past it.
        auto reaction = [&](const sRulesEvent& e, std::vector<std::string>& to)
        {
            const sCoord c = before.Coord(e.cell);
            switch (e.type)
            {
            case eRulesEvent::Hit:
                if (e.kind == eElementValue_WoodenBox)
                    to.push_back(HpCutText(e.value, c, e.reason));
                return true;
            case eRulesEvent::IceHit:
                to.push_back(HpCutText(e.value, c, e.reason));
                // The last layer gives two lines in this order, the cut to 0 and then the thaw. A
                // cut from 2 to 1 gives only the first.
                if (e.value == 0)
                    to.push_back("2");
                return true;
            case eRulesEvent::LockOpened:
                to.push_back(HpCutText(0, c, e.reason));
                return true;
            case eRulesEvent::CoverHit:
                // Only the hit that finishes a cover is heard. Value and effect count stay at the
                // struct's defaults, so the plugin's event must carry those too.
                if (e.value == 0)
                {
                    sElement_Dead d;
                    d.x = c.x;
                    d.y = c.y;
                    d.elementClass = eElementClass_Grid;
                    d.reason = e.reason;
                    to.push_back(DeadText(EVENT_FIGHT_ELEMENT_ELIMINATED, d));
                }
                return true;
            default:
                return false;
            }
        };
        for (int i = 0; i < list.Count(); ++i)
        {
            const sRulesEvent& e = list[i];
            const sCoord c = before.Coord(e.cell < 0 ? 0 : e.cell);
            if (reaction(e, out))
                continue;
            switch (e.type)
            {
            case eRulesEvent::SpecialMade:
                out.push_back("3 k" + std::to_string(e.kind) + " s1 " + std::to_string(c.x) + "," +
                              std::to_string(c.y));
                break;
            case eRulesEvent::Eliminated:
            {
                // Pulls the reactions that directly follow forward, ahead of the piece's own line.
                // The core's list Eliminated, IceHit with value 0, Died becomes the hp0 line, "2",
                // the elimination, the death. Moving i here keeps the outer loop from writing the
                // reactions twice.
                while (i + 1 < list.Count() && reaction(list[i + 1], out))
                    ++i;
                out.push_back(dead(EVENT_FIGHT_ELEMENT_ELIMINATED, e));
                break;
            }
            case eRulesEvent::Died:
                // A wooden box's death is not expected as a fight event. The plugin's list has no
                // such filter, so a box death fired there would fail the comparison.
                if (e.value != eElementValue_WoodenBox)
                    out.push_back(dead(EVENT_FIGHT_ELEMENT_DIED, e));
                break;
            default:
                break;
            }
        }
        return out;
    }

    static int CountOf(const CRulesEvents& list, eRulesEvent type)
    {
        int n = 0;
        for (const sRulesEvent& e : list)
            n += e.type == type ? 1 : 0;
        return n;
    }

    // Whether the event stands for one the scores hear, and so draw from the generator.
    static bool Scored(const sRulesEvent& e)
    {
        // Has to stay in step with the two event ids the drawing listener in ExpectSameElimination
        // answers to: a special made gives a buff event, the other three give a hit-point cut. If
        // one side counted an event more, the generators would part.
        return e.type == eRulesEvent::SpecialMade || e.type == eRulesEvent::IceHit ||
               e.type == eRulesEvent::LockOpened ||
               (e.type == eRulesEvent::Hit && e.kind == eElementValue_WoodenBox);
    }

    struct sDrawingFollower
    {
        eng::Rand48* random;
        const CRulesEvents* list;
        // Index of the first event not looked at yet, so that each event draws at most once
        // however often the follower is called.
        int seen = 0;
    };

    // Runs both on the board the managers hold; `name` tells the board. With `drawing`, a
    // listener draws from the generator at every special made and every hit a score counts,
    // as the player's scores do, and the core's follower does the same on its copy.
    void ExpectSameElimination(const std::string& name, bool pk = false, bool drawing = false)
    {
        sBoardState before;
        ASSERT_TRUE(CaptureBoard(sBoardManagers::Registered(), before)) << name;
        sBoardState core = before;
        // A copy, so the core's draws leave the global generator where the plugin must start from.
        eng::Rand48 random = eng::GlobalRandom();
        sEliminationSettings settings;
        settings.knowsProgress = host.hasMapPart;
        settings.progress = host.progress;
        settings.pk = pk;
        settings.pkCamp = host.pkCamp;
        CRulesEvents list;
        sDrawingFollower follower{&random, &list};
        if (drawing)
        {
            // The lambda captures nothing and gets its state through the context pointer. It
            // catches up on the events added since the last call and draws from the core's copy,
            // never from the global generator.
            settings.follow = [](void* context)
            {
                auto* f = static_cast<sDrawingFollower*>(context);
                for (; f->seen < f->list->Count(); ++f->seen)
                    if (Scored((*f->list)[f->seen]))
                        f->random->NextLong();
            };
            settings.followContext = &follower;
        }
        const bool went = Eliminate(core, settings, random, list);
        EXPECT_FALSE(list.Overflowed());

        // Drops what building the board or an earlier case recorded, so only this elimination is
        // compared.
        events.Clear();
        events.onCall = nullptr;
        // Draws while the event is being fired, so that a later random choice of the plugin sees
        // the generator already moved on, as the core's does.
        if (drawing)
            events.onCall = [](const RecordingEventSink::Call& call)
            {
                if (call.eventId == EVENT_FIGHT_BUFF_ACTIVE || call.eventId == EVENT_FIGHT_HP_CUT)
                    eng::GlobalRandom().NextLong();
            };
        host.pkCombos = 0;
        host.pkRefreshes = 0;
        plugin = pk ? new CEliminatePlugin_PK() : new CEliminatePlugin_Three();
        plugin->Create(nullptr);
        plugin->Init(nullptr, 0);
        // Empty means the plugin has not ended, which is different from ending with false. The
        // loop stops once the callback has run, or gives up after 30 frames.
        std::optional<bool> ended;
        plugin->Launch([&](bool result, CPluginBase*) { ended = result; });
        for (int frame = 0; frame < 30 && !ended; ++frame)
            Frames(1);
        // Released before the assertions below, since a failing ASSERT returns at once and would
        // leave the plugin and the listener behind.
        plugin->Release();
        plugin = nullptr;
        events.onCall = nullptr;
        ASSERT_TRUE(ended.has_value()) << name;
        EXPECT_EQ(went, *ended) << name;

        sBoardState after;
        ASSERT_TRUE(CaptureBoard(sBoardManagers::Registered(), after)) << name;
        EXPECT_TRUE(SameBoard(core, after)) << name << "\n" << Describe(core) << "against\n" << Describe(after);
        // Shows an extra or missing draw even where both boards came out equal.
        EXPECT_EQ(random.State(), eng::GlobalRandom().State()) << name;
        EXPECT_EQ(CoreFightEvents(before, list), FiredEvents()) << name;
        if (pk)
        {
            EXPECT_EQ(CountOf(list, eRulesEvent::PkCombo), host.pkCombos) << name;
            EXPECT_EQ(CountOf(list, eRulesEvent::PkScores), host.pkRefreshes) << name;
            for (const sRulesEvent& e : list)
                if (e.type == eRulesEvent::PkScores)
                {
                    // Every score event is held against the host's final totals, so several in one
                    // run would all have to carry the same numbers.
                    EXPECT_EQ(e.value, host.pkPlayer) << name;
                    EXPECT_EQ(e.param, host.pkEnemy) << name;
                }
        }
        found.specials += CountOf(list, eRulesEvent::PiecePlaced);
        found.fired += CountOf(list, eRulesEvent::BuffFired);
        found.covers += CountOf(list, eRulesEvent::CoverHit);
        found.ice += CountOf(list, eRulesEvent::IceHit);
        for (const sRulesEvent& e : list)
            found.boxes += e.type == eRulesEvent::Hit && e.kind == eElementValue_WoodenBox ? 1 : 0;
    }

    static std::string Describe(const sBoardState& s)
    {
        std::string out;
        for (int cell = 0; cell < s.width * s.height; ++cell)
        {
            const sStatePiece& p = s.Piece(cell);
            const sCoord c = s.Coord(cell);
            char line[200];
            std::snprintf(line, sizeof line,
                          "%d,%d id%d v%d c%d sp%d spent%d ice%d/%d lock%d hp%d mv%d sl%d op%d ch%d e%d %s cover%d camp%d\n",
                          c.x, c.y, p.id, p.value, p.cls, p.specials, p.spent, p.ice, p.iceKind, p.lock, p.hp,
                          p.movable, p.slant, p.operation, p.changed, p.effectCount, Reason(p.reason).c_str(),
                          s.Cell(cell).cover, s.Cell(cell).camp);
            out += line;
        }
        return out + "last id " + std::to_string(s.lastId) + "\n";
    }

    static void Flag(int x, int y)
    {
        static_cast<CEliminateElement*>(TestBoard::At(x, y))->SetOperation(true);
    }

    CEliminatePlugin_Three* plugin = nullptr;
    // Totals over all the boards of one test. Each test gets a new fixture, so they start from
    // zero.
    struct
    {
        int specials = 0;
        int fired = 0;
        int covers = 0;
        int ice = 0;
        int boxes = 0;
    } found;
};

TEST_F(EliminationTest, HandMadeBoardsClearAsThePlugin)
{
    struct Case
    {
        const char* name;
        // Rows are written top first, so the last string is y 0. With "1111" over "2345", the
        // operation {1, 1} is the second 1 of the upper row.
        Rows pieces;
        Rows buffs;
        Rows cells;
        Rows covers;
        int progress;
        sCoord operation; // {-1, -1} for none
    } const cases[] = {
        {"nothing lines up", {"123", "456"}, {}, {}, {}, 3, {-1, -1}},
        {"a row of four, placed at random", {"1111", "2345"}, {}, {}, {}, 3, {-1, -1}},
        {"a column of four on the moved piece", {"12", "13", "14", "15"}, {}, {}, {}, 3, {0, 2}},
        {"four without the progress for it", {"1111", "2345"}, {}, {}, {}, 0, {-1, -1}},
        {"five straight: colour bomb", {"11111", "23452"}, {}, {}, {}, 3, {-1, -1}},
        {"five straight below the progress", {"11111", "23452"}, {}, {}, {}, 2, {-1, -1}},
        {"an L: bomb", {"1...", "1...", "1112"}, {}, {}, {}, 3, {-1, -1}},
        {"row special fires its row", {"1112", "3456", "2345"}, {".h..", "....", "...."}, {}, {}, 3, {-1, -1}},
        {"each special kind in a line",
         {"111222333", "456456456", "111444555", "234561234", "666111222"},
         {".h...v...", ".........", "+....x...", ".........", "o......O."},
         {},
         {},
         3,
         {-1, -1}},
        {"specials set off specials", {"111345", "223456", "445621", "345612"}, {".h....", ".v.o..", ".h..c.", "......"},
         {}, {}, 3, {-1, -1}},
        {"colour bomb takes the colour that hit it", {"1113", "2c24", "3434"}, {".h..", ".c..", "...."}, {}, {}, 3,
         {-1, -1}},
        {"iced colour bomb asks an empty cell: any colour", {"1113", "2424", ".434"}, {".h..", ".c..", "...."},
         {}, {}, 3, {-1, -1}},
        {"ice of one, two and three layers beside a line", {"2342", "1113", "4234"}, {"iIJ.", "....", "J.i."}, {}, {},
         3, {-1, -1}},
        {"ice under a bomb and a row", {"12345", "11134", "23452"}, {"iIJi.", ".o...", "Ji.I."}, {}, {}, 3, {-1, -1}},
        {"locked pieces in a line open", {"1111", "2345"}, {"l.l.", "...."}, {}, {}, 3, {-1, -1}},
        {"an all-locked group only opens", {"111", "234"}, {"lll", "..."}, {}, {}, 3, {-1, -1}},
        {"a locked moved piece keeps its special out", {"1111", "2345"}, {".l..", "...."}, {}, {}, 3, {1, 1}},
        {"boxes beside a line", {"WwW2", "1113", "w2w4"}, {}, {}, {}, 3, {-1, -1}},
        {"a bomb breaks boxes and its ice", {"W1w3", "1o14", "w1W2"}, {"....", ".o..", "i..."}, {}, {}, 3, {-1, -1}},
        {"covers under a line", {"1113", "2345"}, {}, {}, {"1331", "1..."}, 3, {-1, -1}},
        {"covers under a row special", {"1112", "3456"}, {"h...", "...."}, {}, {"1111", "3333"}, 3, {-1, -1}},
        {"balloons on exits leave", {"B2B3", "1114"}, {}, {"e.e.", "...."}, {"1...", "...."}, 3, {-1, -1}},
        {"a balloon on an exit beside ice and boxes", {"iB1", "w23"}, {"i..", "..."}, {".e.", "..."}, {}, 3,
         {-1, -1}},
    };
    // The seed makes the run repeatable. All cases draw from this one generator, so adding or
    // moving a case changes the numbers later ones get.
    eng::GlobalRandom().Seed(7);
    for (const Case& c : cases)
    {
        host.progress = c.progress;
        TestBoard board = Build(Board(c.pieces).Buffs(c.buffs).Cells(c.cells).Covers(c.covers));
        if (c.operation.x >= 0)
            Flag(c.operation.x, c.operation.y);
        ExpectSameElimination(c.name);
    }
}

TEST_F(EliminationTest, PkPaintsAndCountsAsThePlugin)
{
    struct Case
    {
        const char* name;
        Rows pieces;
        int camp;
        bool coloured; // the background takes camps
    } const cases[] = {
        {"a line for the player", {"1112", "2345", "3452"}, eCampType_Player, true},
        {"a group of four for the enemy", {"1111", "2345", "3452"}, eCampType_Enemy, true},
        {"nothing", {"1212", "2345"}, eCampType_Player, true},
        {"a background that takes no camp", {"1111", "2345"}, eCampType_Player, false},
    };
    eng::GlobalRandom().Seed(11);
    for (const Case& c : cases)
    {
        BoardBuilder builder = Board(c.pieces);
        TestBoard board = Build(builder);
        CElementMgr* background = board.Background();
        if (c.coloured)
        {
            background->Create(board.Area());
            CBoardLoader::LoadBackground(builder.FightData(), background, true);
            // One cell starts in the enemy's camp, so the boards hold a painted cell beside the
            // unpainted ones. The cast relies on the load above having made coloured nodes.
            static_cast<CColorMapElement*>(background->GetNode(0, 0))->SetCamp(eCampType_Enemy);
        }
        host.pkCamp = c.camp;
        ExpectSameElimination(c.name, true);
    }
}

TEST_F(EliminationTest, RandomBoardsClearAsThePlugin)
{
    // Board layouts come from their own generator, so they do not depend on how many numbers the
    // eliminations draw. Plain remainders instead of a standard distribution give the same boards
    // with any standard library.
    std::mt19937 random(20270102);
    // Repeats act as weights: 15 of the 19 characters are digits, the other four are one each.
    const std::string pieceChars = "111122223333444BWw.";
    const std::string buffChars = "hv+xoOciIJllhvoc";
    eng::GlobalRandom().Seed(99);
    for (int round = 0; round < 200; ++round)
    {
        const int width = 4 + static_cast<int>(random() % 6);
        const int height = 4 + static_cast<int>(random() % 6);
        const int colours = 2 + static_cast<int>(random() % 2);
        Rows pieces(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
        Rows buffs = pieces;
        Rows cells = pieces;
        Rows covers = pieces;
        for (int r = 0; r < height; ++r)
            for (int x = 0; x < width; ++x)
            {
                char& ch = pieces[r][x];
                ch = pieceChars[random() % pieceChars.size()];
                // The digit only says that a coloured piece goes here; its colour is drawn again
                // from the round's two or three. With two colours a '4' becomes '1' or '2', which
                // makes groups common.
                if (ch >= '1' && ch <= '6')
                    ch = static_cast<char>('1' + random() % colours);
                if (random() % 5 == 0)
                    buffs[r][x] = buffChars[random() % buffChars.size()];
                if (random() % 6 == 0)
                    cells[r][x] = 'e';
                if (random() % 5 == 0)
                    covers[r][x] = random() % 2 ? '1' : '3';
            }
        host.progress = static_cast<int>(random() % 4);
        TestBoard board = Build(Board(pieces).Buffs(buffs).Cells(cells).Covers(covers));
        if (random() % 2)
        {
            const int x = static_cast<int>(random() % width);
            const int y = static_cast<int>(random() % height);
            // An empty cell or another kind of element gives null, and the round then runs without
            // a moved piece.
            if (auto* piece = dynamic_cast<CEliminateElement*>(board.At(x, y)))
                piece->SetOperation(true);
        }
        ExpectSameElimination("random board " + std::to_string(round), false, round % 2 == 1);
        // Stops at the first board that differs, because the rounds share the global generator and
        // the failure message already names this one.
        if (HasFailure())
            return;
    }
    // The table above must have tried every mechanic.
    EXPECT_GT(found.specials, 20);
    // Sums over all 200 rounds. Changing the seed, the characters or the chances above can push
    // one under its bound without any rule having changed.
    EXPECT_GT(found.fired, 50);
    EXPECT_GT(found.covers, 50);
    EXPECT_GT(found.ice, 50);
    EXPECT_GT(found.boxes, 50);
}

} // namespace
