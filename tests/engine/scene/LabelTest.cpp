/*
 * Checks how two kinds of label arrive at their size. The fixture writes a bitmap font with two
 * glyphs into temporary content, so a bitmap label's size can be worked out by hand from the
 * advances and the line height. A text label has no such file: its size comes from an estimate,
 * from fixed dimensions or from a measure function shared by the whole class. For a missing bitmap
 * font, the content mode decides between a label of zero size and null.
 */
#include "engine/scene/Label.h"
#include "engine/io/TempContent.h"

namespace
{

using eng::BitmapLabel;
using eng::ContentMode;
using eng::TextLabel;

class LabelTest : public ContentTest
{
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        Write("fonts/Font/shuju03.fnt",
              "common lineHeight=30 base=24\n"
              "page id=0 file=\"shuju03_0.png\"\n"
              "char id=49 x=0 y=0 width=10 height=20 xoffset=1 yoffset=4 xadvance=12\n"
              "char id=50 x=12 y=0 width=14 height=20 xoffset=0 yoffset=4 xadvance=15\n");
        // Lets the tests ask for "Font/shuju03.fnt" although the file lies under fonts/.
        eng::FileSystem::Get().SetSearchPaths({"fonts"});
    }
};

TEST_F(LabelTest, BitmapLabelIsMeasuredWithItsFont)
{
    eng::Ptr<BitmapLabel> label = BitmapLabel::Create("12", "Font/shuju03.fnt");
    ASSERT_TRUE(label);
    EXPECT_STREQ(label->GetKind(), "BitmapLabel");
    EXPECT_EQ(label->GetText(), "12");
    EXPECT_EQ(label->GetFontFile(), "Font/shuju03.fnt");
    ASSERT_NE(label->GetFont(), nullptr);
    EXPECT_EQ(label->GetAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    // The advances 12 + 15 give the width 27, and the height is the font's lineHeight.
    EXPECT_EQ(label->GetContentSize(), eng::Size(27, 30));
    ASSERT_EQ(label->GetGlyphs().size(), 2u);
    // Quads measure y upwards from the bottom of the line: 30 - yoffset 4 - height 20 = 6. The x
    // is the first glyph's advance.
    EXPECT_EQ(label->GetGlyphs()[1].quad, eng::Rect(12, 6, 14, 20));

    label->SetText("1");
    EXPECT_EQ(label->GetContentSize(), eng::Size(12, 30));
    label->SetText("");
    EXPECT_EQ(label->GetContentSize(), eng::Size(0, 0));
}

TEST_F(LabelTest, BitmapLabelWithoutItsFontKeepsTextWhenLenientAndIsNullWhenStrict)
{
    eng::Ptr<BitmapLabel> label = BitmapLabel::Create("%d", "Font/none.fnt");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetText(), "%d");
    EXPECT_EQ(label->GetFont(), nullptr);
    EXPECT_TRUE(label->GetGlyphs().empty());
    label->SetText("7");
    EXPECT_EQ(label->GetText(), "7");
    EXPECT_EQ(label->GetContentSize(), eng::Size(0, 0));

    ContentMode::SetLenient(false);
    EXPECT_FALSE(BitmapLabel::Create("7", "Font/none.fnt"));
    EXPECT_TRUE(BitmapLabel::Create("7", "Font/shuju03.fnt"));
}

TEST_F(LabelTest, TextLabelSizeIsEstimatedOrFixedOrMeasuredByTheBackend)
{
    eng::Ptr<TextLabel> label = TextLabel::Create("%d", "", 20);
    ASSERT_TRUE(label);
    EXPECT_STREQ(label->GetKind(), "TextLabel");
    EXPECT_EQ(label->GetText(), "%d");
    EXPECT_EQ(label->GetFontName(), "");
    EXPECT_EQ(label->GetFontSize(), 20);
    EXPECT_EQ(label->GetAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->GetContentSize(), eng::Size(20, 20));

    // "12场" then a second line: ASCII counts half the size, CJK the whole.
    label->SetText("12\xE5\x9C\xBA\nab");
    EXPECT_EQ(label->GetContentSize(), eng::Size(40, 40));

    // A zero dimension is not fixed, so the estimated height of two lines, 40, stays.
    label->SetDimensions({200, 0});
    EXPECT_EQ(label->GetContentSize(), eng::Size(200, 40));
    label->SetAlign(eng::TextAlign::Center);
    label->SetVerticalAlign(eng::TextVerticalAlign::Bottom);
    EXPECT_EQ(label->GetAlign(), eng::TextAlign::Center);
    EXPECT_EQ(label->GetVerticalAlign(), eng::TextVerticalAlign::Bottom);

    TextLabel::SetMeasure([](const std::string& text, const std::string&, float size)
                          { return eng::Size(static_cast<float>(text.size()), size * 2); });
    label->SetColor({255, 0, 0});
    label->SetFontSize(10);
    // The callback returns 8 bytes × 20, but the fixed width of 200 still replaces the 8.
    EXPECT_EQ(label->GetContentSize(), eng::Size(200, 20));
    EXPECT_EQ(label->GetColor(), (eng::Color3{255, 0, 0}));

    // Reset also drops the measure callback. It would give 2 × 20 here, while the estimate gives
    // two half-width letters, 10 × 10.
    eng::Director::Get().Reset();
    EXPECT_EQ(TextLabel::Create("ab", "", 10)->GetContentSize(), eng::Size(10, 10));
}

} // namespace
