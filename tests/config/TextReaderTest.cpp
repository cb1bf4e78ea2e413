/*
 * Checks how the reader cuts a buffer into lines, first from text in memory and then from an
 * enciphered file. Lines drains a reader through ReadLine until IsEnd, so the case tables can
 * compare whole texts at once.
 */
#include "config/CTextReader.h"

#include "ContentDirFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Every line ReadLine gives, without its closing LF.
std::vector<std::string> Lines(CTextReader& reader, int capacity = 64)
{
    std::vector<std::string> lines;
    std::vector<char> out(static_cast<std::size_t>(capacity));
    while (!reader.IsEnd())
    {
        // Null before the end means the line did not fit. ReadLine must still have moved past it,
        // or this loop would not finish.
        if (reader.ReadLine(out.data(), capacity) == nullptr)
        {
            lines.push_back("<skipped>");
            continue;
        }
        std::string line(out.data());
        EXPECT_EQ(line.back(), '\n');
        line.pop_back();
        lines.push_back(line);
    }
    EXPECT_EQ(reader.ReadLine(out.data(), capacity), nullptr) << "null once at the end";
    return lines;
}

TEST(TextReaderTest, LinesEndOnlyAtCarriageReturn)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> lines;
    };
    // In "a\rb\r\n" the CR ends "a" and the "b" is skipped, the CR LF then closes an empty line,
    // and the end of the text gives one more.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b", ""}}, // a final line break leaves one empty last line
        {"a\r\nb", {"a", "b"}},           {"a\nb\n", {"a\nb\n"}}, // a lone LF stays inside the line
        {"a\rb\r\n", {"a", "", ""}},                              // the character after a CR is skipped
        {"\xEF\xBB\xBFx\r\n", {"x", ""}},                         // byte order mark dropped
        {"\xEF\xBB\xBF", {""}},           {"", {""}},
        {"\xEF\xBBx", {"\xEF\xBBx"}},
    };
    for (const auto& c : cases)
    {
        CTextReader reader;
        ASSERT_TRUE(reader.ReadText(c.text.data(), static_cast<int>(c.text.size())));
        EXPECT_EQ(Lines(reader), c.lines) << c.text;
    }
}

TEST(TextReaderTest, LineTooLongForTheBufferIsPassedOver)
{
    const std::string text = "123456\r\nabc\r\n";
    CTextReader reader;
    ASSERT_TRUE(reader.ReadText(text.data(), static_cast<int>(text.size())));
    // Six characters, LF and NUL need 8 bytes, so a capacity of 7 loses that line, but not the
    // ones after it.
    EXPECT_EQ(Lines(reader, 7), (std::vector<std::string>{"<skipped>", "abc", ""}));

    // Reading a text again starts the same reader over from the beginning.
    ASSERT_TRUE(reader.ReadText(text.data(), static_cast<int>(text.size())));
    char out[8];
    const char* line = reader.ReadLine(out, 8); // six characters + LF + NUL fit exactly
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line, reader.GetBufferData()) << "the line's start in the buffer";
    EXPECT_STREQ(out, "123456\n");
}

using TextReaderFileTest = ContentDirTest;

TEST_F(TextReaderFileTest, EncipheredFileWithByteOrderMark)
{
    PutContent("scp/t.csv", Encipher("\xEF\xBB\xBFh\r\n"));
    CTextReader reader;
    ASSERT_TRUE(reader.ReadFile("t.csv"));
    // The mark is gone, and a CR LF and a NUL have been added and counted: 1 + 2 + 2 + 1 = 6
    // bytes. The explicit length keeps the NUL in the expected string.
    EXPECT_EQ(std::string(reader.GetBufferData(), static_cast<std::size_t>(reader.GetBufferLength())),
              std::string("h\r\n\r\n\0", 6));
    EXPECT_FALSE(reader.ReadFile("missing.csv"));
}

} // namespace
