#pragma once

#include "core/CTyAction.h"
#include "engine/action/Action.h"
#include "engine/base/Settle.h"
#include "engine/scene/Node.h"

// Moves a node in a straight line to a point, then ends. The duration is distance / speed
// (fixed when the move starts) or given.
class CMoveToAction : public CTyAction
{
public:
    // Speed in points per second. With removeWhenDone the node leaves its parent when the
    // action is released.
    static CMoveToAction* create(eng::Node* node, eng::Vec2 target, float speed, bool removeWhenDone);

    void OnExecute(void* data) override;
    void Release() override;

protected:
    CMoveToAction(eng::Node* node, eng::Vec2 target, float speedOrSeconds, bool bySpeed, bool removeWhenDone);
    ~CMoveToAction() override = default;

private:
    eng::Ptr<eng::Node> m_pNode;
    eng::Vec2 m_target;
    float m_fValue; // speed, or seconds for CMoveToActionTime
    bool m_bBySpeed;
    bool m_bRemoveWhenDone;
    eng::Ptr<eng::Action> m_pRunning; // the engine move, stopped if we are released early
    eng::Settle::Ticket m_settled;    // the end queued instead in the settle setting
    void* m_pData = nullptr;

    friend class CMoveToActionTime;
};

// The same move with a duration in seconds.
class CMoveToActionTime : public CMoveToAction
{
public:
    static CMoveToActionTime* create(eng::Node* node, eng::Vec2 target, float seconds, bool removeWhenDone);

protected:
    CMoveToActionTime(eng::Node* node, eng::Vec2 target, float seconds, bool removeWhenDone)
        : CMoveToAction(node, target, seconds, false, removeWhenDone)
    {
    }
    ~CMoveToActionTime() override = default;
};
