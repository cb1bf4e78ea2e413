#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ptr.h"

namespace eng
{

class Node;

// Something that changes a node over time. The action runner calls Step once per frame
// while the target is in the running scene and removes the action once IsDone().
class Action : public Object
{
public:
    // Called once when the action is run on a node (or when a container starts it).
    virtual void StartWithTarget(Node* target) { m_target = target; }
    // Advances by dt seconds; returns the part of dt left over once the action is done
    // (0 while it runs), so containers can hand the rest to the next child in the same frame.
    virtual float Step(float dt) = 0;
    virtual bool IsDone() const = 0;
    // Stopped by the runner (done, stopped or cleaned up); later steps must not happen.
    virtual void Stop() { m_target = nullptr; }
    // A fresh copy that has not been started.
    virtual Ptr<Action> Clone() const = 0;
    // Seconds the action lasts; 0 for instant actions. Actions whose length depends on where
    // they start (a move at a speed) know it only once started.
    virtual float GetDuration() const { return 0; }

    Node* GetTarget() const { return m_target; }
    int GetTag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

protected:
    Node* m_target = nullptr;
    int m_tag = -1;
};

} // namespace eng
