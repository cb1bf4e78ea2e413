/*
 * Checks how the dispatcher orders and routes touches, custom events, queued keys and acceleration
 * samples. Tests hang handlers on nodes of a running scene, send input directly or through the
 * queues, and compare the text gathered by the handlers with the expected order of calls. Reading
 * the log also empties it, so a comparison covers just the calls since the last reading. One test
 * checks the order against a simple recursive walk of the scene tree, another against a stable
 * sort.
 */
#include "common/EngineFixture.h"

#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/base/Rand48.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{

using eng::EventDispatcher;
using eng::ListenerId;
using eng::Node;
using eng::Ptr;
using eng::Touch;
using eng::TouchPhase;

// Holds the running scene and the call log. Handlers made by Record capture this fixture, so they
// must not run after it is gone.
class EventDispatcherTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_scene = eng::Scene::Create();
        eng::Director::Get().RunWithScene(m_scene);
        // One frame passes before a test adds nodes or listeners, so each test begins on a scene
        // that is already running.
        eng::Director::Get().Step(0.016f);
    }

    // Ownership stays with the parent: the local Ptr ends on return, so the raw pointer is good
    // only while the node is attached or another Ptr holds it.
    Node* AddNode(Node* parent, const std::string& name, int z = 0)
    {
        Ptr<Node> node = Node::Create();
        parent->AddChild(node, z, name);
        return node;
    }

    // A listener that records "name:phase" and claims when told to.
    ListenerId Record(Node* node, const std::string& name, bool claim, bool swallow)
    {
        eng::TouchHandlers h;
        // The name is captured by value because the handlers run after Record has returned.
        h.began = [this, name, claim](const Touch&)
        {
            m_log.push_back(name + ":b");
            return claim;
        };
        h.moved = [this, name](const Touch&) { m_log.push_back(name + ":m"); };
        h.ended = [this, name](const Touch&) { m_log.push_back(name + ":e"); };
        h.cancelled = [this, name](const Touch&) { m_log.push_back(name + ":c"); };
        return EventDispatcher::Get().AddTouchListener(node, h, swallow);
    }

    // Joins the entries with single spaces, so "a:b" and "a:m" give "a:b a:m", and no entries give
    // an empty string.
    std::string Log()
    {
        std::string out;
        for (const auto& entry : m_log)
            out += (out.empty() ? "" : " ") + entry;
        m_log.clear();
        return out;
    }

    // Calls that leave the id at its default belong to touch 0, so Began, Moved and Ended sent in
    // turn make up one touch.
    static void Send(TouchPhase phase, eng::Vec2 p = {10, 10}, int id = 0)
    {
        EventDispatcher::Get().DispatchTouch(phase, id, p);
    }

    Ptr<eng::Scene> m_scene;
    std::vector<std::string> m_log;
};

TEST_F(EventDispatcherTest, TouchOrderFollowsDrawOrderTopmostFirstBetweenFixedPriorities)
{
    // Draw order: below(-1) parent kid0 kid1(z 0, later) high(5); "below" is a child with z < 0.
    Node* parent = AddNode(m_scene, "parent");
    Node* below = AddNode(parent, "below", -1);
    Node* high = AddNode(parent, "high", 5);
    Node* kid0 = AddNode(parent, "kid0", 0);
    Node* kid1 = AddNode(parent, "kid1", 0);
    Node* top = AddNode(m_scene, "top", 1);
    // Nobody claims, so a Began reaches every listener and leaves no claimer behind to be
    // cancelled by the next Began.
    for (Node* n : {parent, below, high, kid0, kid1, top})
        Record(n, n->GetName(), false, false);
    // Added last of all, yet heard straight after kid1: listeners of one node go by the order
    // added, while the node's place comes from the tree.
    Record(kid1, "kid1second", false, false);

    eng::TouchHandlers early, late;
    // The comma runs push_back, which returns nothing, and then yields false, so the handler logs
    // and does not claim.
    early.began = [this](const eng::Touch&) { return m_log.push_back("fixed-5:b"), false; };
    late.began = [this](const eng::Touch&) { return m_log.push_back("fixed2:b"), false; };
    // Added in the reverse of the order heard, so only the priority can explain the result:
    // negative ones come before the scene's listeners, positive ones after.
    EventDispatcher::Get().AddFixedTouchListener(2, late);
    EventDispatcher::Get().AddFixedTouchListener(-5, early);

    Send(TouchPhase::Began);
    // top (z 1) lies over the whole parent subtree. Inside it, children with z >= 0 hear before
    // parent and those with z < 0 after it. kid0 and kid1 tie at z 0, so the later one is on top
    // and hears first.
    EXPECT_EQ(Log(), "fixed-5:b top:b high:b kid1:b kid1second:b kid0:b parent:b below:b fixed2:b");

    // Changing z re-sorts: kid0 goes above high.
    kid0->SetLocalZOrder(9);
    Send(TouchPhase::Began);
    EXPECT_EQ(Log(), "fixed-5:b top:b kid0:b high:b kid1:b kid1second:b parent:b below:b fixed2:b");
}

