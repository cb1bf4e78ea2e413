/*
 * Tests eng::Settle, a queue of callbacks, here called ends, that run in order of their due time
 * without waiting for it, its clock moving to each due time in turn. The first tests drive the
 * queue directly; SettleOrder then replays random work on it and on a simple reference queue and
 * compares the logs. The last tests let frames of the headless loop settle armature movements and
 * actions marked with FinishInSettle. Settle is used through static calls, so its clock and switch
 * are shared: SetUp switches it on and TearDown off.
 */
#include "common/EngineFixture.h"

#include "engine/action/ActionRunner.h"
#include "engine/action/Flow.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureRegistry.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/base/Rand48.h"
#include "engine/base/Settle.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace
{

using eng::Settle;
using Log = std::vector<std::string>;

// Registers an armature with one movement of 30 frames and an event "hit" at frame 20, and
// collects what the callbacks report in m_log. The frame run at the end of SetUp keeps the scene's
// first frame out of those that a test counts.
class SettleTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Settle::SetOn(true);
        eng::ArmatureData data;
        data.name = "look";
        eng::MovementData once;
        once.name = "once";
        once.duration = 30;
        once.events = {{"hit", 20}};
        data.movements = {once};
        ASSERT_TRUE(eng::ArmatureRegistry::Get().Add(data));
        m_scene = eng::Scene::Create();
        eng::Director::Get().RunWithScene(m_scene);
        m_loop.RunFrames(1);
    }
    void TearDown() override
    {
        // The switch is static and would otherwise stay on for the tests that follow.
        Settle::SetOn(false);
        m_scene = nullptr;
        EngineTest::TearDown();
    }

    // Only Complete is logged among the movement events, so one full play adds exactly "hit" and
    // then "complete".
    eng::Ptr<eng::Armature> Armature()
    {
        eng::Ptr<eng::Armature> armature = eng::Armature::Create("look");
        m_scene->AddChild(armature);
        armature->SetMovementCallback(
            [this](eng::Armature*, eng::MovementEvent type, const std::string&)
            {
                if (type == eng::MovementEvent::Complete)
                    m_log.push_back("complete");
            });
        armature->SetFrameEventCallback([this](eng::Armature*, const std::string& e) { m_log.push_back(e); });
        return armature;
    }

    eng::HeadlessLoop m_loop;
    eng::Ptr<eng::Scene> m_scene;
    Log m_log;
};

TEST_F(SettleTest, EndsRunEarliestFirstTiesInTheOrderQueuedAndTheirFollowersToo)
{
    Settle::After(0.5, [this] { m_log.push_back("late"); });
    Settle::After(0.1, [this] { m_log.push_back("first"); });
    Settle::After(0.1, [this] { m_log.push_back("second"); });
    Settle::After(0.2,
                  [this]
                  {
                      m_log.push_back("starts more");
                      // From now (0.2): before "late", after what is due at the same time.
                      Settle::After(0.1, [this] { m_log.push_back("follower"); });
                      Settle::After(0, [this] { m_log.push_back("at once"); });
                      Settle::Run(); // nested: returns, the outer run goes on
                  });
    EXPECT_TRUE(m_log.empty()) << "nothing runs before the settle point";
    Settle::Run();
    // The due times in this order are 0.1, 0.1, 0.2, 0.2, 0.3 and 0.5. "at once" was queued after
    // "follower" but is due earlier, so it goes first.
    EXPECT_EQ(m_log, (Log{"first", "second", "starts more", "at once", "follower", "late"}));
    EXPECT_EQ(Settle::Pending(), 0u);
}

TEST_F(SettleTest, AnEndAtASummedTimeMeetsTheChainItStandsFor)
{
    // A chain of steps, each queued by the one before, against one end at their summed time:
    // both run at the same settle time, and a time already past runs now, not earlier.
    const float steps[] = {0.047f, 0.052f, 0.06f};
    double chainEnd = -1;
    std::function<void(int)> step = [&](int k)
    {
        if (k == 3)
        {
            chainEnd = Settle::Now();
            return;
        }
        // k is captured by value because this call has returned by the time the end runs; step
        // itself is captured by reference and outlives the run below.
        Settle::After(steps[k], [&, k] { step(k + 1); });
    };
    const double start = Settle::Now();
    step(0);
    // Summed in double, one step at a time from the same start, as the chain's own times build up.
    // Adding the floats first could round differently, and the comparison below is exact.
    double due = start;
    for (float s : steps)
        due = due + s;
    double oneEnd = -1;
    Settle::At(due, [&] { oneEnd = Settle::Now(); });
    Settle::Run();
    EXPECT_EQ(oneEnd, chainEnd);
    double past = -1;
    // The clock already stands at due, so an end asked for one second earlier runs at due: time
    // does not go back.
    Settle::At(due - 1, [&] { past = Settle::Now(); });
    Settle::Run();
    EXPECT_EQ(past, due);
}

