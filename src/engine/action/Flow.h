#pragma once

#include "engine/action/TimedAction.h"

#include <vector>

namespace eng
{

// Actions that arrange other actions in time. Containers pass the time a finished child
// leaves over to what comes next in the same step, so several children can finish, and
// instant ones run, within one frame at their exact times. Null children are skipped.
// If a child stops the container (its node removed or its actions stopped), the step ends
// there and nothing later runs.

class Delay : public TimedAction
{
public:
    static Ptr<Delay> Create(float seconds) { return Ptr<Delay>(new Delay(seconds)); }
    void Update(float) override {}
    Ptr<Action> Clone() const override { return Create(m_duration); }

protected:
    explicit Delay(float seconds) : TimedAction(seconds) {}
};

// Children one after another; each starts (captures its start state) when its turn comes.
class Sequence : public Action
{
public:
    static Ptr<Sequence> Create(std::vector<Ptr<Action>> actions);
    template <class... Actions> static Ptr<Sequence> Create(const Ptr<Actions>&... actions)
    {
        return Create(std::vector<Ptr<Action>>{Ptr<Action>(actions)...});
    }

    void StartWithTarget(Node* target) override;
    float Step(float dt) override;
    bool IsDone() const override { return m_done; }
    void Stop() override;
    Ptr<Action> Clone() const override;
    float GetDuration() const override; // the sum of the children's

private:
    explicit Sequence(std::vector<Ptr<Action>> actions);

    std::vector<Ptr<Action>> m_actions;
    size_t m_index = 0;
    bool m_done = false;
};

// Children side by side, all started together; done when the longest is.
class Parallel : public Action
{
public:
    static Ptr<Parallel> Create(std::vector<Ptr<Action>> actions);
    template <class... Actions> static Ptr<Parallel> Create(const Ptr<Actions>&... actions)
    {
        return Create(std::vector<Ptr<Action>>{Ptr<Action>(actions)...});
    }

    void StartWithTarget(Node* target) override;
    float Step(float dt) override;
    bool IsDone() const override { return m_done; }
    void Stop() override;
    Ptr<Action> Clone() const override;
    float GetDuration() const override; // the longest child's

private:
    explicit Parallel(std::vector<Ptr<Action>> actions);

    std::vector<Ptr<Action>> m_actions;
    std::vector<bool> m_finished;
    bool m_done = false;
};

// Runs its body `times` times, restarting it from the node's state at each round.
// 0 or fewer times (or no body) is done at once.
class Repeat : public Action
{
public:
    static Ptr<Repeat> Create(Ptr<Action> body, int times);

    void StartWithTarget(Node* target) override;
    float Step(float dt) override;
    bool IsDone() const override { return m_done; }
    void Stop() override;
    Ptr<Action> Clone() const override;
    float GetDuration() const override;
    int GetRoundsDone() const { return m_rounds; }

private:
    Repeat(Ptr<Action> body, int times) : m_body(std::move(body)), m_times(times) {}

    Ptr<Action> m_body;
    int m_times;
    int m_rounds = 0;
    bool m_done = false;
};

// Runs its body again and again; never done. A body that takes no time runs once a step,
// so an instant body cannot spin a frame forever.
class RepeatForever : public Action
{
public:
    static Ptr<RepeatForever> Create(Ptr<Action> body);

    void StartWithTarget(Node* target) override;
    float Step(float dt) override;
    bool IsDone() const override { return false; }
    void Stop() override;
    Ptr<Action> Clone() const override;
    int GetRoundsDone() const { return m_rounds; }

private:
    explicit RepeatForever(Ptr<Action> body) : m_body(std::move(body)) {}

    Ptr<Action> m_body;
    double m_roundTime = 0; // time the current round has used so far
    int m_rounds = 0;
};

} // namespace eng
