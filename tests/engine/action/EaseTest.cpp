/*
 * Checks the easing curves as plain functions, then as wrappers around moves. A wrapper maps the
 * elapsed share of time through its curve and hands the result to the inner move, so a position
 * may pass the target midway and must still land on it exactly. The inner move may learn its
 * duration only at the start, and the wrapper has to take it over then.
 */
#include "ActionFixture.h"

#include "engine/action/Ease.h"
#include "engine/action/MoveActions.h"

#include <functional>

namespace
{

using namespace eng;

class EaseTest : public ActionTest
{
};

TEST_F(EaseTest, CurvesMeetTheirEndsAndKnownPoints)
{
    // The power curves follow from t^rate: in 2 at 0.5 is 0.5² = 0.25, out 2 at 0.25 is 0.25^(1/2)
    // = 0.5, and in-out at 0.75 mirrors 0.25, so 1 − 0.1767767 = 0.8232233.
    const struct
    {
        const char* name;
        std::function<float(float)> curve;
        float at;
        float expected;
    } cases[] = {
        {"back-out", ease::BackOut, 0, 0},
        {"back-out", ease::BackOut, 1, 1},
        {"back-out", ease::BackOut, 0.5f, 1.0876975f}, // 0.25 · (2.70158 · −0.5 + 1.70158) + 1
        {"sine in-out", ease::SineInOut, 0, 0},
        {"sine in-out", ease::SineInOut, 1, 1},
        {"sine in-out", ease::SineInOut, 0.5f, 0.5f},
        {"sine in-out", ease::SineInOut, 0.25f, 0.14644661f}, // (1 − cos 45°) / 2
        {"in-out 1.5", [](float t) { return ease::InOut(t, 1.5f); }, 0, 0},
        {"in-out 1.5", [](float t) { return ease::InOut(t, 1.5f); }, 1, 1},
        {"in-out 1.5", [](float t) { return ease::InOut(t, 1.5f); }, 0.5f, 0.5f},
        {"in-out 1.5", [](float t) { return ease::InOut(t, 1.5f); }, 0.25f, 0.17677670f}, // ½ · ½^1.5
        {"in-out 1.5", [](float t) { return ease::InOut(t, 1.5f); }, 0.75f, 0.82322330f},
        {"in 2", [](float t) { return ease::In(t, 2); }, 0.5f, 0.25f},
        {"out 2", [](float t) { return ease::Out(t, 2); }, 0.25f, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve(c.at), c.expected, 1e-6) << c.name << " at " << c.at;
}

TEST_F(EaseTest, EasedMoveFollowsTheCurveAndLandsExactly)
{
    node->SetPosition(0, 0);
    node->RunAction(EaseBackOut::Create(MoveTo::Create(1, {100, 0})));
    Frame(0.5f);
    EXPECT_NEAR(node->GetPositionX(), 108.76975f, 1e-3); // past the target
    Frame(0.5f);
    EXPECT_EQ(node->GetPositionX(), 100);
    EXPECT_EQ(node->GetRunningActionCount(), 0);
}

TEST_F(EaseTest, EaseTakesASpeedMovesDurationWhenItStarts)
{
    node->SetPosition(0, 0);
    Ptr<EaseSineInOut> eased = EaseSineInOut::Create(MoveAtSpeed::Create(800, {400, 0}));
    // Cloned before the run, so the copy holds no measured duration yet.
    Ptr<Action> copy = eased->Clone();
    node->RunAction(eased);
    // 400 points at 800 points per second take 0.5 s.
    EXPECT_FLOAT_EQ(eased->GetDuration(), 0.5f);
    Frame(0.25f);
    EXPECT_NEAR(node->GetPositionX(), 200, 1e-3);
    Frame(0.25f);
    EXPECT_EQ(node->GetPositionX(), 400);

    // The clone measures its own distance when it starts.
    node->SetPosition(0, 0);
    node->RunAction(copy);
    EXPECT_FLOAT_EQ(copy->GetDuration(), 0.5f);
    node->StopAllActions();
    node->SetPosition(200, 0);
    node->RunAction(copy);
    // Running the same copy again measures anew: 200 points are left, and 200 / 800 = 0.25 s.
    EXPECT_FLOAT_EQ(copy->GetDuration(), 0.25f);
}

} // namespace
