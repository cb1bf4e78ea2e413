#include "common/EngineFixture.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureRegistry.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace
{

using eng::Armature;
using eng::ContentMode;
using eng::LoopMode;
using eng::MovementEvent;
using Log = std::vector<std::string>;

const char* Word(MovementEvent type)
{
    switch (type)
    {
    case MovementEvent::Start:
        return "start";
    case MovementEvent::Complete:
        return "complete";
    case MovementEvent::LoopComplete:
        return "loop";
    }
    // Reached only for a value outside the enumerators. With no default label, compilers can warn
    // when an enumerator is added but not handled above.
    return "?";
}

// "once": 30 frames with events; "cycle": 20 frames, looping, one event.
eng::ArmatureData Fixture()
{
    eng::ArmatureData data;
    data.name = "piece";
    eng::MovementData once;
    once.name = "once";
    once.duration = 30;
    // Two events share frame 20, so the logs also show that equal frames fire in the order given
    // here.
    once.events = {{"show", 10}, {"hit", 20}, {"hide", 20}};
    eng::MovementData cycle;
    cycle.name = "cycle";
    cycle.duration = 20;
    cycle.loop = true;
    cycle.events = {{"tick", 5}};
    data.movements = {once, cycle};
    return data;
}

// Keeps a scene running and collects callback output in m_log as text such as "show @10", so a
// test can compare a whole history at once. The callbacks capture the fixture, so armatures should
// not be advanced after it is gone.
class ArmatureTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(eng::ArmatureRegistry::Get().Add(Fixture()));
        m_scene = eng::Scene::Create();
        eng::Director::Get().RunWithScene(m_scene);
        m_loop.RunFrames(1);
    }

    // An armature in the running scene whose events go to m_log, each tagged with the frame
    // count since it was made.
    eng::Ptr<Armature> Make(const std::string& name = "piece", bool addToScene = true)
    {
        eng::Ptr<Armature> armature = Armature::Create(name);
        // In strict mode an unknown name gives null, and Watch would then dereference it.
        if (!armature)
            return armature;
        Watch(armature);
        if (addToScene)
            m_scene->AddChild(armature);
        // Taken last, so that the first frame run after Make is frame 1. Tests that start a new
        // count part way through set m_start again themselves.
        m_start = m_loop.GetFrame();
        return armature;
    }

    // Installs both callbacks. A test that wants its own sets it after Make, which replaces just
    // that one; passing null silences it.
    void Watch(Armature* armature)
    {
        armature->SetMovementCallback(
            [this](Armature*, MovementEvent type, const std::string& movement)
            { m_log.push_back(std::string(Word(type)) + " " + movement + " @" + Frame()); });
        armature->SetFrameEventCallback([this](Armature*, const std::string& event)
                                        { m_log.push_back(event + " @" + Frame()); });
    }

    // The difference is unsigned, so m_start must not be ahead of the loop's frame.
    std::string Frame() const { return std::to_string(m_loop.GetFrame() - m_start); }

    eng::HeadlessLoop m_loop;
    eng::Ptr<eng::Scene> m_scene;
    Log m_log;
    uint64_t m_start = 0;
};

TEST_F(ArmatureTest, MovementStartsFiresEventsInOrderAndCompletesOnceAtItsDuration)
{
    eng::Ptr<Armature> armature = Make();
    ASSERT_TRUE(armature->Play("once"));
    EXPECT_TRUE(armature->IsPlaying());
    EXPECT_TRUE(m_log.empty()); // the start comes with the next advance

    // One frame short of the duration: all events are out, but the movement has to be still
    // playing.
    m_loop.RunFrames(29);
    EXPECT_EQ(m_log, (Log{"start once @1", "show @10", "hit @20", "hide @20"}));
    EXPECT_TRUE(armature->IsPlaying());
    EXPECT_EQ(armature->GetCurrentFrame(), 29);

    m_loop.RunFrames(1);
    EXPECT_EQ(m_log.back(), "complete once @30");
    EXPECT_FALSE(armature->IsPlaying());
    EXPECT_EQ(armature->GetMovementName(), "once");
    EXPECT_EQ(armature->GetCurrentFrame(), 30);

    // Running on for twice the duration adds nothing. The five entries are the start, three events
    // and one complete.
    m_loop.RunFrames(60);
    EXPECT_EQ(m_log.size(), 5u);
}

