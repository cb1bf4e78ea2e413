#pragma once

#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace eng
{

// A fading trail behind a moving node. While in the running scene it samples its own
// position once a frame, after the frame's actions: a new point is kept when it lies at
// least the minimum segment away from the newest one (or when there is none), and points
// are dropped once their age reaches the fade time. Points are in the streak's parent
// space, so the trail stays where it was drawn while the streak moves on; a renderer draws
// them through the parent's world transform, ignoring the streak's own transform.
class MotionStreak : public Node
{
public:
    struct Point
    {
        Vec2 position; // parent space
        float age;     // seconds since it was recorded, in [0, fade time)
    };

    static Ptr<MotionStreak> Create(float fadeSeconds, float minSegment, float strokeWidth, Color3 color,
                                    const std::string& textureFile);

    // Oldest first.
    const std::vector<Point>& GetPoints() const { return m_points; }
    void ClearPoints() { m_points.clear(); }
    // 1 for a new point down to 0 at the fade time.
    float GetPointAlpha(const Point& point) const;

    float GetFadeTime() const { return m_fade; }
    float GetMinSegment() const { return m_minSegment; }
    float GetStrokeWidth() const { return m_stroke; }
    const std::string& GetTextureFile() const { return m_texture; }

    // Ages the points by dt and samples the position. The per-frame schedule calls it.
    void Tick(float dt);

    void OnEnter() override;
    void OnExit() override;
    const char* GetKind() const override { return "MotionStreak"; }

protected:
    MotionStreak(float fadeSeconds, float minSegment, float strokeWidth, Color3 color,
                 const std::string& textureFile);

private:
    float m_fade;
    float m_minSegment;
    float m_stroke;
    std::string m_texture;
    std::vector<Point> m_points;
};

} // namespace eng
