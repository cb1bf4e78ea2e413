/*
 * Changes a node's scale, rotation, opacity or tint as progress runs from 0 to 1. OnStart captures
 * the node's current value, and Update computes the new value from that capture and the target, so
 * steps don't build up rounding errors. OnStart therefore has to run before the first Update.
 * Clones receive the settings but not the captured value, and Update leaves the node alone when
 * there is no target.
 */
#include "engine/action/LookActions.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace eng
{

namespace
{
// Eases may overshoot: keep channel values inside their range.
uint8_t MixChannel(uint8_t from, uint8_t to, float t)
{
    // The sum is done in float because an overshoot can leave the byte range: from 200 to 250 at t
    // = 1.2 gives 260, which is clamped to 255 before the cast.
    float v = std::round(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t);
    return static_cast<uint8_t>(Clamp(v, 0.0f, 255.0f));
}
} // namespace

Ptr<ScaleTo> ScaleTo::Create(float seconds, float scale)
{
    return Ptr<ScaleTo>(new ScaleTo(seconds, scale, scale));
}

Ptr<ScaleTo> ScaleTo::Create(float seconds, float scaleX, float scaleY)
{
    return Ptr<ScaleTo>(new ScaleTo(seconds, scaleX, scaleY));
}

void ScaleTo::OnStart()
{
    m_fromX = m_target->GetScaleX();
    m_fromY = m_target->GetScaleY();
}

void ScaleTo::Update(float t)
{
    if (m_target)
        m_target->SetScale(Mix(m_fromX, m_toX, t), Mix(m_fromY, m_toY, t));
}

Ptr<Action> ScaleTo::Clone() const
{
    // The start scale isn't passed on: the copy captures its own when it starts.
    return Create(m_duration, m_toX, m_toY);
}

Ptr<RotateBy> RotateBy::Create(float seconds, float degrees)
{
    return Ptr<RotateBy>(new RotateBy(seconds, degrees));
}

void RotateBy::OnStart()
{
    // The end angle is this value plus m_degrees, so a replay turns on from wherever the node then
    // stands.
    m_from = m_target->GetRotation();
}

void RotateBy::Update(float t)
{
    if (m_target)
        m_target->SetRotation(Mix(m_from, m_from + m_degrees, t));
}

Ptr<Action> RotateBy::Clone() const
{
    return Create(m_duration, m_degrees);
}

Ptr<FadeTo> FadeTo::Create(float seconds, uint8_t opacity)
{
    return Ptr<FadeTo>(new FadeTo(seconds, opacity));
}

void FadeTo::OnStart()
{
    m_from = m_target->GetOpacity();
}

void FadeTo::Update(float t)
{
    if (m_target)
        m_target->SetOpacity(t == 1.0f ? m_to : MixChannel(m_from, m_to, t));
}

Ptr<Action> FadeTo::Clone() const
{
    return Create(m_duration, m_to);
}

Ptr<TintTo> TintTo::Create(float seconds, Color3 color)
{
    return Ptr<TintTo>(new TintTo(seconds, color));
}

void TintTo::OnStart()
{
    m_from = m_target->GetColor();
}

void TintTo::Update(float t)
{
    if (!m_target)
        return;
    if (t == 1.0f)
    {
        m_target->SetColor(m_to);
        return;
    }
    m_target->SetColor(
        {MixChannel(m_from.r, m_to.r, t), MixChannel(m_from.g, m_to.g, t), MixChannel(m_from.b, m_to.b, t)});
}

Ptr<Action> TintTo::Clone() const
{
    return Create(m_duration, m_to);
}

} // namespace eng
