/*
 * Tests the moves in two groups. Moves to a target follow a path fixed at their start, so shifting
 * the node meanwhile has no lasting effect; moves by an offset add up with whatever else moves the
 * node. Both must land exactly on their end point, and a move given by speed works out its
 * duration when its turn comes.
 */
#include "ActionFixture.h"

#include "engine/action/Flow.h"
#include "engine/action/MoveActions.h"

#include <algorithm>

namespace
{

using namespace eng;

class MoveActionsTest : public ActionTest
{
};

TEST_F(MoveActionsTest, SpeedMoveFixesItsDurationWhenItStarts)
{
    node->SetPosition(0, 0);
    Ptr<MoveAtSpeed> fall = MoveAtSpeed::Create(1000, {0, -500});
    // Its turn comes after the node was moved elsewhere: 250 points at 1000 pt/s.
    node->RunAction(Sequence::Create(Delay::Create(0.25f), fall));
    node->SetPosition(0, -250);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(fall->GetDuration(), 0.25f);
    Frame(0.125f);
    // Halfway through the 0.25 s, 125 of the 250 points are covered: −250 − 125 = −375.
    EXPECT_FLOAT_EQ(node->GetPositionY(), -375);
    node->SetPosition(0, 1000); // moving it meanwhile changes neither the path nor the time
    Frame(0.125f);
    EXPECT_FLOAT_EQ(node->GetPositionY(), -500);
    EXPECT_EQ(node->GetRunningActionCount(), 0);
}

TEST_F(MoveActionsTest, SpeedMoveWithoutDistanceOrSpeedArrivesAtOnce)
{
    // Covers zero distance, zero speed and negative speed. None gives a usable travel time, so the
    // duration is 0 and the node is put on the target in the first step.
    const struct
    {
        float speed;
        Vec2 to;
    } cases[] = {{800, {0, 0}}, {0, {30, 40}}, {-5, {30, 40}}};
    for (const auto& c : cases)
    {
        node->SetPosition(0, 0);
        Ptr<MoveAtSpeed> move = MoveAtSpeed::Create(c.speed, c.to);
        node->RunAction(move);
        Frame(0.0625f);
        EXPECT_EQ(node->GetPosition(), c.to) << c.speed;
        EXPECT_EQ(move->GetDuration(), 0) << c.speed;
        EXPECT_EQ(node->GetRunningActionCount(), 0);
    }
}

TEST_F(MoveActionsTest, MovesEndExactlyWhereTheySay)
{
    // These fractions have no exact binary form, so summing up steps could miss the end by a
    // rounding error.
    const Vec2 start{13.3f, -7.1f};
    const struct
    {
        const char* name;
        Ptr<Action> action;
        Vec2 end;
        Vec2 middle;
    } cases[] = {
        {"move to", MoveTo::Create(1, {100.7f, 0.3f}), {100.7f, 0.3f}, {57, -3.4f}},
        {"move by", MoveBy::Create(1, {10, 20}), start + Vec2{10, 20}, {18.3f, 2.9f}},
        {"jump in place", JumpBy::Create(1, {0, 0}, 20, 1), start, {13.3f, 12.9f}},
        {"two jumps", JumpBy::Create(1, {40, 0}, 10, 2), start + Vec2{40, 0}, {33.3f, -7.1f}},
        {"no jumps", JumpBy::Create(1, {40, 0}, 10, 0), start + Vec2{40, 0}, {33.3f, -7.1f}},
        // B(½) = (P0 + 3·C1 + 3·C2 + P3) / 8
        {"bezier",
         BezierTo::Create(1, {13.3f, 292.9f}, {100, 300}, {200, 0}),
         {200, 0},
         {(13.3f + 3 * 13.3f + 300 + 200) / 8, (-7.1f + 3 * 292.9f + 900) / 8}},
    };
    // At half time a single jump is at its top, −7.1 + 20 = 12.9, while two jumps are just between
    // arcs, back at −7.1. Zero jumps still cover the distance.
    for (const auto& c : cases)
    {
        node->SetPosition(start);
        node->RunAction(c.action);
        Frame(0.5f);
        EXPECT_NEAR(node->GetPositionX(), c.middle.x, 1e-3) << c.name;
        EXPECT_NEAR(node->GetPositionY(), c.middle.y, 1e-3) << c.name;
        Frame(0.5f);
        EXPECT_EQ(node->GetPosition(), c.end) << c.name; // exact, not near
    }
}

TEST_F(MoveActionsTest, JumpRisesToItsHeightInEachArc)
{
    node->RunAction(JumpBy::Create(1, {0, 0}, 15, 3));
    float highest = 0;
    // Three arcs over 12 frames give 4 frames each: the top falls on the second frame of an arc,
    // and the landings come at i = 3, 7 and 11.
    for (int i = 0; i < 12; ++i)
    {
        Frame(1.0f / 12);
        highest = std::max(highest, node->GetPositionY());
        if (i % 4 == 3)
        {
            EXPECT_NEAR(node->GetPositionY(), 0, 1e-3) << "landing " << i / 4;
        }
    }
    EXPECT_NEAR(highest, 15, 1e-3);
}

TEST_F(MoveActionsTest, OffsetMovesAddUpWithOtherMoves)
{
    node->SetPosition(0, 0);
    node->RunAction(Parallel::Create(MoveBy::Create(1, {40, 0}), JumpBy::Create(1, {0, 0}, 10, 1)));
    Frame(0.5f);
    EXPECT_NEAR(node->GetPositionX(), 20, 1e-4);
    EXPECT_NEAR(node->GetPositionY(), 10, 1e-4);
    node->SetPosition(node->GetPosition() + Vec2{0, 100}); // someone else's move is kept too
    Frame(0.5f);
    EXPECT_NEAR(node->GetPositionX(), 40, 1e-4);
    // The jump's own height is back to 0 at its end, so just the 100 added from outside remains.
    EXPECT_NEAR(node->GetPositionY(), 100, 1e-4);
}

} // namespace
