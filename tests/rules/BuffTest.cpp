/*
 * Checks the buffs on board pieces: which cells their effects cover, what they show and announce,
 * and how hits spread from one piece to the next. Boards are drawn as text with the top row first,
 * so y counts up from the last string. Eliminate() launches the plugin and lets the effects play,
 * after which the remaining rows, the announced deaths and the effect layer are compared. Tests
 * that count effect armatures by name launch the plugin themselves, because those armatures are
 * gone once the frames have run.
 */
#include "RulesFixture.h"

#include "board/CElement.h"
#include "board/CEliminateElement.h"
#include "rules/CBuffKinds.h"
#include "rules/CEffect.h"
#include "rules/CEliminatePlugin.h"

#include <optional>
#include <set>

namespace
{

class BuffTest : public RulesTest
{
protected:
    void TearDown() override
    {
        // Tests that make the plugin themselves store it in the same member, so it is released
        // here too, ahead of the base teardown.
        if (plugin)
            plugin->Release();
        RulesTest::TearDown();
    }

    // Makes the plugin on first use and launches it once. An empty result means the launch did not
    // finish within the frames; otherwise the value is the plugin's own result.
    std::optional<bool> Eliminate()
    {
        if (!plugin)
        {
            plugin = new CEliminatePlugin_Three();
            plugin->Create(nullptr);
        }
        ended.reset();
        plugin->Launch([this](bool result, CPluginBase*) { ended = result; });
        Frames(20); // the longest effect, the colour bomb's trails, takes 0.1 s
        return ended;
    }

    // The point is the cell the hit comes from, not the one being hit.
    static sElementDeadReasion Reason(int kind, int x, int y)
    {
        sElementDeadReasion reason;
        reason.kind = kind;
        reason.pointX = static_cast<float>(x);
        reason.pointY = static_cast<float>(y);
        return reason;
    }

    // The dead record announced for the cell, if any.
    std::optional<sElement_Dead> Announced(int x, int y) const
    {
        for (const auto& call : CallsOf(EVENT_FIGHT_ELEMENT_ELIMINATED))
            if (Dead(call).x == x && Dead(call).y == y)
                return Dead(call);
        return std::nullopt;
    }

    // Effect armatures of that name on the effect layer now.
    static int EffectsNamed(const std::string& name)
    {
        int count = 0;
        for (const auto& child : TestBoard::Effects()->GetLayer()->GetChildren())
            if (auto* armature = dynamic_cast<eng::Armature*>(child.Get()))
                count += armature->GetArmatureName() == name ? 1 : 0;
        return count;
    }

