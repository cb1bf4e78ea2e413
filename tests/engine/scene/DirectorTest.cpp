/*
 * Checks the Director's choice of resolution policy, its scene changes and the order of work
 * within a frame. Scene changes and posted callbacks are only queued when requested and take
 * effect inside Step, so the tests compare the state before and after each step.
 */
#include "common/EngineFixture.h"

#include "engine/base/AsyncQueue.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace
{

using eng::Director;
using eng::ResolutionPolicy;

class DirectorTest : public EngineTest
{
};

TEST_F(DirectorTest, PolicyFollowsTheFrameRatio)
{
    struct Case
    {
        eng::Size frame;
        ResolutionPolicy policy;
        eng::Size visible;
    };
    // The design ratio is 1136 / 640 = 1.775. A frame of 768 x 1024, at 1.333, keeps the height
    // and shows 852 units of width. One of 1080 x 1920, at 1.778, keeps the width and shows about
    // 1137.8 units of height.
    const Case cases[] = {
        {{768, 1024}, ResolutionPolicy::FixedHeight, {768.0f * 1136 / 1024, 1136}}, // 4:3
        {{1080, 1920}, ResolutionPolicy::FixedWidth, {640, 1920.0f * 640 / 1080}},  // 16:9 = 1.7778
        {{640, 1136}, ResolutionPolicy::ShowAll, {640, 1136}},                      // exactly 1.775
        {{320, 568}, ResolutionPolicy::ShowAll, {640, 1136}},
    };
    for (const Case& c : cases)
    {
        ResolutionPolicy policy = Director::PolicyForFrame(c.frame);
        EXPECT_EQ(policy, c.policy) << c.frame.width << "x" << c.frame.height;
        Director::Get().SetFrameSize(c.frame);
        Director::Get().SetDesignResolution({640, 1136}, policy);
        EXPECT_NEAR(Director::Get().GetVisibleSize().width, c.visible.width, 1e-3);
        EXPECT_NEAR(Director::Get().GetVisibleSize().height, c.visible.height, 1e-3);
    }
}

TEST_F(DirectorTest, SceneReplacementWaitsForTheNextStep)
{
    eng::Ptr<eng::Scene> first = eng::Scene::Create();
    eng::Ptr<eng::Scene> second = eng::Scene::Create();
    Director::Get().RunWithScene(first);
    EXPECT_EQ(Director::Get().GetRunningScene(), nullptr);
    Director::Get().Step(0.016f);
    EXPECT_EQ(Director::Get().GetRunningScene(), first.Get());
    Director::Get().ReplaceScene(second);
    EXPECT_EQ(Director::Get().GetRunningScene(), first.Get());
    Director::Get().Step(0.016f);
    EXPECT_EQ(Director::Get().GetRunningScene(), second.Get());
    EXPECT_FALSE(first->IsRunning());
    EXPECT_TRUE(second->IsRunning());
}

TEST_F(DirectorTest, StoppedAnimationRunsNothingAndAsyncCallbacksComeNextFrame)
{
    std::vector<int> log;
    int target = 0;
    // The address of target only identifies the owner of the callback; its value is never read.
    Director::Get().GetScheduler().Schedule(&target, "u", [&](float) { log.push_back(1); }, 0);
    eng::AsyncQueue::Get().Post([&] { log.push_back(2); });
    Director::Get().StopAnimation();
    // The stopped step does not discard the posted callback, which still arrives once animation
    // starts again.
    Director::Get().Step(0.016f);
    EXPECT_TRUE(log.empty());
    Director::Get().StartAnimation();
    Director::Get().Step(0.016f);
    EXPECT_EQ(log, (std::vector<int>{1, 2})) << "posted before the frame: delivered in it";
    // Here the post happens while the frame is running, so 3 comes one step later, after that
    // step's own 1.
    Director::Get().GetScheduler().ScheduleOnce(&target, "post", [&](float) {
        eng::AsyncQueue::Get().Post([&] { log.push_back(3); });
    }, 0);
    Director::Get().Step(0.016f);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1})) << "posted during a frame: waits for the next";
    Director::Get().Step(0.016f);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1, 1, 3}));
}

} // namespace
