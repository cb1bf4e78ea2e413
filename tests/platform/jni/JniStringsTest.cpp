#include "platform/jni/JniStrings.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace std::string_literals;

TEST(JniStrings, Utf8BecomesHostText)
{
    struct Case
    {
        std::string utf8;
        std::u16string expected;
    };
    const Case cases[] = {
        {"level1", u"level1"},
        {"魔法勺", u"魔法勺"},
        {"\xF0\x9F\x8D\xAC", u"\U0001F36C"}, // a surrogate pair
        {"a\0b"s, u"a\0b"s},
        {"a\xFF" "b", u"a\uFFFD" "b"},            // no lead byte
        {"\xE9\xAD", u"\uFFFD\uFFFD"},            // cut short
        {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong '/'
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}, // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
        {"\xE9" "a", u"\uFFFD" "a"},              // a lead without its continuation
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.expected) << c.utf8;
}

TEST(JniStrings, HostTextBecomesUtf8)
{
    EXPECT_EQ(Utf16ToUtf8(u"糖果\U0001F36C"), "糖果\xF0\x9F\x8D\xAC");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(u"\xD83C" "a", 2)), "\xEF\xBF\xBD" "a"); // a lone high surrogate
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xDF36')), "\xEF\xBF\xBD");         // a lone low one
}

} // namespace
