// The Fuben tap on the board state against the stage's elimination plugin on the managers: the
// same boards after, the same fight events, the same ids and the same random draws.
#include "../RulesFixture.h"

#include "board/CFubenElement.h"
#include "board/CFubenZhadanElement.h"
#include "board/CGiftElement.h"
#include "config/CGameDataCenter.h"
#include "config/CScriptLoader.h"
#include "config/IFubenGiftLoader.h"
#include "engine/base/Rand48.h"
#include "engine/io/FileSystem.h"
#include "rules/CEliminatePlugin_Piece.h"
#include "rules/CMathEliminate.h"
#include "rules/core/BoardCapture.h"
#include "rules/core/TapRules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace rules::core;

// ExpectSame writes this prop before a run, and RunPlugin reads it back afterwards to see what the
// plugin made of the combo.
constexpr int kCombo = 10; // the player's combo prop

// What one tap left: the board, the fight events in order, the generator, the ids, the combo.
struct sOutcome
{
    std::string board;
    std::vector<std::string> fired;
    uint64_t random = 0;
    int lastId = 0;
    int combo = 0;
    sTap tap; // the core's
};

// Both sides turn their events into text through this one format, so a difference in any printed
// field shows up as a plain string mismatch.
std::string Record(const char* what, const sElement_Dead& d)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s (%d,%d) value %d class %d effect %d reason %d/%d at %g,%g", what, d.x, d.y,
                  d.value, d.elementClass, d.effectCount, d.reason.kind, d.reason.param, d.reason.pointX,
                  d.reason.pointY);
    return text;
}

std::string Gift(int x, int y, int value, int cls, int goods, int amount)
{
    char text[96];
    std::snprintf(text, sizeof text, "gift (%d,%d) value %d class %d pays %d x %d", x, y, value, cls, goods, amount);
    return text;
}

