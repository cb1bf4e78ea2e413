#pragma once

#include "engine/action/TimedAction.h"

namespace eng
{

// Position actions, in the target's parent space. The "To" moves head for a fixed point
// whatever else moves the node. The "By" moves add their offset to whatever else moves it
// meanwhile, so offsets run side by side add up; alone they land exactly on start + offset.

// A straight move to a point.
class MoveTo : public TimedAction
{
public:
    static Ptr<MoveTo> Create(float seconds, Vec2 to);
    void Update(float t) override;
    Ptr<Action> Clone() const override;

protected:
    MoveTo(float seconds, Vec2 to) : TimedAction(seconds), m_to(to) {}
    void OnStart() override;

    Vec2 m_from;
    Vec2 m_to;
};

// A straight move to a point at a speed: the duration, distance / speed, is fixed when the
// move starts. A speed of 0 or less, or no distance, arrives in the first step.
class MoveAtSpeed : public MoveTo
{
public:
    static Ptr<MoveAtSpeed> Create(float pointsPerSecond, Vec2 to);
    float GetSpeed() const { return m_speed; }
    Ptr<Action> Clone() const override;

protected:
    MoveAtSpeed(float speed, Vec2 to) : MoveTo(0, to), m_speed(speed) {}
    void OnStart() override;

private:
    float m_speed;
};

// A straight move by an offset from where the target is at start.
class MoveBy : public TimedAction
{
public:
    static Ptr<MoveBy> Create(float seconds, Vec2 offset);
    void Update(float t) override;
    Ptr<Action> Clone() const override;

protected:
    MoveBy(float seconds, Vec2 offset) : TimedAction(seconds), m_offset(offset) {}
    void OnStart() override;

private:
    Vec2 m_from;
    Vec2 m_last; // where this move last put the node
    Vec2 m_offset;
};

// Hops along a straight move by an offset: `jumps` parabolic arcs of `height` points, each
// landing on the line. It ends exactly at start + offset; an offset of (0, 0) jumps in place.
class JumpBy : public TimedAction
{
public:
    static Ptr<JumpBy> Create(float seconds, Vec2 offset, float height, int jumps);
    void Update(float t) override;
    Ptr<Action> Clone() const override;

protected:
    JumpBy(float seconds, Vec2 offset, float height, int jumps)
        : TimedAction(seconds), m_offset(offset), m_height(height), m_jumps(jumps > 0 ? jumps : 0)
    {
    }
    void OnStart() override;

private:
    Vec2 m_from;
    Vec2 m_last;
    Vec2 m_offset;
    float m_height;
    int m_jumps;
};

// A cubic Bezier curve from the start position through two control points to an end point.
class BezierTo : public TimedAction
{
public:
    static Ptr<BezierTo> Create(float seconds, Vec2 control1, Vec2 control2, Vec2 end);
    void Update(float t) override;
    Ptr<Action> Clone() const override;

protected:
    BezierTo(float seconds, Vec2 control1, Vec2 control2, Vec2 end)
        : TimedAction(seconds), m_control1(control1), m_control2(control2), m_end(end)
    {
    }
    void OnStart() override;

private:
    Vec2 m_from;
    Vec2 m_control1;
    Vec2 m_control2;
    Vec2 m_end;
};

} // namespace eng
