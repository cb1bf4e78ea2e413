/*
 * Tests the layers around the pieces: background tiles and their corners, breakable covers, path
 * cells, transfer gates, and the drops that follow those paths. A test describes its board as
 * text, top row first, and reads the result through TestBoard's static accessors, with (0, 0) at
 * the bottom left. Covers are driven by events: FireDead announces a cleared piece, the cover
 * reacts, and the fixture's sink records what was fired. Boards built with a display also hang
 * sprites and armatures under the cells' root nodes, where the art is checked.
 */
#include "board/BoardFixture.h"
#include "common/BoardBuilder.h"

#include "board/CEliminateElement.h"
#include "board/CGridElement.h"
#include "board/CMapElement.h"
#include "board/CTransferGate.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <map>
#include <string>
#include <vector>

namespace
{

using BackgroundTest = BoardTest;

// The pictures under a background cell's root node, by name.
std::map<std::string, int> Pictures(CElement* cell)
{
    // Only direct children that are sprites are counted. Asking the map for a name that was not
    // found gives 0, which is how the tests check that a picture is absent.
    std::map<std::string, int> count;
    for (const auto& child : cell->GetRootNode()->GetChildren())
        if (auto* sprite = dynamic_cast<eng::Sprite*>(child.Get()))
            ++count[sprite->GetPictureName()];
    return count;
}

TEST_F(BackgroundTest, CornerPictureByNeighbours)
{
    // All eight combinations. The inputs are not symmetric: with the diagonal present, a missing
    // side gives an inner corner, but a missing vertical with the side present gives nothing.
    // Around a hole at (1, 1), the cell (0, 1) therefore draws the inner corner and (1, 0), which
    // meets the same point, does not draw it a second time.
    struct Case
    {
        bool side, diagonal, vertical;
        const char* picture;
    } cases[] = {
        {false, false, false, "board0_outside.png"},
        {true, false, false, "board0_edge.png"},
        {false, true, false, "board0_inside.png"},
        {false, true, true, "board0_inside.png"},
        {false, false, true, "board0_edge.png"},
        {true, true, false, nullptr},
        {true, false, true, nullptr},
        {true, true, true, nullptr},
    };
    for (const Case& c : cases)
    {
        const char* picture = CMapElement::CornerPicture(c.side, c.diagonal, c.vertical);
        EXPECT_STREQ(picture ? picture : "none", c.picture ? c.picture : "none")
            << c.side << c.diagonal << c.vertical;
    }
}

TEST_F(BackgroundTest, TilesAndEdges)
{
    auto root = eng::Node::Create();
    TestBoard board = BoardBuilder({"...", ".#.", "..."}).WithDisplay(root).Build();
    // A checkerboard: (0, 0) even, (1, 0) odd.
    EXPECT_EQ(Pictures(TestBoard::Background()->GetNode(0, 0))["board0_rect.png"], 1);
    // The tile follows the parity of x + y: 0 + 0 is even, 1 + 0 is odd.
    EXPECT_EQ(Pictures(TestBoard::Background()->GetNode(1, 0))["board0_rect1.png"], 1);
    // The bottom-left cell: an outer corner at the bottom left, edges at the bottom right and
    // top left, nothing at the top right (both straight neighbours exist).
    std::map<std::string, int> corner = Pictures(TestBoard::Background()->GetNode(0, 0));
    EXPECT_EQ(corner["board0_outside.png"], 1);
    EXPECT_EQ(corner["board0_edge.png"], 2);
    EXPECT_EQ(corner["board0_inside.png"], 0);
    // Beside the hole the two right corners are inner corners.
    std::map<std::string, int> beside = Pictures(TestBoard::Background()->GetNode(0, 1));
    EXPECT_EQ(beside["board0_inside.png"], 2);
    // The two left corners have a vertical neighbour but neither side nor diagonal, since x = -1
    // is off the board, so they are edges.
    EXPECT_EQ(beside["board0_edge.png"], 2);
    // A lone cell gets four outer corners.
    TestBoard lone = BoardBuilder({"."}).WithDisplay(root).Build();
    // The accessors are static and now answer for the second board, although the first is still in
    // scope. With no neighbours at all, each corner is the all-false case.
    EXPECT_EQ(Pictures(TestBoard::Background()->GetNode(0, 0))["board0_outside.png"], 4);
}

TEST_F(BackgroundTest, FlagsAndTheirArt)
{
    auto root = eng::Node::Create();
    TestBoard board = BoardBuilder({"...."}).Cells({"bae."}).WithDisplay(root).Build();
    // GetNode returns the base element, so the cast is needed to reach the background cell's
    // flags.
    auto cell = [](int x) { return dynamic_cast<CMapElement*>(TestBoard::Background()->GetNode(x, 0)); };
    EXPECT_TRUE(cell(0)->isBronPoint());
    EXPECT_TRUE(cell(1)->isAddEeffect());
    EXPECT_TRUE(cell(2)->isBolloonReach());
    EXPECT_FALSE(cell(3)->isBronPoint() || cell(3)->isAddEeffect() || cell(3)->isBolloonReach());
    ASSERT_NE(cell(1)->GetAddEffectArmture(), nullptr);
    EXPECT_EQ(cell(1)->GetAddEffectArmture()->GetArmatureName(), "UI_xiaochu_jinbiqu");
    EXPECT_EQ(cell(1)->GetAddEffectArmture()->GetMovementName(), "normal");
    // The exit's armature is looked up among the root's children, unlike the one of cell 1, which
    // has its own getter.
    eng::Armature* exit = nullptr;
    for (const auto& child : cell(2)->GetRootNode()->GetChildren())
        if (auto* a = dynamic_cast<eng::Armature*>(child.Get()))
            exit = a;
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->GetArmatureName(), "UI_xiaochu_xialuodian");
    EXPECT_EQ(exit->GetMovementName(), "tishi");
    // 34 is half of the 68 cell height the fixture sets, so the art sits half a cell below the
    // root's origin.
    EXPECT_EQ(exit->GetPosition(), eng::Vec2(0, -34));
}

