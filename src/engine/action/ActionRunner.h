#pragma once

#include "engine/action/Action.h"

#include <unordered_map>
#include <vector>

namespace eng
{

// Runs the actions of every node. Actions of a node outside the running scene wait.
// Nodes are not owned: Node::Cleanup and the node's destructor remove their entries.
class ActionRunner
{
public:
    static ActionRunner& Get();

    Action* Add(Node* target, Action* action);
    void RemoveAll(Node* target);
    void Remove(Action* action);
    void RemoveByTag(Node* target, int tag);
    int Count(const Node* target) const;
    int TotalCount() const;

    void Update(float dt);
    // In the settle setting, a running action that ends by itself is stepped to its end at
    // the settle point of the time it would end at; off, nothing.
    void FinishInSettle(Action* action);
    void Clear();

private:
    struct Entry
    {
        std::vector<Ptr<Action>> actions;
    };
    std::unordered_map<const Node*, Entry> m_entries;
    std::vector<const Node*> m_order; // insertion order of targets, for determinism
    // Room for Update's snapshots, kept between frames so a frame allocates nothing for them.
    std::vector<const Node*> m_targetsRoom;
    std::vector<Ptr<Action>> m_actionsRoom;
};

} // namespace eng