TEST_F(ArmatureTest, OneLongStepPassesSeveralEventsInOrder)
{
    eng::Ptr<Armature> armature = Make();
    armature->Play("once");
    // Director::Step does not go through m_loop, so the loop's frame does not move. Setting the
    // start one back makes the tag 1.
    m_start = m_loop.GetFrame() - 1; // the direct step below is frame 1
    // One second is 60 frames, twice the movement's length. The events in between must not be
    // skipped, and the complete comes last and once.
    eng::Director::Get().Step(1.0f);
    EXPECT_EQ(m_log, (Log{"start once @1", "show @1", "hit @1", "hide @1", "complete once @1"}));
}

TEST_F(ArmatureTest, LoopingMovementReportsEveryCycleAndNeverCompletes)
{
    eng::Ptr<Armature> armature = Make();
    armature->Play("cycle");
    // Three cycles of 20 frames. The event at frame 5 therefore returns at 25 and 45, and the
    // wraps fall on 20, 40 and 60.
    m_loop.RunFrames(60);
    EXPECT_EQ(m_log, (Log{"start cycle @1", "tick @5", "loop cycle @20", "tick @25", "loop cycle @40",
                          "tick @45", "loop cycle @60"}));
    EXPECT_TRUE(armature->IsPlaying());
    EXPECT_TRUE(armature->IsLooping());

    // Forcing the loop on a movement without it.
    m_log.clear();
    // Replaces the running "cycle" and overrides the movement's own setting, which is not to loop.
    armature->Play("once", LoopMode::Forced);
    m_start = m_loop.GetFrame();
    // One frame past the wrap, so that a repeated start or a late complete would show up in the
    // log.
    m_loop.RunFrames(31);
    EXPECT_EQ(m_log, (Log{"start once @1", "show @10", "hit @20", "hide @20", "loop once @30"}));
}

TEST_F(ArmatureTest, ReplacingOrStoppingAMovementGivesNoComplete)
{
    struct Case
    {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*interrupt)(Armature&);
        Log expected;
    };
    const Case cases[] = {
        {"stop", [](Armature& a) { a.Stop(); }, {"start once @1", "show @10"}},
        {"play another",
         [](Armature& a) { a.Play("cycle"); },
         {"start once @1", "show @10", "start cycle @16"}},
        {"play again", [](Armature& a) { a.Play("once"); }, {"start once @1", "show @10", "start once @16"}},
    };
    for (const Case& c : cases)
    {
        m_log.clear();
        eng::Ptr<Armature> armature = Make();
        armature->Play("once");
        // Frame 15 lies between "show" at 10 and "hit" at 20, so the log shows that the old
        // movement's later events are dropped along with its complete.
        m_loop.RunFrames(15);
        c.interrupt(*armature);
        // The frame in which a replacement reports its start, hence the "@16" in the expected
        // logs. After Stop it adds nothing.
        m_loop.RunFrames(1);
        // Callbacks may be cleared while a movement plays. The 40 frames that follow must then run
        // without calling anything or adding to the log.
        armature->SetMovementCallback(nullptr);
        armature->SetFrameEventCallback(nullptr);
        m_loop.RunFrames(40);
        EXPECT_EQ(m_log, c.expected) << c.what;
        armature->RemoveFromParent();
    }
}

TEST_F(ArmatureTest, CallbacksMayRemoveTheArmatureOrPlayAnotherMovement)
{
    // Removed (and so freed) by its own frame event: nothing more is reported.
    {
        eng::Ptr<Armature> armature = Make();
        // Replaces the event callback from Watch but leaves its movement callback, which is why
        // the start carries a frame tag and "show" does not.
        armature->SetFrameEventCallback(
            [this](Armature* a, const std::string& event)
            {
                m_log.push_back(event);
                a->RemoveFromParent();
            });
        // The local pointer ends with this block and the scene holds the last reference. Removal
        // from inside the callback can then free the armature while it is still working through
        // its events.
        armature->Play("once");
    }
    // Enough frames to reach "hit" and "hide" at 20, which must not be reported after the removal
    // at 10.
    m_loop.RunFrames(20);
    EXPECT_EQ(m_log, (Log{"start once @1", "show"}));

    // The complete callback chains the next movement and then replaces itself.
    m_log.clear();
    eng::Ptr<Armature> armature = Make();
    armature->SetMovementCallback(
        [this](Armature* a, MovementEvent type, const std::string& movement)
        {
            m_log.push_back(std::string(Word(type)) + " " + movement + " @" + Frame());
            if (type == MovementEvent::Complete)
            {
                a->Play("cycle");
                // The callback being replaced is the one still running, so the armature has to
                // keep it alive until it returns.
                a->SetMovementCallback(
                    [this](Armature*, MovementEvent t, const std::string& m)
                    { m_log.push_back(std::string("new ") + Word(t) + " " + m + " @" + Frame()); });
            }
        });
    armature->SetFrameEventCallback(nullptr);
    armature->Play("once");
    m_loop.RunFrames(51);
    // Play inside the complete callback at frame 30 starts with the next advance, so the new
    // callback is in place in time to hear the start at 31. Frame 31 is the first of the cycle's
    // 20, which puts its wrap at 50.
    EXPECT_EQ(m_log,
              (Log{"start once @1", "complete once @30", "new start cycle @31", "new loop cycle @50"}));
    armature->RemoveFromParent();

    // Removed by its complete callback while the test holds no reference.
    m_log.clear();
    {
        eng::Ptr<Armature> last = Make();
        last->SetFrameEventCallback(nullptr);
        last->SetMovementCallback(
            [this](Armature* a, MovementEvent type, const std::string&)
            {
                m_log.push_back(Word(type));
                if (type == MovementEvent::Complete)
                    a->RemoveFromParent();
            });
        last->Play("once");
    }
    m_loop.RunFrames(40);
    EXPECT_EQ(m_log, (Log{"start", "complete"}));
}

