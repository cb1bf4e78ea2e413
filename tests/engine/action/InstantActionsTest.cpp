/*
 * Tests actions that take effect at once, mainly a node removing itself while its own actions are
 * being stepped. Removal must stop what is left of the sequence and the node's other actions in
 * that same frame, yet the node has to stay alive until the running call returns. A probe node
 * reports its destruction through a flag held by the test.
 */
#include "ActionFixture.h"

#include "engine/action/ActionRunner.h"
#include "engine/action/Flow.h"
#include "engine/action/InstantActions.h"

namespace
{

using namespace eng;

// Tells when it is freed.
class Probe : public Node
{
public:
    // The probe keeps a reference to the flag, so the flag must outlive it.
    static Ptr<Probe> Create(bool& freed) { return Ptr<Probe>(new Probe(freed)); }

protected:
    explicit Probe(bool& freed) : m_freed(freed) {}
    ~Probe() override { m_freed = true; }

private:
    bool& m_freed;
};

class InstantActionsTest : public ActionTest
{
};

TEST_F(InstantActionsTest, ANodeRemovesItselfMidFrameAndIsFreedAtTheEnd)
{
    // Removed by the action made for it, and by a call of the game's own.
    for (bool byCall : {false, true})
    {
        bool freed = false, freedDuringCall = true, laterRan = false, otherRan = false;
        {
            // The pointers in this block go away at its end, so the test itself does not keep the
            // probe alive.
            Ptr<Probe> probe = Probe::Create(freed);
            Ptr<Node> child = Node::Create();
            // Still running at the removal, so the total of 0 below shows that clean-up reaches
            // children too.
            child->RunAction(Delay::Create(10));
            probe->AddChild(child);
            scene->AddChild(probe);
            // A plain pointer, since an owning one in the lambda would let the probe's own action
            // hold on to the probe.
            Node* raw = probe.Get();
            Ptr<Action> remove = RemoveSelf::Create();
            if (byCall)
                remove = Call::Create(
                    [raw, &freed, &freedDuringCall]
                    {
                        raw->RemoveFromParent();
                        freedDuringCall = freed;
                    });
            probe->RunAction(
                Sequence::Create(Delay::Create(0.25f), remove, Call::Create([&] { laterRan = true; })));
            // Due in the same frame, stepped after the removal.
            probe->RunAction(Sequence::Create(Delay::Create(0.25f), Call::Create([&] { otherRan = true; })));
        }
        Frame(0.125f);
        EXPECT_FALSE(freed);
        Frame(0.125f);
        EXPECT_TRUE(freed) << "by call: " << byCall;
        EXPECT_FALSE(laterRan) << "by call: " << byCall;
        EXPECT_FALSE(otherRan) << "by call: " << byCall;
        if (byCall)
        {
            // The flag starts as true, so this also fails if the call never ran.
            EXPECT_FALSE(freedDuringCall);
        }
        EXPECT_EQ(scene->GetChildrenCount(), 1); // the fixture's node only
        EXPECT_EQ(ActionRunner::Get().TotalCount(), 0);
    }
}

TEST_F(InstantActionsTest, RemoveSelfWithoutParentLeavesTheNodeAlone)
{
    Ptr<Node> child = Node::Create();
    node->AddChild(child);
    child->RunAction(Sequence::Create(RemoveSelf::Create(), RemoveSelf::Create()));
    Frame(0.125f);
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(node->GetChildrenCount(), 0);
}

TEST_F(InstantActionsTest, ShowAndHideInSequence)
{
    node->RunAction(Sequence::Create(Hide::Create(), Delay::Create(0.25f), Show::Create()));
    Frame(0.125f);
    EXPECT_FALSE(node->IsVisible());
    Frame(0.125f);
    EXPECT_TRUE(node->IsVisible());
}

} // namespace
