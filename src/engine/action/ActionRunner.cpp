#include "engine/action/ActionRunner.h"

#include "engine/base/Settle.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>

namespace eng
{

ActionRunner& ActionRunner::Get()
{
    // Never destroyed: nodes freed during static destruction still reach it.
    static ActionRunner* runner = new ActionRunner();
    return *runner;
}

Action* ActionRunner::Add(Node* target, Action* action)
{
    if (!target || !action)
        return action;
    assert(!action->GetTarget() && "RunAction: the action is already running; run a Clone() of it instead");
    if (action->GetTarget())
        return action;
    auto it = m_entries.find(target);
    if (it == m_entries.end())
    {
        it = m_entries.emplace(target, Entry{}).first;
        m_order.push_back(target);
    }
    it->second.actions.emplace_back(action);
    action->StartWithTarget(target);
    return action;
}

void ActionRunner::RemoveAll(Node* target)
{
    if (m_entries.empty())
        return; // the common case: every node stops its actions as it goes
    auto it = m_entries.find(target);
    if (it == m_entries.end())
        return;
    std::vector<Ptr<Action>> actions;
    actions.swap(it->second.actions);
    m_entries.erase(it);
    m_order.erase(std::remove(m_order.begin(), m_order.end(), target), m_order.end());
    for (auto& action : actions)
        action->Stop();
}

void ActionRunner::Remove(Action* action)
{
    if (!action || !action->GetTarget())
        return;
    auto it = m_entries.find(action->GetTarget());
    if (it == m_entries.end())
        return;
    auto& list = it->second.actions;
    auto found =
        std::find_if(list.begin(), list.end(), [&](const Ptr<Action>& a) { return a.Get() == action; });
    if (found == list.end())
        return;
    Ptr<Action> keep = *found;
    list.erase(found);
    keep->Stop();
}

void ActionRunner::RemoveByTag(Node* target, int tag)
{
    auto it = m_entries.find(target);
    if (it == m_entries.end())
        return;
    auto& list = it->second.actions;
    for (auto a = list.begin(); a != list.end(); ++a)
    {
        if ((*a)->GetTag() == tag)
        {
            Ptr<Action> keep = *a;
            list.erase(a);
            keep->Stop();
            return;
        }
    }
}

int ActionRunner::Count(const Node* target) const
{
    auto it = m_entries.find(target);
    return it == m_entries.end() ? 0 : static_cast<int>(it->second.actions.size());
}

int ActionRunner::TotalCount() const
{
    int total = 0;
    for (const auto& e : m_entries)
        total += static_cast<int>(e.second.actions.size());
    return total;
}

void ActionRunner::Update(float dt)
{
    if (m_order.empty())
        return;
    Collector::Scope scope;
    // Steps may add, stop or remove actions and nodes: work on a snapshot and re-check each.
    // The snapshots borrow the kept room (a nested Update finds it taken and makes its own).
    std::vector<const Node*> targets;
    targets.swap(m_targetsRoom);
    targets.assign(m_order.begin(), m_order.end());
    std::vector<Ptr<Action>> actions;
    actions.swap(m_actionsRoom);
    for (const Node* target : targets)
    {
        auto it = m_entries.find(target);
        if (it == m_entries.end() || !target->IsRunning())
            continue;
        Ptr<Node> hold(const_cast<Node*>(target));
        actions.assign(it->second.actions.begin(), it->second.actions.end());
        for (auto& action : actions)
        {
            if (action->GetTarget() != target)
                continue; // stopped meanwhile
            action->Step(dt);
            if (action->GetTarget() == target && action->IsDone())
                Remove(action.Get());
        }
        actions.clear();
        it = m_entries.find(target);
        if (it != m_entries.end() && it->second.actions.empty())
        {
            m_entries.erase(it);
            m_order.erase(std::remove(m_order.begin(), m_order.end(), target), m_order.end());
        }
    }
    targets.clear();
    m_targetsRoom.swap(targets);
    m_actionsRoom.swap(actions);
}

void ActionRunner::FinishInSettle(Action* action)
{
    if (!Settle::IsOn() || !action || !action->GetTarget())
        return;
    Settle::After(
        action->GetDuration(),
        [](void* object, uint64_t)
        {
            auto* settled = static_cast<Action*>(object);
            Node* target = settled->GetTarget();
            if (!target || !target->IsRunning())
                return; // stopped, or waiting outside the scene for frames
            Ptr<Node> hold(target);
            // More than is left: the rest goes to what follows inside the action.
            settled->Step(settled->GetDuration() + 1.0f);
            if (settled->GetTarget() == target && settled->IsDone())
                Get().Remove(settled);
        },
        action, 0, Ptr<Object>(action));
}

void ActionRunner::Clear()
{
    std::vector<const Node*> targets = m_order;
    for (const Node* target : targets)
        RemoveAll(const_cast<Node*>(target));
    m_entries.clear();
    m_order.clear();
}

} // namespace eng
