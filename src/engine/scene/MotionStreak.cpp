/*
 * Keeps the recent path of a moving node as a list of ageing points. Between OnEnter and OnExit
 * the scheduler drives Tick, which ages the points, drops expired ones and records the current
 * position when it is far enough from the last. GetPointAlpha turns an age into opacity.
 */
#include "engine/scene/MotionStreak.h"

#include "engine/scene/Director.h"

#include <algorithm>

namespace eng
{

namespace
{
const char* const kTickKey = "MotionStreak.Tick";
}

Ptr<MotionStreak> MotionStreak::Create(float fadeSeconds, float minSegment, float strokeWidth, Color3 color,
                                       const std::string& textureFile)
{
    return Ptr<MotionStreak>(new MotionStreak(fadeSeconds, minSegment, strokeWidth, color, textureFile));
}

// Measures that are not above zero, NaN included, become 0.
MotionStreak::MotionStreak(float fadeSeconds, float minSegment, float strokeWidth, Color3 color,
                           const std::string& textureFile)
    : m_fade(fadeSeconds > 0 ? fadeSeconds : 0), m_minSegment(minSegment > 0 ? minSegment : 0),
      m_stroke(strokeWidth > 0 ? strokeWidth : 0), m_texture(textureFile)
{
    SetColor(color);
}

float MotionStreak::GetPointAlpha(const Point& point) const
{
    if (m_fade <= 0)
        return 0;
    // With a fade of 2 seconds, a point aged 0.5 has alpha 0.75.
    return Clamp(1.0f - point.age / m_fade, 0.0f, 1.0f);
}

void MotionStreak::Tick(float dt)
{
    if (dt > 0)
        for (Point& p : m_points)
            p.age += dt;
    m_points.erase(
        std::remove_if(m_points.begin(), m_points.end(), [&](const Point& p) { return p.age >= m_fade; }),
        m_points.end());
    if (m_fade <= 0)
        return; // a trail that fades at once has nothing to keep
    Vec2 here = GetPosition();
    // Expired points are already gone, so a node at rest gets a fresh point once its trail has
    // emptied. A minimum segment of 0 adds one on every tick, even without movement.
    if (m_points.empty() || m_points.back().position.DistanceTo(here) >= m_minSegment)
        m_points.push_back({here, 0.0f});
}

void MotionStreak::OnEnter()
{
    Node::OnEnter();
    // Not owned by the scheduler: OnExit, Cleanup and the destructor all unschedule.
    Director::Get().GetScheduler().Schedule(
        this, kTickKey, [this](float dt) { Tick(dt); }, 0);
}

void MotionStreak::OnExit()
{
    Director::Get().GetScheduler().Unschedule(this, kTickKey);
    Node::OnExit();
}

} // namespace eng
