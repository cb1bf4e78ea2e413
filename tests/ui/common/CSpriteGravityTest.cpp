#include "common/EngineFixture.h"

#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "ui/common/CSpriteGravity.h"

#include <limits>
#include <random>
#include <vector>

namespace
{

class CSpriteGravityTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = eng::Scene::Create();
        eng::Director::Get().RunWithScene(scene);
        loop.RunFrames(1);
    }

    eng::Ptr<CSpriteGravity> Make(eng::Vec2 base, eng::Size shake)
    {
        eng::Ptr<CSpriteGravity> node = CSpriteGravity::Create();
        EXPECT_TRUE(node);
        node->SetPosition(base.x, base.y);
        node->SetShakeSize(shake);
        scene->AddChild(node.Get());
        return node;
    }

    static eng::Vec2 Where(CSpriteGravity* node) { return static_cast<eng::Node*>(node)->GetPosition(); }

    eng::Ptr<eng::Scene> scene;
    eng::HeadlessLoop loop;
};

TEST_F(CSpriteGravityTest, TiltStepsAQuarterOfTheWayToTheClampedTarget)
{
    struct Case
    {
        eng::Size shake;
        std::vector<eng::Vec2> samples; // x, y in g, delivered one after another
        std::vector<eng::Vec2> positions;
    };
    const Case cases[] = {
        // The main screen's clouds: sideways only, towards base + 30, easing out.
        {{60, 0},
         {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}},
         {{107, 200}, {112, 200}, {116, 200}, {119, 200}, {121, 200}, {123, 200}, {124, 200}, {125, 200}}},
        {{60, 0}, {{-0.2f, -1}, {-0.2f, -1}}, {{97, 200}, {95, 200}}},
        // Upright or tipped back: half the shake height above the base.
        {{0, 40}, {{0, 0.7f}}, {{100, 205}}},
        // Tipped far forward: y + 40 × 0.5 × (2 × −3 + 1) = −100 is held at base − 40.
        {{0, 40}, {{0, -3}}, {{100, 190}}},
        // Diagonal: |d| = √(15² + 20²) = 25, a step of 6 along the line.
        {{30, 40}, {{0.5f, 0}}, {{103.6f, 204.8f}}},
        // Nothing moves for the base itself, or below 4 points away.
        {{60, 40}, {{0, -0.5f}, {0.05f, -0.5f}}, {{100, 200}, {100, 200}}},
    };
    for (const Case& c : cases)
    {
        eng::Ptr<CSpriteGravity> node = Make({100, 200}, c.shake);
        for (size_t i = 0; i < c.samples.size(); ++i)
        {
            node->didAccelerate({c.samples[i].x, c.samples[i].y, 0});
            EXPECT_NEAR(Where(node).x, c.positions[i].x, 1e-3)
                << c.shake.width << "x" << c.shake.height << " #" << i;
            EXPECT_NEAR(Where(node).y, c.positions[i].y, 1e-3)
                << c.shake.width << "x" << c.shake.height << " #" << i;
        }
        EXPECT_EQ(node->GetPosition(), eng::Vec2(100, 200)) << "the base stays";
        node->RemoveFromParent(true);
    }
}

TEST_F(CSpriteGravityTest, CloudsNeverMoveVerticallyNorLeaveThirtyPointsEachWay)
{
    eng::Ptr<CSpriteGravity> node = Make({320, 900}, {60, 0});
    std::mt19937 random(3);
    std::uniform_real_distribution<double> g(-2.5, 2.5);
    for (int i = 0; i < 500; ++i)
    {
        node->didAccelerate({g(random), g(random), g(random)});
        ASSERT_EQ(Where(node).y, 900.0f) << i;
        ASSERT_GE(Where(node).x, 290.0f) << i;
        ASSERT_LE(Where(node).x, 350.0f) << i;
    }
    // Samples that are not finite leave it where it is.
    const eng::Vec2 before = Where(node);
    node->didAccelerate({std::numeric_limits<double>::quiet_NaN(), 0, 0});
    node->didAccelerate({0, std::numeric_limits<double>::infinity(), 0});
    EXPECT_EQ(Where(node), before);
}

TEST_F(CSpriteGravityTest, ListensToTheAccelerometerWhileItLives)
{
    eng::EventDispatcher& events = eng::EventDispatcher::Get();
    ASSERT_FALSE(events.IsAccelerometerEnabled());
    eng::Ptr<CSpriteGravity> node = Make({100, 200}, {60, 0});
    EXPECT_TRUE(events.IsAccelerometerEnabled());
    EXPECT_EQ(events.GetListenerCountOf(node.Get()), 1);

    events.QueueAcceleration({1, 0, 0});
    loop.RunFrames(1);
    EXPECT_EQ(Where(node), eng::Vec2(107, 200));

    // Placing it again moves the base, and the tilt works around the new one.
    node->SetPosition(10, 20);
    EXPECT_EQ(Where(node), eng::Vec2(10, 20));
    events.DispatchAcceleration({-1, 0, 0});
    EXPECT_EQ(Where(node), eng::Vec2(3, 20));

    node->RemoveFromParent(true);
    EXPECT_EQ(events.GetListenerCountOf(node.Get()), 0);
}

} // namespace
