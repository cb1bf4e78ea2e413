/*
 * Stores a button's texture names and title, picks the texture that matches its present state, and
 * copies both when another button is the source.
 */
#include "engine/widget/Button.h"

namespace eng
{

void Button::LoadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    m_normal = normal;
    m_pressed = pressed;
    m_disabled = disabled;
}

const std::string& Button::GetCurrentTexture() const
{
    // A highlighted button that is not bright skips the pressed picture: without a disabled name
    // it drops straight to normal.
    if (!IsBright() && !m_disabled.empty())
        return m_disabled;
    if (IsBright() && IsHighlighted() && !m_pressed.empty())
        return m_pressed;
    return m_normal;
}

void Button::CopyPropertiesFrom(const Widget& other)
{
    Widget::CopyPropertiesFrom(other);
    if (const auto* button = dynamic_cast<const Button*>(&other))
    {
        m_normal = button->m_normal;
        m_pressed = button->m_pressed;
        m_disabled = button->m_disabled;
        m_title = button->m_title;
        m_titleFont = button->m_titleFont;
        m_titleSize = button->m_titleSize;
        m_titleColor = button->m_titleColor;
    }
}

} // namespace eng
