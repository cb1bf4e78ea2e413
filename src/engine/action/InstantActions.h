#pragma once

#include "engine/action/TimedAction.h"

#include <functional>

namespace eng
{

// Runs a function once, in the step that reaches it. The function may stop actions or
// remove the node (with clean-up); actions after it in the same sequence then never run.
class Call : public InstantAction
{
public:
    static Ptr<Call> Create(std::function<void()> fn);
    Ptr<Action> Clone() const override; // the copy shares the function's captured state

protected:
    explicit Call(std::function<void()> fn) : m_fn(std::move(fn)) {}
    void Run() override;

private:
    std::function<void()> m_fn;
};

class Show : public InstantAction
{
public:
    static Ptr<Show> Create() { return Ptr<Show>(new Show()); }
    Ptr<Action> Clone() const override { return Create(); }

protected:
    Show() = default;
    void Run() override;
};

class Hide : public InstantAction
{
public:
    static Ptr<Hide> Create() { return Ptr<Hide>(new Hide()); }
    Ptr<Action> Clone() const override { return Create(); }

protected:
    Hide() = default;
    void Run() override;
};

// Removes the target from its parent with clean-up (its actions, schedules and listeners
// stop, the rest of a sequence included). The node is freed at the end of the frame when
// nothing else holds it. A node without a parent is left alone.
class RemoveSelf : public InstantAction
{
public:
    static Ptr<RemoveSelf> Create() { return Ptr<RemoveSelf>(new RemoveSelf()); }
    Ptr<Action> Clone() const override { return Create(); }

protected:
    RemoveSelf() = default;
    void Run() override;
};

} // namespace eng
