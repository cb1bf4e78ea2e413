/*
 * Reshapes the progress of a timed action by standing between it and the clock. Starting an ease
 * starts the inner action and adopts its duration; each Update then maps t through the subclass's
 * curve and passes the result straight to the inner Update. The curves are plain functions, and
 * the subclasses add only the choice of curve, its rate and cloning.
 */
#include "engine/action/Ease.h"

#include <cmath>

namespace eng
{

namespace ease
{

// Halfway, u is -0.5 and the result about 1.088, already past the goal; it then falls back to 1.
float BackOut(float t)
{
    const float s = kBackOvershoot;
    float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

float SineInOut(float t)
{
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}

// The power curves are undefined below 0 (a nested overshooting ease can get there).
float InOut(float t, float rate)
{
    t = Clamp(t, 0.0f, 1.0f);
    if (t < 0.5f)
        return 0.5f * std::pow(2.0f * t, rate);
    return 1.0f - 0.5f * std::pow(2.0f * (1.0f - t), rate);
}

// Clamped because pow of a negative base with a fractional rate is NaN.
float In(float t, float rate)
{
    return std::pow(Clamp(t, 0.0f, 1.0f), rate);
}

// With rate 2, t = 0.25 gives 0.5. Rate 0 jumps to the end instead of dividing by zero.
float Out(float t, float rate)
{
    return rate != 0 ? std::pow(Clamp(t, 0.0f, 1.0f), 1.0f / rate) : 1.0f;
}

} // namespace ease

Ease::Ease(Ptr<TimedAction> inner) : TimedAction(inner ? inner->GetDuration() : 0), m_inner(std::move(inner))
{
}

void Ease::OnStart()
{
    if (!m_inner)
        return;
    // Started first: an inner action may know its duration only after its start.
    m_inner->StartWithTarget(m_target);
    m_duration = m_inner->GetDuration();
}

void Ease::Update(float t)
{
    if (!m_inner)
        return;
    // The curves meet 0 and 1 only up to rounding: make the ends exact.
    float mapped = t == 1.0f ? 1.0f : (t == 0.0f ? 0.0f : Map(t));
    m_inner->Update(mapped);
}

void Ease::Stop()
{
    // An inner action that was never started, or has already been stopped, has no target and is
    // skipped.
    if (m_inner && m_inner->GetTarget())
        m_inner->Stop();
    TimedAction::Stop();
}

Ptr<TimedAction> Ease::CloneInner() const
{
    if (!m_inner)
        return nullptr;
    Ptr<Action> copy = m_inner->Clone();
    // Every timed action clones to its own kind.
    return Ptr<TimedAction>(static_cast<TimedAction*>(copy.Get()));
}

Ptr<EaseBackOut> EaseBackOut::Create(Ptr<TimedAction> inner)
{
    return Ptr<EaseBackOut>(new EaseBackOut(std::move(inner)));
}

Ptr<Action> EaseBackOut::Clone() const
{
    return Create(CloneInner());
}

Ptr<EaseSineInOut> EaseSineInOut::Create(Ptr<TimedAction> inner)
{
    return Ptr<EaseSineInOut>(new EaseSineInOut(std::move(inner)));
}

Ptr<Action> EaseSineInOut::Clone() const
{
    return Create(CloneInner());
}

Ptr<EaseInOut> EaseInOut::Create(Ptr<TimedAction> inner, float rate)
{
    return Ptr<EaseInOut>(new EaseInOut(std::move(inner), rate));
}

Ptr<Action> EaseInOut::Clone() const
{
    return Create(CloneInner(), m_rate);
}

Ptr<EaseIn> EaseIn::Create(Ptr<TimedAction> inner, float rate)
{
    return Ptr<EaseIn>(new EaseIn(std::move(inner), rate));
}

Ptr<Action> EaseIn::Clone() const
{
    return Create(CloneInner(), m_rate);
}

Ptr<EaseOut> EaseOut::Create(Ptr<TimedAction> inner, float rate)
{
    return Ptr<EaseOut>(new EaseOut(std::move(inner), rate));
}

Ptr<Action> EaseOut::Clone() const
{
    return Create(CloneInner(), m_rate);
}

} // namespace eng