// The order by draw-order walk of the whole tree, topmost first, as a plain reference.
void WalkTopmostFirst(Node* node, const std::map<Node*, std::vector<std::string>>& names,
                      std::vector<std::string>& out)
{
    // Returning here leaves out the children too, so a hidden node silences its whole subtree.
    if (!node->IsVisible())
        return;
    const auto& children = node->GetSortedChildren();
    // Children are sorted from bottom to top, so the walk goes backwards. The first loop stops at
    // the first negative z and leaves i there for the second loop, which goes on after the node's
    // own listeners. With children at z -1, 0 and 5 the order is 5, 0, the node, -1.
    int i = static_cast<int>(children.size()) - 1;
    for (; i >= 0 && children[static_cast<size_t>(i)]->GetLocalZOrder() >= 0; --i)
        WalkTopmostFirst(children[static_cast<size_t>(i)], names, out);
    auto own = names.find(node);
    if (own != names.end())
        out.insert(out.end(), own->second.begin(), own->second.end());
    for (; i >= 0; --i)
        WalkTopmostFirst(children[static_cast<size_t>(i)], names, out);
}

// Makes six random changes a round and then compares one dispatch with the reference walk. The
// seed is fixed, so a failure comes back in the same round.
TEST_F(EventDispatcherTest, TouchOrderMatchesAWalkOfTheWholeTreeAsItChanges)
{
    eng::Rand48 random;
    random.Seed(11);
    // Gives 0 to n - 1 for a draw in [0, 1), which keeps it usable as an index; pick(5) - 2 gives
    // a z from -2 to 2.
    auto pick = [&random](int n) { return static_cast<int>(random.NextDouble() * n); };
    // Nodes are never taken off this list, so a step may pick one that is detached or lies under a
    // detached one. The walk starts at the scene and does not reach those, and the dispatcher must
    // skip them as well.
    std::vector<Node*> nodes{m_scene};
    std::map<Node*, std::vector<std::string>> names;
    std::map<std::string, ListenerId> ids;
    // Keeps a removed node alive, since nodes and names still hold raw pointers to it. A node is
    // detached only when this is empty, so it holds one at most.
    std::vector<Ptr<Node>> detached;
    int made = 0;
    for (int round = 0; round < 60; ++round)
    {
        // Grow, listen, hide, move, re-order, detach and re-attach, remove listeners.
        for (int step = 0; step < 6; ++step)
        {
            Node* some = nodes[static_cast<size_t>(pick(static_cast<int>(nodes.size())))];
            switch (pick(10))
            {
            // Three picks in ten add a node and three add a listener, against one in ten for each
            // other change, so the tree keeps growing.
            case 0:
            case 1:
            case 2:
                nodes.push_back(AddNode(some, "n", pick(5) - 2));
                break;
            case 3:
            case 4:
            case 5:
            {
                const std::string name = "L" + std::to_string(++made);
                ids[name] = Record(some, name, false, false);
                names[some].push_back(name);
                break;
            }
            case 6:
                // The scene itself is never hidden, as that would leave nothing to hear. Other
                // nodes are shown four times in five.
                if (some != m_scene)
                    some->SetVisible(pick(5) != 0);
                break;
            case 7:
                some->SetLocalZOrder(pick(5) - 2);
                break;
            case 8:
                if (some != m_scene && some->GetParent() && detached.empty())
                {
                    detached.push_back(some);
                    // Passing false keeps the listeners of the node, so names is still right when
                    // it comes back.
                    some->RemoveFromParent(false);
                }
                else if (!detached.empty())
                {
                    Node* back = detached.back();
                    bool inside = false; // never under itself
                    // Climbing from the new parent tells whether it lies inside the detached
                    // subtree, where attaching would close a cycle. If so, the node stays out
                    // until a later step picks another parent.
                    for (Node* n = some; n; n = n->GetParent())
                        inside = inside || n == back;
                    if (!inside)
                    {
                        some->AddChild(back, pick(5) - 2);
                        detached.pop_back();
                    }
                }
                break;
            case 9:
            {
                auto own = names.find(some);
                if (own != names.end() && !own->second.empty())
                {
                    // Takes the oldest listener of the node out of both the dispatcher and names,
                    // which must stay in step for the comparison to hold.
                    EventDispatcher::Get().RemoveListener(ids[own->second.front()]);
                    own->second.erase(own->second.begin());
                }
                break;
            }
            }
        }
        std::vector<std::string> expected;
        WalkTopmostFirst(m_scene, names, expected);
        std::string want;
        for (const auto& name : expected)
            want += (want.empty() ? "" : " ") + name + ":b";
        Send(TouchPhase::Began);
        ASSERT_EQ(Log(), want) << "round " << round;
    }
}

