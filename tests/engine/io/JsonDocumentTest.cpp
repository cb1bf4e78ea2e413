/*
 * Compares JsonDocument with the nlohmann parser over hand-written texts and the JSON files of the
 * content folder. ExpectAgrees parses a text with both, requires that they accept or refuse it
 * alike, and on success lets SameAs walk the two trees together. The last tests cover what the
 * comparison leaves out: the nesting limit and lookups by name.
 */
#include "engine/io/JsonDocument.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{

using eng::JsonDocument;
using eng::JsonValue;
using Reference = nlohmann::json;

// Our document read as a general-purpose parser reads the same text: same kinds, numbers,
// strings, order of elements and (last of a repeated name) members.
::testing::AssertionResult SameAs(const JsonValue& ours, const Reference& ref, const std::string& path)
{
    // Puts the path in front of the reason, so a failure deep in a tree reads like "$.b.c[1]:
    // bool".
    auto differ = [&](const std::string& what) { return ::testing::AssertionFailure() << path << ": " << what; };
    switch (ref.type())
    {
    case Reference::value_t::null: return ours.IsNull() ? ::testing::AssertionSuccess() : differ("not null");
    case Reference::value_t::boolean:
        return ours.IsBoolean() && ours.AsBool() == ref.get<bool>() ? ::testing::AssertionSuccess() : differ("bool");
    // The reference keeps non-negative whole numbers as unsigned and negative ones as signed, so
    // 12 is checked here and -12 in the next case.
    case Reference::value_t::number_unsigned:
        return ours.IsUnsigned() && ours.AsUnsigned() == ref.get<uint64_t>() ? ::testing::AssertionSuccess()
                                                                             : differ("unsigned");
    case Reference::value_t::number_integer:
        return ours.GetKind() == JsonValue::Kind::Integer && ours.AsInt() == ref.get<int64_t>()
                   ? ::testing::AssertionSuccess()
                   : differ("integer");
    case Reference::value_t::number_float:
        return ours.IsFloat() && ours.AsDouble() == ref.get<double>() ? ::testing::AssertionSuccess() : differ("float");
    case Reference::value_t::string:
        return ours.IsString() && ours.AsString() == ref.get<std::string>() ? ::testing::AssertionSuccess()
                                                                           : differ("string");
    case Reference::value_t::array:
    {
        // Checked first, because the loop below indexes both arrays up to the same size.
        if (!ours.IsArray() || ours.Size() != ref.size())
            return differ("array size");
        for (size_t i = 0; i < ref.size(); ++i)
            if (auto r = SameAs(ours[i], ref[i], path + "[" + std::to_string(i) + "]"); !r)
                return r;
        return ::testing::AssertionSuccess();
    }
    case Reference::value_t::object:
    {
        if (!ours.IsObject())
            return differ("not an object");
        for (auto it = ref.begin(); it != ref.end(); ++it)
        {
            // For a repeated name Find must give the last value, since that is the one the
            // reference keeps: {"a":1,"a":2} is compared as 2.
            const JsonValue* member = ours.Find(it.key());
            if (!member)
                return differ("no member " + it.key());
            if (auto r = SameAs(*member, it.value(), path + "." + it.key()); !r)
                return r;
        }
        // The loop above finds members that ours lacks; this one finds names that only ours has.
        for (const JsonValue& member : ours)
            if (!ref.contains(std::string(member.Key())))
                return differ("extra member " + std::string(member.Key()));
        return ::testing::AssertionSuccess();
    }
    default: return differ("unexpected kind");
    }
}

void ExpectAgrees(const std::string& text)
{
    // With exceptions turned off, a bad text gives a discarded value instead of throwing.
    Reference ref = Reference::parse(text, nullptr, false);
    JsonDocument doc;
    std::string error;
    bool parsed = doc.Parse(text, &error);
    // Acceptance is compared first; the trees are walked only when both parsers took the text.
    EXPECT_EQ(parsed, !ref.is_discarded()) << text << " (" << error << ")";
    if (parsed && !ref.is_discarded())
        EXPECT_TRUE(SameAs(*doc.Root(), ref, "$")) << text;
}