// The frame advances armatures in the order they were made, whatever order they were played
// in: the fight's events their callbacks fire follow that order. One stopped and played again,
// one freed while listed and one started from a callback in the pass keep to it too.
TEST_F(ArmatureTest, AFrameAdvancesArmaturesInTheOrderTheyWereMade)
{
    std::vector<eng::Ptr<Armature>> made;
    for (int i = 0; i < 5; ++i)
    {
        made.push_back(Armature::Create("piece"));
        m_scene->AddChild(made.back());
        made.back()->SetMovementCallback(
            [this, i](Armature*, MovementEvent type, const std::string&)
            {
                if (type == MovementEvent::Start)
                    m_log.push_back(std::to_string(i));
            });
    }
    for (int i : {4, 2, 0, 3, 1})
        made[static_cast<size_t>(i)]->Play("once");
    made[2]->Stop();
    made[2]->Play("once");
    made[1]->RemoveFromParent(); // cleaned up: stops and drops its callbacks
    made[1] = nullptr;
    made[0]->SetMovementCallback(
        [this, &made](Armature*, MovementEvent type, const std::string&)
        {
            if (type != MovementEvent::Start)
                return;
            m_log.push_back("0");
            made[3]->Play("cycle");
        });
    m_loop.RunFrames(1);
    EXPECT_EQ(m_log, (Log{"0", "2", "4"}));
    m_log.clear();
    m_loop.RunFrames(1);
    EXPECT_EQ(m_log, (Log{"3"})) << "the movement played from the pass starts in the next frame";
}

TEST_F(ArmatureTest, ArmaturesOutsideTheRunningSceneWait)
{
    eng::Ptr<Armature> armature = Make("piece", false);
    // Play is accepted outside a scene, but time does not pass for the armature until it is added.
    armature->Play("once");
    m_loop.RunFrames(40);
    EXPECT_TRUE(m_log.empty());

    m_scene->AddChild(armature);
    // Counts again from the moment of joining the scene; the 40 frames spent waiting do not count
    // towards the movement.
    m_start = m_loop.GetFrame();
    m_loop.RunFrames(12);
    EXPECT_EQ(m_log, (Log{"start once @1", "show @10"}));

    // Taken out without clean-up it waits and then goes on where it was.
    armature->RemoveFromParent(false);
    m_loop.RunFrames(100);
    EXPECT_EQ(armature->GetCurrentFrame(), 12);
    m_scene->AddChild(armature);
    // 12 frames were played before the pause, so 18 more reach the duration of 30. The tag counts
    // the pause as well: 12 + 100 + 18 = 130.
    m_loop.RunFrames(18);
    EXPECT_EQ(m_log.back(), "complete once @130");

    // Removed with clean-up it stops for good, and its callbacks are gone.
    m_log.clear();
    armature->Play("once");
    m_loop.RunFrames(5);
    armature->RemoveFromParent();
    EXPECT_FALSE(armature->IsPlaying());
    EXPECT_FALSE(armature->HasMovementCallback());
    // Adding it back must not revive it: neither the movement nor the callbacks return after a
    // removal with clean-up.
    m_scene->AddChild(armature);
    m_loop.RunFrames(40);
    EXPECT_EQ(m_log.size(), 1u); // only the start before the removal
}

