/*
 * Parses JSON text into one flat array of values, where the children of each container lie side by
 * side and the root comes last. Parse copies the text and runs a recursive-descent Parser over the
 * copy; strings without escapes point into that copy, others into decoded strings the document
 * keeps. Containers hold indices while the array grows, and Run turns them into pointers once it
 * is complete. Values therefore depend on their document, and the next Parse invalidates them.
 */
#include "engine/io/JsonDocument.h"

#include "engine/io/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace eng
{

// Kinds other than numbers give 0, a string such as "12" included. Integers beyond 2^53 may be
// rounded.
double JsonValue::AsDouble() const
{
    switch (m_kind)
    {
    case Kind::Integer: return static_cast<double>(m_int);
    case Kind::Unsigned: return static_cast<double>(m_unsigned);
    case Kind::Float: return m_double;
    default: return 0;
    }
}

int64_t JsonValue::AsInt() const
{
    switch (m_kind)
    {
    case Kind::Integer: return m_int;
    case Kind::Unsigned: return static_cast<int64_t>(m_unsigned);
    // Casting a float outside the integer's range is undefined, so the limit sits a little below
    // 2^63 (about 9.22e18). Within it the fraction is cut: -2.7 gives -2.
    case Kind::Float: return std::isfinite(m_double) && std::fabs(m_double) < 9.2e18 ? static_cast<int64_t>(m_double) : 0;
    default: return 0;
    }
}

uint64_t JsonValue::AsUnsigned() const
{
    switch (m_kind)
    {
    case Kind::Integer: return static_cast<uint64_t>(m_int);
    case Kind::Unsigned: return m_unsigned;
    // The limit lies just under 2^64 (about 1.845e19). A NaN fails the comparison and gives 0, as
    // does a negative number.
    case Kind::Float: return m_double >= 0 && m_double < 1.8e19 ? static_cast<uint64_t>(m_double) : 0;
    default: return 0;
    }
}

const JsonValue* JsonValue::Find(std::string_view key) const
{
    if (m_kind != Kind::Object)
        return nullptr;
    // Members are few (a widget has about a dozen); a backward scan finds the last of a
    // repeated name, as a map filled in reading order would keep it.
    for (size_t i = m_length; i-- > 0;)
    {
        const JsonValue& member = m_first[i];
        // The lengths are compared first, so memcmp stays inside both names and "id" does not
        // match "idle".
        if (member.m_keyLength == key.size() && std::memcmp(member.m_key, key.data(), key.size()) == 0)
            return &member;
    }
    return nullptr;
}

// Lives for a single Parse. Its methods return false on failure and the callers pass that up at
// once, leaving the stack as it is because the parser is then thrown away.
class JsonDocument::Parser
{
public:
    Parser(JsonDocument& doc, int maxDepth)
        : m_doc(doc), m_p(doc.m_text.data()), m_begin(m_p), m_end(m_p + doc.m_text.size()), m_maxDepth(maxDepth)
    {
    }

    bool Run(std::string* error)
    {
        JsonValue root;
        SkipSpace();
        // The root sits at depth 0 and is kept outside m_values until its descendants are in
        // place.
        if (!Value(root, 0))
            return Report(error);
        SkipSpace();
        if (m_p != m_end)
        {
            Fail("text after the value");
            return Report(error);
        }
        m_doc.m_values.push_back(root);
        // Growing the vector may move its storage, so pointers are taken only after the last
        // push_back. Nothing may be added to m_values after this loop.
        JsonValue* base = m_doc.m_values.data();
        for (JsonValue& v : m_doc.m_values)
            if (v.m_kind == JsonValue::Kind::Array || v.m_kind == JsonValue::Kind::Object)
                v.m_first = base + v.m_firstIndex;
        return true;
    }

private:
    bool Report(std::string* error)
    {
        // The offset counts bytes from 0: "[1,2" gives "unexpected end at byte 4".
        if (error)
            *error = m_error + " at byte " + std::to_string(m_at - m_begin);
        return false;
    }
    bool Fail(const char* what)
    {
        // The first failure wins, so the message and position name the original cause even if an
        // outer level were to fail as well.
        if (m_error.empty())
        {
            m_error = what;
            m_at = m_p;
        }
        return false;
    }
    void SkipSpace()
    {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }
    bool Literal(const char* word, size_t length)
    {
        // The remaining length is tested first, so memcmp cannot read past the end. On a mismatch
        // m_p stays on the first letter, which is where the error points.
        if (static_cast<size_t>(m_end - m_p) < length || std::memcmp(m_p, word, length) != 0)
            return Fail("invalid literal");
        m_p += length;
        return true;
    }

    // Expects m_p on the first character of the value, with spaces already skipped, and leaves it
    // just past the value. Recurses through Container, whose depth check bounds the use of the
    // call stack.
    bool Value(JsonValue& out, int depth)
    {
        if (m_p == m_end)
            return Fail("unexpected end");
        switch (*m_p)
        {
        case '{': return Container(out, depth, true);
        case '[': return Container(out, depth, false);
        // The comma expression sets the kind only when String succeeded and then yields true.
        case '"': return String(out.m_text, out.m_length) && (out.m_kind = JsonValue::Kind::String, true);
        case 't': out.m_kind = JsonValue::Kind::Boolean; out.m_bool = true; return Literal("true", 4);
        case 'f': out.m_kind = JsonValue::Kind::Boolean; out.m_bool = false; return Literal("false", 5);
        case 'n': out.m_kind = JsonValue::Kind::Null; return Literal("null", 4);
        // Anything not recognised above lands here, so a stray letter or bracket is reported as
        // "invalid value".
        default: return Number(out);
        }
    }

    bool Container(JsonValue& out, int depth, bool object)
    {
        // Only containers count: with a limit of 1, "[1]" passes and "[[1]]" fails.
        if (depth >= m_maxDepth)
            return Fail("nested too deeply");
        ++m_p; // the bracket
        const char close = object ? '}' : ']';
        // All open containers share m_stack. Entries from `mark` up belong to this one, those
        // below to its parents.
        const size_t mark = m_stack.size();
        SkipSpace();
        if (m_p != m_end && *m_p == close)
            ++m_p;
        else
        {
            for (;;)
            {
                JsonValue child;
                if (object)
                {
                    if (m_p == m_end || *m_p != '"')
                        return Fail("expected a member name");
                    const char* key = nullptr;
                    uint32_t keyLength = 0;
                    if (!String(key, keyLength))
                        return false;
                    SkipSpace();
                    if (m_p == m_end || *m_p != ':')
                        return Fail("expected ':'");
                    ++m_p;
                    SkipSpace();
                    if (!Value(child, depth + 1))
                        return false;
                    // The name is set after Value has filled in the child; it belongs to the
                    // member, not to the value parsed.
                    child.m_key = key;
                    child.m_keyLength = keyLength;
                }
                else if (!Value(child, depth + 1))
                    return false;
                m_stack.push_back(child);
                SkipSpace();
                if (m_p == m_end)
                    return Fail("unexpected end");
                if (*m_p == ',')
                {
                    ++m_p;
                    SkipSpace();
                    // A comma demands another entry, so "[1,]" fails with "invalid value" and an
                    // object's trailing comma with "expected a member name".
                    continue;
                }
                if (*m_p != close)
                    return Fail(object ? "expected ',' or '}'" : "expected ',' or ']'");
                ++m_p;
                break;
            }
        }
        // The children move to the document side by side; theirs are already there.
        std::vector<JsonValue>& values = m_doc.m_values;
        out.m_kind = object ? JsonValue::Kind::Object : JsonValue::Kind::Array;
        // For "[1,[2,3]]" the inner array finishes first and puts 2 and 3 at indices 0 and 1. The
        // outer one then adds 1 and the inner array at 2 and 3, so its first index is 2, and Run
        // puts the root at 4.
        out.m_firstIndex = values.size();
        out.m_length = static_cast<uint32_t>(m_stack.size() - mark);
        values.insert(values.end(), m_stack.begin() + static_cast<std::ptrdiff_t>(mark), m_stack.end());
        // Removes just this container's children, leaving the parent's earlier ones ready for the
        // next push.
        m_stack.resize(mark);
        return true;
    }

    // Checks the JSON grammar by hand first, since from_chars accepts forms JSON forbids, such as
    // "1." or ".5". Whole numbers become Integer when they start with a minus and Unsigned
    // otherwise; a fraction or an exponent makes a Float.
    bool Number(JsonValue& out)
    {
        const char* start = m_p;
        const char* p = m_p;
        bool negative = false, whole = true;
        if (p != m_end && *p == '-')
        {
            negative = true;
            ++p;
        }
        if (p == m_end || *p < '0' || *p > '9')
            return Fail("invalid value");
        // A leading zero stands alone: "01" is read as 0, and the caller then rejects the "1" that
        // follows.
        if (*p == '0')
            ++p;
        else
            while (p != m_end && *p >= '0' && *p <= '9')
                ++p;
        if (p != m_end && *p == '.')
        {
            whole = false;
            ++p;
            if (p == m_end || *p < '0' || *p > '9')
                return Fail("invalid number");
            while (p != m_end && *p >= '0' && *p <= '9')
                ++p;
        }
        if (p != m_end && (*p == 'e' || *p == 'E'))
        {
            whole = false;
            ++p;
            if (p != m_end && (*p == '+' || *p == '-'))
                ++p;
            if (p == m_end || *p < '0' || *p > '9')
                return Fail("invalid number");
            while (p != m_end && *p >= '0' && *p <= '9')
                ++p;
        }
        // Moved only after the grammar check, so errors above point at the start of the number.
        m_p = p;
        if (whole)
        {
            if (negative)
            {
                int64_t v = 0;
                // Fails only when the value does not fit: -9223372036854775809 drops through to
                // the float conversion below.
                if (std::from_chars(start, p, v).ec == std::errc())
                {
                    out.m_kind = JsonValue::Kind::Integer;
                    out.m_int = v;
                    return true;
                }
            }
            else
            {
                uint64_t v = 0;
                if (std::from_chars(start, p, v).ec == std::errc())
                {
                    out.m_kind = JsonValue::Kind::Unsigned;
                    out.m_unsigned = v;
                    return true;
                }
            }
            // Too large for 64 bits: kept as a float, as other readers do.
        }
        double d = 0;
        auto result = std::from_chars(start, p, d);
        if (result.ec != std::errc() || !std::isfinite(d))
        {
            // Moves back so that the error names the start of the number, not its end. "1e999"
            // ends up here.
            m_p = start;
            return Fail("number out of range");
        }
        out.m_kind = JsonValue::Kind::Float;
        out.m_double = d;
        return true;
    }

    // Reads a string at m_p (on its opening quote). Plain strings stay in the text; strings
    // with escapes are decoded into the document.
    bool String(const char*& text, uint32_t& length)
    {
        // The scan only finds the closing quote and checks the bytes; whether an escape is valid
        // is left to Unescape.
        ++m_p;
        const char* start = m_p;
        bool escaped = false;
        while (m_p != m_end && *m_p != '"')
        {
            unsigned char c = static_cast<unsigned char>(*m_p);
            if (c == '\\')
            {
                escaped = true;
                if (++m_p == m_end)
                    return Fail("unexpected end");
                // Skips the character after the backslash unseen, so an escaped quote does not end
                // the string.
                ++m_p;
            }
            else if (c < 0x20)
                return Fail("control character in a string");
            else if (c < 0x80)
                ++m_p;
            else if (!Utf8())
                return false;
        }
        if (m_p == m_end)
            return Fail("unterminated string");
        const char* stop = m_p++;
        // Lengths are stored in 32 bits, and a longer string would be cut short by the cast below.
        if (stop - start > UINT32_MAX)
            return Fail("string too long");
        // A plain string costs no copy: the value points between the quotes in the document's text
        // and is not null-terminated.
        if (!escaped)
        {
            text = start;
            length = static_cast<uint32_t>(stop - start);
            return true;
        }
        // The value will point into this string, so it must not be moved or changed while the
        // value is in use.
        std::string& decoded = m_doc.m_decoded.emplace_back();
        // m_p is already past the closing quote, so an escape error reports that position and not
        // the escape's own.
        if (!Unescape(start, stop, decoded))
            return false;
        text = decoded.data();
        length = static_cast<uint32_t>(decoded.size());
        return true;
    }

    // One multi-byte UTF-8 sequence at m_p: no overlong forms, no surrogates, nothing past
    // U+10FFFF.
    bool Utf8()
    {
        const auto* p = reinterpret_cast<const unsigned char*>(m_p);
        const auto* end = reinterpret_cast<const unsigned char*>(m_end);
        int extra;
        uint32_t cp;
        // The lead byte tells how many bytes follow. C0 and C1 could only begin overlong forms,
        // and F5 and above would pass U+10FFFF, so they are refused here.
        if (p[0] >= 0xC2 && p[0] <= 0xDF)
        {
            extra = 1;
            cp = p[0] & 0x1F;
        }
        else if (p[0] >= 0xE0 && p[0] <= 0xEF)
        {
            extra = 2;
            cp = p[0] & 0x0F;
        }
        else if (p[0] >= 0xF0 && p[0] <= 0xF4)
        {
            extra = 3;
            cp = p[0] & 0x07;
        }
        else
            return Fail("invalid UTF-8");
        // The sequence needs extra + 1 bytes; checking now keeps the loop from reading beyond the
        // text.
        if (end - p <= extra)
            return Fail("invalid UTF-8");
        for (int i = 1; i <= extra; ++i)
        {
            if ((p[i] & 0xC0) != 0x80)
                return Fail("invalid UTF-8");
            // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return Fail("invalid UTF-8");
        // Moves on only once the whole sequence is accepted, so an error points at its lead byte.
        m_p += extra + 1;
        return true;
    }

    static int Hex(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Reads exactly four hex digits within the string and moves p past them only on success:
    // "20AC" gives 0x20AC.
    bool Code(const char*& p, const char* stop, uint32_t& out)
    {
        if (stop - p < 4)
            return false;
        out = 0;
        for (int i = 0; i < 4; ++i)
        {
            int h = Hex(p[i]);
            if (h < 0)
                return false;
            out = (out << 4) | static_cast<uint32_t>(h);
        }
        p += 4;
        return true;
    }

    bool Unescape(const char* p, const char* stop, std::string& out)
    {
        out.reserve(static_cast<size_t>(stop - p));
        while (p != stop)
        {
            if (*p != '\\')
            {
                out += *p++;
                continue;
            }
            ++p;
            // Reading without a bounds check relies on String, which has made sure that a
            // character follows each backslash before `stop`.
            char e = *p++;
            switch (e)
            {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u':
            {
                uint32_t cp = 0;
                if (!Code(p, stop, cp))
                    return Fail("invalid \\u escape");
                // Characters beyond U+FFFF are written as two escapes, a high half and then a low
                // one. Either half alone has no UTF-8 form and is refused.
                if (cp >= 0xD800 && cp <= 0xDBFF)
                {
                    uint32_t low = 0;
                    if (stop - p < 2 || p[0] != '\\' || p[1] != 'u')
                        return Fail("lone surrogate");
                    p += 2;
                    if (!Code(p, stop, low) || low < 0xDC00 || low > 0xDFFF)
                        return Fail("lone surrogate");
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                else if (cp >= 0xDC00 && cp <= 0xDFFF)
                    return Fail("lone surrogate");
                AppendUtf8(out, cp);
                break;
            }
            default: return Fail("invalid escape");
            }
        }
        return true;
    }

    JsonDocument& m_doc;
    // Must stay declared before m_begin, which the constructor initialises from it.
    const char* m_p;
    const char* m_begin;
    const char* m_end;
    int m_maxDepth;
    // Children of containers that are still open; a finished container moves its own to the
    // document.
    std::vector<JsonValue> m_stack;
    std::string m_error;
    // Set by the first Fail, and read by Report only after one.
    const char* m_at = nullptr;
};

// On success `error` is left untouched. On failure the document holds no values, even if an
// earlier Parse had filled it.
bool JsonDocument::Parse(std::string_view text, std::string* error, int maxDepth)
{
    m_values.clear();
    m_decoded.clear();
    // Must come before the parser is built, since its constructor takes pointers into this copy.
    m_text.assign(text.data(), text.size());
    // A rough guess to save regrowth, one value per 16 bytes: 160 bytes reserve room for 11.
    // Denser text merely makes the vector grow.
    m_values.reserve(text.size() / 16 + 1);
    Parser parser(*this, maxDepth);
    if (parser.Run(error))
        return true;
    m_values.clear();
    m_decoded.clear();
    return false;
}

} // namespace eng
