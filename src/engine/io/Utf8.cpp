/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 takes the sequence length from the lead
 * byte, gathers the continuation bytes and substitutes a replacement character for malformed
 * input. AppendUtf8 goes the other way for one code point and leaves its validity to the caller.
 */
#include "engine/io/Utf8.h"

namespace eng
{

std::vector<uint32_t> DecodeUtf8(const std::string& text)
{
    std::vector<uint32_t> out;
    // A code point takes at least one byte, so this is enough for any text.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    size_t i = 0;
    while (i < n)
    {
        unsigned char lead = s[i];
        if (lead < 0x80)
        {
            out.push_back(lead);
            ++i;
            continue;
        }
        int extra = 0;
        uint32_t cp = 0;
        uint32_t min = 0;
        if ((lead & 0xE0) == 0xC0)
            extra = 1, cp = lead & 0x1F, min = 0x80;
        else if ((lead & 0xF0) == 0xE0)
            extra = 2, cp = lead & 0x0F, min = 0x800;
        else if ((lead & 0xF8) == 0xF0)
            extra = 3, cp = lead & 0x07, min = 0x10000;
        else
        {
            out.push_back(kReplacementChar);
            ++i;
            continue;
        }
        size_t j = 1;
        for (; j <= static_cast<size_t>(extra); ++j)
        {
            // In E2 82 41 the loop stops at 41 with j = 2: one replacement covers the first two
            // bytes, and 41 is then read as "A".
            if (i + j >= n || (s[i + j] & 0xC0) != 0x80)
                break;
            cp = (cp << 6) | (s[i + j] & 0x3F);
        }
        if (j <= static_cast<size_t>(extra))
        {
            // Truncated: the bytes read so far become one replacement, the next byte starts afresh.
            out.push_back(kReplacementChar);
            i += j;
            continue;
        }
        // `min` catches overlong forms: C0 80 decodes to 0, below 0x80, and becomes one
        // replacement for both bytes.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = kReplacementChar;
        out.push_back(cp);
        i += j;
    }
    return out;
}

void AppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80)
        out += static_cast<char>(cp);
    else if (cp < 0x800)
    {
        // U+00E9 gives C3 A9: 3 from the upper bits, 0x29 from the low six.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace eng
