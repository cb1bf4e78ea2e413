/*
 * Tests the driver that operates a scene without a window: it clicks widgets by name, sends keys,
 * tilt, drags and custom events, and reads state back for checks. The fixture parses a small
 * layout, puts it in a layer of a running scene and counts clicks on its button. Input goes
 * through the same dispatch as real touches, so covering and hidden widgets matter. Some calls run
 * a frame of their own, so the order of calls is also the order in time.
 */
#include "common/EngineFixture.h"

#include "engine/backend/headless/Driver.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/widget/LayoutReader.h"
#include "engine/widget/Panel.h"

#include <string>
#include <vector>

namespace
{

using eng::Ptr;
using eng::Vec2;

// The hidden panel covers the whole design area at a higher z than the button. Showing it is all a
// test has to do to block touches.
const char* const kLayout = R"({
  "type": "Panel", "name": "UI_Main", "width": 640, "height": 1136,
  "children": [
    {"type": "Button", "name": "Bt_Start", "x": 100, "y": 100, "width": 200, "height": 80, "text": "Go"},
    {"type": "LoadingBar", "name": "Pb_Loading", "x": 0, "y": 500, "width": 100, "height": 10, "percent": 30},
    {"type": "Panel", "name": "Panel_Block", "width": 640, "height": 1136, "z": 10, "visible": false,
     "touchEnabled": true}
  ]})";

// Each test gets a fresh scene and a click count of zero.
class DriverTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Ptr<eng::Scene> scene = eng::Scene::Create();
        Ptr<eng::Layer> layer = eng::Layer::Create();
        layer->SetName("MainLayout");
        scene->AddChild(layer);
        m_root = eng::ParseLayout(kLayout);
        // The callback below is set through a pointer found under this root, so set-up has to stop
        // if the layout did not parse.
        ASSERT_NE(m_root, nullptr);
        layer->AddChild(m_root, 0);
        eng::FindWidget(m_root, "Bt_Start")->SetClickCallback([this](eng::Widget*) { ++m_clicks; });
        eng::Director::Get().RunWithScene(scene);
        // Runs one frame with the scene in place before the test starts to send input or inspect
        // it.
        m_driver.Step();
    }

    eng::Driver m_driver;
    Ptr<eng::Widget> m_root;
    int m_clicks = 0;
};

TEST_F(DriverTest, ClickByNameGoesThroughTheRealDispatch)
{
    EXPECT_TRUE(m_driver.ClickWidget("Bt_Start"));
    EXPECT_EQ(m_clicks, 1);
    EXPECT_FALSE(m_driver.ClickWidget("Bt_Missing"));

    // A visible block on top takes the touch; a hidden target cannot be clicked.
    m_root->GetChildByName("Panel_Block")->SetVisible(true);
    // True means that the touch was sent, not that the button got it. The panel on top took it, so
    // the count stays at 1.
    EXPECT_TRUE(m_driver.ClickWidget("Bt_Start"));
    EXPECT_EQ(m_clicks, 1);
    // The button's own flag is still set. A hidden ancestor is enough to refuse the click.
    m_root->SetVisible(false);
    EXPECT_FALSE(m_driver.ClickWidget("Bt_Start"));
}

TEST_F(DriverTest, InputCallsArriveWithinTheirFrame)
{
    std::vector<std::string> log;
    eng::EventDispatcher& d = eng::EventDispatcher::Get();
    d.AddKeyReleaseListener(1, [&](int key) { log.push_back("key" + std::to_string(key)); });
    d.AddAccelerationListener([&](const eng::Acceleration& a)
                              { log.push_back("tilt" + std::to_string(int(a.y))); });
    // The text depends on whether a pointer arrived, so "reward" shows that the data passed to the
    // dispatch reached the listener.
    d.AddCustomListener("rewardCallback", 1, [&](void* data) { log.push_back(data ? "reward" : "empty"); });
    d.SetAccelerometerEnabled(true);
    uint64_t frame = m_driver.GetLoop().GetFrame();

    m_driver.ReleaseKey(eng::kKeyBack);
    m_driver.Accelerate(0, -1, 0);
    int value = 1;
    // The result is the number of listeners called.
    EXPECT_EQ(m_driver.DispatchCustomEvent("rewardCallback", &value), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"key6", "tilt-1", "reward"}));
    // The key and the tilt took one frame each; the custom event was delivered at once and took
    // none.
    EXPECT_EQ(m_driver.GetLoop().GetFrame(), frame + 2);

    // The button spans 100 to 300 across and 100 to 180 up. A touch that begins on it and ends
    // outside is not a click.
    m_driver.Drag({110, 110}, {900, 900}); // began on the button, released far off it
    EXPECT_EQ(m_clicks, 0);
    m_driver.Tap({110, 110});
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(DriverTest, InspectionReadsTheRunningScene)
{
    EXPECT_EQ(m_driver.GetText("Bt_Start"), "Go");
    EXPECT_EQ(m_driver.GetPercent("Pb_Loading"), 30);
    // A button has no percentage. The result -1 lies outside the range of real values, so it
    // cannot be mistaken for an empty bar; GetOpacity below uses it for an unknown name.
    EXPECT_EQ(m_driver.GetPercent("Bt_Start"), -1);
    EXPECT_EQ(m_driver.GetPosition("Bt_Start"), Vec2(100, 100));
    // Equal to the local position because the button's ancestors all sit at (0,0).
    EXPECT_EQ(m_driver.GetWorldPosition("Bt_Start"), Vec2(100, 100));
    EXPECT_EQ(m_driver.GetZ("Panel_Block"), 10);
    EXPECT_EQ(m_driver.GetOpacity("Bt_Start"), 255);
    EXPECT_EQ(m_driver.GetOpacity("nothing"), -1);
    EXPECT_TRUE(m_driver.IsBright("Bt_Start"));
    EXPECT_TRUE(m_driver.IsTouchEnabled("Bt_Start"));
    EXPECT_FALSE(m_driver.IsVisible("Panel_Block"));
    EXPECT_EQ(m_driver.GetRunningActionCount("Bt_Start"), 0);
    EXPECT_NE(m_driver.Find("MainLayout"), nullptr); // any node kind

    // Two spaces of indent per level, children below their parent, and the text field only for the
    // button. The comparison is exact, so a change to the dump format has to be made here too.
    EXPECT_EQ(m_driver.DumpScene(), "Scene \"\" z=0 visible=1 pos=(0,0)\n"
                                    "  Layer \"MainLayout\" z=0 visible=1 pos=(0,0)\n"
                                    "    Panel \"UI_Main\" z=0 visible=1 pos=(0,0)\n"
                                    "      Button \"Bt_Start\" z=0 visible=1 pos=(100,100) text=\"Go\"\n"
                                    "      LoadingBar \"Pb_Loading\" z=0 visible=1 pos=(0,500)\n"
                                    "      Panel \"Panel_Block\" z=10 visible=0 pos=(0,0)\n");
}

} // namespace
