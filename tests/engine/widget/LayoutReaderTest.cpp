/*
 * Checks that a JSON layout becomes a widget tree, or null when something in it is wrong.
 * LoadLayout reads a file below the content root, which the fixture points at the test data, and
 * ParseLayout takes the text directly and can report an error message. The tests look widgets up
 * by name and compare their properties with the fixture file, then load the same file for two
 * screen shapes. The last two mark the border between input that is refused and input that is
 * tolerated, including the nesting depth.
 */
#include "common/EngineFixture.h"

#include "engine/io/FileSystem.h"
#include "engine/widget/Button.h"
#include "engine/widget/LayoutReader.h"
#include "engine/widget/ListView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Panel.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"

#include <fstream>
#include <sstream>
#include <string>

namespace
{

using eng::FindWidget;
using eng::FindWidgetAs;
using eng::Ptr;
using eng::Widget;

class LayoutReaderTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The file system is a shared object, so its search state is cleared before the root is
        // set here and again in TearDown, to keep this root out of other tests.
        eng::FileSystem::Get().Reset();
        eng::FileSystem::Get().SetContentRoot(SN_WIDGET_TEST_DATA);
    }
    void TearDown() override
    {
        eng::FileSystem::Get().Reset();
        EngineTest::TearDown();
    }
    // Reads the file directly instead of through the engine, because the damage test needs the raw
    // text to cut it in half.
    static std::string FixtureText()
    {
        std::ifstream in(std::string(SN_WIDGET_TEST_DATA) + "/UI_Fixture.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(LayoutReaderTest, LoadsNestedWidgetsThatAreFoundByName)
{
    Ptr<Widget> root = eng::LoadLayout("UI_Fixture.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "Panel_2");
    EXPECT_STREQ(root->GetKind(), "Panel");

    // FindWidgetAs gives a typed pointer; the null check comes first because the lines after it go
    // through that pointer.
    auto* mask = FindWidgetAs<eng::Panel>(root, "Panel_Mask");
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->IsVisible());
    EXPECT_TRUE(mask->IsTouchEnabled());
    EXPECT_EQ(mask->GetBackgroundOpacity(), 150);

    auto* level = FindWidgetAs<eng::Text>(root, "lb_Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetText(), "Level 3");
    EXPECT_EQ(level->GetColor(), eng::Color3({255, 255, 0}));
    EXPECT_TRUE(level->HasShadow());
    EXPECT_EQ(level->GetShadowOffset(), eng::Vec2(2, -2));

    auto* bar = FindWidgetAs<eng::LoadingBar>(root, "Pb_Loading");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetPercent(), 40);

    auto* start = FindWidgetAs<eng::Button>(root, "Bt_Start");
    ASSERT_NE(start, nullptr);
    // Not being bright is about looks: the same button still accepts touches.
    EXPECT_FALSE(start->IsBright());
    EXPECT_TRUE(start->IsTouchEnabled());
    EXPECT_EQ(start->GetWorldPosition(), eng::Vec2(220, 100));
    EXPECT_EQ(root->GetChildByName("Panel_Root")->GetTag(), 7);
    EXPECT_EQ(root->GetChildByName("Bt_Close")->GetLocalZOrder(), 5);

    // The list's children are its items, found through the list.
    auto* list = FindWidgetAs<eng::ListView>(root, "ListView");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItem(0)->GetName(), "Panel_Item");
    EXPECT_EQ(list->GetItem(0)->GetPositionY(), 400); // top of a 500-high view
    auto* num = FindWidgetAs<eng::TextBMFont>(root, "BMF_Num");
    ASSERT_NE(num, nullptr);
    EXPECT_EQ(num->GetFontFile(), "Font/shuju03.fnt");
    // Searching from the root reaches inside list items and finds the same widget as a search from
    // the item.
    EXPECT_EQ(FindWidget(list->GetItem(0), "Img_Icon"), FindWidget(root, "Img_Icon"));
}

TEST_F(LayoutReaderTest, FullScreenLayoutsFollowTheVisibleWidth)
{
    // One frame size and the width in design units that should be visible on it.
    struct Case
    {
        eng::Size frame;
        float visibleWidth;
    };
    // The second frame keeps the design height, so its width is 768 × 1136 / 1024 = 852.
    const Case cases[] = {{{640, 1136}, 640}, {{768, 1024}, 852}}; // show-all and 4:3 fixed height
    for (const Case& c : cases)
    {
        // Both Director calls come before the load, so that the layout is arranged for this frame
        // and not for the previous one.
        eng::Director::Get().SetFrameSize(c.frame);
        eng::Director::Get().SetDesignResolution({640, 1136}, eng::Director::PolicyForFrame(c.frame));
        Ptr<Widget> root = eng::LoadLayout("UI_Fixture.json");
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetContentSize().width, c.visibleWidth);
        EXPECT_EQ(FindWidget(root, "Panel_Mask")->GetContentSize().width, c.visibleWidth);
        // The close button keeps 10 points to the right and top edges (80 × 80, centred anchor).
        EXPECT_EQ(FindWidget(root, "Bt_Close")->GetPosition(), eng::Vec2(c.visibleWidth - 50, 1136 - 50));
    }
}