TEST_F(BackgroundTest, CampTiles)
{
    auto root = eng::Node::Create();
    // No builder here: the cell is made by hand and put into the background manager, which needs
    // its size before anything is inserted. The fixture clears the managers at the end, so the
    // test does not delete the cell.
    CElementMgr* cells = CElementMgr::GetElementMgr("BGEMgr");
    cells->Create({1, 1});
    auto* cell = new CColorMapElement();
    cell->Create(0, 0);
    cell->InsertToMgr(cells);
    cell->LoadFacade(root);
    // All cases run on the same cell, in this order, so camp 5 after camp 1 also shows that the
    // plain tile comes back.
    struct Case
    {
        int camp;
        const char* tile;
    } cases[] = {{2, "board0_rect_Enemy.png"},
                 {1, "board0_rect_Player.png"},
                 {5, "board0_rect.png"},
                 {0, "board0_rect.png"}};
    for (const Case& c : cases)
    {
        cell->SetCamp(c.camp);
        std::map<std::string, int> pictures = Pictures(cell);
        EXPECT_EQ(pictures[c.tile], 1) << c.camp;
        EXPECT_EQ(pictures["board0_outside.png"], 4) << c.camp; // redrawn, not added again
        // One tile plus the four outer corners of a lone cell.
        EXPECT_EQ(cell->GetRootNode()->GetChildrenCount(), 5) << c.camp;
    }
}

