#include "engine/action/ActionFixture.h"

#include "engine/action/ActionRunner.h"
#include "engine/base/Rand48.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace
{

using eng::Ptr;

// An action that writes its name at every step and ends after `steps` of them; `onStep`, when
// set, runs inside its step (for changes made from inside a frame).
class Tick : public eng::Action
{
public:
    Tick(std::vector<std::string>& log, std::string name, int steps, std::function<void()> onStep = nullptr)
        : m_log(log), m_name(std::move(name)), m_steps(steps), m_onStep(std::move(onStep))
    {
    }
    float Step(float) override
    {
        m_log.push_back(m_name);
        ++m_done;
        if (m_onStep)
            m_onStep();
        return 0;
    }
    bool IsDone() const override { return m_done >= m_steps; }
    Ptr<eng::Action> Clone() const override { return Ptr<eng::Action>(new Tick(m_log, m_name, m_steps)); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
    int m_steps;
    int m_done = 0;
    std::function<void()> m_onStep;
};

class ActionRunnerTest : public ActionTest
{
protected:
    Ptr<eng::Node> Make()
    {
        Ptr<eng::Node> made = eng::Node::Create();
        scene->AddChild(made);
        return made;
    }
    void Run(eng::Node* target, const std::string& name, int steps, std::function<void()> onStep = nullptr)
    {
        target->RunAction(new Tick(log, name, steps, std::move(onStep)));
    }
    std::vector<std::string> TakeFrame()
    {
        log.clear();
        Frame(1.0f / 60);
        return log;
    }
};

// Nodes step in the order they first ran an action; a node whose actions all ended and that
// runs again comes last; what starts inside a frame waits for the next, unless it joins a node
// the frame has not reached yet.
TEST_F(ActionRunnerTest, NodesStepInTheOrderTheyStartedRunning)
{
    using Log = std::vector<std::string>;
    Ptr<eng::Node> a = Make(), b = Make(), c = Make(), d = Make();
    Run(c, "c", 3);
    Run(a, "a", 1);
    Run(b, "b", 4);
    EXPECT_EQ(TakeFrame(), (Log{"c", "a", "b"}));
    Run(a, "a", 1);
    EXPECT_EQ(TakeFrame(), (Log{"c", "b", "a"}));
    Run(c, "c2", 1,
        [&]
        {
            Run(d, "d", 1);   // a node new to the frame: next frame
            Run(b, "b2", 1);  // a node still to come in this frame: now
            c->StopAllActions();
        });
    EXPECT_EQ(TakeFrame(), (Log{"c", "c2", "b", "b2"}));
    Run(c, "c3", 1);
    b->StopAllActions();
    EXPECT_EQ(TakeFrame(), (Log{"d", "c3"}));
    EXPECT_EQ(eng::ActionRunner::Get().TotalCount(), 0);
}

// Random runs, stops and removals from outside and from inside the steps, frame after frame:
// the order of the steps hashes to what it did before the runner reached its entries from
// the nodes instead of by a map.
TEST_F(ActionRunnerTest, RandomRunsStepInTheOrderTheyAlwaysDid)
{
    uint64_t hash = 1469598103934665603ull;
    for (int seed = 1; seed <= 200; ++seed)
    {
        eng::Rand48 random(seed);
        auto draw = [&](int n) { return static_cast<int>(random.NextLong() % n); };
        std::vector<Ptr<eng::Node>> nodes;
        for (int i = 0; i < 6; ++i)
            nodes.push_back(Make());
        int named = 0;
        std::function<void()> change = [&]
        {
            eng::Node* target = nodes[static_cast<size_t>(draw(6))];
            switch (draw(6))
            {
            case 0:
            case 1:
                Run(target, std::to_string(named++), 1 + draw(3), draw(3) == 0 ? change : nullptr);
                break;
            case 2:
                target->StopAllActions();
                break;
            case 3:
                target->RemoveFromParent(draw(2) == 0);
                break;
            case 4:
                if (!target->GetParent())
                    scene->AddChild(target);
                break;
            default:
                break;
            }
        };
        for (int frame = 0; frame < 12; ++frame)
        {
            for (int k = draw(4); k > 0; --k)
                change();
            log.clear();
            Frame(1.0f / 60);
            for (const std::string& name : log)
                for (char ch : name + ",")
                    hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
            hash = (hash ^ '|') * 1099511628211ull;
        }
        for (auto& n : nodes)
            n->RemoveFromParent();
    }
    EXPECT_EQ(hash, 13752264701806673686ull);
}

} // namespace
