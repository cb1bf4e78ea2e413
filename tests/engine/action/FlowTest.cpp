/*
 * Tests the actions that combine others: sequences, parallels, repeats and endless repeats. The
 * common thread is leftover time: when a child ends inside a frame, the rest of that frame goes to
 * the next child or round, so results do not depend on how time is cut into frames. Other tests
 * cover empty bodies, stopping from outside and from within, nodes off the scene, and clones.
 * Calls write to the fixture's log, which shows both their order and where the node stood.
 */
#include "ActionFixture.h"

#include "engine/action/Flow.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"

#include <functional>

namespace
{

using namespace eng;

class FlowTest : public ActionTest
{
protected:
    // Makes a call that logs its name with the node's x cut to a whole number, as in "b@100". The
    // position is read when the call runs, so it shows whether earlier moves had already landed.
    Ptr<Call> Log(const std::string& what)
    {
        return Call::Create(
            [this, what]
            { log.push_back(what + "@" + std::to_string(static_cast<int>(node->GetPositionX()))); });
    }
};

TEST_F(FlowTest, SequenceFinishesSeveralChildrenInOneStepAndHandsOnTheRest)
{
    node->RunAction(Sequence::Create(Log("a"), MoveBy::Create(0.25f, {100, 0}), Log("b"),
                                     Delay::Create(0.125f), Log("c"), MoveBy::Create(1, {8, 0}), Log("d")));
    Frame(0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"a@0"}));
    EXPECT_FLOAT_EQ(node->GetPositionX(), 50);

    // 0.125 finishes the move, 0.125 the delay, 0.25 goes to the last move.
    Frame(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a@0", "b@100", "c@100"}));
    // The last move gets 0.25 of its 1 s, which is 2 of its 8 points on top of 100.
    EXPECT_FLOAT_EQ(node->GetPositionX(), 102);
    EXPECT_EQ(node->GetRunningActionCount(), 1);

    // The move needs just 0.75 s more, so it ends inside this frame and the final call runs in the
    // same step.
    Frame(1);
    EXPECT_EQ(log.back(), "d@108");
    EXPECT_EQ(node->GetRunningActionCount(), 0);
}

TEST_F(FlowTest, SequenceStaysExactOverManyFrames)
{
    // 30 frames of 1/60 s sum to a hair under 0.5 in floats; the call must still come on frame 30.
    int calls = 0;
    node->RunAction(Sequence::Create(Delay::Create(0.5f), Call::Create([&] { ++calls; })));
    for (int i = 0; i < 29; ++i)
        Frame(1.0f / 60);
    EXPECT_EQ(calls, 0);
    Frame(1.0f / 60);
    EXPECT_EQ(calls, 1);
}

TEST_F(FlowTest, ParallelLastsAsLongAsItsLongestChild)
{
    Ptr<Parallel> both = Parallel::Create(MoveBy::Create(0.25f, {40, 0}), MoveBy::Create(0.5f, {0, 80}));
    EXPECT_FLOAT_EQ(both->GetDuration(), 0.5f);
    node->RunAction(Sequence::Create(both, MoveBy::Create(1, {0, 16}), Log("end")));
    Frame(0.375f);
    EXPECT_FLOAT_EQ(node->GetPositionX(), 40); // the short child is done, the long one goes on
    // 0.375 of 0.5 s is three quarters of 80 points.
    EXPECT_FLOAT_EQ(node->GetPositionY(), 60);
    Frame(0.25f); // 0.125 past the longest child goes to the next move
    // The long child ends at 80, and 0.125 s of the next move adds 2 of its 16 points.
    EXPECT_FLOAT_EQ(node->GetPositionY(), 82);
    EXPECT_TRUE(log.empty());
}

