/*
 * Moves a node with the phone's tilt. Each finite sample becomes a target through TiltTarget, is
 * clamped to the shake size and is approached by one TiltStep. The base is kept apart from the
 * moving position, so the centre of the swing does not wander.
 */
#include "ui/common/CSpriteGravity.h"

#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <cmath>

eng::Vec2 TiltTarget(eng::Vec2 base, eng::Size shake, double x, double y)
{
    const double sideways = std::clamp(x, -0.5, 0.5) * shake.width;
    // y = -1 gives half the height below the base, -0.5 the base itself, 0 half above.
    const double upright = shake.height * 0.5 * (2.0 * std::min(y, 0.0) + 1.0);
    return {static_cast<float>(base.x + sideways), static_cast<float>(base.y + upright)};
}

eng::Vec2 TiltStep(eng::Vec2 current, eng::Vec2 target)
{
    const eng::Vec2 d = target - current;
    const float distance = d.Length();
    const float step = std::trunc(distance * 0.25f);
    // Distance 10 steps 2; below 4 the step is 0, and returning here also avoids 0 / 0.
    if (!(step >= 1.0f))
        return current;
    return current + d * (step / distance);
}

eng::Ptr<CSpriteGravity> CSpriteGravity::Create()
{
    eng::Ptr<CSpriteGravity> node(new CSpriteGravity());
    if (!node->init())
        return nullptr;
    return node;
}

bool CSpriteGravity::init()
{
    eng::EventDispatcher& events = eng::EventDispatcher::Get();
    events.SetAccelerometerEnabled(true);
    // Tied to the node: clean-up or destruction drops the listener with it.
    events.AddAccelerationListener([this](const eng::Acceleration& sample) { didAccelerate(sample); }, this);
    return true;
}

void CSpriteGravity::SetPosition(float x, float y)
{
    Node::SetPosition(x, y);
    m_basePosition = {x, y};
}

eng::Vec2 CSpriteGravity::GetPosition() const
{
    return m_basePosition;
}

void CSpriteGravity::SetShakeSize(eng::Size size)
{
    m_shakeSize = size;
}

void CSpriteGravity::didAccelerate(const eng::Acceleration& sample)
{
    if (!std::isfinite(sample.x) || !std::isfinite(sample.y))
        return;
    eng::Vec2 target = TiltTarget(m_basePosition, m_shakeSize, sample.x, sample.y);
    // std::clamp needs its low bound not above the high one, which a negative shake size would
    // break.
    const float w = std::fabs(m_shakeSize.width);
    const float h = std::fabs(m_shakeSize.height);
    target.x = std::clamp(target.x, m_basePosition.x - w, m_basePosition.x + w);
    target.y = std::clamp(target.y, m_basePosition.y - h, m_basePosition.y + h);
    // Starts from Node's position, since this class's GetPosition returns the base and the drift
    // would never build up.
    Node::SetPosition(TiltStep(Node::GetPosition(), target));
}