TEST_F(EventDispatcherTest, SwallowingClaimHidesTheTouchFromListenersBelow)
{
    struct Case
    {
        bool topClaims;
        bool topSwallows;
        const char* expected;
    };
    const Case cases[] = {
        {true, true, "top:b"},
        {true, false, "top:b bottom:b"},
        {false, true, "top:b bottom:b"}, // swallowing only matters once claimed
    };
    for (const Case& c : cases)
    {
        // Both nodes have z 0, so top hears first because it is added second.
        Node* bottom = AddNode(m_scene, "bottom");
        Node* top = AddNode(m_scene, "top");
        Record(bottom, "bottom", true, false);
        Record(top, "top", c.topClaims, c.topSwallows);
        Send(TouchPhase::Began);
        EXPECT_EQ(Log(), c.expected) << c.topClaims << c.topSwallows;
        // Ends the touch before the next case, whose Began would otherwise find touch 0 still down
        // and cancel it.
        Send(TouchPhase::Ended);
        // Throws away the end entries so that the next case starts with an empty log.
        Log();
        m_scene->RemoveAllChildren();
    }
}

TEST_F(EventDispatcherTest, MovedAndEndedReachOnlyTheClaimers)
{
    Record(AddNode(m_scene, "a"), "a", true, false);
    Record(AddNode(m_scene, "b"), "b", false, false);
    Record(AddNode(m_scene, "c"), "c", true, false);
    Send(TouchPhase::Began);
    Send(TouchPhase::Moved);
    Send(TouchPhase::Ended);
    // b is asked but declines, so it is missing from the move and the end. The claimers hear those
    // in the order in which they were asked.
    EXPECT_EQ(Log(), "c:b b:b a:b c:m a:m c:e a:e");
    EXPECT_FALSE(EventDispatcher::Get().IsTouchDown(0));
    // Moves and ends after the touch is over, or of a touch nobody claimed, reach nobody.
    Send(TouchPhase::Moved);
    Send(TouchPhase::Ended);
    EXPECT_EQ(Log(), "");
}

TEST_F(EventDispatcherTest, TouchCarriesStartAndPreviousLocations)
{
    std::vector<Touch> seen;
    eng::TouchHandlers h;
    // Stores copies, so the values can be compared after the dispatch. The comma makes the handler
    // return true, without which the move and the end would not arrive.
    h.began = [&](const Touch& t) { return seen.push_back(t), true; };
    h.moved = [&](const Touch& t) { seen.push_back(t); };
    h.ended = [&](const Touch& t) { seen.push_back(t); };
    EventDispatcher::Get().AddTouchListener(m_scene, h);
    Send(TouchPhase::Began, {1, 2}, 7);
    Send(TouchPhase::Moved, {3, 4}, 7);
    Send(TouchPhase::Ended, {5, 6}, 7);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].id, 7);
    EXPECT_EQ(seen[2].location, eng::Vec2(5, 6));
    // The previous location is that of the move (3, 4), while the start stays at that of the Began
    // (1, 2).
    EXPECT_EQ(seen[2].previousLocation, eng::Vec2(3, 4));
    EXPECT_EQ(seen[2].startLocation, eng::Vec2(1, 2));
}

