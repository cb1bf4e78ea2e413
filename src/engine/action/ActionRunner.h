#pragma once

#include "engine/action/Action.h"

#include <memory>
#include <vector>

namespace eng
{

// The actions one node runs, reached from the node itself (no lookup by node).
struct ActionEntry
{
    Node* target = nullptr;
    std::vector<Ptr<Action>> actions;
};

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
    void Drop(ActionEntry* entry); // out of the order, back to the spare ones

    std::vector<ActionEntry*> m_order; // by the order their targets first ran an action
    std::vector<std::unique_ptr<ActionEntry>> m_entries; // every entry, in use or spare
    std::vector<ActionEntry*> m_spare;
    // Room for Update's snapshots, kept between frames so a frame allocates nothing for them.
    std::vector<Node*> m_targetsRoom;
    std::vector<Action*> m_actionsRoom;
};

} // namespace eng
