#pragma once

#include "engine/action/Action.h"
#include "engine/base/Math.h"

namespace eng
{

// Differences below this many seconds count as none: frame times summed in floats land a
// hair short of a boundary, and an action must not slip a whole frame for that.
inline constexpr float kActionTimeEpsilon = 1e-6f;

// An action that lasts a fixed time. Step accumulates elapsed time and calls Update with
// the progress in [0, 1]; the final call is always Update(1), so the end state is exact.
class TimedAction : public Action
{
public:
    void StartWithTarget(Node* target) override;
    float Step(float dt) override;
    bool IsDone() const override { return m_done; }
    float GetDuration() const override { return m_duration; }
    double GetElapsed() const { return m_elapsed; }

    // Sets the state for progress t. Eases may pass values slightly outside [0, 1].
    virtual void Update(float t) = 0;

protected:
    explicit TimedAction(float seconds) : m_duration(seconds > 0 ? seconds : 0) {}
    // Called by StartWithTarget with m_target set: capture the start state here.
    virtual void OnStart() {}

    static float Mix(float from, float to, float t) { return t == 1.0f ? to : from + (to - from) * t; }
    static Vec2 Mix(Vec2 from, Vec2 to, float t) { return {Mix(from.x, to.x, t), Mix(from.y, to.y, t)}; }

    float m_duration;

private:
    double m_elapsed = 0; // double: a long run of float frame times would drift
    bool m_done = false;
};

// An action that does its work in the first step it gets and hands the whole step on.
class InstantAction : public Action
{
public:
    void StartWithTarget(Node* target) override;
    float Step(float dt) override;
    bool IsDone() const override { return m_done; }

protected:
    InstantAction() = default;
    // May remove the target or stop this action; must not touch this action's state after.
    virtual void Run() = 0;

private:
    bool m_done = false;
};

} // namespace eng