TEST_F(FlowTest, EmptyContainersAndRepeatsOfNothingAreDoneAtOnce)
{
    std::vector<Ptr<Action>> none;
    // The first four take no time: no children, zero rounds, or a null body. In the fifth the null
    // child is skipped but the delay beside it still counts.
    const Ptr<Action> cases[] = {Sequence::Create(none), Parallel::Create(none),
                                 Repeat::Create(Delay::Create(1), 0), Repeat::Create(nullptr, 3),
                                 Sequence::Create(std::vector<Ptr<Action>>{nullptr, Delay::Create(0.25f)})};
    for (const auto& action : cases)
        node->RunAction(Sequence::Create(action, Log("after")));
    Frame(0.125f);
    // Four "after" calls run in the first frame; the fifth waits until its 0.25 s delay is over.
    EXPECT_EQ(log.size(), 4u);
    Frame(0.125f);
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(FlowTest, RepeatCarriesLeftoverTimeAcrossRounds)
{
    // Each round restarts from where the last one ended.
    Ptr<Repeat> repeat = Repeat::Create(MoveBy::Create(0.25f, {8, 0}), 3);
    EXPECT_FLOAT_EQ(repeat->GetDuration(), 0.75f);
    node->RunAction(Sequence::Create(repeat, Log("end")));
    Frame(0.625f);
    // 0.625 s holds two whole rounds of 0.25 s and half of the third, so x is 8 + 8 + 4 = 20.
    EXPECT_EQ(repeat->GetRoundsDone(), 2);
    EXPECT_FLOAT_EQ(node->GetPositionX(), 20);
    Frame(0.125f);
    EXPECT_FLOAT_EQ(node->GetPositionX(), 24);
    EXPECT_EQ(log, (std::vector<std::string>{"end@24"}));
}

TEST_F(FlowTest, RepeatForeverCarriesLeftoverTimeAndNeverEnds)
{
    int ticks = 0;
    Ptr<RepeatForever> forever =
        RepeatForever::Create(Sequence::Create(Delay::Create(0.25f), Call::Create([&] { ++ticks; })));
    node->RunAction(forever);
    Frame(0.875f); // rounds end at 0.25, 0.5, 0.75
    EXPECT_EQ(ticks, 3);
    Frame(0.125f); // 1.0
    EXPECT_EQ(ticks, 4);
    for (int i = 0; i < 100; ++i)
        Frame(0.125f);
    // 100 frames of 0.125 s are 12.5 s, or 50 more rounds after the first 4.
    EXPECT_EQ(ticks, 54);
    EXPECT_FALSE(forever->IsDone());
    EXPECT_EQ(node->GetRunningActionCount(), 1);
}

TEST_F(FlowTest, RepeatForeverOfAnInstantBodyRunsOncePerStep)
{
    int calls = 0;
    // The body uses up no time, so repeating until the frame's time is spent would never finish.
    // One round per step is the limit, whatever the step's length.
    node->RunAction(RepeatForever::Create(Call::Create([&] { ++calls; })));
    Frame(1);
    Frame(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(FlowTest, StoppingASequenceRunsNoLaterCall)
{
    // By the node's stop, by clean-up on removal, and from a call inside the sequence itself.
    const std::function<void(Node*)> stops[] = {
        [](Node* n) { n->StopAllActions(); },
        [](Node* n) { n->RemoveFromParent(true); },
    };
    for (const auto& stop : stops)
    {
        log.clear();
        Ptr<Node> n = Node::Create();
        scene->AddChild(n);
        n->RunAction(
            Sequence::Create(Delay::Create(0.25f), Log("first"), Delay::Create(0.25f), Log("second")));
        // Stops between the two calls: "first" ran at 0.25 s and "second" is due at 0.5 s.
        Frame(0.375f);
        stop(n);
        // Actions do not advance off the scene, so a removed node is put back. Otherwise the check
        // below would pass even if the sequence had merely been paused.
        if (!n->GetParent())
            scene->AddChild(n);
        Frame(1);
        EXPECT_EQ(log.size(), 1u);
        EXPECT_EQ(n->GetRunningActionCount(), 0);
    }

    log.clear();
    node->RunAction(
        Sequence::Create(Log("first"), Call::Create([this] { node->StopAllActions(); }), Log("second")));
    // All three calls are due in this one step, so the sequence must notice the stop before going
    // on to its next child.
    Frame(0.125f);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(FlowTest, ActionsWaitWhileTheNodeIsOffScene)
{
    Ptr<Node> loose = Node::Create();
    loose->RunAction(
        Sequence::Create(MoveBy::Create(0.5f, {100, 0}), Call::Create([&] { log.push_back("done"); })));
    Frame(1);
    EXPECT_FLOAT_EQ(loose->GetPositionX(), 0);
    scene->AddChild(loose);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(loose->GetPositionX(), 50);
    loose->RemoveFromParent(false); // taken out without clean-up: paused, not stopped
    Frame(1);
    EXPECT_FLOAT_EQ(loose->GetPositionX(), 50);
    scene->AddChild(loose);
    // 0.25 s before the removal and 0.25 s now make up the full 0.5 s; the second spent away does
    // not count.
    Frame(0.25f);
    EXPECT_FLOAT_EQ(loose->GetPositionX(), 100);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

TEST_F(FlowTest, ClonesAreUnstartedAndIndependent)
{
    Ptr<Action> original = RepeatForever::Create(
        Sequence::Create(MoveBy::Create(0.5f, {10, 0}), MoveBy::Create(0.5f, {-10, 0})));
    node->RunAction(original);
    Frame(0.25f);

    Ptr<Node> other = Node::Create();
    other->SetPosition(100, 0);
    scene->AddChild(other);
    Ptr<Action> copy = original->Clone();
    // A clone of a running action has no target until it is run itself.
    EXPECT_EQ(copy->GetTarget(), nullptr);
    other->RunAction(copy);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(node->GetPositionX(), 5);    // 0.75 s: half way back
    EXPECT_FLOAT_EQ(other->GetPositionX(), 110); // 0.5 s: at the far end
    // Stopping the original must leave the copy running, which shows that they share no child
    // actions.
    node->StopAllActions();
    Frame(0.25f);
    EXPECT_FLOAT_EQ(other->GetPositionX(), 105);
    EXPECT_FLOAT_EQ(node->GetPositionX(), 5);
}

} // namespace
