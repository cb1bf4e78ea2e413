/*
 * Checks that UTF-8 text decodes to code points and that damaged bytes become U+FFFD.
 */
#include "engine/io/Utf8.h"

#include <gtest/gtest.h>

namespace
{

TEST(Utf8Test, DecodesCodePointsAndReplacesDamage)
{
    // E5 9C BA gives 0x5000 + 0x700 + 0x3A = 0x573A. A damaged sequence yields one replacement in
    // total, not one per byte, and decoding resumes at the next good character.
    const struct
    {
        const char* label;
        std::string text;
        std::vector<uint32_t> codes;
    } cases[] = {
        {"ascii", "a1", {'a', '1'}},
        {"two to four bytes", "\xC2\xA9\xE5\x9C\xBA\xF0\x9F\x98\x80", {0xA9, 0x573A, 0x1F600}},
        {"stray continuation", "\x80x", {0xFFFD, 'x'}},
        {"truncated", "\xE5\x9C", {0xFFFD}},
        {"interrupted",
         "\xE5\x9C"
         "a",
         {0xFFFD, 'a'}},
        {"overlong", "\xC0\xAF", {0xFFFD}},
        {"surrogate", "\xED\xA0\x80", {0xFFFD}},
        {"past unicode", "\xF4\x90\x80\x80", {0xFFFD}},
        {"bad lead", "\xFF", {0xFFFD}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eng::DecodeUtf8(c.text), c.codes) << c.label;
}

} // namespace
