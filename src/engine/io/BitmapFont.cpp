/*
 * Reads a text description of a bitmap font, keeps its glyphs, kerning pairs and page names, and
 * places UTF-8 text with them. Parsing is all or nothing: a malformed line or a bad required field
 * gives null, not a half-filled font. FontCache reads the file, hands the text to Parse and keeps
 * the font under its file name until the director resets. Layout does the placing through
 * FindGlyph and GetKerning, and Measure runs the same pass for the size alone.
 */
#include "engine/io/BitmapFont.h"

#include "engine/io/ErrorReport.h"
#include "engine/io/Utf8.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cctype>

namespace eng
{

namespace
{

// Far beyond any real font, small enough that sums over long texts stay exact in doubles.
constexpr long kMaxMagnitude = 1L << 24;

using Fields = std::map<std::string, std::string>;

bool IsSpace(char c)
{
    // Parse cuts lines at '\n' only, so counting '\r' as space lets files with CRLF line ends
    // through.
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits `line` into its tag and key=value fields. False for a field without '=' or an
// unterminated quote.
bool SplitLine(const std::string& line, std::string& tag, Fields& fields)
{
    // The line `page id=0 file="a b.png"` gives the tag `page` and the fields id → 0 and file → a
    // b.png; quotes let a value hold spaces. A blank line succeeds with an empty tag, and a
    // repeated key keeps its last value.
    size_t i = 0;
    size_t n = line.size();
    while (i < n && IsSpace(line[i]))
        ++i;
    size_t start = i;
    while (i < n && !IsSpace(line[i]))
        ++i;
    tag = line.substr(start, i - start);
    fields.clear();
    while (true)
    {
        while (i < n && IsSpace(line[i]))
            ++i;
        if (i >= n)
            return true;
        start = i;
        while (i < n && line[i] != '=' && !IsSpace(line[i]))
            ++i;
        if (i >= n || line[i] != '=' || i == start)
            return false;
        std::string key = line.substr(start, i - start);
        ++i;
        std::string value;
        if (i < n && line[i] == '"')
        {
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos)
                return false;
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        }
        else
        {
            start = i;
            while (i < n && !IsSpace(line[i]))
                ++i;
            value = line.substr(start, i - start);
        }
        fields[key] = value;
    }
}

bool ParseInt(const std::string& text, long& out)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i >= text.size())
        return false;
    long v = 0;
    for (; i < text.size(); ++i)
    {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        v = v * 10 + (text[i] - '0');
        // Checked after every digit, so `v` cannot overflow however long the text is: it stays
        // below ten times the limit plus ten, which fits a 32-bit long.
        if (v > kMaxMagnitude)
            return false;
    }
    out = negative ? -v : v;
    return true;
}

// A required integer field.
bool Get(const Fields& fields, const char* key, int& out)
{
    auto it = fields.find(key);
    long v = 0;
    if (it == fields.end() || !ParseInt(it->second, v))
        return false;
    // The cast loses nothing, since ParseInt accepts no magnitude above 1 << 24. On failure `out`
    // is left as it was.
    out = static_cast<int>(v);
    return true;
}

// An optional integer field: absent keeps `out`, present must parse.
bool GetOptional(const Fields& fields, const char* key, int& out)
{
    return fields.find(key) == fields.end() || Get(fields, key, out);
}

uint64_t KerningKey(uint32_t first, uint32_t second)
{
    // The first code point fills the high half, so the pair is ordered: (65, 86) and (86, 65) get
    // different keys.
    return (uint64_t(first) << 32) | second;
}

} // namespace

Ptr<BitmapFont> BitmapFont::Parse(const std::string& text, const std::string& fileName)
{
    Ptr<BitmapFont> font(new BitmapFont());
    font->m_file = fileName;
    bool haveCommon = false;
    std::string tag;
    Fields fields;
    size_t pos = 0;
    // With `<=`, text that ends in '\n' yields one more, empty line, which is harmless. The last
    // line sets `pos` to size + 1, and that ends the loop.
    while (pos <= text.size())
    {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!SplitLine(line, tag, fields))
            return nullptr;
        if (tag == "info")
        {
            auto face = fields.find("face");
            if (face != fields.end())
                font->m_face = face->second;
            if (!GetOptional(fields, "size", font->m_size))
                return nullptr;
        }
        else if (tag == "common")
        {
            if (!Get(fields, "lineHeight", font->m_lineHeight) || !Get(fields, "base", font->m_base) ||
                font->m_lineHeight < 0)
                return nullptr;
            haveCommon = true;
        }
        else if (tag == "page")
        {
            int id = 0;
            auto file = fields.find("file");
            if (!Get(fields, "id", id) || id < 0 || id >= kMaxPages || file == fields.end() ||
                file->second.empty())
                return nullptr;
            // Pages may come in any order. If id 2 comes first, slots 0 and 1 are made as empty
            // names, and the check after the loop rejects the font unless later lines fill them.
            if (static_cast<size_t>(id) >= font->m_pages.size())
                font->m_pages.resize(static_cast<size_t>(id) + 1);
            font->m_pages[static_cast<size_t>(id)] = file->second;
        }
        else if (tag == "char")
        {
            Glyph g;
            int id = 0;
            if (!Get(fields, "id", id) || !Get(fields, "x", g.x) || !Get(fields, "y", g.y) ||
                !Get(fields, "width", g.width) || !Get(fields, "height", g.height) ||
                !Get(fields, "xoffset", g.xoffset) || !Get(fields, "yoffset", g.yoffset) ||
                !Get(fields, "xadvance", g.xadvance) || !GetOptional(fields, "page", g.page))
                return nullptr;
            if (id < 0 || id > 0x10FFFF || g.x < 0 || g.y < 0 || g.width < 0 || g.height < 0 || g.page < 0 ||
                g.page >= kMaxPages)
                return nullptr;
            g.id = static_cast<uint32_t>(id);
            font->m_glyphs[g.id] = g;
        }
        else if (tag == "kerning")
        {
            int first = 0, second = 0, amount = 0;
            if (!Get(fields, "first", first) || !Get(fields, "second", second) ||
                !Get(fields, "amount", amount) || first < 0 || second < 0)
                return nullptr;
            font->m_kerning[KerningKey(static_cast<uint32_t>(first), static_cast<uint32_t>(second))] = amount;
        }
        // "chars", "kernings" and other lines carry nothing we need.
    }
    if (!haveCommon || font->m_pages.empty())
        return nullptr;
    for (const auto& page : font->m_pages)
        if (page.empty()) // page ids must run 0, 1, 2 ... without gaps
            return nullptr;
    // Checked only now because a char line may come before the page line it refers to. After this,
    // each glyph's page is a valid index into m_pages.
    for (const auto& entry : font->m_glyphs)
        if (static_cast<size_t>(entry.second.page) >= font->m_pages.size())
            return nullptr;
    return font;
}

