/*
 * Keeps the running actions of each node in an entry that the node points to, and advances them
 * frame by frame. Adding the first action attaches an entry and puts it in m_order; Update walks
 * that order, steps the actions and removes those that are done. Emptied entries go to m_spare for
 * the next node that needs one. Stopping an action clears its target, which is how the loops here
 * notice that a step or a stop has changed the lists under them.
 */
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
    ActionEntry* entry = target->m_actions;
    if (!entry)
    {
        // m_entries owns the entry; m_order, m_spare and the node hold plain pointers to it.
        if (m_spare.empty())
        {
            m_entries.push_back(std::make_unique<ActionEntry>());
            entry = m_entries.back().get();
        }
        else
        {
            entry = m_spare.back();
            m_spare.pop_back();
        }
        entry->target = target;
        target->m_actions = entry;
        m_order.push_back(entry);
    }
    // Listed before it starts, so code run by the start can already find and remove it.
    entry->actions.emplace_back(action);
    action->StartWithTarget(target);
    return action;
}

// The entry must be in m_order and still have its target. Its actions are released without Stop,
// so callers that need them stopped take them out first.
void ActionRunner::Drop(ActionEntry* entry)
{
    m_order.erase(std::find(m_order.begin(), m_order.end(), entry));
    entry->target->m_actions = nullptr;
    entry->target = nullptr;
    entry->actions.clear();
    m_spare.push_back(entry);
}

void ActionRunner::RemoveAll(Node* target)
{
    ActionEntry* entry = target ? target->m_actions : nullptr;
    if (!entry)
        return;
    // The list is taken out and the entry dropped before the first Stop, so an action that a Stop
    // adds to this node goes into a fresh entry and survives.
    std::vector<Ptr<Action>> actions;
    actions.swap(entry->actions);
    Drop(entry);
    for (auto& action : actions)
        action->Stop();
}

// An entry left empty stays attached to its node until Update or RemoveAll drops it.
void ActionRunner::Remove(Action* action)
{
    if (!action || !action->GetTarget())
        return;
    ActionEntry* entry = action->GetTarget()->m_actions;
    if (!entry)
        return;
    auto& list = entry->actions;
    auto found =
        std::find_if(list.begin(), list.end(), [&](const Ptr<Action>& a) { return a.Get() == action; });
    if (found == list.end())
        return;
    // The list may hold the last reference, so this one keeps the action alive through Stop.
    Ptr<Action> keep = *found;
    list.erase(found);
    keep->Stop();
}

// Removes the first match only, and returns at once because the iterator is no longer valid.
void ActionRunner::RemoveByTag(Node* target, int tag)
{
    ActionEntry* entry = target ? target->m_actions : nullptr;
    if (!entry)
        return;
    auto& list = entry->actions;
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
    const ActionEntry* entry = target ? target->m_actions : nullptr;
    return entry ? static_cast<int>(entry->actions.size()) : 0;
}

int ActionRunner::TotalCount() const
{
    int total = 0;
    for (const ActionEntry* entry : m_order)
        total += static_cast<int>(entry->actions.size());
    return total;
}

void ActionRunner::Update(float dt)
{
    if (m_order.empty())
        return;
    // Inside the collector's scope nothing is freed until the update is over, so the
    // snapshots hold plain pointers.
    Collector::Scope scope;
    // Steps may add, stop or remove actions and nodes: work on a snapshot and re-check each.
    // The snapshots borrow the kept room (a nested Update finds it taken and makes its own).
    std::vector<Node*> targets;
    targets.swap(m_targetsRoom);
    for (const ActionEntry* entry : m_order)
        targets.push_back(entry->target);
    std::vector<Action*> actions;
    actions.swap(m_actionsRoom);
    for (Node* target : targets)
    {
        ActionEntry* entry = target->m_actions;
        if (!entry || !target->IsRunning())
            continue;
        // Actions added to this node by its own steps wait for the next update; those added to a
        // node later in the snapshot are stepped in this one.
        for (const Ptr<Action>& action : entry->actions)
            actions.push_back(action.Get());
        for (Action* action : actions)
        {
            // Compared with this node rather than null, since an earlier step may have moved the
            // action to another node.
            if (action->GetTarget() != target)
                continue; // stopped meanwhile
            action->Step(dt);
            if (action->GetTarget() == target && action->IsDone())
                Remove(action);
        }
        actions.clear();
        // Read again, because a step may have dropped the entry or had it reused for another node.
        entry = target->m_actions;
        if (entry && entry->actions.empty())
            Drop(entry);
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
            // Keeps the node alive through the step, as Remove still reads its entry afterwards.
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
    std::vector<Node*> targets;
    for (const ActionEntry* entry : m_order)
        targets.push_back(entry->target);
    for (Node* target : targets)
        RemoveAll(target);
    // Whatever the stops started is dropped unstopped.
    while (!m_order.empty())
        Drop(m_order.back());
}

} // namespace eng
