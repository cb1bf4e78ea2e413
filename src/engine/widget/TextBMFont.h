/*
 * Holds a widget's text and font file name as two plain strings, and makes both survive
 * Widget::Clone, which builds a blank through CreateBlank and then fills it through
 * CopyPropertiesFrom.
 */
#pragma once

#include "engine/widget/Widget.h"

namespace eng
{

// Text in a bitmap font (".fnt"). The colour is the node's colour.
class TextBMFont : public Widget
{
public:
    static Ptr<TextBMFont> Create() { return Ptr<TextBMFont>(new TextBMFont()); }
    const char* GetKind() const override { return "TextBMFont"; }

    void SetString(const std::string& text) { m_text = text; }
    const std::string& GetString() const { return m_text; }
    std::string GetText() const override { return m_text; }
    void SetFontFile(const std::string& fntName) { m_font = fntName; }
    const std::string& GetFontFile() const { return m_font; }

protected:
    TextBMFont() = default;
    Ptr<Widget> CreateBlank() const override { return Create(); }
    void CopyPropertiesFrom(const Widget& other) override
    {
        Widget::CopyPropertiesFrom(other);
        // The source arrives as a plain Widget, so one of another kind passes on its base
        // properties and leaves both strings as they were.
        if (const auto* text = dynamic_cast<const TextBMFont*>(&other))
        {
            m_text = text->m_text;
            m_font = text->m_font;
        }
    }

private:
    std::string m_text;
    std::string m_font;
};

} // namespace eng
