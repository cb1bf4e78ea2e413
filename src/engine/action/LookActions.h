#pragma once

#include "engine/action/TimedAction.h"
#include "engine/base/Color.h"

#include <cstdint>

namespace eng
{

// Scale, rotation, opacity and colour over time, each from the value captured at start.

class ScaleTo : public TimedAction
{
public:
    static Ptr<ScaleTo> Create(float seconds, float scale);
    static Ptr<ScaleTo> Create(float seconds, float scaleX, float scaleY);
    void Update(float t) override;
    Ptr<Action> Clone() const override;

protected:
    ScaleTo(float seconds, float sx, float sy) : TimedAction(seconds), m_toX(sx), m_toY(sy) {}
    void OnStart() override;

private:
    float m_fromX = 1, m_fromY = 1;
    float m_toX, m_toY;
};

// Turns by an angle in degrees, clockwise positive like Node::SetRotation.
class RotateBy : public TimedAction
{
public:
    static Ptr<RotateBy> Create(float seconds, float degrees);
    void Update(float t) override;
    Ptr<Action> Clone() const override;

protected:
    RotateBy(float seconds, float degrees) : TimedAction(seconds), m_degrees(degrees) {}
    void OnStart() override;

private:
    float m_from = 0;
    float m_degrees;
};

// Opacity from its value at start to a target, rounded and kept within 0-255.
class FadeTo : public TimedAction
{
public:
    static Ptr<FadeTo> Create(float seconds, uint8_t opacity);
    void Update(float t) override;
    Ptr<Action> Clone() const override;

protected:
    FadeTo(float seconds, uint8_t opacity) : TimedAction(seconds), m_to(opacity) {}
    void OnStart() override;

private:
    uint8_t m_from = 255;
    uint8_t m_to;
};

// To full opacity from the current one (set 0 first for a fade from nothing).
class FadeIn : public FadeTo
{
public:
    static Ptr<FadeIn> Create(float seconds) { return Ptr<FadeIn>(new FadeIn(seconds)); }
    Ptr<Action> Clone() const override { return Create(m_duration); }

protected:
    explicit FadeIn(float seconds) : FadeTo(seconds, 255) {}
};

class FadeOut : public FadeTo
{
public:
    static Ptr<FadeOut> Create(float seconds) { return Ptr<FadeOut>(new FadeOut(seconds)); }
    Ptr<Action> Clone() const override { return Create(m_duration); }

protected:
    explicit FadeOut(float seconds) : FadeTo(seconds, 0) {}
};

// The node's own colour to a target, channel by channel.
class TintTo : public TimedAction
{
public:
    static Ptr<TintTo> Create(float seconds, Color3 color);
    void Update(float t) override;
    Ptr<Action> Clone() const override;

protected:
    TintTo(float seconds, Color3 color) : TimedAction(seconds), m_to(color) {}
    void OnStart() override;

private:
    Color3 m_from;
    Color3 m_to;
};

} // namespace eng
