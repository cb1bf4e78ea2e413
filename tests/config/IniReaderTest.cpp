/*
 * Checks the dialect of the settings reader, its fallback to a second file name and the shipped
 * settings file. Most rules sit in one long text, kSettings, and the table kCases says what each
 * of its settings must answer when asked as a number and as a text. ExpectSettings runs that table
 * against a reader, so the same text can be checked with and without a byte order mark. The file
 * tests use the temporary content root, while the last test reads the real content directory.
 */
#include "config/CIniReader.h"

#include "ContentDirFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// CR LF ends a line and a lone line feed does not, so the line breaks are part of the test. TOP
// stands before the first header, belongs to no section and is lost.
const std::string kSettings = "TOP=1\r\n"
                              "[SYSTEM]\r\n"
                              "A=0012\r\n"
                              "EMPTY=\r\n"
                              "NEG=-3\r\n"
                              "  PAD  =  7  \r\n"
                              "TEXT= hello world \r\n"
                              "  #HASH=4\r\n"
                              "#C=1\r\n"
                              "//D=1\r\n"
                              "BIG=1234567890\r\n"
                              "NINE=999999999\r\n"
                              "X=1\r\n"
                              "X=2\r\n"
                              "EQ=a=b\r\n"
                              "junk line\r\n"
                              "[OTHER]x\r\n"
                              "AFTER=5\r\n"
                              "[TWICE]\r\n"
                              "OLD=1\r\n"
                              "[OTHER]\r\n"
                              "O=1\r\n"
                              "  [TWICE]  \r\n"
                              "NEW=2\r\n"
                              "[LF]\r\n"
                              "K=1\nL=2\r\n"
                              "LAST=3"; // no final line break: still a line once CR LF is appended

// A setting is kept either as a number or as a text, so at most one of the two getters finds it.
// The other gives its default: -1 from getInt, an empty string from getString. A missing setting
// gives both defaults.
struct IniCase
{
    const char* section;
    const char* key;
    int number;       // getInt with default -1
    const char* text; // getString
};

// 0012 is read in base ten as 12. Nine digits still make a number, while the ten of BIG stay a
// text. An empty value counts as the number 0, a minus sign makes a text, and the later of two
// equal keys wins. A second [TWICE] header starts the section afresh, so OLD is gone. Names are
// matched by case, so "system" finds nothing.
const IniCase kCases[] = {
    {"SYSTEM", "A", 12, ""},
    {"SYSTEM", "EMPTY", 0, ""},
    {"SYSTEM", "NEG", -1, "-3"},
    {"SYSTEM", "PAD", 7, ""},
    {"SYSTEM", "TEXT", -1, "hello world"},
    {"SYSTEM", "#HASH", 4, ""}, // a comment sign after blanks is part of the key
    {"SYSTEM", "#C", -1, ""},
    {"SYSTEM", "C", -1, ""},
    {"SYSTEM", "//D", -1, ""},
    {"SYSTEM", "BIG", -1, "1234567890"}, // too large for an integer setting
    {"SYSTEM", "NINE", 999999999, ""},
    {"SYSTEM", "X", 2, ""},
    {"SYSTEM", "EQ", -1, "a=b"},
    {"SYSTEM", "AFTER", 5, ""}, // "[OTHER]x" is no header
    {"TWICE", "OLD", -1, ""},
    {"TWICE", "NEW", 2, ""},
    {"OTHER", "O", 1, ""},
    {"LF", "K", -1, "1\nL=2"},
    {"LF", "LAST", 3, ""},
    {"SYSTEM", "TOP", -1, ""},
    {"", "A", -1, ""},
    {"SYSTEM", "", -1, ""},
    {"NONE", "A", -1, ""},
    {"system", "A", -1, ""},
};

void ExpectSettings(const CIniReader& ini, const char* what)
{
    for (const auto& c : kCases)
    {
        EXPECT_EQ(ini.getInt(c.section, c.key, -1), c.number) << what << " " << c.section << "/" << c.key;
        EXPECT_EQ(ini.getString(c.section, c.key), c.text) << what << " " << c.section << "/" << c.key;
    }
    // The two [TWICE] headers make one section, and "[OTHER]x" makes none.
    EXPECT_EQ(ini.GetSections().size(), 4u) << what << ": SYSTEM, OTHER, TWICE, LF";
}

TEST(IniReaderTest, Dialect)
{
    CIniReader ini;
    ASSERT_TRUE(ini.ReadText(kSettings.data(), static_cast<int>(kSettings.size())));
    ExpectSettings(ini, "plain");

    const std::string bom = "\xEF\xBB\xBF" + kSettings;
    CIniReader withBom;
    ASSERT_TRUE(withBom.ReadText(bom.data(), static_cast<int>(bom.size())));
    ExpectSettings(withBom, "with byte order mark");
}

