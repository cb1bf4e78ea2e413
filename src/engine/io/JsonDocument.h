#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace eng
{

// One value of a parsed document. Values live in their document and are read only; an
// object's members and an array's elements are stored side by side, so reading a layout,
// an armature or a sprite sheet walks flat memory instead of a tree of maps.
class JsonValue
{
public:
    enum class Kind : uint8_t
    {
        Null,
        Boolean,
        Integer,  // negative whole numbers
        Unsigned, // whole numbers from 0
        Float,
        String,
        Array,
        Object,
    };

    Kind GetKind() const { return m_kind; }
    bool IsNull() const { return m_kind == Kind::Null; }
    bool IsBoolean() const { return m_kind == Kind::Boolean; }
    bool IsNumber() const { return m_kind == Kind::Integer || m_kind == Kind::Unsigned || m_kind == Kind::Float; }
    bool IsWholeNumber() const { return m_kind == Kind::Integer || m_kind == Kind::Unsigned; }
    bool IsUnsigned() const { return m_kind == Kind::Unsigned; }
    bool IsFloat() const { return m_kind == Kind::Float; }
    bool IsString() const { return m_kind == Kind::String; }
    bool IsArray() const { return m_kind == Kind::Array; }
    bool IsObject() const { return m_kind == Kind::Object; }

    bool AsBool() const { return m_kind == Kind::Boolean && m_bool; }
    // Numbers of any kind convert, as a cast would; anything else reads as 0.
    double AsDouble() const;
    int64_t AsInt() const;
    uint64_t AsUnsigned() const;
    // Empty for anything but a string.
    std::string_view AsString() const
    {
        return m_kind == Kind::String ? std::string_view(m_text, m_length) : std::string_view();
    }

    // Elements of an array or members of an object; 0 for anything else.
    size_t Size() const { return IsArray() || IsObject() ? m_length : 0; }
    const JsonValue* begin() const { return m_first; }
    const JsonValue* end() const { return m_first + Size(); }
    const JsonValue& operator[](size_t i) const { return m_first[i]; }
    // The member's name, for values inside an object.
    std::string_view Key() const { return std::string_view(m_key, m_keyLength); }
    // The member called `key` of an object (the last one when a name repeats), or null.
    const JsonValue* Find(std::string_view key) const;

private:
    friend class JsonDocument;

    Kind m_kind = Kind::Null;
    bool m_bool = false;
    uint32_t m_keyLength = 0;
    uint32_t m_length = 0; // string bytes, or children
    const char* m_key = nullptr;
    union
    {
        int64_t m_int;
        uint64_t m_unsigned;
        double m_double;
        const char* m_text;
        const JsonValue* m_first;
        size_t m_firstIndex; // while parsing, before the values stop moving
    };

public:
    JsonValue() : m_int(0) {}
};

// A whole JSON text parsed strictly (RFC 8259: no comments, no trailing commas, valid UTF-8,
// finite numbers, nothing after the value). The document owns its text and every value.
class JsonDocument
{
public:
    JsonDocument() = default;
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // False with a reason (and the byte offset) when the text is not one valid JSON value or
    // nests deeper than `maxDepth` containers.
    bool Parse(std::string_view text, std::string* error = nullptr, int maxDepth = 512);
    // Null until a Parse succeeds.
    const JsonValue* Root() const { return m_values.empty() ? nullptr : &m_values.back(); }

private:
    class Parser;

    std::string m_text;
    std::vector<JsonValue> m_values;
    std::deque<std::string> m_decoded; // strings with escapes, decoded; a deque keeps them in place
};

} // namespace eng