TEST(JsonDocument, AcceptsAndRejectsWhatAStrictParserDoes)
{
    // The long numbers sit on the edges of the 64-bit types: 18446744073709551615 still fits
    // unsigned, while one more has to be read as a float. 1e999 is too large even for a double and
    // is refused.
    const char* cases[] = {
        // accepted
        "0", "-0", "12", "-12", "1.5", "-0.25e+3", "1E2", "18446744073709551615", "18446744073709551616",
        "-9223372036854775808", "-9223372036854775809", "true", "false", "null", "\"\"", " [ ] ", "{}",
        "[1,[2,[3,{}]],\"x\"]", "{\"a\":1,\"b\":{\"c\":[true,null]}}", "{\"a\":1,\"a\":2}",
        "\"\\u00e9\\u4e2d\\ud83d\\ude00\\n\\t\\\\\\/\\\"\"", "\"中文 é 😀\"", "{\"名字\":\"值\"}",
        "\n\t\r {\"k\" : [ 1 , 2 ] }\n",
        // refused
        "", " ", "01", "+1", ".5", "1.", "1e", "-", "--1", "1e999", "-1e999", "tru", "nul", "True", "[1,]", "[,1]",
        "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "{\"a\":1", "[1", "\"abc", "\"a\\x\"", "\"\\u12\"", "\"\\ud800\"",
        "\"\\udc00\"", "\"\\ud800\\u0041\"", "\"a\x01\"", "\"\xff\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"", "\"\xe4\xb8\"", "1 2", "{} x", "[1]]", "// c\n1", "/* c */ 1", "NaN", "Infinity",
    };
    for (const char* text : cases)
        ExpectAgrees(text);
}

TEST(JsonDocument, ReadsEveryShippedJsonFileAsAStrictParserDoes)
{
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SN_CONTENT_DIR))
    {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".json" && ext != ".ExportJson"))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Names the file in any failure, as the check itself prints only the text.
        SCOPED_TRACE(entry.path().string());
        ExpectAgrees(text.str());
        ++files;
    }
    // Without a lower bound, a folder with no matching files would pass unnoticed.
    EXPECT_GT(files, 40);
}

TEST(JsonDocument, RefusesNestingBeyondItsLimitWithoutRecursingFurther)
{
    JsonDocument doc;
    // Deep enough that a parser recursing once per bracket could run out of stack, so the limit
    // has to stop it early.
    std::string deep(100000, '[');
    std::string error;
    EXPECT_FALSE(doc.Parse(deep, &error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
    // A failed parse leaves no root to read.
    EXPECT_EQ(doc.Root(), nullptr);
    // With a limit of 3, three nested arrays still fit and a fourth is refused.
    EXPECT_TRUE(doc.Parse("[[[1]]]", nullptr, 3));
    EXPECT_FALSE(doc.Parse("[[[[1]]]]", nullptr, 3));
}

TEST(JsonDocument, FindsTheLastMemberOfARepeatedNameAndNothingInOtherKinds)
{
    JsonDocument doc;
    ASSERT_TRUE(doc.Parse(R"({"a":1,"b":"x","a":{"c":[1,2,3]}})"));
    const JsonValue& root = *doc.Root();
    ASSERT_NE(root.Find("a"), nullptr);
    EXPECT_TRUE(root.Find("a")->IsObject());
    EXPECT_EQ(root.Find("a")->Find("c")->Size(), 3u);
    EXPECT_EQ(root.Find("missing"), nullptr);
    // Looking up a name in a string gives null, and its size is 0, so callers may ask without
    // checking the kind first.
    EXPECT_EQ(root.Find("b")->Find("x"), nullptr);
    EXPECT_EQ(root.Find("b")->Size(), 0u);
}

} // namespace