TEST_F(EventDispatcherTest, RemovalDuringDispatchIsSafe)
{
    Node* a = AddNode(m_scene, "a");
    Node* b = AddNode(m_scene, "b");
    Node* c = AddNode(m_scene, "c");
    Record(a, "a", true, false);
    ListenerId idB = Record(b, "b", true, false);
    // The top listener removes itself, the listener below it and the node of another.
    eng::TouchHandlers h;
    // Captured by reference, because the id is known only after the handler has been built and
    // added.
    ListenerId self = 0;
    h.began = [&](const Touch&)
    {
        m_log.push_back("c:b");
        EventDispatcher::Get().RemoveListener(self);
        EventDispatcher::Get().RemoveListener(idB);
        a->RemoveFromParent();
        return true;
    };
    self = EventDispatcher::Get().AddTouchListener(c, h);
    Send(TouchPhase::Began);
    Send(TouchPhase::Ended);
    // b and a come after c in this dispatch but lose their listeners before their turn, so neither
    // is logged.
    EXPECT_EQ(Log(), "c:b");
    EXPECT_EQ(EventDispatcher::Get().GetListenerCount(), 0);

    // A claimer that removes its own node while the touch ends.
    Node* d = AddNode(m_scene, "d");
    eng::TouchHandlers e;
    e.began = [](const Touch&) { return true; };
    e.ended = [&](const Touch&)
    {
        m_log.push_back("d:e");
        d->RemoveFromParent();
        m_log.push_back(d->GetName()); // still alive until the dispatch is over
    };
    EventDispatcher::Get().AddTouchListener(d, e);
    Send(TouchPhase::Began);
    Send(TouchPhase::Ended);
    EXPECT_EQ(Log(), "d:e d");
    EXPECT_EQ(m_scene->GetChildByName("d"), nullptr);
}

TEST_F(EventDispatcherTest, ListenersAddedDuringDispatchWaitForTheNextTouch)
{
    Node* a = AddNode(m_scene, "a");
    eng::TouchHandlers h;
    // Lets the handler add the new listener on the first touch only.
    bool added = false;
    h.began = [&](const Touch&)
    {
        if (!added)
            Record(AddNode(m_scene, "late"), "late", false, false);
        added = true;
        m_log.push_back("a:b");
        return false;
    };
    EventDispatcher::Get().AddTouchListener(a, h);
    Send(TouchPhase::Began);
    EXPECT_EQ(Log(), "a:b");
    Send(TouchPhase::Began);
    // late has the same z as a and was added later, so it goes first once it takes part.
    EXPECT_EQ(Log(), "late:b a:b");
}

TEST_F(EventDispatcherTest, HiddenAndOffSceneListenersAreSkipped)
{
    Node* hiddenParent = AddNode(m_scene, "hp");
    Node* child = AddNode(hiddenParent, "child");
    Node* visible = AddNode(m_scene, "visible", -1);
    Ptr<Node> offScene = Node::Create();
    // This listener claims and swallows, so if the hidden parent did not silence it, "visible" at
    // z -1 would hear nothing.
    Record(child, "child", true, true);
    Record(visible, "visible", false, false);
    Record(offScene, "off", false, false);
    eng::TouchHandlers fixedHandlers;
    fixedHandlers.began = [this](const Touch&) { return m_log.push_back("owned:b"), false; };
    // The last argument ties a fixed listener to a node, so it too is silent while that node is
    // off the scene.
    EventDispatcher::Get().AddFixedTouchListener(-1, fixedHandlers, false, offScene);

    hiddenParent->SetVisible(false);
    Send(TouchPhase::Began);
    EXPECT_EQ(Log(), "visible:b");

    // Entering the running scene resumes paused listeners.
    m_scene->AddChild(offScene, 5);
    hiddenParent->SetVisible(true);
    Send(TouchPhase::Began);
    // Fixed priority -1 goes first, then offScene at z 5, then child through its parent at z 0.
    EXPECT_EQ(Log(), "owned:b off:b child:b"); // "child" swallows what is below it
}

