/*
 * Exercises one elimination pass over a small board: finding lines, clearing pieces, making
 * special pieces, hitting neighbours and painting PK cells. A test describes the board as text
 * rows, launches the plugin, lets frames run so that the animations can end, and compares the
 * rows, the recorded events and the host's counters. Rows are written from the top down while y
 * counts from the bottom, so the last string is y = 0. The plugin reports its result through a
 * callback, which may come inside Launch or frames later. Events add up until they are cleared, so
 * tests that launch more than once clear them before counting.
 */
#include "RulesFixture.h"

#include "board/CBoardLoader.h"
#include "board/CElement.h"
#include "board/CEliminateElement.h"
#include "board/CMapElement.h"
#include "board/CRecycle.h"
#include "engine/anim/ArmatureRegistry.h"
#include "engine/base/ContentMode.h"
#include "engine/base/Settle.h"
#include "rules/CEliminatePlugin.h"

#include <optional>

namespace
{

class EliminatePluginTest : public RulesTest
{
protected:
    void TearDown() override
    {
        // The plugin goes before the base fixture is taken down. It is null when the test made
        // none or has already released it.
        if (plugin)
            plugin->Release();
        RulesTest::TearDown();
    }

    // One launch of the plugin; the result once it ended (the animations play in frames).
    std::optional<bool> Eliminate(CEliminatePlugin_Three* which = nullptr)
    {
        // The argument counts only while there is no plugin. Later calls launch the existing one
        // again and ignore it, so a test that wants a new plugin must release the old one and set
        // the pointer to null.
        if (!plugin)
        {
            plugin = which ? which : new CEliminatePlugin_Three();
            plugin->Create(nullptr);
            plugin->Init(nullptr, 0);
        }
        // Drops the result of an earlier launch, which could otherwise pass for the result of this
        // one.
        ended.reset();
        plugin->Launch([this](bool result, CPluginBase*) { ended = result; });
        // Read before any frame runs, so it is true only if the callback came from inside Launch.
        endedAtOnce = ended.has_value();
        Frames(20); // the longest effect, the colour bomb's trails, takes 0.1 s
        // Still empty if the plugin has not ended after those frames, and an empty value equals
        // neither true nor false in the checks.
        return ended;
    }

    // Marks the piece as the one the player moved, which decides where a special piece is born.
    // The cell must hold an eliminate element, because the cast is not checked.
    static void Flag(int x, int y)
    {
        static_cast<CEliminateElement*>(TestBoard::At(x, y))->SetOperation(true);
    }