// A test goes Place, Tap, ExpectSame. Place builds the live board, Tap marks or hits a cell on it,
// and ExpectSame captures the result, plays the core on that copy and then the plugin on the live
// board. The two outcomes are compared as text and numbers.
class TapRulesTest : public RulesTest
{
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        auto& files = eng::FileSystem::Get();
        files.SetContentRoot(SN_CONTENT_DIR);
        files.AddSearchPath("scp");
        scripts = new CScriptLoader();
        ASSERT_TRUE(scripts->Create());
        client->SetScriptLoader(scripts);
        center = CreateGameDataCenter(); // bombs at combos 3, 6, 9; gift rows 0-5, 5-10, 10-99
        client->SetGameDataCenter(center);
    }
    void TearDown() override
    {
        // The board goes first, while the client still has its loaders. Each pointer is then taken
        // from the client before its object is released, so the client does not keep one that has
        // been given up.
        board.reset();
        client->SetGameDataCenter(nullptr);
        center->Release();
        client->SetScriptLoader(nullptr);
        scripts->Release();
        RulesTest::TearDown();
    }

    // Looked up on each call, so no pointer is held over from a board that Place has since
    // replaced.
    static CElementMgr* Pieces() { return CElementMgr::GetElementMgr("ElementMgr"); }

    // `rows` top first: '1'..'5' tap pieces, 'a'..'e' gifts of colour 1..5 paying 1000 + colour
    // seven times, 'Z' bombs, '.' an empty cell.
    void Place(const Rows& rows)
    {
        // The old board must be gone before Build runs. emplace alone would destroy it only after
        // its argument was built, and two boards would exist at once.
        board.reset();
        // The builder only gets a blank board of the right size, and the stage's own pieces are
        // put in one by one below.
        board.emplace(Build(BoardBuilder(Rows(rows.size(), std::string(rows[0].size(), '.')))));
        rewards.clear();
        const int height = static_cast<int>(rows.size());
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            {
                const char ch = rows[r][c];
                CElement* e = nullptr;
                if (ch == 'Z')
                    e = new CFubenZhadanElement();
                else if (ch >= '1' && ch <= '5')
                {
                    e = new CFubenElement();
                    e->SetValue(static_cast<eElementValue>(ch - '0'));
                }
                else if (ch >= 'a' && ch <= 'e')
                {
                    auto* gift = new CGiftElement();
                    // The reward follows the colour: 'b' is colour 2 and pays goods 1002, seven of
                    // them.
                    gift->SetRewardId(1000 + (ch - 'a' + 1), 7);
                    gift->SetRewardLevel(1);
                    gift->SetValue(static_cast<eElementValue>(ch - 'a' + 1));
                    e = gift;
                }
                // A '.' or any other unlisted character makes no element, and its cell stays as
                // the builder left it.
                if (!e)
                    continue;
                // Rows are written top first but y counts up from the bottom: in three rows, r = 0
                // becomes y = 2.
                e->Create(c, height - 1 - r);
                e->InsertToMgr(Pieces());
                // The core's events are matched to a gift by its id, so RunCore needs this table
                // to say what an opened gift pays.
                if (auto* gift = dynamic_cast<CGiftElement*>(e))
                    rewards[gift->GetID()] = {gift->GetRewardId(), gift->GetRewardNum()};
            }
    }

    // A tap as the click input makes it: a tap piece or gift is marked, a bomb is hit at once.
    static void Tap(int x, int y)
    {
        // dynamic_cast on a null pointer gives null and the last branch tests e itself, so a tap
        // where GetNode finds nothing changes nothing.
        CElement* e = Pieces()->GetNode(x, y);
        if (auto* piece = dynamic_cast<CFubenElement*>(e))
            piece->SetOperation(true);
        else if (auto* gift = dynamic_cast<CGiftElement*>(e))
            gift->SetOperation(true);
        else if (e && e->GetClass() == eElementClass_FubenZhadan)
        {
            sElementDeadReasion reason;
            reason.kind = eElementDead_Match;
            reason.pointX = static_cast<float>(x);
            reason.pointY = static_cast<float>(y);
            e->ExCutHp(1, &reason);
        }
    }

    // One line for each present piece, in cell order and with its id, so a piece that looks right
    // but took another id still counts as a difference. The int casts print numbers even where a
    // field is char-sized and would otherwise come out as a character. Reasons are added only on
    // request, as the bomb test does.
    static std::string BoardText(const sBoardState& s, bool reasons = false)
    {
        std::ostringstream out;
        for (int i = 0; i < s.width * s.height; ++i)
        {
            const sStatePiece& p = s.Piece(i);
            if (p.Present())
                out << "(" << s.Coord(i).x << "," << s.Coord(i).y << ") id " << p.id << " class " << int(p.cls)
                    << " value " << int(p.value) << " hp " << int(p.hp) << " slant " << int(p.slant) << " tapped "
                    << int(p.operation) << " changed " << int(p.changed);
            if (p.Present() && reasons)
                out << " reason " << p.reason.kind << "/" << p.reason.param << " at " << p.reason.pointX << ","
                    << p.reason.pointY;
            if (p.Present())
                out << "\n";
        }
        return out.str();
    }

    static sBoardState Captured()
    {
        sBoardState s;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(CaptureBoard(sBoardManagers::Registered(), s));
        return s;
    }

    // The stage's plugin through the managers, until its launch has ended.
    sOutcome RunPlugin()
    {
        // Drops whatever placing and tapping have fired, so the record holds this launch alone.
        events.Clear();
        auto* plugin = new CEliminatePlugin_Piece();
        plugin->Create(nullptr);
        plugin->Init(nullptr, 0);
        bool ended = false;
        plugin->Launch([&ended](bool, CPluginBase*) { ended = true; });
        // The callback may come during Launch or some frames later. The bound of 30 frames turns a
        // launch that never ends into a failure instead of a hang.
        for (int i = 0; i < 30 && !ended; ++i)
            Frames(1);
        EXPECT_TRUE(ended);
        plugin->Release();
        sOutcome out;
        out.board = BoardText(Captured());
        for (const auto& call : events.Calls())
        {
            // Event ids are compared only within the fight source, so calls from other sources
            // never reach the list.
            if (call.srcType != EVENT_SRC_FIGHT)
                continue;
            if (call.eventId == EVENT_FIGHT_ELEMENT_ELIMINATED)
                out.fired.push_back(Record("eliminated", Dead(call)));
            else if (call.eventId == EVENT_FIGHT_ELEMENT_DIED)
                out.fired.push_back(Record("died", Dead(call)));
            else if (call.eventId == EVENT_FIGHT_GIFT_OPENED)
                out.fired.push_back(
                    Gift(call.IntAt(0), call.IntAt(1), call.IntAt(2), call.IntAt(3), call.IntAt(4), call.IntAt(5)));
        }
        out.random = eng::GlobalRandom().State();
        out.lastId = Pieces()->LastID();
        out.combo = host.props[kCombo];
        return out;
    }

    // The core on the state, its events read as the plugin must fire them.
    sOutcome RunCore(sBoardState s, eng::Rand48 random, int combo)
    {
        // The state and the generator came in by value, so playing here leaves the live board and
        // the global generator as they were for the plugin's run.
        const sTapSettings settings = CEliminatePlugin_Piece::SettingsAt(combo);
        CRulesEvents list;
        const sTap tap = PlayTap(s, settings, random, list);
        EXPECT_FALSE(list.Overflowed());
        const sFubenGiftConfig* row = center->GetFubenGiftLoader()->GetLianjiRow(combo);
        sOutcome out;
        for (const sRulesEvent& e : list)
        {
            sElement_Dead d;
            d.x = s.Coord(e.cell).x;
            d.y = s.Coord(e.cell).y;
            d.value = e.value;
            d.elementClass = e.kind;
            d.effectCount = 1;
            d.reason = e.reason;
            if (e.type == eRulesEvent::Eliminated)
            {
                // Order matters, as the lists are compared as they stand: the gift's line must
                // directly follow the elimination of that same gift.
                out.fired.push_back(Record("eliminated", d));
                if (e.kind == eElementClass_Gift)
                    out.fired.push_back(
                        Gift(d.x, d.y, d.value, d.elementClass, rewards[e.id].first, rewards[e.id].second));
            }
            else if (e.type == eRulesEvent::Died)
                out.fired.push_back(Record("died", d));
            else if (e.type == eRulesEvent::PiecePlaced && e.value && tap.made.cls == eElementClass_Gift)
            {
                // A newly placed gift adds no line to the list. The drawn index is looked up in
                // the gift row of this combo, must parse, and is kept under the new piece's id.
                int goods = 0, amount = 0;
                EXPECT_TRUE(CEliminatePlugin_Piece::ParseReward(row->rewardList[tap.made.reward], goods, amount));
                rewards[e.id] = {goods, amount};
            }
        }
        out.board = BoardText(s);
        out.random = random.State();
        out.lastId = s.lastId;
        // The combo the plugin must leave, worked out from the core's tap. From combo 5, a hit
        // with a large enough group gives 6, a hit whose tapped group is too small gives 0 + 1 =
        // 1, and no hit gives 0. A hit without a tapped cell also counts on to 6.
        const bool reset = !tap.hit || (tap.tapped != kNoCell && tap.group < kTapMinGroup);
        out.combo = (reset ? 0 : combo) + (tap.hit ? 1 : 0);
        out.tap = tap;
        return out;
    }

    // Both on the board as it stands (placed and tapped), from the same generator.
    sTap ExpectSame(int combo, const std::string& label)
    {
        host.props[kCombo] = combo;
        // The order is fixed: capture, core, plugin. The plugin changes the live board and may
        // draw from the global generator, so running it first would give the core a different
        // start.
        const sBoardState start = Captured();
        const sOutcome core = RunCore(start, eng::GlobalRandom(), combo);
        const sOutcome game = RunPlugin();
        // Only the game's side goes into the fingerprint, which therefore pins the plugin's
        // results separately from the comparison with the core.
        Mix(game.board);
        for (const std::string& f : game.fired)
            Mix(f);
        Mix(std::to_string(game.random) + " " + std::to_string(game.lastId) + " " + std::to_string(game.combo));
        EXPECT_EQ(core.board, game.board) << label;
        EXPECT_EQ(core.fired, game.fired) << label;
        EXPECT_EQ(core.random, game.random) << label;
        EXPECT_EQ(core.lastId, game.lastId) << label;
        EXPECT_EQ(core.combo, game.combo) << label;
        // The core's tap is handed back so that a test can also check the group and the piece made
        // against its own numbers.
        return core.tap;
    }

    // FNV-1a over every outcome of the stage.
    void Mix(const std::string& text)
    {
        // Going through unsigned char keeps bytes above 127 from being sign-extended, and the
        // unsigned product simply wraps at 64 bits.
        for (unsigned char c : text)
            fingerprint = (fingerprint ^ c) * 1099511628211ull;
    }

    // The standard 64-bit FNV offset basis. Each test gets a new fixture object, so the hash
    // starts over with each test.
    uint64_t fingerprint = 14695981039346656037ull;
    CScriptLoader* scripts = nullptr;
    CGameDataCenter* center = nullptr;
    std::optional<TestBoard> board;
    std::map<int, std::pair<int, int>> rewards; // gift id -> goods, amount
};