TEST_F(EventDispatcherTest, ClaimerHiddenOrMovedOffSceneMidTouchIsCancelled)
{
    Node* a = AddNode(m_scene, "a");
    Node* b = AddNode(m_scene, "b");
    Record(a, "a", true, false);
    Record(b, "b", true, false);
    Send(TouchPhase::Began);
    b->SetVisible(false);
    // AddNode gave back a raw pointer, so this reference keeps the node alive once the scene lets
    // go of it.
    Ptr<Node> keep = a;
    a->RemoveFromParent(false); // off the scene, listener kept
    Send(TouchPhase::Moved);
    Send(TouchPhase::Ended);
    // Each claimer hears one cancel in place of both the move and the end.
    EXPECT_EQ(Log(), "b:b a:b b:c a:c");
    EXPECT_EQ(EventDispatcher::Get().GetListenerCountOf(a), 1);
}

TEST_F(EventDispatcherTest, BeganForATouchStillDownCancelsItFirst)
{
    Record(AddNode(m_scene, "a"), "a", true, false);
    Send(TouchPhase::Began);
    Send(TouchPhase::Began);
    EventDispatcher::Get().CancelAllTouches();
    // The first cancel comes from the second Began, ahead of its own "a:b", and the last from
    // CancelAllTouches.
    EXPECT_EQ(Log(), "a:b a:c a:b a:c");
}

TEST_F(EventDispatcherTest, CleanupDestructionAndResetDropListeners)
{
    Node* a = AddNode(m_scene, "a");
    Record(a, "a", true, false);
    {
        // This is the only reference to the node, so leaving the block destroys it and its
        // listener goes with it.
        Ptr<Node> loose = Node::Create();
        Record(loose, "loose", true, false);
        EXPECT_EQ(EventDispatcher::Get().GetListenerCount(), 2);
    } // destroyed
    EXPECT_EQ(EventDispatcher::Get().GetListenerCount(), 1);
    a->RemoveFromParent(true);
    EXPECT_EQ(EventDispatcher::Get().GetListenerCount(), 0);

    // Gives Reset a listener, a queued key and a switched-on accelerometer to clear.
    EventDispatcher::Get().AddCustomListener("x", 1, [](void*) {});
    EventDispatcher::Get().QueueKeyRelease(eng::kKeyBack);
    EventDispatcher::Get().SetAccelerometerEnabled(true);
    eng::Director::Get().Reset();
    EXPECT_EQ(EventDispatcher::Get().GetListenerCount(), 0);
    EXPECT_EQ(EventDispatcher::Get().GetQueuedCount(), 0);
    EXPECT_FALSE(EventDispatcher::Get().IsAccelerometerEnabled());
}

TEST_F(EventDispatcherTest, CustomEventsPassDataInPriorityOrderAndSurviveRemoval)
{
    EventDispatcher& d = EventDispatcher::Get();
    std::map<int, int> payload{{7, 1}};
    std::vector<std::string> order;
    // Filled in only after the handler that uses it is added, hence the capture by reference.
    ListenerId second = 0;
    d.AddCustomListener("payCallback", 2,
                        [&](void* data)
                        {
                            order.push_back("p2");
                            EXPECT_EQ(data, &payload);
                        });
    ListenerId first = d.AddCustomListener(
        "payCallback", 1,
        [&](void* data)
        {
            order.push_back("p1:" + std::to_string((*static_cast<std::map<int, int>*>(data))[7]));
            d.RemoveListener(second); // removes a listener not yet called
        });
    second = d.AddCustomListener("payCallback", 1, [&](void*) { order.push_back("p1b"); });
    d.AddCustomListener("other", 1, [&](void*) { order.push_back("other"); });

    // The result counts the listeners called. p1 removes p1b before its turn, so p1 and p2 make 2,
    // and p2 comes last for its priority although it was added first.
    EXPECT_EQ(d.DispatchCustomEvent("payCallback", &payload), 2);
    EXPECT_EQ(order, (std::vector<std::string>{"p1:1", "p2"}));
    EXPECT_EQ(d.DispatchCustomEvent("loginCall"), 0);
    d.RemoveListener(first);
    d.RemoveCustomListeners("payCallback");
    EXPECT_EQ(d.DispatchCustomEvent("payCallback", &payload), 0);
    // Removing by name leaves listeners of other events in place.
    EXPECT_EQ(d.DispatchCustomEvent("other"), 1);
}

