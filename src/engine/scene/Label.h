#pragma once

#include "engine/io/BitmapFont.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace eng
{

// Text in a bitmap font (".fnt", found through the font cache). Anchored at its centre; the
// colour is the node's colour. Its content size is the measured text when the font is known.
// A missing font follows ContentMode: strict gives nullptr, lenient a label that only keeps
// its text (size 0 × 0).
class BitmapLabel : public Node
{
public:
    static Ptr<BitmapLabel> Create(const std::string& text, const std::string& fntFile);

    void SetText(const std::string& text);
    std::string GetText() const override { return m_text; }
    const std::string& GetFontFile() const { return m_fontFile; }
    BitmapFont* GetFont() const { return m_font.Get(); } // null when the font is unknown

    // Where each glyph is drawn, in the label's own space (bottom-left origin); empty
    // without a font.
    std::vector<PlacedGlyph> GetGlyphs() const;

    const char* GetKind() const override { return "BitmapLabel"; }

protected:
    BitmapLabel() { SetAnchorPoint({0.5f, 0.5f}); }

private:
    std::string m_text;
    std::string m_fontFile;
    Ptr<BitmapFont> m_font;
};

enum class TextAlign
{
    Left,
    Center,
    Right
};

enum class TextVerticalAlign
{
    Top,
    Center,
    Bottom
};

// Text in a system (TrueType) font, drawn by the backend. Anchored at its centre; the colour
// is the node's colour. Without fixed dimensions its content size is the text as measured
// by the installed measure (the backend's; an estimate of half the font size per ASCII
// character and the full size for others, lines one font size high, until then).
class TextLabel : public Node
{
public:
    using Measure = std::function<Size(const std::string& text, const std::string& fontName, float fontSize)>;

    // An empty font name means the default font.
    static Ptr<TextLabel> Create(const std::string& text, const std::string& fontName, float fontSize);

    void SetText(const std::string& text);
    std::string GetText() const override { return m_text; }
    const std::string& GetFontName() const { return m_fontName; }
    void SetFontName(const std::string& fontName);
    float GetFontSize() const { return m_fontSize; }
    void SetFontSize(float size);

    // A box the text is laid out in; a side of 0 follows the text.
    Size GetDimensions() const { return m_dimensions; }
    void SetDimensions(Size dimensions);
    TextAlign GetAlign() const { return m_align; }
    void SetAlign(TextAlign align) { m_align = align; }
    TextVerticalAlign GetVerticalAlign() const { return m_verticalAlign; }
    void SetVerticalAlign(TextVerticalAlign align) { m_verticalAlign = align; }

    // nullptr puts the estimate back; so does Director::Reset.
    static void SetMeasure(Measure measure);
    static Size EstimateSize(const std::string& text, float fontSize);

    const char* GetKind() const override { return "TextLabel"; }

protected:
    TextLabel() { SetAnchorPoint({0.5f, 0.5f}); }

private:
    void UpdateSize();

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 0;
    Size m_dimensions;
    TextAlign m_align = TextAlign::Left;
    TextVerticalAlign m_verticalAlign = TextVerticalAlign::Top;
};

} // namespace eng
