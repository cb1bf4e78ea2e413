/*
 * Two text nodes that keep their content size in step with their text. The bitmap label asks its
 * font for size and glyphs; the text label uses a shared measuring function, or an estimate while
 * none is installed, and measures again after each change of text, font or box.
 */
#include "engine/scene/Label.h"

#include "engine/base/ContentMode.h"
#include "engine/io/Utf8.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace eng
{

Ptr<BitmapLabel> BitmapLabel::Create(const std::string& text, const std::string& fntFile)
{
    Ptr<BitmapFont> font = FontCache::Get().Find(fntFile);
    if (!font && !ContentMode::IsLenient())
        return nullptr;
    Ptr<BitmapLabel> label(new BitmapLabel());
    label->m_fontFile = fntFile;
    label->m_font = font;
    // Must follow the font assignment, because SetText measures only when a font is set.
    label->SetText(text);
    return label;
}

void BitmapLabel::SetText(const std::string& text)
{
    m_text = text;
    if (m_font)
        SetContentSize(m_font->Measure(m_text));
}

std::vector<PlacedGlyph> BitmapLabel::GetGlyphs() const
{
    return m_font ? m_font->Layout(m_text) : std::vector<PlacedGlyph>();
}

namespace
{

TextLabel::Measure& CurrentMeasure()
{
    static TextLabel::Measure measure = []
    {
        // Registered once, when the measure is first needed.
        Director::Get().AddResetHook([] { TextLabel::SetMeasure(nullptr); });
        return TextLabel::Measure();
    }();
    return measure;
}

} // namespace

Ptr<TextLabel> TextLabel::Create(const std::string& text, const std::string& fontName, float fontSize)
{
    Ptr<TextLabel> label(new TextLabel());
    label->m_text = text;
    label->m_fontName = fontName;
    // Negative sizes become 0, and so does NaN, as it fails the comparison.
    label->m_fontSize = fontSize > 0 ? fontSize : 0;
    label->UpdateSize();
    return label;
}

void TextLabel::SetText(const std::string& text)
{
    m_text = text;
    UpdateSize();
}

void TextLabel::SetFontName(const std::string& fontName)
{
    m_fontName = fontName;
    UpdateSize();
}

void TextLabel::SetFontSize(float size)
{
    m_fontSize = size > 0 ? size : 0;
    UpdateSize();
}

void TextLabel::SetDimensions(Size dimensions)
{
    m_dimensions = Size(std::max(dimensions.width, 0.0f), std::max(dimensions.height, 0.0f));
    UpdateSize();
}

void TextLabel::SetMeasure(Measure measure)
{
    // Existing labels keep their size until one of their own setters measures again.
    CurrentMeasure() = std::move(measure);
}

// At size 20, "ab\nc" has lines of 20 and 10, giving 20 × 40. A trailing newline adds a line's
// height; empty text is 0 × 0.
Size TextLabel::EstimateSize(const std::string& text, float fontSize)
{
    std::vector<uint32_t> codes = DecodeUtf8(text);
    if (codes.empty())
        return {};
    float width = 0;
    float line = 0;
    int lines = 1;
    for (uint32_t code : codes)
    {
        if (code == '\n')
        {
            width = std::max(width, line);
            line = 0;
            ++lines;
            continue;
        }
        line += code < 0x80 ? fontSize / 2 : fontSize;
    }
    // The last line has no newline to record it in the loop.
    width = std::max(width, line);
    return {width, fontSize * static_cast<float>(lines)};
}

void TextLabel::UpdateSize()
{
    const Measure& measure = CurrentMeasure();
    Size text = measure ? measure(m_text, m_fontName, m_fontSize) : EstimateSize(m_text, m_fontSize);
    // Each side is chosen separately, so a box with only a width keeps the measured height.
    SetContentSize({m_dimensions.width > 0 ? m_dimensions.width : text.width,
                    m_dimensions.height > 0 ? m_dimensions.height : text.height});
}

} // namespace eng
