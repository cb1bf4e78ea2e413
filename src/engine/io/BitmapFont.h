#pragma once

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/base/Ptr.h"
#include "engine/io/MissingFiles.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng
{

// One character of a bitmap font, in pixels of its page picture (y down).
struct Glyph
{
    uint32_t id = 0; // code point
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0; // from the pen position to the picture's top-left, y down
    int xadvance = 0;
    int page = 0;
};

// A glyph placed by BitmapFont::Layout.
struct PlacedGlyph
{
    const Glyph* glyph; // owned by the font
    Rect quad;          // where it is drawn, in text space: origin bottom-left, y up
};

// A bitmap font in the common text format: "info", "common", "page", "chars", "char",
// "kernings" and "kerning" lines of key=value pairs (values may be quoted).
class BitmapFont : public Object
{
public:
    static constexpr int kMaxPages = 16;

    // Null for damaged text: no "common" line with lineHeight and base, no page, a page id
    // outside 0..kMaxPages-1, a "char" without its numbers or with a negative size or an
    // unknown page, numbers that do not parse, an unterminated quote. `fileName` (as looked
    // up) places the page files beside the font.
    static Ptr<BitmapFont> Parse(const std::string& text, const std::string& fileName = "");

    const std::string& GetFileName() const { return m_file; }
    const std::string& GetFace() const { return m_face; }
    int GetSize() const { return m_size; }
    int GetLineHeight() const { return m_lineHeight; }
    int GetBase() const { return m_base; }
    // Page file names as written; GetPagePath adds the font's own folder ("Font/").
    const std::vector<std::string>& GetPageFiles() const { return m_pages; }
    std::string GetPagePath(int page) const;

    const Glyph* FindGlyph(uint32_t codePoint) const;
    size_t GetGlyphCount() const { return m_glyphs.size(); }
    int GetKerning(uint32_t first, uint32_t second) const;

    // Lines break at '\n'. A line is as wide as its last pen position or its rightmost glyph
    // edge, whichever is larger; the text is as high as lineHeight times the line count
    // (0 × 0 for empty text). Characters the font lacks are skipped.
    Size Measure(const std::string& utf8) const;
    std::vector<PlacedGlyph> Layout(const std::string& utf8, Size* size = nullptr) const;

private:
    BitmapFont() = default;

    std::string m_file;
    std::string m_face;
    int m_size = 0;
    int m_lineHeight = 0;
    int m_base = 0;
    std::vector<std::string> m_pages;
    std::unordered_map<uint32_t, Glyph> m_glyphs;
    std::unordered_map<uint64_t, int> m_kerning; // first << 32 | second
};

// Fonts by file name, read through the search paths on first use.
class FontCache
{
public:
    static FontCache& Get();

    // Null when the file is missing or damaged (and nothing is cached, so a later call reads
    // a damaged file again; a missing one is remembered, see MissingFiles).
    Ptr<BitmapFont> Find(const std::string& fntFile);
    bool IsLoaded(const std::string& fntFile) const { return m_fonts.count(fntFile) > 0; }
    void Remove(const std::string& fntFile) { m_fonts.erase(fntFile); }
    void Clear() // also on Director::Reset
    {
        m_fonts.clear();
        m_missing.Clear();
    }

private:
    FontCache();

    std::map<std::string, Ptr<BitmapFont>> m_fonts;
    MissingFiles m_missing;
};

} // namespace eng