TEST_F(SettleTest, ACancelledEndNeverRuns)
{
    Settle::Ticket kept = Settle::After(0.1, [this] { m_log.push_back("kept"); });
    Settle::Ticket dropped = Settle::After(0.1, [this] { m_log.push_back("dropped"); });
    Settle::Cancel(dropped);
    Settle::Cancel(dropped); // twice is harmless
    Settle::Run();
    Settle::Cancel(kept); // after it ran: nothing
    EXPECT_EQ(m_log, (Log{"kept"}));
}

// The queue against a plain one (every end in a list, the earliest found by a walk): random
// ends, plain and as functions, at times with many ties, some past, queued and cancelled from
// outside and from inside the ends, run in the same order at the same times.
class SettleOrder
{
public:
    // Keeps each end in a list that never shrinks, so the index At returns stays valid as a
    // handle. An empty function marks an end that has run or was cancelled, which also makes
    // repeated cancelling harmless.
    struct Plain // the reference
    {
        struct End
        {
            double due;
            uint64_t order;
            std::function<void()> done;
        };
        double now = 0;
        uint64_t queued = 0;
        bool running = false;
        std::vector<End> ends;

        size_t At(double due, std::function<void()> done)
        {
            // A due time in the past is raised to now, and the rising order number settles ties in
            // favour of the end queued first.
            ends.push_back({due > now ? due : now, ++queued, std::move(done)});
            return ends.size() - 1;
        }
        void Cancel(size_t end) { ends[end].done = nullptr; }
        void Run()
        {
            if (running)
                return;
            running = true;
            for (;;)
            {
                // An index equal to the size means that nothing has been found yet, and after the
                // walk that nothing is left to run.
                size_t first = ends.size();
                for (size_t i = 0; i < ends.size(); ++i)
                    if (ends[i].done && (first == ends.size() || ends[i].due < ends[first].due ||
                                         (ends[i].due == ends[first].due && ends[i].order < ends[first].order)))
                        first = i;
                if (first == ends.size())
                    break;
                // The function is moved out before the call because it may queue more ends, and
                // the list may then reallocate under it. The entry is emptied explicitly, since a
                // moved-from std::function need not be empty.
                std::function<void()> done = std::move(ends[first].done);
                ends[first].done = nullptr;
                // The clock is set before the call, so the end reads its own due time as now and
                // counts new delays from there.
                now = ends[first].due;
                done();
            }
            running = false;
        }
    };

    explicit SettleOrder(uint64_t seed) : m_random(seed) {}

    // Plays on the reference queue when given one and on Settle when given null. Both runs make
    // the same draws as long as their ends fire in the same order; after a first difference the
    // logs drift apart.
    Log Play(Plain* plain)
    {
        m_plain = plain;
        for (int round = 0; round < 3; ++round)
        {
            const int ends = 1 + Draw(12);
            // About one end in six is moved back by 0.3. The longest delay is 0.2, so such an end
            // is always due before now and tests the clamping.
            for (int i = 0; i < ends; ++i)
                Queue(Now() + Delay() - (Draw(6) == 0 ? 0.3 : 0));
            if (Draw(3) == 0)
                Cancel();
            if (m_plain)
                m_plain->Run();
            else
                Settle::Run();
        }
        return m_log;
    }

private:
    // Limits the ends queued over a whole Play, not those waiting, because neither list shrinks.
    // Ends that queue further ends therefore run out.
    static constexpr int kMaxEnds = 80;

    int Draw(int n) { return static_cast<int>(m_random.NextLong() % n); }
    double Delay() { return 0.05 * Draw(5); } // ties are common
    double Now() const { return m_plain ? m_plain->now : Settle::Now(); }

    void Queue(double due)
    {
        if (m_tickets.size() + m_handles.size() >= kMaxEnds)
            return;
        // Ids count up in the order of queueing, so equal ids in the two logs stand for the same
        // end.
        const int id = m_nextId++;
        const bool asFunction = Draw(2) == 0; // drawn by both, used by the settle queue
        if (m_plain)
        {
            m_handles.push_back(m_plain->At(due, [this, id] { Fire(id); }));
            return;
        }
        // Uses both forms of At, a function object and a plain function with a pointer and a
        // number, so ties between the two kinds are covered as well.
        if (asFunction)
            m_tickets.push_back(Settle::At(due, [this, id] { Fire(id); }));
        else
            m_tickets.push_back(Settle::At(
                due, [](void* self, uint64_t end) { static_cast<SettleOrder*>(self)->Fire(static_cast<int>(end)); },
                this, static_cast<uint64_t>(id)));
    }

    void Cancel()
    {
        const size_t count = m_plain ? m_handles.size() : m_tickets.size();
        if (count == 0)
            return;
        // The pick may fall on an end that has already run or been cancelled, and cancelling that
        // must change nothing.
        const size_t which = static_cast<size_t>(Draw(static_cast<int>(count)));
        if (m_plain)
            m_plain->Cancel(m_handles[which]);
        else
            Settle::Cancel(m_tickets[which]);
    }

