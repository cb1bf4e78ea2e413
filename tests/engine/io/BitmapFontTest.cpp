#include "engine/io/BitmapFont.h"
#include "engine/io/TempContent.h"

namespace
{

using eng::BitmapFont;

// Digits 1 and 2, a space and one CJK character; kerning pulls "2" towards "1".
const char* kFont =
    "info face=\"Shu Ju\" size=32 bold=0 italic=0 padding=0,0,0,0 spacing=1,1\r\n"
    "common lineHeight=30 base=24 scaleW=64 scaleH=64 pages=1 packed=0\r\n"
    "page id=0 file=\"shuju03_0.png\"\r\n"
    "chars count=4\r\n"
    "char id=49   x=0  y=0  width=10 height=20 xoffset=1 yoffset=4 xadvance=12 page=0 chnl=15\r\n"
    "char id=50   x=12 y=0  width=14 height=20 xoffset=0 yoffset=4 xadvance=15 page=0 chnl=15\r\n"
    "char id=32   x=0  y=0  width=0  height=0  xoffset=0 yoffset=0 xadvance=8  page=0 chnl=15\r\n"
    "char id=22330 x=30 y=0 width=28 height=28 xoffset=0 yoffset=1 xadvance=30 page=0 chnl=15\r\n"
    "kernings count=1\r\n"
    "kerning first=49 second=50 amount=-2\r\n";

TEST(BitmapFontTest, ParsesTheCommonTextFormat)
{
    eng::Ptr<BitmapFont> font = BitmapFont::Parse(kFont, "Font/shuju03.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GetFace(), "Shu Ju");
    EXPECT_EQ(font->GetSize(), 32);
    EXPECT_EQ(font->GetLineHeight(), 30);
    EXPECT_EQ(font->GetBase(), 24);
    ASSERT_EQ(font->GetPageFiles().size(), 1u);
    EXPECT_EQ(font->GetPageFiles()[0], "shuju03_0.png");
    // A page file is looked for beside its font: the folder of the name given to Parse is put
    // before the file name. An index past the last page gives an empty path.
    EXPECT_EQ(font->GetPagePath(0), "Font/shuju03_0.png");
    EXPECT_EQ(font->GetPagePath(1), "");
    EXPECT_EQ(font->GetGlyphCount(), 4u);

    const eng::Glyph* two = font->FindGlyph('2');
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->x, 12);
    EXPECT_EQ(two->width, 14);
    EXPECT_EQ(two->height, 20);
    EXPECT_EQ(two->yoffset, 4);
    EXPECT_EQ(two->xadvance, 15);
    EXPECT_EQ(font->FindGlyph('3'), nullptr);
    EXPECT_EQ(font->GetKerning('1', '2'), -2);
    // Kerning applies to an ordered pair, so swapping the two characters finds no entry and gives
    // 0.
    EXPECT_EQ(font->GetKerning('2', '1'), 0);
}

TEST(BitmapFontTest, MeasuresUtf8Text)
{
    eng::Ptr<BitmapFont> font = BitmapFont::Parse(kFont, "shuju03.fnt");
    ASSERT_TRUE(font);
    // Width is the widest line's sum of advances plus kerning, and height is 30 for each line.
    // "12\n1" has lines of 12 - 2 + 15 = 25 and 12, hence 25 x 60. A lone newline makes two empty
    // lines, 60 high, whereas empty text has no height at all.
    const struct
    {
        const char* text;
        float width, height;
    } cases[] = {
        {"", 0, 0},
        {"1", 12, 30},
        {"12", 12 - 2 + 15, 30},
        {"21", 15 + 12, 30},
        {"1 2", 12 + 8 + 15, 30}, // no kerning across the space
        {"13", 12, 30},           // unknown characters are skipped
        {"\xE5\x9C\xBA", 30, 30}, // U+573A
        {"12\n1", 25, 60},
        {"\n", 0, 60},
        {"2\xFF", 15, 30}, // a stray byte is a character the font lacks
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(font->Measure(c.text), eng::Size(c.width, c.height));
    }
}

TEST(BitmapFontTest, LayoutPlacesGlyphsFromTheTopLeftOfEachLine)
{
    eng::Ptr<BitmapFont> font = BitmapFont::Parse(kFont);
    ASSERT_TRUE(font);
    eng::Size size;
    // The size comes back through the optional out pointer and matches what Measure gives for the
    // same text.
    std::vector<eng::PlacedGlyph> glyphs = font->Layout("12\n2", &size);
    EXPECT_EQ(size, eng::Size(25, 60));
    // The newline moves to the next line without producing a glyph, so four characters give three.
    ASSERT_EQ(glyphs.size(), 3u);
    // Origin bottom-left, y up: the first line's top is at 60, a glyph's top yoffset below.
    EXPECT_EQ(glyphs[0].glyph->id, uint32_t('1'));
    EXPECT_EQ(glyphs[0].quad, eng::Rect(1, 60 - 4 - 20, 10, 20));
    // The pen is at 12 after "1", kerning pulls it back by 2 and xoffset is 0, so x is 10. The
    // bottom is 60 - 4 - 20 = 36.
    EXPECT_EQ(glyphs[1].quad, eng::Rect(10, 36, 14, 20));
    // The pen returns to 0 on the second line, whose top is one line height lower, at 30, so the
    // bottom is 6.
    EXPECT_EQ(glyphs[2].quad, eng::Rect(0, 30 - 4 - 20, 14, 20));
}

// A font with any of these defects is refused as a whole; Parse returns null instead of a partly
// filled font.
TEST(BitmapFontTest, DamagedFontsAreRefused)
{
    // The smallest header that parses. The cases that start with it add one bad line, so the
    // refusal can come only from that line.
    const std::string common = "common lineHeight=30 base=24\npage id=0 file=\"a.png\"\n";
    // The binary case passes its length explicitly because the text contains zero bytes, which
    // would otherwise cut it short. Character id 1114112 is 0x110000, one past the last Unicode
    // code point. The gap case defines pages 0 and 2 but not 1.
    const struct
    {
        const char* label;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"binary format", std::string("BMF\3\1\0\0\0", 8)},
        {"xml format", "<?xml version=\"1.0\"?><font><common lineHeight=\"30\"/></font>"},
        {"no common line", "page id=0 file=\"a.png\"\n"},
        {"no page", "common lineHeight=30 base=24\n"},
        {"no line height", "common base=24\npage id=0 file=\"a.png\"\n"},
        {"line height junk", "common lineHeight=3x base=24\npage id=0 file=\"a.png\"\n"},
        {"negative line height", "common lineHeight=-1 base=24\npage id=0 file=\"a.png\"\n"},
        {"huge number", "common lineHeight=99999999999999999999 base=24\npage id=0 file=\"a.png\"\n"},
        {"page without file", "common lineHeight=30 base=24\npage id=0\n"},
        {"page id too large", "common lineHeight=30 base=24\npage id=16 file=\"a.png\"\n"},
        {"gap in pages", common + "page id=2 file=\"c.png\"\n"},
        {"unterminated quote", "common lineHeight=30 base=24\npage id=0 file=\"a.png\n"},
        {"field without value",
         common + "char id=49 x y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"},
        {"char missing xadvance", common + "char id=49 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0\n"},
        {"char negative width",
         common + "char id=49 x=0 y=0 width=-1 height=1 xoffset=0 yoffset=0 xadvance=1\n"},
        {"char past unicode",
         common + "char id=1114112 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"},
        {"char on a missing page",
         common + "char id=49 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=1\n"},
        {"kerning without amount", common + "kerning first=49 second=50\n"},
    };
    for (const auto& c : cases)
    {
        // Adds the label to a failure message, since all cases share the one expectation below.
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(BitmapFont::Parse(c.text));
    }
    // Negative offsets are ordinary; unknown lines and fields are ignored.
    EXPECT_TRUE(BitmapFont::Parse(common +
                                  "char id=49 x=0 y=0 width=1 height=1 xoffset=-2 yoffset=-3 xadvance=1\n"
                                  "glyphs extra=1\n"));
}