TEST_F(BackgroundTest, GridCoverBreaksFromPiecesClearedOnIt)
{
    // The digits are the covers' hit points: 3 at (0, 0) and 1 at (2, 0).
    TestBoard board = BoardBuilder({"...."}).Covers({"3.1."}).Build();
    CElement* grid = TestBoard::Grids()->GetNode(0, 0);
    // Of these four events only the last two count, taking the cover from 3 to 1. A hit needs the
    // cover's own cell and a piece that is not a wooden box.
    FireDead(EVENT_FIGHT_ELEMENT_ELIMINATED, 1, 0, 1);                       // beside it
    FireDead(EVENT_FIGHT_ELEMENT_ELIMINATED, 0, 0, eElementValue_WoodenBox); // a box
    FireDead(EVENT_FIGHT_ELEMENT_ELIMINATED, 0, 0, 1);
    FireDead(EVENT_FIGHT_ELEMENT_ELIMINATED, 0, 0, 2);
    EXPECT_EQ(grid->GetHp(), 1);
    // Drops the calls recorded so far, so that the count below covers the last hit alone.
    events.Clear();
    FireDead(EVENT_FIGHT_ELEMENT_ELIMINATED, 0, 0, 3);
    EXPECT_EQ(TestBoard::Grids()->GetNode(0, 0), nullptr); // without a look to wait for, at once
    // Its own elimination (class 2) and its death, both with the piece's reason.
    ASSERT_EQ(events.Count(), 3u);
    int eliminated = 0;
    int died = 0;
    for (const RecordingEventSink::Call& call : events.Calls())
    {
        const sElement_Dead dead = DeadRecord(call);
        // Skips the event fired by the test itself, whose class is FireDead's default, not the
        // grid class.
        if (dead.elementClass != eElementClass_Grid)
            continue;
        EXPECT_EQ(dead.reason.kind, eElementDead_Match);
        EXPECT_EQ(dead.effectCount, 1);
        eliminated += call.eventId == EVENT_FIGHT_ELEMENT_ELIMINATED ? 1 : 0;
        died += call.eventId == EVENT_FIGHT_ELEMENT_DIED ? 1 : 0;
    }
    EXPECT_EQ(eliminated, 1);
    EXPECT_EQ(died, 1);
    // The other cover did not hear a thing.
    EXPECT_EQ(TestBoard::Grids()->GetNode(2, 0)->GetHp(), 1);
}

TEST_F(BackgroundTest, GridCoverWaitsForItsBreak)
{
    // The break is an animation, so this test needs a running scene and a loop to advance it. The
    // board is attached to that scene.
    auto scene = eng::Scene::Create();
    eng::Director::Get().RunWithScene(scene);
    eng::HeadlessLoop loop;
    loop.RunFrames(1);
    TestBoard board = BoardBuilder({"."}).Covers({"1"}).WithDisplay(scene).Build();
    auto* grid = dynamic_cast<CGridElement*>(TestBoard::Grids()->GetNode(0, 0));
    ASSERT_NE(grid->GetAmatureNode(), nullptr);
    EXPECT_EQ(grid->GetAmatureNode()->GetMovementName(), "nomal1");
    FireDead(EVENT_FIGHT_ELEMENT_ELIMINATED, 0, 0, 5);
    // The last hit point is gone and the break plays, but the cover keeps its cell and its death
    // is not announced yet.
    EXPECT_EQ(grid->GetAmatureNode()->GetMovementName(), "xueliang0");
    EXPECT_EQ(TestBoard::Grids()->GetNode(0, 0), grid);
    EXPECT_EQ(Count(EVENT_FIGHT_ELEMENT_DIED), 0u);
    loop.RunSeconds(1.0);
    // Asks the manager again instead of using the old pointer, because the cover has left the
    // board by now.
    EXPECT_EQ(TestBoard::Grids()->GetNode(0, 0), nullptr);
    EXPECT_EQ(Count(EVENT_FIGHT_ELEMENT_DIED), 1u);
}

TEST_F(BackgroundTest, OpenPathCells)
{
    // The top row is a piece, a hole and an iced piece, with birth points marked under both
    // pieces. The bottom row is a box, an empty cell and a piece.
    TestBoard board = BoardBuilder({"1#1", "w.1"}).Cells({"b.b", "..."}).Buffs({"..i", "..."}).Build();
    struct Case
    {
        int x, y;
        // A closed cell is no birth point either: (2, 1) is marked as one, yet both flags are
        // false while the ice holds.
        bool open, birth;
    } cases[] = {
        {0, 1, true, true},   // a movable piece on a birth point
        {1, 1, false, false}, // a hole
        {2, 1, false, false}, // an iced piece: closed for this fill
        {0, 0, false, false}, // a wooden box
        {1, 0, true, false},  // empty
        {2, 0, true, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TestBoard::PathAt(c.x, c.y)->IsArrived(), c.open) << c.x << "," << c.y;
        EXPECT_EQ(TestBoard::PathAt(c.x, c.y)->IsBornPoint(), c.birth) << c.x << "," << c.y;
    }
    EXPECT_EQ(TestBoard::PathAt(1, 0)->GetLeft(), TestBoard::PathAt(2, 0)); // facing down, left is +x
    // To the right is (0, 0), closed by the box, and a closed cell is not linked.
    EXPECT_EQ(TestBoard::PathAt(1, 0)->GetRight(), nullptr);
    EXPECT_EQ(TestBoard::PathAt(1, 0)->GetRightBack(), TestBoard::PathAt(0, 1));
    EXPECT_TRUE(TestBoard::PathAt(0, 1)->IsStartPoint());
    EXPECT_EQ(TestBoard::PathAt(0, 1)->GetDir(), eng::Vec2(0, -1));

    // The ice melts: the next refresh opens the cell.
    TestBoard::At(2, 1)->RemoveBuff(eElementBuffType_BingDong);
    TestBoard::RefreshPaths();
    EXPECT_TRUE(TestBoard::PathAt(2, 1)->IsArrived());
    EXPECT_EQ(TestBoard::PathAt(2, 0)->GetBack(), TestBoard::PathAt(2, 1));
}

