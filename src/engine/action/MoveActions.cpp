/*
 * Moves a node along a line, a row of hops or a curve, setting its position from progress t.
 * OnStart records where the node stands, and Update works out the point for t from there. MoveBy
 * and JumpBy also remember the point they last set, so that a difference found in the next Update
 * counts as movement by others and shifts the rest of the path.
 */
#include "engine/action/MoveActions.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace eng
{

Ptr<MoveTo> MoveTo::Create(float seconds, Vec2 to)
{
    return Ptr<MoveTo>(new MoveTo(seconds, to));
}

void MoveTo::OnStart()
{
    m_from = m_target->GetPosition();
}

void MoveTo::Update(float t)
{
    if (m_target)
        m_target->SetPosition(Mix(m_from, m_to, t));
}

Ptr<Action> MoveTo::Clone() const
{
    return Create(m_duration, m_to);
}

Ptr<MoveAtSpeed> MoveAtSpeed::Create(float pointsPerSecond, Vec2 to)
{
    return Ptr<MoveAtSpeed>(new MoveAtSpeed(pointsPerSecond, to));
}

void MoveAtSpeed::OnStart()
{
    MoveTo::OnStart();
    // m_from has to be captured first, since the distance is measured from it: 300 points at 150
    // per second set a duration of 2 s.
    float distance = m_from.DistanceTo(m_to);
    m_duration = m_speed > 0 ? distance / m_speed : 0;
}

Ptr<Action> MoveAtSpeed::Clone() const
{
    // Passes the speed, not the computed duration, so the copy measures its own distance at its
    // start.
    return Create(m_speed, m_to);
}

Ptr<MoveBy> MoveBy::Create(float seconds, Vec2 offset)
{
    return Ptr<MoveBy>(new MoveBy(seconds, offset));
}

void MoveBy::OnStart()
{
    m_from = m_last = m_target->GetPosition();
}

void MoveBy::Update(float t)
{
    if (!m_target)
        return;
    // Shift the path by what others moved the node since; exactly 0 when nobody did.
    m_from += m_target->GetPosition() - m_last;
    // With offset 100 from 0, a node at 50 that others push to 60 gets m_from = 10 and ends at
    // 110.
    m_last = Mix(m_from, m_from + m_offset, t);
    m_target->SetPosition(m_last);
}

Ptr<Action> MoveBy::Clone() const
{
    return Create(m_duration, m_offset);
}

Ptr<JumpBy> JumpBy::Create(float seconds, Vec2 offset, float height, int jumps)
{
    return Ptr<JumpBy>(new JumpBy(seconds, offset, height, jumps));
}

void JumpBy::OnStart()
{
    m_from = m_last = m_target->GetPosition();
}

void JumpBy::Update(float t)
{
    if (!m_target)
        return;
    m_from += m_target->GetPosition() - m_last;
    Vec2 p = Mix(m_from, m_from + m_offset, t);
    if (t != 1.0f && m_jumps > 0)
    {
        // Each arc is 4·h·f·(1 − f) over its own fraction f: 0 at both ends, h in the middle.
        float f = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
        // With two jumps, t = 0.25 gives f = 0.5, the top of the first arc.
        p.y += m_height * 4.0f * f * (1.0f - f);
    }
    // Includes the arc's height; otherwise the next Update would take the hop for outside movement
    // and shift the path by it.
    m_last = p;
    m_target->SetPosition(p);
}

Ptr<Action> JumpBy::Clone() const
{
    return Create(m_duration, m_offset, m_height, m_jumps);
}

Ptr<BezierTo> BezierTo::Create(float seconds, Vec2 control1, Vec2 control2, Vec2 end)
{
    return Ptr<BezierTo>(new BezierTo(seconds, control1, control2, end));
}

void BezierTo::OnStart()
{
    m_from = m_target->GetPosition();
}

void BezierTo::Update(float t)
{
    if (!m_target)
        return;
    if (t == 1.0f)
    {
        m_target->SetPosition(m_end);
        return;
    }
    // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    float u = 1.0f - t;
    float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    m_target->SetPosition(m_from * a + m_control1 * b + m_control2 * c + m_end * d);
}

Ptr<Action> BezierTo::Clone() const
{
    return Create(m_duration, m_control1, m_control2, m_end);
}

} // namespace eng