TEST_F(TapRulesTest, HandMadeTapsMatchTheStage)
{
    struct sCase
    {
        const char* name;
        Rows rows;
        // y counts from the bottom although rows is written top first: in three rows, {0, 2} is
        // the top left cell.
        sCoord tap;
        int combo;
        int group; // the tapped group's size
        int made;  // the class of the piece it leaves, 0 for none
    };
    // Groups join through sides only. In the last case the 1s at (0,2), (1,2), (0,1) and (0,0)
    // make four, while the 1 at (2,1) is cut off by the holes at (1,1) and (2,2).
    const std::vector<sCase> cases = {
        {"three clear, no bomb due", {"1112", "2233", "3321"}, {0, 2}, 0, 3, 0},
        {"three at a bomb combo leave a bomb", {"1112", "2233", "3321"}, {1, 2}, 3, 3, eElementClass_FubenZhadan},
        {"five leave a gift, its reward drawn", {"1111", "2132", "3321"}, {2, 2}, 1, 5, eElementClass_Gift},
        {"a gift of the top row", {"1111", "1232", "3321"}, {0, 1}, 12, 5, eElementClass_Gift},
        {"a bomb comes before a gift", {"1111", "1232", "3321"}, {0, 1}, 9, 5, eElementClass_FubenZhadan},
        {"a tapped gift clears with its colour", {"1a11", "2232", "3321"}, {1, 2}, 7, 4, 0},
        {"a tapped gift leaves a gift", {"1a11", "1232", "3321"}, {1, 2}, 4, 5, eElementClass_Gift},
        {"two only shake", {"1123", "2313", "3231"}, {0, 2}, 4, 2, 0},
        {"a lone piece shakes", {"1213", "2121", "1212"}, {1, 1}, 0, 1, 0},
        {"nothing tapped", {"1112", "2233", "3321"}, {-1, -1}, 2, 0, 0},
        {"an empty cell tapped", {"11.3", "2.13", "3321"}, {1, 1}, 0, 0, 0},
        {"a tapped bomb sets off its neighbour bomb", {"1Z23", "2Zb3", "a321"}, {1, 2}, 5, 0, 0},
        {"a bomb beside the group keeps still", {"111Z", "2232", "3321"}, {0, 2}, 0, 3, 0},
        {"a group around a hole", {"11.3", "1.13", "1321"}, {0, 2}, 6, 4, eElementClass_FubenZhadan},
    };
    for (const sCase& c : cases)
    {
        // Seeded anew for each case, so a reward draw does not depend on the cases before it.
        eng::GlobalRandom().Seed(17);
        Place(c.rows);
        Tap(c.tap.x, c.tap.y);
        const sTap tap = ExpectSame(c.combo, c.name);
        EXPECT_EQ(tap.group, c.group) << c.name;
        EXPECT_EQ(tap.made.cls, c.made) << c.name;
    }
}