TEST_F(BackgroundTest, GatesJoinTheirPaths)
{
    // The first string is row 8 and the fifth is row 4, so the gates are at (6, 8) and (2, 4). The
    // matching letter pairs them: the capital is the entry, the small one the exit.
    TestBoard board = BoardBuilder(Rows(9, std::string(9, '.')))
                          .Gates({"......a..", "", "", "", "..A......", "", "", "", ""})
                          .Build();
    auto* entry = dynamic_cast<CTransferGate*>(TestBoard::Gates()->GetNode(2, 4));
    auto* exit = dynamic_cast<CTransferGate*>(TestBoard::Gates()->GetNode(6, 8));
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(entry->GetTransferCoord(), (sCoord{6, 8}));
    EXPECT_EQ(exit->GetTransferCoord(), (sCoord{2, 4}));
    EXPECT_EQ(entry->GetDir(), eng::Vec2(0, -1));
    EXPECT_EQ(exit->GetDir(), eng::Vec2(0, 1));

    CPathCulElement* in = TestBoard::PathAt(2, 4);
    CPathCulElement* out = TestBoard::PathAt(6, 8);
    // The entry's front is the exit cell, not (2, 3) right below it.
    EXPECT_EQ(in->GetFront(), out);
    EXPECT_EQ(out->GetBack(), in);
    // Diagonal links across a gate are cut on both sides.
    EXPECT_EQ(in->GetLeftFront(), nullptr);
    // Facing down, right-back of (3, 3) is (2, 4), so this is the previous link seen from its
    // other end.
    EXPECT_EQ(TestBoard::PathAt(3, 3)->GetRightBack(), nullptr);
    EXPECT_EQ(out->GetLeftBack(), nullptr); // off the board anyway at the top row

    // A piece standing in the entry falls out at the exit.
    auto* piece = CBoardLoader::PlaceByCode(15, {2, 4}, TestBoard::Pieces());
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->ExVerticalDrop());
    EXPECT_EQ(piece->GetCoord(), (sCoord{6, 8}));
    // The passage is a single step, and the path records only the cell reached, not the one left.
    EXPECT_EQ(piece->GetRunPath(), (std::vector<sCoord>{{6, 8}}));
}

TEST_F(BackgroundTest, GateArtSitsOnTheCellEdge)
{
    auto root = eng::Node::Create();
    TestBoard board = BoardBuilder({".", "."}).Gates({"a", "A"}).WithDisplay(root).Build();
    auto* entry = dynamic_cast<CTransferGate*>(TestBoard::Gates()->GetNode(0, 0));
    auto* exit = dynamic_cast<CTransferGate*>(TestBoard::Gates()->GetNode(0, 1));
    EXPECT_EQ(entry->GetAmatureNode()->GetArmatureName(), "UI_xiaochu_chuansong_down");
    EXPECT_EQ(entry->GetAmatureNode()->GetMovementName(), "chuansong_down");
    EXPECT_EQ(entry->GetAmatureNode()->GetPosition(), eng::Vec2(34, 0)); // lower edge of (0, 0)
    EXPECT_EQ(exit->GetAmatureNode()->GetArmatureName(), "UI_xiaochu_chuansong_up");
    // x 34 is the middle of the 68 wide column, and y 136 is 2 * 68, the top of the second cell.
    EXPECT_EQ(exit->GetAmatureNode()->GetPosition(), eng::Vec2(34, 136)); // upper edge of (0, 1)
    // The root stays at the origin, so the armature positions above are measured from there and
    // not from the gate's cell.
    EXPECT_EQ(entry->GetRootNode()->GetPosition(), eng::Vec2(0, 0));
}