std::string BitmapFont::GetPagePath(int page) const
{
    if (page < 0 || static_cast<size_t>(page) >= m_pages.size())
        return {};
    const std::string& file = m_pages[static_cast<size_t>(page)];
    size_t slash = m_file.find_last_of('/');
    // Page names are relative to the font file: `fonts/a.fnt` with page `a.png` gives
    // `fonts/a.png`. Reading file[0] is fine because Parse refuses empty names.
    if (slash == std::string::npos || file[0] == '/')
        return file;
    return m_file.substr(0, slash + 1) + file;
}

const Glyph* BitmapFont::FindGlyph(uint32_t codePoint) const
{
    auto it = m_glyphs.find(codePoint);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

int BitmapFont::GetKerning(uint32_t first, uint32_t second) const
{
    auto it = m_kerning.find(KerningKey(first, second));
    return it == m_kerning.end() ? 0 : it->second;
}

Size BitmapFont::Measure(const std::string& utf8) const
{
    Size size;
    Layout(utf8, &size);
    return size;
}

// Places glyphs left to right, line by line, with y pointing up and the bottom of the last line at
// 0. The results point into m_glyphs, so they must not outlive the font. Text that decodes to
// nothing gives no glyphs and a default Size.
std::vector<PlacedGlyph> BitmapFont::Layout(const std::string& utf8, Size* size) const
{
    std::vector<PlacedGlyph> placed;
    std::vector<uint32_t> codes = DecodeUtf8(utf8);
    if (codes.empty())
    {
        if (size)
            *size = Size();
        return placed;
    }
    double width = 0;
    double penX = 0;
    double lineRight = 0;
    int line = 0;
    bool havePrevious = false;
    uint32_t previous = 0;
    for (uint32_t code : codes)
    {
        if (code == '\n')
        {
            width = std::max(width, lineRight);
            penX = lineRight = 0;
            ++line;
            havePrevious = false;
            continue;
        }
        const Glyph* glyph = FindGlyph(code);
        if (glyph == nullptr)
        {
            // A character the font lacks takes no room, and the glyphs on either side of it are
            // not kerned with each other.
            havePrevious = false;
            continue;
        }
        if (havePrevious)
            penX += GetKerning(previous, code);
        // Top of the text at y = 0 for now; shifted up once the height is known.
        double left = penX + glyph->xoffset;
        // With lineHeight 20, yoffset 3 and glyph height 10 on the second of two lines, top is -23
        // and the quad starts at -33; adding the full height of 40 later puts it at 7.
        double top = -static_cast<double>(line) * m_lineHeight - glyph->yoffset;
        placed.push_back({glyph, Rect(static_cast<float>(left), static_cast<float>(top - glyph->height),
                                      static_cast<float>(glyph->width), static_cast<float>(glyph->height))});
        penX += glyph->xadvance;
        // The line reaches to the pen or to the glyph's right edge, whichever is further, so a
        // last glyph wider than its advance is not cut off: advance 9 and width 12 from x = 8 give
        // 20, not 17.
        lineRight = std::max({lineRight, penX, left + glyph->width});
        previous = code;
        havePrevious = true;
    }
    width = std::max(width, lineRight);
    // Lines are counted by breaks, so a trailing '\n' adds an empty line to the height.
    double height = static_cast<double>(line + 1) * m_lineHeight;
    for (auto& p : placed)
        p.quad.origin.y += static_cast<float>(height);
    if (size)
        *size = Size(static_cast<float>(width), static_cast<float>(height));
    return placed;
}

FontCache& FontCache::Get()
{
    static FontCache cache;
    return cache;
}

FontCache::FontCache()
{
    Director::Get().AddResetHook([this] { Clear(); });
}

Ptr<BitmapFont> FontCache::Find(const std::string& fntFile)
{
    auto it = m_fonts.find(fntFile);
    if (it != m_fonts.end())
        return it->second;
    std::string text;
    if (!m_missing.Read(fntFile, text))
        return nullptr;
    // The file name goes in as well because GetPagePath needs its folder. Only a parsed font is
    // stored, so after a failure the next Find goes through Read again.
    Ptr<BitmapFont> font = BitmapFont::Parse(text, fntFile);
    if (font)
        m_fonts[fntFile] = font;
    else
        ErrorReport::ReportDamaged(fntFile, "not a bitmap font this engine reads");
    return font;
}

} // namespace eng
