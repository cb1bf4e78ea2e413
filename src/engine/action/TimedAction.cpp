/*
 * Turns frame steps into progress and returns the part of a step an action didn't use, so a caller
 * can pass it on.
 */
#include "engine/action/TimedAction.h"

namespace eng
{

void TimedAction::StartWithTarget(Node* target)
{
    Action::StartWithTarget(target);
    m_elapsed = 0;
    m_done = false;
    OnStart();
}

float TimedAction::Step(float dt)
{
    if (m_done)
        return dt;
    if (dt > 0)
        m_elapsed += dt;
    if (m_elapsed + kActionTimeEpsilon >= m_duration)
    {
        // A 0.5 s action at 0.48 s given 0.05 s returns about 0.03 s.
        double left = m_elapsed - m_duration;
        m_elapsed = m_duration;
        m_done = true;
        Update(1.0f);
        return left > 0 ? static_cast<float>(left) : 0.0f;
    }
    // Never divides by 0: a zero duration finishes in the branch above.
    Update(static_cast<float>(m_elapsed / m_duration));
    return 0;
}

void InstantAction::StartWithTarget(Node* target)
{
    Action::StartWithTarget(target);
    m_done = false;
}

float InstantAction::Step(float dt)
{
    if (m_done)
        return dt;
    m_done = true;
    if (m_target)
        Run();
    return dt > 0 ? dt : 0;
}

} // namespace eng
