/*
 * Converts text between the game's UTF-8 and the host's UTF-16. Utf8ToUtf16 and Utf16ToUtf8 do the
 * plain conversion and replace malformed input instead of failing. CJniLocalString and JniToUtf8
 * build on them to create a host string and to read one back.
 */
#include "platform/jni/JniStrings.h"

#include "engine/io/Utf8.h"

namespace
{
constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::u16string Utf8ToUtf16(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    const size_t size = text.size();
    for (size_t i = 0; i < size;)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t cp = 0;
        // The smallest code point that needs this length; anything below it is an overlong form.
        // C0 80 decodes to 0, below 0x80, and is refused.
        char32_t minimum = 0;
        if (lead < 0x80)
        {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0)
        {
            length = 2;
            cp = lead & 0x1F;
            minimum = 0x80;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            length = 3;
            cp = lead & 0x0F;
            minimum = 0x800;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            length = 4;
            cp = lead & 0x07;
            minimum = 0x10000;
        }
        // Length 0 means a stray continuation byte or a lead of F8 and above. The size test keeps
        // the loop below from reading past a sequence cut off at the end.
        bool valid = length > 0 && i + static_cast<size_t>(length) <= size;
        for (int k = 1; valid && k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = IsContinuation(next);
            cp = (cp << 6) | (next & 0x3F);
        }
        valid = valid && cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (!valid)
        {
            out += kReplacement;
            // Only one byte is skipped, so decoding resumes at the next: C3 41 gives U+FFFD and
            // then "A".
            ++i;
            continue;
        }
        if (cp >= 0x10000)
        {
            // Splits the 20 bits left into a surrogate pair. F0 9F 98 80 is 0x1F600; less 0x10000
            // that is 0xF600, whose upper bits 0x3D give D83D and lower bits 0x200 give DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
        else
        {
            out += static_cast<char16_t>(cp);
        }
        i += static_cast<size_t>(length);
    }
    return out;
}

std::string Utf16ToUtf8(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
        {
            eng::AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                     (static_cast<char32_t>(text[i + 1]) - 0xDC00));
            // The low half was used with the high one; without this step it would be read again as
            // a lone surrogate.
            ++i;
        }
        else if (unit >= 0xD800 && unit <= 0xDFFF)
        {
            eng::AppendUtf8(out, kReplacement);
        }
        else
        {
            eng::AppendUtf8(out, unit);
        }
    }
    return out;
}

CJniLocalString::CJniLocalString(JNIEnv* env, const std::string& utf8) : m_env(env)
{
    const std::u16string units = Utf8ToUtf16(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t), "host characters are UTF-16 units");
    // The length is passed explicitly, so a NUL inside the text does not end the string.
    m_string = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!m_string)
        env->ExceptionClear();
}

CJniLocalString::~CJniLocalString()
{
    // Local references belong to the thread that made them, so the object must be destroyed on the
    // thread that created it.
    if (m_string)
        m_env->DeleteLocalRef(m_string);
}

std::string JniToUtf8(JNIEnv* env, jstring text)
{
    if (!text)
        return std::string();
    // The length counts UTF-16 units, not characters, which is also what GetStringRegion expects.
    std::u16string units(static_cast<size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return Utf16ToUtf8(units);
}
