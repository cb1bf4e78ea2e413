/*
 * Tests actions that change scale, rotation, opacity and colour. They run side by side on one
 * node, each starting from the value the node has at that time, and the tests compare midpoints
 * and ends, including values that an easing curve pushes out of range.
 */
#include "ActionFixture.h"

#include "engine/action/Ease.h"
#include "engine/action/LookActions.h"

namespace
{

using namespace eng;

class LookActionsTest : public ActionTest
{
};

TEST_F(LookActionsTest, EachGoesFromItsStartValueToItsEnd)
{
    node->SetScale(2, 4);
    node->SetRotation(30);
    node->SetOpacity(0);
    node->SetColor({255, 255, 255});
    node->RunAction(ScaleTo::Create(1, 1.5f));
    node->RunAction(RotateBy::Create(1, -10));
    node->RunAction(FadeIn::Create(1));
    node->RunAction(TintTo::Create(1, {180, 180, 0}));
    Frame(0.5f);
    // One factor serves both axes: 2 to 1.5 is at 1.75 halfway, 4 to 1.5 at 2.75.
    EXPECT_FLOAT_EQ(node->GetScaleX(), 1.75f);
    EXPECT_FLOAT_EQ(node->GetScaleY(), 2.75f);
    EXPECT_FLOAT_EQ(node->GetRotation(), 25);
    EXPECT_EQ(node->GetOpacity(), 128); // 127.5 rounds up
    // 255 to 180 is 217.5 halfway and rounds up to 218.
    EXPECT_EQ(node->GetColor(), (Color3{218, 218, 128}));
    Frame(0.5f);
    EXPECT_FLOAT_EQ(node->GetScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(node->GetScaleY(), 1.5f);
    EXPECT_FLOAT_EQ(node->GetRotation(), 20);
    EXPECT_EQ(node->GetOpacity(), 255);
    EXPECT_EQ(node->GetColor(), (Color3{180, 180, 0}));

    node->RunAction(FadeOut::Create(0.25f));
    node->RunAction(ScaleTo::Create(0.25f, 1, 0.5f));
    Frame(0.25f);
    EXPECT_EQ(node->GetOpacity(), 0);
    EXPECT_FLOAT_EQ(node->GetScaleY(), 0.5f);
}

TEST_F(LookActionsTest, OvershootingEaseKeepsOpacityAndColourInRange)
{
    node->SetOpacity(200);
    node->SetColor({200, 50, 0});
    node->RunAction(EaseBackOut::Create(FadeTo::Create(1, 255)));
    node->RunAction(EaseBackOut::Create(TintTo::Create(1, {255, 0, 0})));
    Frame(0.5f); // back-out is at 1.0877 here: 259.8 and −4.4 unclamped
    // The result is clamped, since 259.8 does not fit the 0 to 255 range.
    EXPECT_EQ(node->GetOpacity(), 255);
    EXPECT_EQ(node->GetColor(), (Color3{255, 0, 0}));
}

} // namespace
