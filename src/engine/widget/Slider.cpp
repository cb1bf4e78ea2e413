/*
 * Turns the touch position into a whole percentage of the slider's width and reports it to the
 * callback when it changes. Presses and moves both arrive in FollowTouch; the rest stores textures
 * and copies settings, without the callback.
 */
#include "engine/widget/Slider.h"

#include <cmath>

namespace eng
{

void Slider::LoadBallTextures(const std::string& normal, const std::string& pressed,
                              const std::string& disabled)
{
    m_ballNormal = normal;
    m_ballPressed = pressed;
    m_ballDisabled = disabled;
}

void Slider::FollowTouch(const Touch& touch)
{
    float width = GetContentSize().width;
    if (width <= 0)
        return;
    float local = ConvertToNodeSpace(touch.location).x;
    if (!std::isfinite(local))
        return;
    // At width 300, x = 100 gives 33; touches beyond either end give 0 or 100.
    int percent = static_cast<int>(std::lround(Clamp(local / width, 0.0f, 1.0f) * 100.0f));
    if (percent == m_percent)
        return;
    // Stored before the callback, so GetPercent already returns the new value inside it.
    m_percent = percent;
    if (m_onPercent)
    {
        PercentCallback callback = m_onPercent;
        callback(this, m_percent);
    }
}

void Slider::CopyPropertiesFrom(const Widget& other)
{
    Widget::CopyPropertiesFrom(other);
    if (const auto* slider = dynamic_cast<const Slider*>(&other))
    {
        m_percent = slider->m_percent;
        m_bar = slider->m_bar;
        m_progress = slider->m_progress;
        m_ballNormal = slider->m_ballNormal;
        m_ballPressed = slider->m_ballPressed;
        m_ballDisabled = slider->m_ballDisabled;
    }
}

} // namespace eng