    // The fixture holds one reference; TearDown gives it back unless the test has done so and set
    // this to null.
    CEliminatePlugin_Three* plugin = nullptr;
    // Empty from the launch until the callback has run.
    std::optional<bool> ended;
    bool endedAtOnce = false;
};

TEST_F(EliminatePluginTest, ABoardWithoutLinesEndsAtOnceWithFalse)
{
    TestBoard board = Build(Board({"123", "456"}));
    EXPECT_EQ(Eliminate(), std::optional<bool>(false));
    // With nothing to animate, the callback comes within Launch itself and the plugin is idle
    // again without a single frame.
    EXPECT_TRUE(endedAtOnce);
    EXPECT_FALSE(plugin->IsWorking());
    EXPECT_EQ(Count(EVENT_FIGHT_ELEMENT_ELIMINATED), 0u);
    EXPECT_EQ(Count(EVENT_FIGHT_ELEMENT_DIED), 0u);
    EXPECT_EQ(board.Rows(), (Rows{"123", "456"}));
}

TEST_F(EliminatePluginTest, ALineIsAnnouncedThenRecycledAfterItsAnimation)
{
    TestBoard board = Build(Board({"111", "234"}));
    // Launched by hand, because Eliminate would run 20 frames and the state between the decision
    // and the removal would be gone. The member holds the plugin, so TearDown still releases it.
    plugin = new CEliminatePlugin_Three();
    plugin->Create(nullptr);
    plugin->Launch([this](bool result, CPluginBase*) { ended = result; });
    // Decided at once on the board, removed only when "xiaoshi" has played.
    EXPECT_FALSE(ended.has_value());
    EXPECT_TRUE(plugin->IsWorking());
    // The three pieces are announced during the launch, while the event for their death waits for
    // the animation.
    ASSERT_EQ(Count(EVENT_FIGHT_ELEMENT_ELIMINATED), 3u);
    EXPECT_EQ(Count(EVENT_FIGHT_ELEMENT_DIED), 0u);
    EXPECT_EQ(static_cast<CEliminateElement*>(board.At(0, 1))->GetAmatureNode()->GetMovementName(),
              "xiaoshi");
    const sElement_Dead dead = Dead(CallsOf(EVENT_FIGHT_ELEMENT_ELIMINATED)[1]);
    EXPECT_EQ(CallsOf(EVENT_FIGHT_ELEMENT_ELIMINATED)[1].length, 36);
    // The line is the upper of the two rows, so y is 1.
    EXPECT_EQ(dead.y, 1);
    EXPECT_EQ(dead.value, 1);
    EXPECT_EQ(dead.elementClass, eElementClass_Eliminate);
    EXPECT_EQ(dead.effectCount, 1);
    EXPECT_EQ(dead.reason.kind, eElementDead_Match);
    EXPECT_EQ(dead.reason.pointX, static_cast<float>(dead.x)); // its own cell
    EXPECT_EQ(dead.reason.pointY, 1.0f);

    Frames(5);
    EXPECT_EQ(ended, std::optional<bool>(true));
    EXPECT_EQ(board.Rows(), (Rows{"...", "234"}));
    EXPECT_EQ(Count(EVENT_FIGHT_ELEMENT_DIED), 3u);
    // The pool is counted by piece value: the three dead pieces of value 1 are now waiting there
    // for reuse.
    EXPECT_EQ(CRecycle::GetRecycle("EliminateElement")->GetCount(1), 3);
    EXPECT_EQ(Dead(CallsOf(EVENT_FIGHT_ELEMENT_DIED)[0]).reason.kind, eElementDead_Match);
}

// Settled in no time nobody sees the pieces vanish: no movement is played, and the dead leave
// at the settle point where the movements' ends would have come, not inside the launch.
TEST_F(EliminatePluginTest, SettledInNoTimeTheDeadLeaveWithoutAnimations)
{
    // These switches are global, so the destructor puts them back however the test ends. Being
    // declared before the board, the guard is also destroyed after it.
    struct sSettled
    {
        sSettled()
        {
            eng::ContentMode::SetInstant(true);
            eng::Settle::SetOn(true);
        }
        ~sSettled()
        {
            eng::Settle::Clear();
            eng::Settle::SetOn(false);
            eng::ContentMode::SetInstant(false);
        }
    } settled;
    TestBoard board = Build(Board({"111", "234"}));
    plugin = new CEliminatePlugin_Three();
    plugin->Create(nullptr);
    plugin->Launch([this](bool result, CPluginBase*) { ended = result; });
    EXPECT_EQ(Count(EVENT_FIGHT_ELEMENT_ELIMINATED), 3u);
    EXPECT_NE(static_cast<CEliminateElement*>(board.At(0, 1))->GetAmatureNode()->GetMovementName(), "xiaoshi");
    // Even without animations the launch leaves the result open; a caller must not expect the
    // callback before Launch returns.
    EXPECT_FALSE(ended.has_value());
    EXPECT_EQ(Count(EVENT_FIGHT_ELEMENT_DIED), 0u);

    // No frame runs in this test, so the removal and the callback can come only from this call.
    eng::Settle::Run();
    EXPECT_EQ(ended, std::optional<bool>(true));
    EXPECT_EQ(board.Rows(), (Rows{"...", "234"}));
    EXPECT_EQ(Count(EVENT_FIGHT_ELEMENT_DIED), 3u);
}

TEST_F(EliminatePluginTest, WhereASpecialPieceIsBornAndWhichKind)
{
    // The cases sit on both sides of each threshold. A line of four gives a special from progress
    // 1, an L, T or cross of five from progress 2, and five in a line from progress 3. Below its
    // threshold a shape is simply cleared: five in a line at progress 2 does not fall back to the
    // special for four. Of the kinds, 1 is a row piece, 2 a column piece, 5 a bomb and 7 a colour
    // bomb.
    struct Case
    {
        const char* name;
        Rows pieces;
        sCoord flagged; // the moved piece, or x = -1 for none
        int progress;
        int kind; // 0: none
        sCoord at;
    } const cases[] = {
        {"vertical four: row piece on the moved piece", {"1", "1", "1", "1"}, {0, 2}, 1, 1, {0, 2}},
        {"horizontal four: column piece", {"1111"}, {1, 0}, 1, 2, {1, 0}},
        {"four before any level is passed", {"1111"}, {1, 0}, 0, 0, {}},
        {"five in a line at progress 2", {"11111"}, {2, 0}, 2, 0, {}},
        {"five in a line at progress 3: colour bomb", {"11111"}, {4, 0}, 3, 7, {4, 0}},
        {"L of five: bomb", {"1..", "1..", "111"}, {0, 0}, 2, 5, {0, 0}},
        {"T of five at progress 1", {"111", ".1.", ".1."}, {1, 2}, 1, 0, {}},
        {"cross of five: bomb", {".1.", "111", ".1."}, {1, 1}, 2, 5, {1, 1}},
    };
    for (const Case& c : cases)
    {
        host.progress = c.progress;
        TestBoard board = Build(Board(c.pieces));
        // The mark belongs to a piece, so it has to be set again on each newly built board.
        if (c.flagged.x >= 0)
            Flag(c.flagged.x, c.flagged.y);
        // Otherwise the special pieces made in earlier cases would be counted in this one.
        events.Clear();
        EXPECT_EQ(Eliminate(), std::optional<bool>(true)) << c.name;
        int specials = 0;
        for (int x = 0; x < board.Area().x; ++x)
            for (int y = 0; y < board.Area().y; ++y)
                if (CElement* e = board.At(x, y))
                {
                    // Every piece in these boards belongs to the matched shape, so whatever is
                    // still standing must be the new special.
                    ++specials;
                    EXPECT_EQ(e->GetCoord(), c.at) << c.name;
                    EXPECT_NE(e->GetBuff(c.kind), nullptr) << c.name;
                    // The special keeps the colour of the line it came from.
                    EXPECT_EQ(e->GetValue(), 1) << c.name;
                }
        EXPECT_EQ(specials, c.kind ? 1 : 0) << c.name;
        if (c.kind)
        {
            const auto made = CallsOf(EVENT_FIGHT_BUFF_ACTIVE);
            ASSERT_EQ(made.size(), 1u) << c.name;
            EXPECT_EQ(made[0].IntAt(0), c.kind);
            EXPECT_EQ(made[0].IntAt(1), 1); // made by matching
        }
        // Each case gets a new plugin, and the null pointer is what makes Eliminate create it.
        plugin->Release();
        plugin = nullptr;
    }
}

TEST_F(EliminatePluginTest, WithoutAMovedPieceTheSpecialGoesToAnUnlockedOne)
{
    TestBoard board = Build(Board({"1111"}).Buffs({"ll.l"}));
    EXPECT_EQ(Eliminate(), std::optional<bool>(true));
    // The three locked pieces lose their frames and stay; the column piece takes the fourth cell.
    EXPECT_EQ(board.Rows(), (Rows{"1111"}));
    // Only x = 2 is unlocked in "ll.l", so the special has one possible cell. The line is
    // horizontal, which gives a column piece.
    EXPECT_NE(board.At(2, 0)->GetBuff(eElementBuffType_Zong), nullptr);
    for (int x : {0, 1, 3})
    {
        EXPECT_EQ(board.At(x, 0)->GetBuff(eElementBuffType_SuoKuang), nullptr);
        // Losing the lock also makes the piece movable again.
        EXPECT_TRUE(board.At(x, 0)->ElementIsMove());
    }
}

TEST_F(EliminatePluginTest, ASpecialWhosePlaceSurvivesIsNotLeftBehind)
{
    // All four locked and none moved: no candidate, nothing is made, nothing dies.
    TestBoard board = Build(Board({"1111"}).Buffs({"llll"}));
    EXPECT_EQ(Eliminate(), std::optional<bool>(false));
    EXPECT_EQ(board.Rows(), (Rows{"1111"}));
    // The moved piece is the place even when locked: it survives, so the special has no cell.
    TestBoard again = Build(Board({"2222"}).Buffs({"l..."}));
    // Acts on the board built last. The flag makes the locked piece at x = 0 the birthplace,
    // although three unlocked pieces could have taken the special.
    Flag(0, 0);
    EXPECT_EQ(Eliminate(), std::optional<bool>(true));
    // The lock took the hit for the piece at x = 0, while the other three had none and died.
    EXPECT_EQ(again.Rows(), (Rows{"2..."}));
    EXPECT_EQ(again.At(0, 0)->GetBuff(eElementBuffType_Zong), nullptr);
    // The special that found no cell must not leave a node on the effect layer either.
    EXPECT_EQ(board.Effects()->GetLayer()->GetChildrenCount(), 0);
}

TEST_F(EliminatePluginTest, IceAndLocks)
{
    // A match through a locked piece opens it and leaves the piece; ice never lines up, but a
    // line cleared next to it breaks a layer.
    TestBoard board = Build(Board({"1114",      //
                                   "2125",      //
                                   "3536"})     //
                                .Buffs({"...i", //
                                        ".l..", //
                                        "...."}));
    EXPECT_EQ(Eliminate(), std::optional<bool>(true));
    // The iced 4 at (3,2) stands beside the cleared piece at (2,2). The hit costs it the ice, not
    // its life.
    EXPECT_EQ(board.Rows(), (Rows{"...4", "2125", "3536"}));
    EXPECT_EQ(board.At(3, 2)->GetBuff(eElementBuffType_BingDong), nullptr);
    EXPECT_TRUE(board.At(3, 2)->ElementIsMove());
    EXPECT_EQ(Count(EVENT_FIGHT_FROZEN_CLEARED), 1u);
    // The lock below the line was only a neighbour: untouched.
    EXPECT_NE(board.At(1, 1)->GetBuff(eElementBuffType_SuoKuang), nullptr);

    TestBoard through = Build(Board({"111"}).Buffs({".l."}));
    // The first board has recorded events of its own, and exactly one cut is expected below.
    events.Clear();
    EXPECT_EQ(Eliminate(), std::optional<bool>(true));
    // The locked middle piece still counts towards the three in a line, so both outer pieces go
    // although only two unlocked ones were there.
    EXPECT_EQ(through.Rows(), (Rows{".1."}));
    EXPECT_EQ(through.At(1, 0)->GetBuff(eElementBuffType_SuoKuang), nullptr);
    // The lock absorbed the hit, so the piece's own point is untouched.
    EXPECT_EQ(through.At(1, 0)->GetHp(), 1);
    const auto cuts = CallsOf(EVENT_FIGHT_HP_CUT);
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_EQ(cuts[0].length, 28);
    EXPECT_EQ(cuts[0].IntAt(0), 0); // layers left
    EXPECT_EQ(cuts[0].IntAt(1), 1);
    EXPECT_EQ(cuts[0].IntAt(3), eElementDead_Match);
}

TEST_F(EliminatePluginTest, WoodenBoxesAndGridCoversReactToClears)
{
    // The middle box touches both lines, the right one a line, the top one only diagonally.
    TestBoard board = Build(Board({"...w",       //
                                   "1.1.",       //
                                   "1W1W",       //
                                   "1.12"})      //
                                .Covers({"....", //
                                         "....", //
                                         "1...", //
                                         "3..."}));
    EXPECT_EQ(Eliminate(), std::optional<bool>(true));
    // The middle box at (1,1) is hit from (0,1) and (2,1) and loses both its points, so it goes.
    // The right box at (3,1) is hit only from (2,1) and drops from two points to one, W to w. The
    // box at (3,3) has just a diagonal contact with (2,2) and keeps its point.
    EXPECT_EQ(board.Rows(), (Rows{"...w", "....", "...w", "...2"}));
    // Two hits on the middle box and one on the right one. Hits are counted per cleared neighbour,
    // not per box.
    EXPECT_EQ(Count(EVENT_FIGHT_HP_CUT), 3u); // a hit per cleared neighbour
    // The box's own record goes out after the pieces', with value 8.
    const auto gone = CallsOf(EVENT_FIGHT_ELEMENT_ELIMINATED);
    int boxes = 0;
    int grids = 0;
    for (const auto& call : gone)
    {
        // Boxes are told apart by value and grid covers by class, since their records arrive in
        // the same event as those of the pieces.
        boxes += Dead(call).value == eElementValue_WoodenBox ? 1 : 0;
        grids += Dead(call).elementClass == eElementClass_Grid ? 1 : 0;
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(grids, 1); // the one-point cover broke; the three-point one lost a point
    EXPECT_EQ(board.Grids()->GetNode(0, 1), nullptr);
    ASSERT_NE(board.Grids()->GetNode(0, 0), nullptr);
    // A cover loses one point for the piece cleared on it: 3 - 1 = 2 here, while the cover at
    // (0,1) went from 1 to 0 and its node is gone.
    EXPECT_EQ(board.Grids()->GetNode(0, 0)->GetHp(), 2);
    // The mark for having been hit lasts only for one launch; left set, it would carry over into
    // the next.
    EXPECT_FALSE(board.At(3, 1)->IsChange()); // hit, and the launch is over
}

TEST_F(EliminatePluginTest, BalloonsLeaveAtExits)
{
    TestBoard board = Build(Board({"B2", "B3"}).Cells({"..", "e."}));
    EXPECT_EQ(Eliminate(), std::optional<bool>(true));
    // Only the balloon on the exit cell (0,0) leaves. The one above stays where it is, because
    // this pass clears cells and does not let pieces fall.
    EXPECT_EQ(board.Rows(), (Rows{"B2", ".3"}));
    ASSERT_EQ(Count(EVENT_FIGHT_ELEMENT_ELIMINATED), 1u);
    EXPECT_EQ(Dead(CallsOf(EVENT_FIGHT_ELEMENT_ELIMINATED)[0]).value, eElementValue_Balloon);
    ASSERT_EQ(Count(EVENT_FIGHT_ELEMENT_DIED), 1u);
    // A balloon that leaves carries the same reason as a match, though no line was made, so
    // listeners have to tell it by its value.
    EXPECT_EQ(Dead(CallsOf(EVENT_FIGHT_ELEMENT_DIED)[0]).reason.kind, eElementDead_Match);
}

TEST_F(EliminatePluginTest, MovementsThatNeverEndDoNotHoldTheBoard)
{
    // Art missing under strict content, or a "xiaoshi" that loops: the line still goes.
    struct Case
    {
        const char* name;
        bool strict;
        bool looping;
    } const cases[] = {{"strict content without art", true, false}, {"looping disappearance", false, true}};
    for (const Case& c : cases)
    {
        // The setting is global. The second case turns lenient content back on.
        eng::ContentMode::SetLenient(!c.strict);
        if (c.looping)
        {
            // Registers an armature whose "xiaoshi" repeats, so its end never comes. This happens
            // before the board is built, so that the new pieces can find it.
            eng::ArmatureData data;
            data.name = "UI_xiaochu_hong";
            data.movements.push_back({"xiaoshi", 30, true, {}, {}, {}});
            eng::ArmatureRegistry::Get().Add(data);
        }
        TestBoard board = Build(Board({"111", "234"}));
        // The result has to arrive within the 20 frames of Eliminate even though no movement
        // reports its end.
        EXPECT_EQ(Eliminate(), std::optional<bool>(true)) << c.name;
        EXPECT_EQ(board.Rows(), (Rows{"...", "234"})) << c.name;
        plugin->Release();
        plugin = nullptr;
        // The registry is shared too; the looping entry must not reach later tests.
        eng::ArmatureRegistry::Get().Clear();
    }
}

TEST_F(EliminatePluginTest, PkPaintsClearedCellsAndRecountsBothScores)
{
    BoardBuilder builder = Board({"111", "234"});
    TestBoard board = Build(builder);
    CElementMgr* background = board.Background();
    // The background needs its size before it is loaded. The casts below rely on its nodes being
    // colour map elements.
    background->Create(board.Area());
    CBoardLoader::LoadBackground(builder.FightData(), background, true);
    // This cell lies under the 4, which is not cleared, so the enemy must still own it afterwards.
    static_cast<CColorMapElement*>(background->GetNode(2, 0))->SetCamp(eCampType_Enemy);
    // Cleared cells are painted for the camp the host names here.
    host.pkCamp = eCampType_Player;

    EXPECT_EQ(Eliminate(new CEliminatePlugin_PK()), std::optional<bool>(true));
    EXPECT_EQ(board.Rows(), (Rows{"...", "234"}));
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(static_cast<CColorMapElement*>(background->GetNode(x, 1))->GetCamp(), eCampType_Player);
    // The scores are counts of owned cells: the three painted ones at y = 1 for the player, and
    // (2,0) for the enemy.
    EXPECT_EQ(host.pkPlayer, 3);
    EXPECT_EQ(host.pkEnemy, 1);
    // One refresh for the whole launch, not one for each painted cell.
    EXPECT_EQ(host.pkRefreshes, 1);
    // Cleared PK pieces are destroyed, not pooled.
    EXPECT_EQ(CRecycle::GetRecycle("EliminateElement")->GetCount(1), 0);
}

TEST_F(EliminatePluginTest, PkGroupsOfFourCountAsCombos)
{
    TestBoard board = Build(Board({"1111", "2345"}));
    Eliminate(new CEliminatePlugin_PK());
    // The group counts once, however many pieces it has; the lower row has no line and adds
    // nothing.
    EXPECT_EQ(host.pkCombos, 1);
}

} // namespace
