/*
 * Pins down how the string helpers split text, trim it and pass a message through, mostly with
 * small case tables that include empty and null input.
 */
#include "config/CStringUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(StringUtilTest, ToStrKenizeDropsEmptyPieces)
{
    struct Case
    {
        const char* text;
        const char* delimiters;
        std::vector<std::string> pieces;
    };
    // Each character of the delimiter string separates by itself, so " ," splits at a blank or a
    // comma. Null delimiters leave the text whole, and blanks inside a piece are kept.
    const Case cases[] = {
        {"101+3+5", "+", {"101", "3", "5"}},
        {"++1++2+", "+", {"1", "2"}},
        {"a b,c", " ,", {"a", "b", "c"}},
        {"", "+", {}},
        {"+++", "+", {}},
        {"abc", nullptr, {"abc"}},
        {" 1 + 2 ", "+", {" 1 ", " 2 "}},
    };
    for (const auto& c : cases)
    {
        // The old entry shows that the list is replaced, not added to.
        std::vector<std::string> out = {"stale"};
        EXPECT_EQ(CStringUtil::ToStrKenize(c.text, c.delimiters, out), static_cast<int>(c.pieces.size()))
            << c.text;
        EXPECT_EQ(out, c.pieces) << c.text;
    }
    // Null text is different from empty text: it returns 0 and leaves the list as it was.
    std::vector<std::string> out = {"kept"};
    EXPECT_EQ(CStringUtil::ToStrKenize(nullptr, "+", out), 0);
    EXPECT_EQ(out, std::vector<std::string>{"kept"});
}

TEST(StringUtilTest, TrimsBlanksOnly)
{
    struct Case
    {
        std::string text, left, right;
    };
    // Only the space character is trimmed; a tab stays.
    const Case cases[] = {
        {"  a b  ", "a b  ", "  a b"},
        {"\ta\t", "\ta\t", "\ta\t"},
        {"   ", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases)
    {
        std::string l = c.text, r = c.text;
        EXPECT_EQ(CStringUtil::leftTrim(l), c.left);
        EXPECT_EQ(CStringUtil::rightTrim(r), c.right);
    }
    EXPECT_EQ(CStringUtil::MultipleLanguages("%d gold"), "%d gold");
}

} // namespace