// Listeners hear by priority, equal priorities in the order added, against a stable sort of
// random priorities with many ties (some listeners removed, so ids have gaps).
TEST_F(EventDispatcherTest, EqualPrioritiesHearInTheOrderAdded)
{
    EventDispatcher& d = EventDispatcher::Get();
    for (int seed = 1; seed <= 200; ++seed)
    {
        eng::Rand48 random(seed);
        const int count = 1 + static_cast<int>(random.NextLong() % 12);
        std::vector<std::pair<int, int>> added; // priority, index
        std::vector<int> heard;
        for (int i = 0; i < count; ++i)
        {
            // Five possible priorities among up to twelve listeners make ties common.
            const int priority = static_cast<int>(random.NextLong() % 5) - 2;
            const ListenerId id = d.AddCustomListener("tie", priority, [&heard, i](void*) { heard.push_back(i); });
            if (random.NextLong() % 4 == 0)
                d.RemoveListener(id);
            else
                added.push_back({priority, i});
        }
        // Compares the priority alone, so the stable sort keeps ties in the order added.
        std::stable_sort(added.begin(), added.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<int> expected;
        for (const auto& entry : added)
            expected.push_back(entry.second);
        d.DispatchCustomEvent("tie");
        ASSERT_EQ(heard, expected) << "seed " << seed;
        // The handlers refer to heard, which ends with this pass, so they must be gone before the
        // next seed dispatches.
        d.RemoveCustomListeners("tie");
    }
}

TEST_F(EventDispatcherTest, QueuedKeysAndSamplesArriveAtTheNextFrame)
{
    EventDispatcher& d = EventDispatcher::Get();
    std::vector<std::string> log;
    d.AddKeyReleaseListener(2, [&](int key) { log.push_back("k2:" + std::to_string(key)); });
    d.AddKeyReleaseListener(1, [&](int key) { log.push_back("k1:" + std::to_string(key)); });
    Ptr<Node> offScene = Node::Create();
    // Priority 0 would put this one ahead of k1, so its absence from the log shows that a listener
    // owned by an off-scene node is skipped.
    d.AddKeyReleaseListener(
        0, [&](int) { log.push_back("paused"); }, offScene);
    d.AddAccelerationListener([&](const eng::Acceleration& a)
                              { log.push_back("a:" + std::to_string(int(a.x))); });

    d.QueueKeyRelease(eng::kKeyBack);
    d.QueueAcceleration({1, 0, 0});
    // Queueing alone calls nobody; delivery waits for the frame.
    EXPECT_TRUE(log.empty());
    eng::HeadlessLoop loop;
    loop.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"k1:6", "k2:6"})); // the accelerometer is off

    d.SetAccelerometerEnabled(true);
    d.QueueAcceleration({2, 0, 0});
    loop.RunFrames(1);
    EXPECT_EQ(log.back(), "a:2");
    EXPECT_EQ(d.GetQueuedCount(), 0);
}

TEST_F(EventDispatcherTest, QueuedTouchesAreDeliveredInOrderAtTheInputStage)
{
    Record(AddNode(m_scene, "a"), "a", true, false);
    EventDispatcher::Get().QueueTouch(TouchPhase::Began, 0, {1, 1});
    EventDispatcher::Get().QueueTouch(TouchPhase::Ended, 0, {1, 1});
    EXPECT_EQ(Log(), "");
    eng::Director::Get().Step(0.016f);
    // Both phases arrive within one step, and the Began is handled first, so a has already claimed
    // when the end comes.
    EXPECT_EQ(Log(), "a:b a:e");
}

} // namespace