TEST_F(TapRulesTest, RandomBoardsMatchTheStage)
{
    // The boards come from a generator of their own, apart from the global one the rules draw
    // from. Adding or moving a roll changes the boards that follow and with them the fingerprint.
    eng::Rand48 dice(2027);
    auto roll = [&dice](int n) { return static_cast<int>(dice.NextLong() % n); };
    int cleared = 0, made = 0;
    for (int round = 0; round < 300; ++round)
    {
        // Sides run from 3 to 9 and colours from 2 to 4. Each declarator is finished before the
        // next, so these rolls happen in the written order.
        const int width = 3 + roll(7), height = 3 + roll(7), colours = 2 + roll(3);
        Rows rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '1'));
        for (std::string& row : rows)
            for (char& ch : row)
            {
                // Out of 100, 0-3 is a bomb, 4-11 a gift, 12-14 a hole and 15-99 a tap piece.
                const int kind = roll(100);
                ch = kind < 4 ? 'Z' : kind < 12 ? static_cast<char>('a' + roll(colours)) : kind < 15 ? '.'
                                                                                      : static_cast<char>('1' + roll(colours));
            }
        eng::GlobalRandom().Seed(round);
        Place(rows);
        // About one round in ten is left untapped, which covers a launch with nothing marked.
        if (roll(10) != 0)
            Tap(roll(width), roll(height));
        // Read after the tap and before the launch, so a higher last id afterwards means that the
        // launch itself made a piece.
        const int before = Pieces()->LastID();
        // Combos 0 to 13 take in the bomb combos 3, 6 and 9 and reach into the last gift row.
        ExpectSame(roll(14), "round " + std::to_string(round));
        cleared += Count(EVENT_FIGHT_ELEMENT_DIED) > 0 ? 1 : 0;
        made += Pieces()->LastID() > before ? 1 : 0;
        if (HasFailure())
            break;
    }
    // The boards reach every path: clears and new pieces both happen often.
    EXPECT_GT(cleared, 100);
    EXPECT_GT(made, 30);
    // What the stage's plugin gave on these boards before it played on the core.
    EXPECT_EQ(fingerprint, 1668658478106814926ull);
}