class FontCacheTest : public ContentTest
{
};

TEST_F(FontCacheTest, ReadsFontsWithTheirSubFolderAndCachesThem)
{
    Write("fonts/Font/shuju03.fnt", kFont);
    Write("res/broken.fnt", "not a font");
    // The "scp" folder is never created, so this also shows that a search path that does not exist
    // does no harm.
    eng::FileSystem::Get().SetSearchPaths({"scp", "fonts", "res"});
    eng::FontCache& cache = eng::FontCache::Get();

    eng::Ptr<BitmapFont> font = cache.Find("Font/shuju03.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GetFileName(), "Font/shuju03.fnt");
    // Compares the pointers: the second lookup must give the same object, not an equal font parsed
    // again.
    EXPECT_EQ(cache.Find("Font/shuju03.fnt"), font);
    EXPECT_TRUE(cache.IsLoaded("Font/shuju03.fnt"));

    // The sub-folder is part of the name. None of the search paths holds the file directly, so the
    // bare name finds nothing.
    EXPECT_FALSE(cache.Find("shuju03.fnt"));
    EXPECT_FALSE(cache.Find("broken.fnt"));
    // A failed parse leaves no entry in the cache.
    EXPECT_FALSE(cache.IsLoaded("broken.fnt"));

    eng::Director::Get().Reset();
    // The local Ptr still holds the font here; what Reset emptied is the cache's own table.
    EXPECT_FALSE(cache.IsLoaded("Font/shuju03.fnt"));
}

} // namespace
