/*
 * Runs timed, animated, moving and immediate actions through the client's trusteeship engine on a
 * headless loop and checks when each one ends. The fixture's Run starts an action whose callback
 * raises ends and stores the pointer it was handed in endData; a test then advances the loop and
 * reads both. Channel runs bring their own callback, which raises the same counter but leaves
 * endData alone. The counter is not reset inside a test, so expected values add up.
 */
#include "common/EngineFixture.h"
#include "common/FakeClientGlobal.h"

#include "core/CArmatureAction.h"
#include "core/CMoveToAction.h"
#include "core/CSimpleActions.h"
#include "core/CTyDalayTime.h"
#include "core/CTyParallel.h"
#include "core/CTySerial.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/scene/Scene.h"

#include <memory>

namespace
{

// Frames of the headless loop that also run the client's per-frame update.
class ConcreteActionsTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        client = std::make_unique<FakeClientGlobal>();
        scene = eng::Scene::Create();
        eng::Director::Get().RunWithScene(scene);
        // Scheduled under the fixture's own address, which is the key TearDown uses to take it off
        // again.
        eng::Director::Get().GetScheduler().Schedule(this, "client", [this](float dt) { client->UpDate(dt); }, 0);
        loop.RunFrames(1);
    }
    void TearDown() override
    {
        // The scheduled lambda calls through client, so it has to go before client is reset; a
        // frame run in between would use a null pointer.
        eng::Director::Get().GetScheduler().UnscheduleAll(this);
        client.reset();
        EngineTest::TearDown();
    }
    // Runs the action as the trusteeship engine would and reports when it ends.
    void Run(ITyAction* action, void* data = nullptr)
    {
        // The callback captures the fixture, so it may only run while the fixture is alive.
        client->Trust()->RunAutoAction(action, [this](void* d) {
            ++ends;
            endData = d;
        }, data);
    }

    std::unique_ptr<FakeClientGlobal> client;
    eng::Ptr<eng::Scene> scene;
    eng::HeadlessLoop loop;
    int ends = 0;
    void* endData = nullptr;
};

TEST_F(ConcreteActionsTest, DelayEndsAfterItsIntervalAndReleasingItFirstKillsTheTimer)
{
    CTyDalayTime* delay = CTyDalayTime::create(0.5f);
    EXPECT_EQ(delay->GetIntervalMs(), 500u);
    int data = 0;
    Run(delay, &data);
    // 0.45 s is short of the 0.5 s interval, and the next 0.15 s brings the total to 0.6 s, which
    // leaves 0.1 s for frame and timer steps.
    loop.RunSeconds(0.45);
    EXPECT_EQ(ends, 0);
    loop.RunSeconds(0.15);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endData, &data);

    EXPECT_TRUE(client->Trust()->RunChannelAction(1, CTyDalayTime::create(0.5f), [this](void*) { ++ends; }, nullptr,
                                                  true));
    client->Trust()->ClearChannel(1);
    loop.RunSeconds(1.0);
    EXPECT_EQ(ends, 1) << "a released delay never ends";
}

TEST_F(ConcreteActionsTest, ArmatureActionEndsOnCompleteOnlyAndMayRemoveTheArmature)
{
    eng::Ptr<eng::Armature> armature = eng::Armature::Create("Any");
    scene->AddChild(armature);
    Run(CArmatureAction::create(armature, "xiaoshi", true));
    EXPECT_EQ(armature->GetMovementName(), "xiaoshi");
    // The two checks lie 0.1 s before and 0.1 s after the default movement length, so the end must
    // fall between them.
    loop.RunSeconds(eng::Armature::kDefaultMovementSeconds - 0.1);
    EXPECT_EQ(ends, 0);
    loop.RunSeconds(0.2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(armature->GetParent(), nullptr) << "removeWhenDone takes it off the board";

    eng::Ptr<eng::Armature> looping = eng::Armature::Create("Looping");
    scene->AddChild(looping);
    CArmatureAction* waiting = CArmatureAction::create(looping, "normal", false);
    EXPECT_TRUE(client->Trust()->RunChannelAction(2, waiting, [this](void*) { ++ends; }, nullptr, true));
    looping->Play("normal", eng::LoopMode::Forced); // someone else plays a loop on it
    loop.RunSeconds(2);
    EXPECT_EQ(ends, 1) << "a loop end does not count";
    client->Trust()->ClearChannel(2);
    EXPECT_FALSE(looping->HasMovementCallback()) << "a released action leaves no callback behind";
}

TEST_F(ConcreteActionsTest, ImmediateActionsEndInsideTheirStart)
{
    eng::Ptr<eng::Node> node = eng::Node::Create();
    auto player = std::make_unique<eng::RecordingAudioPlayer>();
    // Kept because ownership moves to the audio service below, while the test still needs to read
    // the recorded calls.
    eng::RecordingAudioPlayer* recorder = player.get();
    eng::AudioService::Set(std::move(player));

    CTyParallel* parallel = CTyParallel::create();
    parallel->PushBack(CVisableAction::create(node, false));
    parallel->PushBack(CArmatureActionNoWait::create(eng::Armature::Create("X"), "play"));
    // No frame runs between this and the checks, so the end must arrive before Run returns.
    Run(parallel);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(node->IsVisible());

    CTySerial* serial = CTySerial::create();
    serial->PushBack(CVisableAction::create(node, true));
    serial->PushBack(CAudioEffectAction::create("button"));
    int data = 0;
    // Had the serial handed its starting data through, endData would be &data; the last action
    // decides what arrives.
    Run(serial, &data);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(endData, nullptr) << "the sound hands null on";
    EXPECT_EQ(recorder->NamesOf(eng::AudioCall::Kind::Effect), (std::vector<std::string>{"button.mp3"}));
}

TEST_F(ConcreteActionsTest, MovesTakeDistanceOverSpeedOrTheirTimeAndMayRemoveTheNode)
{
    eng::Ptr<eng::Node> piece = eng::Node::Create();
    scene->AddChild(piece);
    piece->SetPosition(100, 100);
    Run(CMoveToAction::create(piece, {100, 400}, 600, true)); // 300 points at 600 per second
    loop.RunSeconds(0.45);
    EXPECT_EQ(ends, 0);
    // At 600 points per second, 0.45 s covers about 270 points, so y is near 370; comparing with
    // 300 leaves room for frame rounding.
    EXPECT_GT(piece->GetPositionY(), 300);
    loop.RunSeconds(0.1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(piece->GetPosition(), (eng::Vec2{100, 400}));
    EXPECT_EQ(piece->GetParent(), nullptr);

    eng::Ptr<eng::Node> other = eng::Node::Create();
    scene->AddChild(other);
    EXPECT_TRUE(client->Trust()->RunChannelAction(4, CMoveToActionTime::create(other, {0, 50}, 1.0f, false),
                                                  [this](void*) { ++ends; }, nullptr, true));
    loop.RunSeconds(0.5);
    // Cleared halfway through the one-second move, so ends must still be 1 after another full
    // second.
    client->Trust()->ClearChannel(4);
    EXPECT_EQ(other->GetRunningActionCount(), 0) << "released early: the engine move stops too";
    loop.RunSeconds(1.0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(other->GetParent(), scene.Get());
}

} // namespace