// Random stage boards, many of them bombs, as `rows` for Place.
Rows RandomStage(eng::Rand48& dice, int bombsInHundred)
{
    auto roll = [&dice](int n) { return static_cast<int>(dice.NextLong() % n); };
    const int width = 3 + roll(7), height = 3 + roll(7), colours = 2 + roll(3);
    Rows rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '1'));
    for (std::string& row : rows)
        for (char& ch : row)
        {
            // With 30 bombs in a hundred, 0-29 is a bomb, 30-37 a gift, 38-40 a hole and 41-99 a
            // tap piece.
            const int kind = roll(100);
            ch = kind < bombsInHundred         ? 'Z'
                 : kind < bombsInHundred + 8 ? static_cast<char>('a' + roll(colours))
                 : kind < bombsInHundred + 11 ? '.'
                                               : static_cast<char>('1' + roll(colours));
        }
    return rows;
}

TEST_F(TapRulesTest, ABombTappedOnTheStateGoesOffAsTheBombElementDoes)
{
    eng::Rand48 dice(3001);
    int chains = 0;
    for (int round = 0; round < 100; ++round)
    {
        Place(RandomStage(dice, 30));
        const sBoardState start = Captured();
        for (int cell = 0; cell < start.width * start.height; ++cell)
        {
            // The check reads the board as it was placed, not as it is now. A bomb that an earlier
            // tap of this round has already set off is tried again, and both sides must agree on
            // that as well.
            if (start.Piece(cell).cls != eElementClass_FubenZhadan || start.Piece(cell).hp <= 0)
                continue;
            // Captured again for each bomb, since the taps before it have changed the live board.
            sBoardState s = Captured();
            CRulesEvents list;
            HitBomb(s, cell, list);
            Tap(s.Coord(cell).x, s.Coord(cell).y);
            // Reasons are compared here too, so the kind and point of the hit must agree as well
            // as the hp.
            ASSERT_EQ(BoardText(s, true), BoardText(Captured(), true)) << "round " << round << ", cell " << cell;
            int blasts = 0;
            for (const sRulesEvent& e : list)
                blasts += e.type == eRulesEvent::Exploded ? 1 : 0;
            // The tapped bomb's own blast counts as one, so more than one means that it set off
            // another.
            chains += blasts > 1 ? 1 : 0;
        }
    }
    EXPECT_GT(chains, 50);
}

TEST_F(TapRulesTest, TheHintsArePiecesWhoseTapClearsInIdOrder)
{
    eng::Rand48 dice(3002);
    for (int round = 0; round < 100; ++round)
    {
        Place(RandomStage(dice, 4));
        std::vector<int> expected;
        std::vector<int> ids;
        Pieces()->GetAllNode(ids);
        for (int id : ids)
        {
            CElement* e = Pieces()->GetNode(id);
            std::vector<CElement*> group;
            // Both containers start empty for each piece, so marks left by one search cannot cut
            // the next one short.
            std::map<CElement*, bool> visited;
            CMathEliminate::FileCloseToNode(Pieces(), e, e, group, visited);
            // Pieces without a value are left out however large a group they gather.
            if (group.size() >= 3 && e->GetValue() != eElementValue_None)
                expected.push_back(id);
        }
        const sBoardState s = Captured();
        // Room for a full board, as each cell could turn out to be a hint.
        int16_t cells[kMaxCells];
        const int count = TapHints(s, cells);
        std::vector<int> hinted;
        // Cells are turned back into ids to match the manager's list, and comparing the vectors
        // checks the order along with the contents.
        for (int i = 0; i < count; ++i)
            hinted.push_back(s.Piece(cells[i]).id);
        EXPECT_EQ(hinted, expected) << "round " << round;
    }
}

} // namespace