    CEliminatePlugin_Three* plugin = nullptr;
    std::optional<bool> ended;
};

// Neighbouring rows are shifted by three colours, so the 9 by 9 board holds no line of three.
const Rows kNine = {"123456123", "456123456", "123456123", "456123456", "123456123",
                    "456123456", "123456123", "456123456", "123456123"};

// A row gives its nine cells plus the effect's own cell once more at the end, so 10; the cross
// gives 9 + 9 + 1 = 19, and a width of 2, which covers three lines each way, 27 + 27 + 1 = 55. A
// bomb of radius 2 is a 5 by 5 square without its corners, 21 cells, and radius 3 gives 49 - 4 =
// 45. Bomb cells run column by column, so the first is (2, 3), above the left-out corner (2, 2).
TEST_F(BuffTest, AreasOfTheSingleEffects)
{
    TestBoard board = Build(Board(kNine));
    CElement* centre = board.At(4, 4);
    struct Case
    {
        const char* name;
        CEffect* effect;
        std::size_t cells;
        sCoord first;
    } const cases[] = {
        {"row",
         [&]
         {
             auto* e = new CHengZongEffect();
             e->Create(centre, 1, 0);
             return e;
         }(),
         10,
         {0, 4}},
        {"column",
         [&]
         {
             auto* e = new CHengZongEffect();
             e->Create(centre, 0, 1);
             return e;
         }(),
         10,
         {4, 0}},
        {"cross",
         [&]
         {
             auto* e = new CHengZongEffect();
             e->Create(centre, 1, 1);
             return e;
         }(),
         19,
         {0, 4}},
        {"three and three",
         [&]
         {
             auto* e = new CHengZongEffect();
             e->Create(centre, 2, 2);
             return e;
         }(),
         55,
         {0, 3}},
        {"bomb",
         [&]
         {
             auto* e = new CBaoZhaEffect();
             e->Create(centre, 2);
             return e;
         }(),
         21,
         {2, 3}},
        {"big bomb",
         [&]
         {
             auto* e = new CBaoZhaEffect();
             e->Create(centre, 3);
             return e;
         }(),
         45,
         {1, 2}},
    };
    for (const Case& c : cases)
    {
        c.effect->ExEffectLogic();
        std::vector<sCoord> cells;
        c.effect->GetEffectElemList(cells);
        EXPECT_EQ(cells.size(), c.cells) << c.name;
        EXPECT_EQ(cells.front(), c.first) << c.name;
        if (dynamic_cast<CHengZongEffect*>(c.effect))
        {
            EXPECT_EQ(cells.back(), (sCoord{4, 4})) << c.name << ": its own cell last";
        }
        // The effects were created with the table and belong to the test, so each is released
        // after its checks.
        c.effect->Release();
    }
}

TEST_F(BuffTest, WhatEachKindShowsAndAnnounces)
{
    struct Case
    {
        int kind;
        const char* art; // nullptr: none
        bool announced;
        bool movable;
    } const cases[] = {
        {1, "UI_xiaochu_hengxiao2", true, true},
        {2, "UI_xiaochu_zongxiao2", true, true},
        {3, nullptr, true, true},
        {4, nullptr, false, false},
        {5, "UI_xiaochu_baozhaxiao", true, true},
        {6, nullptr, false, true},
        {7, "UI_xiaochu_tesu", true, true},
        {9, "UI_xiaochu_bingkua", false, false},
        {10, "UI_xiaochu_bingkua", false, false},
        {11, "UI_xiaochu_bingkua", false, false},
        {13, "UI_xiaochu_suo", false, false},
    };
    for (const Case& c : cases)
    {
        // A new board per kind keeps one buff from affecting the next, and the events are cleared
        // after building so that only AddBuff() is counted.
        TestBoard board = Build(Board({"12"}));
        events.Clear();
        CBuff* buff = board.At(1, 0)->AddBuff(c.kind, 2);
        ASSERT_NE(buff, nullptr) << c.kind;
        EXPECT_EQ(buff->GetArt() ? buff->GetArt()->GetArmatureName() : std::string(), c.art ? c.art : "")
            << c.kind;
        EXPECT_EQ(board.At(1, 0)->ElementIsMove(), c.movable) << c.kind;
        const auto made = CallsOf(EVENT_FIGHT_BUFF_ACTIVE);
        ASSERT_EQ(made.size(), c.announced ? 1u : 0u) << c.kind;
        if (c.announced)
        {
            EXPECT_EQ(made[0].length, 16);
            EXPECT_EQ(made[0].IntAt(0), c.kind);
            EXPECT_EQ(made[0].IntAt(1), 2);
            EXPECT_EQ(made[0].IntAt(2), 1);
            EXPECT_EQ(made[0].IntAt(3), 0);
        }
    }
    // The colour bomb hides the piece's own art, and gives it back when it goes.
    TestBoard board = Build(Board({"1"}).Buffs({"c"}));
    auto* piece = static_cast<CEliminateElement*>(board.At(0, 0));
    EXPECT_FALSE(piece->GetAmatureNode()->IsVisible());
    piece->RemoveBuff(eElementBuffType_SpeiclDanSe);
    EXPECT_TRUE(piece->GetAmatureNode()->IsVisible());
}

TEST_F(BuffTest, ARowPieceInTheBottomRowSweepsItPastIceAndIntoABox)
{
    // Column 0 is the match. Its bottom piece sweeps row 0: the ice at x 1 and 3 breaks and leaves
    // those pieces standing, the box at x 2 turns from W to w, and the plain 5 at x 4 goes.
    TestBoard board = Build(Board({"12345",  //
                                   "15656",  //
                                   "14W25"}) //
                                .Buffs({".....", ".....", "hi.i."}));
    EXPECT_EQ(Eliminate(), std::optional<bool>(true));
    // Iced pieces lose their ice instead of their life; the box one hit point.
    EXPECT_EQ(board.Rows(), (Rows{".2345", ".5656", ".4w2."}));
    EXPECT_EQ(board.At(1, 0)->GetBuff(eElementBuffType_BingDong), nullptr);
    const auto box = CallsOf(EVENT_FIGHT_HP_CUT);
    ASSERT_FALSE(box.empty());
    // Breaking ice reports hit point cuts as well, so the box's entry is searched for by its x,
    // the effect kind and the row buff.
    bool boxHitByTheRow = false;
    for (const auto& call : box)
        boxHitByTheRow |= call.IntAt(1) == 2 && call.IntAt(3) == eElementDead_Effect && call.IntAt(4) == 1;
    EXPECT_TRUE(boxHitByTheRow);
    ASSERT_TRUE(Announced(4, 0).has_value());
    EXPECT_EQ(Announced(4, 0)->reason.kind, eElementDead_Effect);
    EXPECT_EQ(Announced(4, 0)->reason.param, eElementBuffType_Heng);
    EXPECT_EQ(Announced(4, 0)->reason.pointX, 0.0f);
}

TEST_F(BuffTest, SpecialsHitByAnEffectFireInTheSameLaunch)
{
    // The row piece's row holds a column piece: its column goes too.
    TestBoard board = Build(Board({"145",  //
                                   "123",  //
                                   "156"}) //
                                .Buffs({"...", "h.v", "..."}));
    // Column 0 matches and its middle piece sweeps row 1; the column piece caught there at (2, 1)
    // then clears column 2. Column 1 loses only its middle cell.
    EXPECT_EQ(Eliminate(), std::optional<bool>(true));
    EXPECT_EQ(board.Rows(), (Rows{".4.", "...", ".5."}));
    ASSERT_TRUE(Announced(2, 0).has_value());
    EXPECT_EQ(Announced(2, 0)->reason.param, eElementBuffType_Zong);
    EXPECT_EQ(Announced(2, 0)->reason.pointX, 2.0f);
    EXPECT_EQ(Announced(2, 0)->reason.pointY, 1.0f);
    // Their animations ran and left the effect layer.
    EXPECT_EQ(board.Effects()->GetLayer()->GetChildrenCount(), 0);
}

TEST_F(BuffTest, TwoSpecialsInEachOthersAreaFireOnceEach)
{
    // Column 0 sets off the bomb at (0, 1), whose radius of 2 reaches the one at (2, 1), and that
    // one reaches back. The second bomb also covers column 3, so the board ends empty.
    TestBoard board = Build(Board({"1234",  //
                                   "1456",  //
                                   "1562"}) //
                                .Buffs({"....", "o.o.", "...."}));
    plugin = new CEliminatePlugin_Three();
    plugin->Create(nullptr);
    // Launched by hand, because the explosions have to be counted before a frame passes.
    plugin->Launch([this](bool result, CPluginBase*) { ended = result; });
    EXPECT_EQ(EffectsNamed("specialBangEliminate"), 2); // one explosion per bomb
    Frames(5);
    EXPECT_EQ(ended, std::optional<bool>(true));
    EXPECT_EQ(board.Rows(), (Rows{"....", "....", "...."}));
}

TEST_F(BuffTest, ABombInACornerHitsOnlyTheBoard)
{
    // Of the bomb's 21 cells only 8 lie on the board: x and y from 0 to 2 without (2, 2).
    TestBoard board = Build(Board({"2345",  //
                                   "1452",  //
                                   "1623",  //
                                   "1534"}) //
                                .Buffs({"....", "....", "....", "o..."}));
    EXPECT_EQ(Eliminate(), std::optional<bool>(true));
    EXPECT_EQ(board.Rows(), (Rows{"2345", "..52", "...3", "...4"})); // (2, 2) is a corner of the area
}

TEST_F(BuffTest, AColourBombTakesTheColourOfWhatHitIt)
{
    // The blue row piece's sweep hits the colour bomb: every blue piece goes.
    TestBoard board = Build(Board({"4142",  //
                                   "4213",  //
                                   "4354"}) //
                                .Buffs({"....", "hc..", "...."}));
    EXPECT_EQ(Eliminate(), std::optional<bool>(true));
    // The bomb stands on a 2, yet the 2 at the top right stays, while the 4s go even in the rows
    // that the sweep did not touch.
    EXPECT_EQ(board.Rows(), (Rows{".1.2", "....", ".35."}));
}

TEST_F(BuffTest, AColourBombPointedAtAnEmptyCellPicksAColour)
{
    TestBoard board = Build(Board({"123456", "1....."}).Buffs({"......", "c....."}));
    sElementDeadReasion reason = Reason(eElementDead_Spoon, 3, 0); // an empty cell
    ASSERT_NE(board.At(0, 0), nullptr);
    // No line of three exists here, so this hit is what the following launch works off.
    board.At(0, 0)->ExCutHp(1, &reason);
    EXPECT_EQ(Eliminate(), std::optional<bool>(true));
    // Exactly one of the six colours went.
    const std::string top = board.Rows()[0];
    // The top row holds each of the six colours once, so one gap appears there whichever colour is
    // picked.
    EXPECT_EQ(std::count(top.begin(), top.end(), '.'), 1) << top;
}

TEST_F(BuffTest, IceOfThreeLayersNeedsThreeHits)
{
    TestBoard board = Build(Board({"12"}).Buffs({".J"}));
    CElement* piece = board.At(1, 0);
    auto* ice = static_cast<CBuff_BingDong*>(piece->GetBuff(eElementBuffType_DaBingDong));
    ASSERT_NE(ice, nullptr);
    // The movement follows the number of layers left. The ice takes the hits, which is why the
    // piece still has its one hit point at the end.
    EXPECT_EQ(ice->GetArt()->GetMovementName(), "nomal3");
    sElementDeadReasion reason = Reason(eElementDead_Spoon, 0, 0);
    piece->ExCutHp(1, &reason);
    EXPECT_EQ(ice->GetArt()->GetMovementName(), "xueliang2");
    piece->ExCutHp(1, &reason);
    EXPECT_EQ(ice->GetArt()->GetMovementName(), "xueliang1");
    EXPECT_FALSE(piece->ElementIsMove());
    piece->ExCutHp(1, &reason);
    EXPECT_EQ(piece->GetBuff(eElementBuffType_DaBingDong), nullptr);
    EXPECT_TRUE(piece->ElementIsMove());
    EXPECT_EQ(piece->GetHp(), 1);
    EXPECT_EQ(Count(EVENT_FIGHT_FROZEN_CLEARED), 1u);
    std::vector<int> left;
    for (const auto& call : CallsOf(EVENT_FIGHT_HP_CUT))
        left.push_back(call.IntAt(0));
    // The first int of the event is what remains after the hit.
    EXPECT_EQ(left, (std::vector<int>{2, 1, 0}));
    // The shards play on the effect layer on their own, and go.
    EXPECT_EQ(board.Effects()->GetLayer()->GetChildrenCount(), 1);
    Frames(3);
    EXPECT_EQ(board.Effects()->GetLayer()->GetChildrenCount(), 0);
}

TEST_F(BuffTest, IceBreaksForClearedNeighboursOnlyOrthogonally)
{
    // The line clears x 0 to 2 of row 1. The ice at (3, 1) only loses a layer and is not cleared
    // itself, so it passes nothing on to the ice below it.
    TestBoard board = Build(Board({"1114", "2325"}).Buffs({"...I", "...i"}));
    EXPECT_EQ(Eliminate(), std::optional<bool>(true));
    // (3, 1) touches the line and loses a layer; (3, 0) is only diagonal to it.
    auto* top = static_cast<CBuff_BingDong*>(board.At(3, 1)->GetBuff(eElementBuffType_MidBingDong));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetLayers(), 1);
    EXPECT_NE(board.At(3, 0)->GetBuff(eElementBuffType_BingDong), nullptr);
}

