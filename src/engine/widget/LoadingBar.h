/*
 * Stores the fill percentage, fill side and texture name of a bar and hands them back through
 * getters. SetPercent keeps the percentage within 0-100, and copying a widget carries all three
 * values over.
 */
#pragma once

#include "engine/widget/Widget.h"

namespace eng
{

// A bar filled to a percentage (0-100, clamped) from one side.
class LoadingBar : public Widget
{
public:
    enum class Direction
    {
        LeftToRight,
        RightToLeft,
    };

    static Ptr<LoadingBar> Create() { return Ptr<LoadingBar>(new LoadingBar()); }
    const char* GetKind() const override { return "LoadingBar"; }

    // The first test is false for NaN, so NaN ends up as 0 along with negative values: -5 gives 0,
    // 130 gives 100.
    void SetPercent(float percent) { m_percent = percent >= 0 ? (percent <= 100 ? percent : 100) : 0; }
    float GetPercent() const { return m_percent; }
    void SetDirection(Direction direction) { m_direction = direction; }
    Direction GetDirection() const { return m_direction; }
    void LoadTexture(const std::string& name) { m_texture = name; }
    const std::string& GetTexture() const { return m_texture; }

protected:
    LoadingBar() = default;
    Ptr<Widget> CreateBlank() const override { return Create(); }
    void CopyPropertiesFrom(const Widget& other) override
    {
        // A source of another kind passes on only its plain widget properties; the bar's own
        // fields then keep their values.
        Widget::CopyPropertiesFrom(other);
        if (const auto* bar = dynamic_cast<const LoadingBar*>(&other))
        {
            m_percent = bar->m_percent;
            m_direction = bar->m_direction;
            m_texture = bar->m_texture;
        }
    }

private:
    float m_percent = 0;
    Direction m_direction = Direction::LeftToRight;
    std::string m_texture;
};

} // namespace eng
