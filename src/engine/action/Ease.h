#pragma once

#include "engine/action/TimedAction.h"

namespace eng
{

// Easing curves: progress t in [0, 1] to eased progress, 0 → 0 and 1 → 1.
namespace ease
{
inline constexpr float kBackOvershoot = 1.70158f;

float BackOut(float t);           // (t−1)²·((s+1)(t−1)+s)+1; overshoots 1 before settling
float SineInOut(float t);         // −½·(cos(π·t)−1)
float InOut(float t, float rate); // t<½: ½·(2t)^rate, else 1−½·(2(1−t))^rate
float In(float t, float rate);    // t^rate
float Out(float t, float rate);   // t^(1/rate)
} // namespace ease

// Runs a timed action on an eased clock. The duration is the inner action's, taken when the
// ease starts, so a move at a speed can be eased too.
class Ease : public TimedAction
{
public:
    void Update(float t) override;
    void Stop() override;
    TimedAction* GetInner() const { return m_inner.Get(); }

protected:
    explicit Ease(Ptr<TimedAction> inner);
    void OnStart() override;
    virtual float Map(float t) const = 0;
    Ptr<TimedAction> CloneInner() const;

    Ptr<TimedAction> m_inner;
};

class EaseBackOut : public Ease
{
public:
    static Ptr<EaseBackOut> Create(Ptr<TimedAction> inner);
    Ptr<Action> Clone() const override;

protected:
    using Ease::Ease;
    float Map(float t) const override { return ease::BackOut(t); }
};

class EaseSineInOut : public Ease
{
public:
    static Ptr<EaseSineInOut> Create(Ptr<TimedAction> inner);
    Ptr<Action> Clone() const override;

protected:
    using Ease::Ease;
    float Map(float t) const override { return ease::SineInOut(t); }
};

// Curves with a rate (the exponent); a rate of 1 is linear.
class EaseInOut : public Ease
{
public:
    static Ptr<EaseInOut> Create(Ptr<TimedAction> inner, float rate);
    Ptr<Action> Clone() const override;

protected:
    EaseInOut(Ptr<TimedAction> inner, float rate) : Ease(std::move(inner)), m_rate(rate) {}
    float Map(float t) const override { return ease::InOut(t, m_rate); }
    float m_rate;
};

class EaseIn : public Ease
{
public:
    static Ptr<EaseIn> Create(Ptr<TimedAction> inner, float rate);
    Ptr<Action> Clone() const override;

protected:
    EaseIn(Ptr<TimedAction> inner, float rate) : Ease(std::move(inner)), m_rate(rate) {}
    float Map(float t) const override { return ease::In(t, m_rate); }
    float m_rate;
};

class EaseOut : public Ease
{
public:
    static Ptr<EaseOut> Create(Ptr<TimedAction> inner, float rate);
    Ptr<Action> Clone() const override;

protected:
    EaseOut(Ptr<TimedAction> inner, float rate) : Ease(std::move(inner)), m_rate(rate) {}
    float Map(float t) const override { return ease::Out(t, m_rate); }
    float m_rate;
};

} // namespace eng