TEST_F(ArmatureTest, ContentModesDecideWhatExistsAndHowLongItLasts)
{
    // Lenient: unknown names and movements exist and last the default 0.5 s.
    eng::Ptr<Armature> any = Make("nothing_registered");
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->GetKind(), std::string("Armature"));
    EXPECT_EQ(any->GetArmatureName(), "nothing_registered");
    EXPECT_TRUE(any->Play("xiaoshi"));
    m_loop.RunFrames(30);
    EXPECT_EQ(m_log, (Log{"start xiaoshi @1", "complete xiaoshi @30"}));

    m_log.clear();
    Armature::SetDefaultMovementSeconds(1.0f / 60);
    eng::Ptr<Armature> known = Make();
    EXPECT_TRUE(known->Play("undeclared"));
    m_loop.RunFrames(3);
    EXPECT_EQ(m_log, (Log{"start undeclared @1", "complete undeclared @1"}));

    // Strict: unknown names give nothing and unknown movements do not play.
    ContentMode::SetLenient(false);
    EXPECT_EQ(Armature::Create("nothing_registered"), nullptr);
    m_log.clear();
    EXPECT_FALSE(known->Play("undeclared")) << "the same name played before, under lenient content";
    known->Play("cycle");
    EXPECT_FALSE(known->Play("undeclared"));
    EXPECT_EQ(known->GetMovementName(), "cycle");
    m_loop.RunFrames(1);
    EXPECT_EQ(m_log, (Log{"start cycle @4"}));

    // Instant: a movement without loop starts and completes in one advance; loops still loop.
    known->RemoveFromParent();
    ContentMode::SetInstant(true);
    m_log.clear();
    eng::Ptr<Armature> instant = Make();
    instant->Play("once");
    m_loop.RunFrames(1);
    EXPECT_EQ(m_log, (Log{"start once @1", "show @1", "hit @1", "hide @1", "complete once @1"}));
    m_log.clear();
    instant->Play("cycle");
    m_loop.RunFrames(20);
    EXPECT_EQ(m_log, (Log{"start cycle @2", "tick @6", "loop cycle @21"}));
}

// Without callbacks an instant advance takes a shortcut, and a frame whose armatures all go
// without callbacks ends them in one sweep; what either leaves is what the full advance
// leaves for an armature whose callbacks do nothing.
TEST_F(ArmatureTest, InstantArmaturesEndAlikeWithOrWithoutCallbacks)
{
    ContentMode::SetInstant(true);
    struct State
    {
        bool playing;
        float elapsed;
        int frame;
        bool operator==(const State& o) const
        {
            return playing == o.playing && elapsed == o.elapsed && frame == o.frame;
        }
    };
    // Plays `movement` on each armature (listening or not) and notes the first one's state
    // over three frames.
    auto run = [this](const char* movement, std::vector<bool> listening)
    {
        std::vector<eng::Ptr<Armature>> made;
        for (bool listens : listening)
        {
            made.push_back(Armature::Create("piece"));
            if (listens)
            {
                made.back()->SetMovementCallback([](Armature*, MovementEvent, const std::string&) {});
                made.back()->SetFrameEventCallback([](Armature*, const std::string&) {});
            }
            m_scene->AddChild(made.back());
            made.back()->Play(movement);
        }
        std::vector<State> states;
        for (int frame = 0; frame < 3; ++frame)
        {
            m_loop.RunFrames(1);
            states.push_back({made[0]->IsPlaying(), made[0]->GetElapsed(), made[0]->GetCurrentFrame()});
        }
        for (auto& a : made)
            a->RemoveFromParent();
        return states;
    };
    for (const char* movement : {"once", "cycle", "undeclared"})
    {
        const std::vector<State> heard = run(movement, {true});
        EXPECT_TRUE(run(movement, {false}) == heard) << movement << ": alone";
        EXPECT_TRUE(run(movement, {false, true}) == heard) << movement << ": beside a listener";
    }
    // Played again with a listener, an armature that ended silently reports as any other.
    eng::Ptr<Armature> again = Make();
    again->SetMovementCallback(nullptr);
    again->SetFrameEventCallback(nullptr);
    again->Play("once");
    m_loop.RunFrames(1);
    Watch(again);
    again->Play("once");
    m_start = m_loop.GetFrame();
    m_loop.RunFrames(1);
    EXPECT_EQ(m_log, (Log{"start once @1", "show @1", "hit @1", "hide @1", "complete once @1"}));
}

} // namespace