TEST_F(BuffTest, AnIcedSpecialHitByAnAreaStillFiresAndOnlyOnce)
{
    TestBoard board = Build(Board({"1345",  //
                                   "1452",  //
                                   "1623"}) //
                                .Buffs({"....", "....", "o..."}));
    // This piece carries a column buff under a layer of ice, and the bomb at (0, 0), set off by
    // column 0, reaches it.
    CElement* iced = board.At(1, 1);
    iced->AddBuff(eElementBuffType_Zong, 3);
    iced->AddBuff(eElementBuffType_BingDong, 3);
    plugin = new CEliminatePlugin_Three();
    plugin->Create(nullptr);
    plugin->Launch([this](bool result, CPluginBase*) { ended = result; });
    // The bomb broke the ice and set off the column piece, whose own column then took it: one
    // explosion and one column sweep, never a second one when the piece itself died.
    EXPECT_EQ(EffectsNamed("specialBangEliminate"), 1);
    EXPECT_EQ(EffectsNamed("specialgemsEliminate"), 1);
    EXPECT_EQ(EffectsNamed("UI_xiaochu_bingkua"), 1); // the ice breaking
    Frames(20);
    EXPECT_EQ(ended, std::optional<bool>(true));
    // The 4 at (2, 2) survives, being the corner that the bomb's area leaves out.
    EXPECT_EQ(board.Rows(), (Rows{"..45", "...2", "...3"}));
}

} // namespace
