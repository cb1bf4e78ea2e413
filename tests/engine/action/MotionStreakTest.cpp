#include "ActionFixture.h"

#include "engine/action/MoveActions.h"
#include "engine/scene/MotionStreak.h"

namespace
{

using namespace eng;

class MotionStreakTest : public ActionTest
{
protected:
    Ptr<MotionStreak> MakeStreak(float fade, float minSegment)
    {
        Ptr<MotionStreak> streak =
            MotionStreak::Create(fade, minSegment, 10, Color3::White(), "whitepoint.png");
        node->AddChild(streak);
        return streak;
    }
};

TEST_F(MotionStreakTest, KeepsWhatARendererNeeds)
{
    Ptr<MotionStreak> streak = MotionStreak::Create(0.5f, 2, 10, {255, 0, 0}, "whitepoint.png");
    EXPECT_STREQ(streak->GetKind(), "MotionStreak");
    EXPECT_FLOAT_EQ(streak->GetFadeTime(), 0.5f);
    EXPECT_FLOAT_EQ(streak->GetMinSegment(), 2);
    EXPECT_FLOAT_EQ(streak->GetStrokeWidth(), 10);
    EXPECT_EQ(streak->GetColor(), (Color3{255, 0, 0}));
    EXPECT_EQ(streak->GetTextureFile(), "whitepoint.png");
}

TEST_F(MotionStreakTest, RecordsParentSpacePointsAndDropsThemAtTheFadeTime)
{
    node->SetPosition(1000, 1000); // the parent's own place does not enter the points
    Ptr<MotionStreak> streak = MakeStreak(0.25f, 2);
    streak->RunAction(MoveTo::Create(0.125f, {100, 0}));
    for (int i = 0; i < 4; ++i)
        Frame(1.0f / 32);
    // Sampled after each frame's move: 25, 50, 75 and 100 (the first frame's sample).
    ASSERT_EQ(streak->GetPoints().size(), 4u);
    EXPECT_EQ(streak->GetPoints().front().position, (Vec2{25, 0}));
    EXPECT_EQ(streak->GetPoints().back().position, (Vec2{100, 0}));
    EXPECT_FLOAT_EQ(streak->GetPoints().front().age, 3.0f / 32);
    EXPECT_FLOAT_EQ(streak->GetPointAlpha(streak->GetPoints().front()), 1 - 3.0f / 8);

    // At rest: no new point within the minimum segment, old ones fade away.
    for (int i = 0; i < 6; ++i)
        Frame(1.0f / 32);
    ASSERT_EQ(streak->GetPoints().size(), 2u); // the points of 75 and 100 are younger than 0.25
    Frame(1.0f / 32);
    Frame(1.0f / 32);
    ASSERT_EQ(streak->GetPoints().size(), 1u); // the last one drops, and is taken again as the newest
    EXPECT_EQ(streak->GetPoints().front().position, (Vec2{100, 0}));
    EXPECT_FLOAT_EQ(streak->GetPoints().front().age, 0);
}

TEST_F(MotionStreakTest, SkipsPointsCloserThanTheMinimumSegment)
{
    Ptr<MotionStreak> streak = MakeStreak(10, 2);
    streak->RunAction(MoveBy::Create(1, {16, 0}));
    for (int i = 0; i < 16; ++i)
        Frame(1.0f / 16); // 1 point a frame
    ASSERT_EQ(streak->GetPoints().size(), 8u);
    for (size_t i = 1; i < streak->GetPoints().size(); ++i)
        EXPECT_GE(streak->GetPoints()[i].position.x - streak->GetPoints()[i - 1].position.x, 2);
}

TEST_F(MotionStreakTest, TicksOnlyWhileInTheRunningScene)
{
    Ptr<MotionStreak> streak = MotionStreak::Create(0.5f, 2, 10, Color3::White(), "whitepoint.png");
    Frame(0.125f);
    EXPECT_TRUE(streak->GetPoints().empty());
    node->AddChild(streak);
    Frame(0.125f);
    ASSERT_EQ(streak->GetPoints().size(), 1u);
    streak->RemoveFromParent(false);
    Frame(0.125f);
    EXPECT_FLOAT_EQ(streak->GetPoints().front().age, 0); // not aged while away
    node->AddChild(streak);
    streak->RemoveFromParent(true);
    EXPECT_EQ(Director::Get().GetScheduler().Count(), 0);
}

} // namespace
