/*
 * Stores a string with the picture and cell size used for its glyphs, and derives the widget's
 * content size from them. SetProperties stores the cell data and then passes the text to
 * SetString, which does the sizing, so a later change of text resizes the widget by the same rule.
 */
#pragma once

#include "engine/widget/Widget.h"

namespace eng
{

// Text drawn from a picture of equal-sized glyph cells starting at `startChar`. Its content
// size is (characters × item width, item height) once the item size is known.
class TextAtlas : public Widget
{
public:
    static Ptr<TextAtlas> Create() { return Ptr<TextAtlas>(new TextAtlas()); }
    const char* GetKind() const override { return "TextAtlas"; }

    void SetProperties(const std::string& text, const std::string& atlasName, float itemWidth,
                       float itemHeight, char startChar)
    {
        m_atlas = atlasName;
        // Negative and NaN sizes become 0, which SetString treats as not yet known.
        m_itemWidth = itemWidth > 0 ? itemWidth : 0;
        m_itemHeight = itemHeight > 0 ? itemHeight : 0;
        m_startChar = startChar;
        // Must come last, because it computes the content size from the item sizes stored above.
        SetString(text);
    }
    void SetString(const std::string& text)
    {
        m_text = text;
        // Five characters in cells of 12 × 16 give 60 × 16, and an empty string gives width 0. The
        // count is in bytes, one cell for each char. Without both item sizes the content size is
        // left alone.
        if (m_itemWidth > 0 && m_itemHeight > 0)
            SetContentSize({m_itemWidth * static_cast<float>(text.size()), m_itemHeight});
    }
    const std::string& GetString() const { return m_text; }
    std::string GetText() const override { return m_text; }
    const std::string& GetAtlasName() const { return m_atlas; }
    float GetItemWidth() const { return m_itemWidth; }
    float GetItemHeight() const { return m_itemHeight; }
    char GetStartChar() const { return m_startChar; }

protected:
    TextAtlas() = default;
    Ptr<Widget> CreateBlank() const override { return Create(); }
    void CopyPropertiesFrom(const Widget& other) override
    {
        Widget::CopyPropertiesFrom(other);
        if (const auto* text = dynamic_cast<const TextAtlas*>(&other))
        {
            // Fields are assigned directly, so the sizing in SetString does not run here.
            m_text = text->m_text;
            m_atlas = text->m_atlas;
            m_itemWidth = text->m_itemWidth;
            m_itemHeight = text->m_itemHeight;
            m_startChar = text->m_startChar;
        }
    }

private:
    std::string m_text;
    std::string m_atlas;
    float m_itemWidth = 0;
    float m_itemHeight = 0;
    char m_startChar = '0';
};

} // namespace eng
