/*
 * Holds a string, its font settings and an optional shadow as plain values with getters; setting
 * them measures and resizes nothing. Copying a widget goes through CreateBlank for an empty Text
 * and CopyPropertiesFrom for its contents.
 */
#pragma once

#include "engine/widget/Widget.h"

namespace eng
{

// Text in a system (TTF) font. The colour is the node's colour. The size stays what the
// layout gave: headless there are no glyph metrics.
class Text : public Widget
{
public:
    static Ptr<Text> Create() { return Ptr<Text>(new Text()); }
    const char* GetKind() const override { return "Text"; }

    void SetString(const std::string& text) { m_text = text; }
    const std::string& GetString() const { return m_text; }
    // Gives the same string as GetString, but through the Widget interface, so callers need not
    // know the concrete type.
    std::string GetText() const override { return m_text; }
    void SetFontName(const std::string& font) { m_font = font; }
    const std::string& GetFontName() const { return m_font; }
    void SetFontSize(float size) { m_fontSize = size; }
    float GetFontSize() const { return m_fontSize; }

    // Each call replaces both colour and offset, even when the shadow is already on.
    void EnableShadow(Color4 color, Vec2 offset)
    {
        m_shadow = true;
        m_shadowColor = color;
        m_shadowOffset = offset;
    }
    // Only the flag is cleared; the colour and offset getters still return the last values, so
    // check HasShadow first.
    void DisableShadow() { m_shadow = false; }
    bool HasShadow() const { return m_shadow; }
    Color4 GetShadowColor() const { return m_shadowColor; }
    Vec2 GetShadowOffset() const { return m_shadowOffset; }

protected:
    Text() = default;
    Ptr<Widget> CreateBlank() const override { return Create(); }
    void CopyPropertiesFrom(const Widget& other) override
    {
        Widget::CopyPropertiesFrom(other);
        // The cast fails for a source of another kind, and the text, font and shadow here then
        // stay unchanged.
        if (const auto* text = dynamic_cast<const Text*>(&other))
        {
            m_text = text->m_text;
            m_font = text->m_font;
            m_fontSize = text->m_fontSize;
            m_shadow = text->m_shadow;
            m_shadowColor = text->m_shadowColor;
            m_shadowOffset = text->m_shadowOffset;
        }
    }

private:
    std::string m_text;
    std::string m_font;
    float m_fontSize = 20;
    bool m_shadow = false;
    Color4 m_shadowColor{0, 0, 0, 255};
    Vec2 m_shadowOffset{2, -2};
};

} // namespace eng