TEST_F(LayoutReaderTest, DamagedInputGivesNull)
{
    std::string fixture = FixtureText();
    // Nests kMaxLayoutDepth + 2 panels below the root. The JSON itself is well formed, so the
    // depth is what must be refused; kMaxLayoutDepth levels load in the next test.
    std::string deepWidgets = R"({"type":"Panel")";
    for (int i = 0; i < eng::kMaxLayoutDepth + 2; ++i)
        deepWidgets += R"(,"children":[{"type":"Panel")";
    for (int i = 0; i < eng::kMaxLayoutDepth + 2; ++i)
        deepWidgets += "}]";
    deepWidgets += "}";
    // From broken JSON to wrong root types, wrong value types, values out of range and unknown
    // names. A fault in a child or an item model fails the whole layout, not just that part. The
    // final entry is balanced but 5000 brackets deep, which the parser has to survive.
    const std::string cases[] = {
        "",
        "not json",
        fixture.substr(0, fixture.size() / 2),
        "[]",
        R"({"name":"no type"})",
        R"({"type":"Gizmo"})",
        R"({"type":"Panel","width":-1})",
        R"({"type":"Panel","height":"10"})",
        R"({"type":"Panel","x":1e300})",
        R"({"type":"Panel","opacity":300})",
        R"({"type":"Panel","tag":1.5})",
        R"({"type":"Panel","visible":1})",
        R"({"type":"Panel","color":[1,2]})",
        R"({"type":"Panel","bgColor":[0,0,256]})",
        R"({"type":"Panel","layout":{"left":"a"}})",
        R"({"type":"Panel","layout":{"widthPercent":-5}})",
        R"({"type":"Panel","children":{}})",
        R"({"type":"Panel","children":[{"type":"Panel","x":true}]})",
        R"({"type":"Panel","children":[3]})",
        R"({"type":"ListView","direction":"sideways"})",
        R"({"type":"ListView","itemModel":{"type":"Nope"}})",
        R"({"type":"Text","shadow":3})",
        R"({"type":"TextAtlas","startChar":"01"})",
        R"({"type":"LoadingBar","direction":"up"})",
        deepWidgets,
        std::string(5000, '[') + std::string(5000, ']'),
    };
    for (const std::string& text : cases)
    {
        // A fresh string per case, so a message from an earlier case cannot satisfy the check.
        std::string error;
        // The message is cut to 80 characters because the deep cases are very long.
        EXPECT_EQ(eng::ParseLayout(text, &error), nullptr) << text.substr(0, 80);
        EXPECT_FALSE(error.empty()) << text.substr(0, 80);
    }
    EXPECT_EQ(eng::LoadLayout("UI_Missing.json"), nullptr);
}

TEST_F(LayoutReaderTest, UnknownFieldsAreIgnoredAndDepthUpToTheLimitLoads)
{
    // A tag of 3.0 is a whole number and passes, while 1.5 is refused above. Unknown keys may hold
    // nested values of any shape.
    EXPECT_NE(eng::ParseLayout(R"({"type":"Layout","whatever":[1,{"a":null}],"name":"ok","tag":3.0})"),
              nullptr);
    // Each level is named after its index, so finding the deepest name proves that no level was
    // dropped on the way. The last raw string in the loop adds just the closing quote of the name.
    std::string deep = R"({"type":"Panel")";
    for (int i = 0; i < eng::kMaxLayoutDepth; ++i)
        deep += R"(,"children":[{"type":"Panel","name":"n)" + std::to_string(i) + R"(")";
    for (int i = 0; i < eng::kMaxLayoutDepth; ++i)
        deep += "}]";
    deep += "}";
    Ptr<Widget> root = eng::ParseLayout(deep);
    ASSERT_NE(root, nullptr);
    EXPECT_NE(FindWidget(root, "n" + std::to_string(eng::kMaxLayoutDepth - 1)), nullptr);
}

} // namespace