TEST(IniReaderTest, ValueRecordsTheirKindAndSize)
{
    const std::string text = "[S]\r\nN=42\r\nT=abc\r\n";
    CIniReader ini;
    ASSERT_TRUE(ini.ReadText(text.data(), static_cast<int>(text.size())));
    const auto& section = ini.GetSections().at("S");
    EXPECT_EQ(section.at("N").type, SDataContent::TYPE_INT);
    // A number takes the 4 bytes of an int; "abc" also gives 4, its three letters and the closing
    // zero.
    EXPECT_EQ(section.at("N").size, 4);
    EXPECT_EQ(section.at("T").type, SDataContent::TYPE_TEXT);
    EXPECT_EQ(section.at("T").size, 4);

    // A copy, so clearing it leaves the reader's own setting as it was.
    SDataContent value = section.at("T");
    value.clear();
    EXPECT_EQ(value.type, 0);
    EXPECT_EQ(value.size, 0);
    EXPECT_TRUE(value.text.empty());
}

TEST(IniReaderTest, LineFeedOnlyFileIsOneIgnoredLine)
{
    const std::string text = "[S]\nN=1\n";
    CIniReader ini;
    ASSERT_TRUE(ini.ReadText(text.data(), static_cast<int>(text.size())));
    // Reading succeeds, but without a CR LF the header and the setting run together into one line,
    // which is neither a header nor part of a section.
    EXPECT_TRUE(ini.GetSections().empty());
}

using IniReaderFileTest = ContentDirTest;

TEST_F(IniReaderFileTest, FallsBackToTheIneNameAndKeepsSettingsOnFailure)
{
    // Only the .ine name exists at first, and its content is enciphered, so asking for config.ini
    // has to try the second name and decipher what it finds.
    PutContent("scp/config.ine", Encipher("[S]\r\nN=7\r\n"));
    CIniReader ini;
    ASSERT_TRUE(ini.ReadFile("config.ini"));
    EXPECT_EQ(ini.getInt("S", "N", 0), 7);

    // Neither other.ini nor other.ine exists, and "noext" has no extension to swap; both reads
    // fail and the 7 read before must remain.
    EXPECT_FALSE(ini.ReadFile("other.ini"));
    EXPECT_FALSE(ini.ReadFile("noext"));
    EXPECT_EQ(ini.getInt("S", "N", 0), 7);

    PutContent("scp/config.ini", "[S]\r\nN=8\r\n");
    ASSERT_TRUE(ini.ReadFile("config.ini")) << "the .ini name comes first";
    EXPECT_EQ(ini.getInt("S", "N", 0), 8);
}

// The shipped settings file: every setting present, of its kind, and CR LF throughout.
TEST(ShippedSettingsTest, EverySettingIsPresent)
{
    // This test has no fixture, so it clears the shared FileSystem itself and then reads by full
    // path.
    eng::FileSystem::Get().Reset();
    CIniReader ini;
    ASSERT_TRUE(ini.ReadFile(std::string(SN_CONTENT_DIR) + "/scp/config.ini"));
    const char* integers[][2] = {
        {"SYSTEM", "SYSTEM_POWER_MAXNUM"},
        {"SYSTEM", "SYSTEM_POWER_TIME"},
        {"SYSTEM", "SYSTEM_SDK_HAVE"},
        {"SYSTEM", "WAYSTAR_PRICE"},
        {"FIGHTSCENE", "FIGHTSCENE_LEVEL_WATINGTIME"},
        {"FIGHTSCENE", "FIGHTSCENE_FUBEN_WATINGTIME"},
        {"FIGHTSCENE", "FIGHTSCENE_REVIVE_ZUANSHINUM"},
        {"FIGHTSCENE", "FIGHTSCENE_FUBEN_LASDIMONDNUM"},
        {"FIGHTSCENE", "FIGHTSCENE_FUBEN_LASDHIGHTGIFT"},
        {"FIGHTSCENE", "FIGHTSCENE_FUBEN_LASDHIMOREHIGHT"},
        {"FIGHTSCENE", "FIGHTSCENE_FUBENKAYNUM"},
        {"LOTTERY", "LOTTERY_JINBI"},
        {"LOTTERY", "LOTTERY_ZUANSHI"},
        {"LOTTERY", "LOTTERY_ZUANSHI_SHI"},
    };
    for (const auto& k : integers)
        EXPECT_GE(ini.getInt(k[0], k[1], -1), 0) << k[1];
    EXPECT_EQ(ini.getInt("SYSTEM", "SYSTEM_SDK_HAVE", -1), 0);
    EXPECT_GE(ini.getInt("FIGHTSCENE", "FIGHTSCENE_LEVEL_WATINGTIME", -1), 1);
    // getString is empty for a number too, so these two must be present and must be kept as text.
    EXPECT_FALSE(ini.getString("SYSTEM", "SYSTEM_VERSION").empty());
    EXPECT_FALSE(ini.getString("SYSTEM", "SERVER_IP_PRIVACY").empty());
}

} // namespace
