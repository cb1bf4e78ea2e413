#include "engine/action/InstantActions.h"

#include "engine/scene/Node.h"

namespace eng
{

Ptr<Call> Call::Create(std::function<void()> fn)
{
    return Ptr<Call>(new Call(std::move(fn)));
}

void Call::Run()
{
    if (!m_fn)
        return;
    // The call may stop this action and so drop the last reference to it.
    Ptr<Action> keep(this);
    std::function<void()> fn = m_fn;
    fn();
}

Ptr<Action> Call::Clone() const
{
    return Create(m_fn);
}

void Show::Run()
{
    m_target->SetVisible(true);
}

void Hide::Run()
{
    m_target->SetVisible(false);
}

void RemoveSelf::Run()
{
    Ptr<Node> keep(m_target);
    keep->RemoveFromParent(true);
}

} // namespace eng