    void Fire(int id)
    {
        m_log.push_back(std::to_string(id) + "@" + std::to_string(Now()));
        switch (Draw(5))
        {
        case 0:
            Queue(Now() + Delay());
            break;
        case 1:
            Queue(Now() + Delay());
            // Due at the very time that is running now, so it has to wait behind the ends already
            // queued for that time.
            Queue(Now());
            break;
        case 2:
            Cancel();
            break;
        case 3:
            if (m_plain)
                m_plain->Run();
            else
                Settle::Run(); // from inside: returns at once
            break;
        default:
            break;
        }
    }

    eng::Rand48 m_random;
    Plain* m_plain = nullptr;
    std::vector<Settle::Ticket> m_tickets;
    std::vector<size_t> m_handles;
    int m_nextId = 0;
    Log m_log;
};

TEST_F(SettleTest, EndsRunInTheOrderAPlainQueueRunsThem)
{
    for (uint64_t seed = 1; seed <= 300; ++seed)
    {
        Settle::Clear();
        SettleOrder::Plain plain;
        // Settle's clock runs on from seed to seed and the log contains times, so the reference
        // has to start from the same now.
        plain.now = Settle::Now();
        const Log expected = SettleOrder(seed).Play(&plain);
        // The queued ends point to this temporary object. It lives until Play returns, and the
        // last step of Play empties the queue.
        const Log got = SettleOrder(seed).Play(nullptr);
        ASSERT_EQ(got, expected) << "seed " << seed;
        EXPECT_EQ(Settle::Pending(), 0u);
    }
}

// A frame is the settle point: the movement and the move end in the frame they start in,
// the movement with its frame events, the move at its target with what follows it.
TEST_F(SettleTest, MovementsAndMovesEndInTheFrameThatStartsThem)
{
    eng::Ptr<eng::Armature> armature = Armature();
    armature->Play("once");
    armature->FinishInSettle();
    eng::Ptr<eng::Node> node = eng::Node::Create();
    m_scene->AddChild(node);
    eng::Ptr<eng::Action> move = eng::Sequence::Create(eng::MoveTo::Create(2.0f, {100, 50}),
                                                       eng::Call::Create([this] { m_log.push_back("moved"); }));
    node->RunAction(move);
    // The whole sequence is marked, not just the move, so the call after the move also happens
    // within the settle.
    eng::ActionRunner::Get().FinishInSettle(move.Get());

    m_loop.RunFrames(1);
    EXPECT_EQ(m_log, (Log{"hit", "complete", "moved"}));
    EXPECT_FALSE(armature->IsPlaying());
    EXPECT_EQ(node->GetPosition().x, 100);
    EXPECT_EQ(node->GetPosition().y, 50);
    EXPECT_EQ(eng::ActionRunner::Get().Count(node.Get()), 0);
    // Runs well past the movement's 30 frames, so an end left to the ordinary frames would add to
    // the log again.
    m_loop.RunFrames(200);
    EXPECT_EQ(m_log.size(), 3u) << "nothing ends twice";
}

// What changed before the settle point is left to the frames: a movement played again, an
// armature taken out of the scene, an action stopped.
TEST_F(SettleTest, ALookChangedMeanwhileIsLeftToTheFrames)
{
    eng::Ptr<eng::Armature> replayed = Armature();
    replayed->Play("once");
    replayed->FinishInSettle();
    // Playing again drops the earlier request to settle, even though the movement is the same one.
    replayed->Play("once"); // not settled: takes its 30 frames
    eng::Ptr<eng::Armature> removed = Armature();
    removed->Play("once");
    removed->FinishInSettle();
    removed->RemoveFromParent(false);
    eng::Ptr<eng::Node> node = eng::Node::Create();
    m_scene->AddChild(node);
    eng::Ptr<eng::Action> stopped = eng::MoveTo::Create(1.0f, {10, 10});
    node->RunAction(stopped);
    eng::ActionRunner::Get().FinishInSettle(stopped.Get());
    node->StopAction(stopped);

    m_loop.RunFrames(1);
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(replayed->IsPlaying());
    EXPECT_EQ(node->GetPosition().x, 0);
    m_loop.RunFrames(30);
    // Exactly one pair is logged: the replayed movement reaches its end by frames, and the removed
    // armature adds nothing.
    EXPECT_EQ(m_log, (Log{"hit", "complete"}));
}

TEST_F(SettleTest, OffNothingIsQueued)
{
    // Undoes what SetUp switched on. FinishInSettle then leaves the queue empty, and the movement
    // is still playing after a frame.
    Settle::SetOn(false);
    eng::Ptr<eng::Armature> armature = Armature();
    armature->Play("once");
    armature->FinishInSettle();
    EXPECT_EQ(Settle::Pending(), 0u);
    m_loop.RunFrames(1);
    EXPECT_TRUE(armature->IsPlaying());
}

} // namespace
