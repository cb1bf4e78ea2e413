#pragma once

#include "engine/widget/Widget.h"

namespace eng
{

// A container widget with an optional solid background colour or background picture.
// Full-screen masks and blocks are touch-enabled panels; panels do not take touches by default.
class Panel : public Widget
{
public:
    static Ptr<Panel> Create() { return Ptr<Panel>(new Panel()); }
    const char* GetKind() const override { return "Panel"; }

    bool HasBackgroundColor() const { return m_hasBackground; }
    Color3 GetBackgroundColor() const { return m_background; }
    void SetBackgroundColor(Color3 color)
    {
        m_background = color;
        m_hasBackground = true;
    }
    void ClearBackgroundColor() { m_hasBackground = false; }
    // Opacity of the background colour alone, 0-255.
    uint8_t GetBackgroundOpacity() const { return m_backgroundOpacity; }
    void SetBackgroundOpacity(uint8_t opacity) { m_backgroundOpacity = opacity; }
    const std::string& GetBackgroundImage() const { return m_backgroundImage; }
    void SetBackgroundImage(const std::string& textureName) { m_backgroundImage = textureName; }

protected:
    Panel() = default;
    Ptr<Widget> CreateBlank() const override { return Create(); }
    void CopyPropertiesFrom(const Widget& other) override;

private:
    bool m_hasBackground = false;
    Color3 m_background;
    uint8_t m_backgroundOpacity = 255;
    std::string m_backgroundImage;
};

} // namespace eng