TEST_F(BackgroundTest, Drops)
{
    TestBoard board = BoardBuilder({"111", "1.1", "w.w"}).Build();
    CElement* top = TestBoard::At(1, 2);
    // Each call falls one cell: (1, 2) to (1, 1), then to (1, 0).
    EXPECT_TRUE(top->ExVerticalDrop());
    EXPECT_TRUE(top->ExVerticalDrop());
    EXPECT_EQ(top->GetCoord(), (sCoord{1, 0}));
    EXPECT_FALSE(top->ExVerticalDrop()); // the bottom
    // The start cell is not in the path, and the failed drop added nothing to it.
    EXPECT_EQ(top->GetRunPath(), (std::vector<sCoord>{{1, 1}, {1, 0}}));
    top->ClearRunPath();
    EXPECT_TRUE(top->GetRunPath().empty());

    // Sliding past the boxes.
    TestBoard::At(1, 0)->Release();
    // Releasing the fallen piece empties (1, 0), the only cell the two side pieces can slide into.
    CElement* left = TestBoard::At(2, 1);
    left->SetSlant(true);
    EXPECT_FALSE(left->ExVerticalDrop()); // a box below
    EXPECT_TRUE(left->ExSlantDrop());     // left-front is off the board: right-front, flag kept
    EXPECT_EQ(left->GetCoord(), (sCoord{1, 0}));
    EXPECT_TRUE(left->GetSlant());
    CElement* right = TestBoard::At(0, 1);
    // Without the flag right-front is tried first and left-front second. Both fail here, as the
    // piece from the other side has just filled (1, 0).
    right->SetSlant(false);
    EXPECT_FALSE(right->ExSlantDrop()); // (1, 0) is taken now, and (-1, 0) off the board
}

TEST_F(BackgroundTest, SlantPrefersLeftFrontWithTheFlag)
{
    // Left-front (larger x when falling) first while the flag is set, and the flag is spent.
    TestBoard board = BoardBuilder({".1.", ".w."}).Build();
    // The piece stands on a box with both lower diagonals free, so the flag alone decides the
    // side.
    CElement* piece = TestBoard::At(1, 1);
    piece->SetSlant(true);
    EXPECT_TRUE(piece->ExSlantDrop());
    EXPECT_EQ(piece->GetCoord(), (sCoord{2, 0}));
    EXPECT_TRUE(piece->MoveToCoord(1, 1));
    // The flag is set by hand, so this half does not depend on how the first slide left it.
    piece->SetSlant(false);
    EXPECT_TRUE(piece->ExSlantDrop());
    EXPECT_EQ(piece->GetCoord(), (sCoord{0, 0}));
}

TEST_F(BackgroundTest, BalloonSlidesOncePerDrop)
{
    TestBoard board = BoardBuilder({".B.", ".w.", "w.w"}).Build();
    CElement* balloon = TestBoard::At(1, 2);
    // With the flag off, right-front comes first, which is (0, 1). A balloon slides within
    // ExVerticalDrop itself, whereas an ordinary piece over a box gets false there and needs
    // ExSlantDrop.
    balloon->SetSlant(false);
    EXPECT_TRUE(balloon->ExVerticalDrop()); // blocked below: one slide to (0, 1)
    EXPECT_EQ(balloon->GetCoord(), (sCoord{0, 1}));
    EXPECT_FALSE(balloon->ExVerticalDrop()); // blocked again, and the slide is spent
    EXPECT_EQ(balloon->GetCoord(), (sCoord{0, 1}));
    // Clearing the path also gives the balloon its slide back. From (0, 1) right-front is off the
    // board, so it takes left-front, (1, 0).
    balloon->ClearRunPath(); // the next drop
    EXPECT_TRUE(balloon->ExVerticalDrop());
    EXPECT_EQ(balloon->GetCoord(), (sCoord{1, 0}));
}

} // namespace
