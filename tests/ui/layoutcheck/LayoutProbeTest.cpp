// The check's own rules on small layouts: each fault is found and named, and a clean window
// gives nothing. Texts are measured by a fixed rule (10 points a character, 20 high) so the
// cases do not depend on a font.
#include "LayoutProbe.h"

#include "common/EngineFixture.h"

#include "engine/backend/headless/Driver.h"
#include "engine/scene/Scene.h"
#include "engine/widget/LayoutReader.h"
#include "engine/widget/Widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Width is ten points for each byte of the text, so "1200" measures 40 by 20 and "999999" 60 by
// 20. The first two arguments are ignored.
eng::Size FixedMeasure(const std::string&, float, const std::string& text)
{
    return eng::Size(10.0f * static_cast<float>(text.size()), 20);
}

class LayoutProbeTest : public EngineTest
{
protected:
    // Takes the inside of a JSON array, objects parted by commas without the brackets, and puts it
    // in a 640 by 1136 panel. The panel runs as the scene for one frame, then what was drawn is
    // collected with FixedMeasure and checked.
    std::vector<std::string> Check(const std::string& children)
    {
        std::string json = R"({"type": "Panel", "name": "Win", "width": 640, "height": 1136, "children": [)" +
                           children + "]}";
        std::string error;
        eng::Ptr<eng::Widget> root = eng::ParseLayout(json, &error);
        EXPECT_TRUE(root) << error;
        // A fatal ASSERT works only in a function returning void, so a null root is handled by
        // hand. The empty list looks like a clean window, but the EXPECT above has already failed
        // the test.
        if (!root)
            return {};
        eng::Ptr<eng::Scene> scene = eng::Scene::Create();
        scene->AddChild(root.Get());
        eng::Director::Get().RunWithScene(scene);
        driver.Step();
        return layoutcheck::CheckWindow("UI_Test", root.Get(),
                                        layoutcheck::CollectDrawn(eng::Director::Get().GetRunningScene(), FixedMeasure));
    }
    eng::Driver driver;
};

struct sCase
{
    const char* what;
    const char* children;
    const char* finding; // a part of the one finding expected; null: none
};

TEST_F(LayoutProbeTest, EachFaultIsFoundAndNamedWithItsRectangles)
{
    // Expected text rectangles are those of the glyphs, centred across the widget: Lb_Price is 100
    // wide at x 100 and its text 40, so it starts at 100 + (100 - 40) / 2 = 130. In the badge the
    // text is wider than its box and starts at 100 + (40 - 60) / 2 = 90. Bt_Close overlaps only a
    // 20 by 20 corner of Bt_Buy and misses its centre (150,430), so the finding is an overlap and
    // not a lost touch.
    const sCase cases[] = {
        {"clean", R"({"type": "ImageView", "name": "Frame", "x": 100, "y": 100, "width": 300, "height": 200, "texture": "a.png",
             "children": [{"type": "Text", "name": "Lb", "x": 50, "y": 50, "width": 100, "height": 30, "text": "abcd"}]},
           {"type": "Button", "name": "Bt", "x": 100, "y": 400, "width": 100, "height": 60, "text": "ok"})",
         nullptr},
        {"a picture drawn over a button", R"({"type": "Button", "name": "Bt", "x": 100, "y": 400, "width": 100, "height": 60},
           {"type": "ImageView", "name": "Mascot", "x": 80, "y": 380, "width": 200, "height": 200, "texture": "m.png"})",
         "UI_Test: button Bt [100,400 100x60] is hidden under Mascot [80,380 200x200]"},
        {"a touchable panel over a button", R"({"type": "Button", "name": "Bt", "x": 100, "y": 400, "width": 100, "height": 60},
           {"type": "Panel", "name": "Cover", "x": 0, "y": 300, "width": 640, "height": 300, "touchEnabled": true})",
         "UI_Test: button Bt [100,400 100x60] gets no touch at its centre: taken by Cover [0,300 640x300]"},
        {"two buttons on each other", R"({"type": "Button", "name": "Bt_Buy", "x": 100, "y": 400, "width": 100, "height": 60},
           {"type": "Button", "name": "Bt_Close", "x": 180, "y": 440, "width": 40, "height": 40})",
         "UI_Test: buttons overlap: Bt_Buy [100,400 100x60] and Bt_Close [180,440 40x40]"},
        {"two texts on each other", R"({"type": "Text", "name": "Lb_Price", "x": 100, "y": 400, "width": 100, "height": 20, "text": "1200"},
           {"type": "Text", "name": "Lb_Lock", "x": 120, "y": 405, "width": 100, "height": 20, "text": "locked"})",
         "UI_Test: texts overlap: Lb_Price \"1200\" [130,400 40x20] and Lb_Lock \"locked\" [140,405 60x20]"},
        {"a number longer than its badge", R"({"type": "ImageView", "name": "Badge", "x": 100, "y": 100, "width": 40, "height": 40, "texture": "b.png",
             "children": [{"type": "Text", "name": "Lb_Num", "x": 0, "y": 10, "width": 40, "height": 20, "text": "999999"}]})",
         "UI_Test: text Badge/Lb_Num \"999999\" [90,110 60x20] runs out of Badge [100,100 40x40]"},
        {"an icon drawn over a number", R"({"type": "Text", "name": "Lb_Num", "x": 100, "y": 400, "width": 100, "height": 20, "text": "999999"},
           {"type": "ImageView", "name": "Img_Icon", "x": 170, "y": 395, "width": 30, "height": 30, "texture": "i.png"})",
         "UI_Test: text Lb_Num \"999999\" [120,400 60x20] is covered by Img_Icon [170,395 30x30]"},
    };
    for (const sCase& c : cases)
    {
        // Each case replaces the running scene, while the one driver of the fixture serves them
        // all.
        std::vector<std::string> found = Check(c.children);
        if (!c.finding)
        {
            // The message is built only on failure, yet front() on an empty vector is undefined,
            // hence the test for empty before it.
            EXPECT_TRUE(found.empty()) << c.what << ": " << (found.empty() ? "" : found.front());
            continue;
        }
        // Exactly one finding is allowed, so a fault reported twice or under two rules fails too.
        // ASSERT ends the test here because front() below needs an element.
        ASSERT_EQ(found.size(), 1u) << c.what << (found.empty() ? std::string() : ": " + found.front());
        EXPECT_EQ(found.front(), c.finding) << c.what;
    }
}

} // namespace
