/*
 * Tests the backdrop placed behind a window: a blurred, darkened picture of the screen, or a
 * dimmed panel when the setting is off. The fixture supplies a player whose property switches the
 * blur and, where a test needs it, a capturer with a known frame. Backdrop creates a layer and
 * adds it to the scene, and the tests then look at its picture, fade, touches and reaction to
 * tilt. The setting, screen size and capturer have to be in place before the layer is created, as
 * it takes them up at that moment.
 */
#include "common/EngineFixture.h"
#include "common/FakeClientGlobal.h"

#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileSystem.h"
#include "engine/io/ScreenCapture.h"
#include "engine/io/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/Panel.h"
#include "player/CEntitySystem.h"
#include "player/ISL_Object.h"
#include "player/PlayerTypes.h"
#include "ui/common/CSpriteBlur.h"

#include <memory>
#include <vector>

namespace
{

// A main player that only has numeric props.
class CPropsPlayer : public ISL_Player
{
public:
    bool Create(void*, int) override { return true; }
    void Release() override {}
    bool OnSetDBContext(const char*, int) override { return true; }
    bool ExportDBContext(char*, int) override { return true; }
    int GetType() override { return 1; }
    long long GetUID() override { return 1; }
    IEntityPart* GetPart(unsigned long) override { return nullptr; }
    bool SetNumProp(int id, int value, bool) override
    {
        // Ids outside the property array are refused, and GetNumProp reads them as 0, so neither
        // reaches past the array.
        if (id < 0 || id >= PLAYER_PROP_COUNT)
            return false;
        m_props[id] = value;
        return true;
    }
    bool AddNumProp(int id, int delta, bool notify) override
    {
        // Goes through the two functions above and below, so the range check holds here too: an
        // unknown id reads as 0 and is then refused.
        return SetNumProp(id, GetNumProp(id) + delta, notify);
    }
    int GetNumProp(int id) override { return id < 0 || id >= PLAYER_PROP_COUNT ? 0 : m_props[id]; }
    bool Save() override { return true; }

private:
    int m_props[PLAYER_PROP_COUNT] = {};
};

class COnePlayerSystem : public CEntitySystem
{
public:
    // A test can set the pointer to null to stand for a game without a main player.
    ISL_Player* GetMainPlayer() override { return player; }
    ISL_Player* player = nullptr;
};

// Hands out a given frame (rows bottom-up, as read from the frame buffer) and counts reads.
class CFixedCapturer : public eng::ScreenCapturer
{
public:
    CFixedCapturer(eng::CapturedImage image, bool ok, int& reads)
        : m_image(std::move(image)), m_ok(ok), m_reads(reads)
    {
    }
    bool Capture(eng::CapturedImage& out) override
    {
        // Counts refused captures as well, so the number tells how often the screen was asked for
        // and not how often a frame came back.
        ++m_reads;
        out = m_ok ? m_image : eng::CapturedImage();
        return m_ok;
    }

private:
    eng::CapturedImage m_image;
    bool m_ok;
    // Refers to the fixture's counter, because the capturer itself is handed over to the capture
    // service and the test keeps no pointer to it.
    int& m_reads;
};

constexpr eng::Color3 kDarkened{180, 180, 180};

eng::CapturedImage Frame(int width, int height, uint8_t bottomHalf, uint8_t topHalf)
{
    eng::CapturedImage image;
    image.width = width;
    image.height = height;
    // Four bytes per pixel: red, green, blue and alpha.
    image.rgba.resize(static_cast<size_t>(width * height) * 4);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
        {
            uint8_t* p = &image.rgba[static_cast<size_t>(row * width + column) * 4];
            // Row 0 is the bottom of the screen. With an odd height the middle row falls to the
            // top half: of 9 rows, 0 to 3 take the first value and 4 to 8 the second.
            p[0] = p[1] = p[2] = row < height / 2 ? bottomHalf : topHalf;
            p[3] = 255;
        }
    return image;
}

class CSpriteBlurTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        eng::FileSystem::Get().SetContentRoot(SN_CONTENT_DIR);
        eng::FileSystem::Get().AddSearchPath("UI");
        entities.player = &player;
        // The client has to know the entity system, and the property has to be 1, before a
        // backdrop is made. Otherwise it takes the panel and no picture.
        client.SetEntitySystem(&entities);
        player.SetNumProp(PROP_BLUR_ON, 1, false);
        scene = eng::Scene::Create();
        eng::Director::Get().RunWithScene(scene);
        loop.RunFrames(1);
    }
    void TearDown() override
    {
        // Undoes the content root and the search paths, which one test replaces with an empty
        // list, before the next test relies on them.
        eng::FileSystem::Get().Reset();
        EngineTest::TearDown();
    }

    void UseFrame(eng::CapturedImage image, bool ok = true)
    {
        // Replaces the capturer in use. A test that loops over cases can call this again to get a
        // new frame.
        eng::CaptureService::Set(std::make_unique<CFixedCapturer>(std::move(image), ok, reads));
    }

    eng::Ptr<CSpriteBlur> Backdrop()
    {
        eng::Ptr<CSpriteBlur> layer = CSpriteBlur::Create();
        EXPECT_TRUE(layer);
        // The expectation above does not stop the function, so a layer that failed to be created
        // must not be added to the scene.
        if (layer)
            scene->AddChild(layer.Get());
        return layer;
    }

    // A full-screen widget that records the touches it hears.
    eng::Ptr<eng::Panel> Recorder(eng::Vec2 origin, eng::Size size, int& began)
    {
        eng::Ptr<eng::Panel> panel = eng::Panel::Create();
        panel->SetPosition(origin);
        panel->SetContentSize(size);
        panel->SetTouchEnabled(true);
        // The counter is held by reference and has to live as long as the panel can be touched.
        // Other phases add nothing, so one tap counts as one.
        panel->SetTouchCallback([&began](eng::Widget*, eng::TouchPhase phase, const eng::Touch&)
                                { began += phase == eng::TouchPhase::Began ? 1 : 0; });
        return panel;
    }

    void Tap(eng::Vec2 point)
    {
        // Both phases use touch id 1. Ending the touch leaves nothing open that could affect the
        // next tap.
        eng::EventDispatcher::Get().DispatchTouch(eng::TouchPhase::Began, 1, point);
        eng::EventDispatcher::Get().DispatchTouch(eng::TouchPhase::Ended, 1, point);
    }

    FakeClientGlobal client;
    CPropsPlayer player;
    COnePlayerSystem entities;
    eng::Ptr<eng::Scene> scene;
    eng::HeadlessLoop loop;
    int reads = 0;
};

TEST_F(CSpriteBlurTest, BuildsACentredDarkenedPicture50LargerThanTheVisibleArea)
{
    struct Case
    {
        eng::Size frame;
        eng::ResolutionPolicy policy;
        eng::Size picture;
        eng::Vec2 base;
    };
    // The picture is the visible area plus 50 each way, and its base is the centre of that area.
    // In the second case a height of 1136 shows 768 * 1136 / 1024 = 852 across, which gives 902
    // and a centre at 426.
    const Case cases[] = {
        {{640, 1136}, eng::ResolutionPolicy::ShowAll, {690, 1186}, {320, 568}},
        {{768, 1024}, eng::ResolutionPolicy::FixedHeight, {902, 1186}, {426, 568}},
        // 640 × 1386.67 visible: the picture's sizes are truncated, the centre is not.
        {{1080, 2340}, eng::ResolutionPolicy::FixedWidth, {690, 1436}, {320, 693.3333f}},
    };
    for (const Case& c : cases)
    {
        // The visible area follows from the frame size and the policy, so both are set before the
        // backdrop measures it.
        eng::Director::Get().SetFrameSize(c.frame);
        eng::Director::Get().SetDesignResolution({640, 1136}, c.policy);
        eng::Ptr<CSpriteBlur> layer = Backdrop();
        eng::Sprite* picture = layer->GetPicture();
        ASSERT_NE(picture, nullptr) << c.frame.width;
        EXPECT_EQ(picture->GetParent(), layer.Get());
        EXPECT_EQ(picture->GetContentSize(), c.picture) << c.frame.width;
        ASSERT_NE(picture->GetTexture(), nullptr);
        EXPECT_EQ(picture->GetTexture()->GetPixelWidth(), static_cast<int>(c.picture.width));
        // The texture is cached under one fixed key, shared by every backdrop.
        EXPECT_EQ(eng::TextureCache::Get().Find(CSpriteBlur::kPictureKey), picture->GetTexture());
        EXPECT_NEAR(picture->GetPositionX(), c.base.x, 1e-3);
        EXPECT_NEAR(picture->GetPositionY(), c.base.y, 1e-3);
        EXPECT_EQ(layer->GetBasePosition(), picture->GetPosition());
        EXPECT_EQ(layer->GetShakeSize(), eng::Size(50, 50));

        // Fades in from nothing to the darkened tint.
        EXPECT_EQ(picture->GetOpacity(), 0);
        // The fade is the one action running. It is still under way after 0.1 seconds and has to
        // be finished and gone after 0.2.
        EXPECT_EQ(picture->GetRunningActionCount(), 1);
        loop.RunSeconds(0.1);
        EXPECT_GT(picture->GetOpacity(), 0);
        EXPECT_LT(picture->GetOpacity(), 255);
        loop.RunSeconds(0.1);
        EXPECT_EQ(picture->GetOpacity(), 255);
        EXPECT_EQ(picture->GetColor(), kDarkened);
        EXPECT_EQ(picture->GetRunningActionCount(), 0);
        // Takes the layer out of the scene, so that the next case does not begin with two
        // backdrops.
        layer->RemoveFromParent(true);
    }
}

TEST_F(CSpriteBlurTest, ThePictureIsTheFrameUprightAndBlurred)
{
    // Read bottom-up: the lower half of the screen white, the upper half black.
    UseFrame(Frame(64, 64, 255, 0));
    eng::Ptr<CSpriteBlur> layer = Backdrop();
    EXPECT_EQ(reads, 1);
    ASSERT_NE(layer->GetPicture(), nullptr);
    const eng::Texture* texture = layer->GetPicture()->GetTexture();
    ASSERT_NE(texture, nullptr);
    const std::vector<uint8_t>& pixels = texture->GetRawPixels();
    const int width = texture->GetPixelWidth();
    const int height = texture->GetPixelHeight();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width * height) * 4);
    // Reads the first of a pixel's four bytes. The frame is grey, so one channel is enough to
    // judge it.
    auto red = [&](int x, int row) { return pixels[static_cast<size_t>(row * width + x) * 4]; };
    // Texture rows run top first: black at the top, white at the bottom, a soft edge between.
    EXPECT_EQ(red(width / 2, 0), 0);
    EXPECT_EQ(red(width / 2, height - 1), 255);
    // Without the blur the middle would be close to 0 or 255. A value in between shows that the
    // edge was softened.
    EXPECT_GT(red(width / 2, height / 2), 30);
    EXPECT_LT(red(width / 2, height / 2), 225);
    // Compares 20 rows above the middle with 20 rows below it, which fails if the picture is
    // upside down.
    EXPECT_LT(red(width / 2, height / 2 - 20), red(width / 2, height / 2 + 20));
}

TEST_F(CSpriteBlurTest, ACaptureWhileAnotherRunsGetsNothing)
{
    std::vector<std::vector<int>> calls; // ok, has pixels, width, height
    auto record = [&](bool ok, unsigned char* pixels, int width, int height) {
        calls.push_back({ok ? 1 : 0, pixels ? 1 : 0, width, height});
    };
    // Declared outside the callback, so that the backdrop made in it is still there for the checks
    // that follow.
    eng::Ptr<CSpriteBlur> during;
    CSpriteBlur::ExCaptureScreen(
        [&](bool ok, unsigned char* pixels, int width, int height)
        {
            record(ok, pixels, width, height);
            // This second request comes while the first is still in its callback. It is answered
            // at once with a failure, no pixels and a size of 0 by 0, and does not wait.
            CSpriteBlur::ExCaptureScreen(record, "screenShot.png");
            during = Backdrop();
        },
        "screenShot.png");
    // The outer call is recorded first, with the full frame of 640 by 1136, and the refused one
    // second.
    const std::vector<std::vector<int>> expected = {{1, 1, 640, 1136}, {0, 0, 0, 0}};
    EXPECT_EQ(calls, expected);
    // A backdrop made meanwhile has no picture but still blocks the screen.
    ASSERT_TRUE(during);
    EXPECT_EQ(during->GetPicture(), nullptr);
    EXPECT_EQ(eng::EventDispatcher::Get().GetListenerCountOf(during.Get()), 2); // touch and tilt

    // The guard is only held during the capture.
    calls.clear();
    CSpriteBlur::ExCaptureScreen(record, "screenShot.png");
    EXPECT_EQ(calls, std::vector<std::vector<int>>({{1, 1, 640, 1136}}));
    // A backdrop made now gets its picture again, so the refusal left nothing behind.
    EXPECT_NE(Backdrop()->GetPicture(), nullptr);
}

TEST_F(CSpriteBlurTest, AnUnusableCaptureLeavesABlockingBackdropWithoutAPicture)
{
    struct Case
    {
        const char* what;
        eng::Size frame; // 0 × 0: the headless capturer has nothing to read
        int width, height;
        bool ok;
    };
    // The frames of one pixel, column or row are captured successfully and still give no picture:
    // both sides have to be larger than 1.
    const Case cases[] = {
        {"no frame", {0, 0}, 0, 0, false},      {"refused", {640, 1136}, 640, 1136, false},
        {"one pixel", {640, 1136}, 1, 1, true}, {"one column", {640, 1136}, 1, 9, true},
        {"one row", {640, 1136}, 9, 1, true},
    };
    for (const Case& c : cases)
    {
        eng::Director::Get().SetFrameSize(c.frame);
        // A width of 0 marks the case that uses no fixed capturer.
        if (c.width > 0)
            UseFrame(Frame(c.width, c.height, 200, 200), c.ok);
        else
            eng::CaptureService::Set(nullptr);
        int behind = 0;
        eng::Ptr<eng::Panel> screen = Recorder({0, 0}, {640, 1136}, behind);
        // Goes into the scene before the backdrop, so the backdrop lies over it and gets the first
        // chance at the touch.
        scene->AddChild(screen.Get());
        eng::Ptr<CSpriteBlur> layer = Backdrop();
        EXPECT_EQ(layer->GetPicture(), nullptr) << c.what;
        // A tilt sample has to be harmless when there is no picture to move.
        layer->didAccelerate({1, 1, 0});
        Tap({100, 100});
        EXPECT_EQ(behind, 0) << c.what;
        layer->RemoveFromParent(true);
        screen->RemoveFromParent(true);
    }

    // Called directly with nothing usable.
    eng::Ptr<CSpriteBlur> layer = Backdrop();
    std::vector<unsigned char> pixels(16 * 16 * 4, 255);
    eng::Ptr<eng::Sprite> before = layer->GetPicture();
    // Each of the four calls has a different reason to be refused: the failed flag, no pixels, a
    // width of 0 and a negative height. The picture has to stay as it was.
    layer->OncaptureScreen(false, pixels.data(), 16, 16);
    layer->OncaptureScreen(true, nullptr, 16, 16);
    layer->OncaptureScreen(true, pixels.data(), 0, 16);
    layer->OncaptureScreen(true, pixels.data(), 16, -4);
    EXPECT_EQ(layer->GetPicture(), before.Get());
}

TEST_F(CSpriteBlurTest, WithTheSettingOffThePanelFadesInAndNothingIsCaptured)
{
    struct Case
    {
        const char* what;
        int prop;
        bool player;
    };
    // Just the value 1 turns the blur on, so 2 counts as off. The last case has the property at 1
    // but no player to read it from.
    const Case cases[] = {{"off", 0, true}, {"not 1", 2, true}, {"no player", 1, false}};
    for (const Case& c : cases)
    {
        player.SetNumProp(PROP_BLUR_ON, c.prop, false);
        entities.player = c.player ? &player : nullptr;
        // Set back for each case, so that a capture in one is not blamed on the next.
        reads = 0;
        UseFrame(Frame(8, 8, 0, 0));
        eng::Ptr<CSpriteBlur> layer = Backdrop();
        EXPECT_EQ(reads, 0) << c.what;
        EXPECT_EQ(layer->GetPicture(), nullptr) << c.what;
        EXPECT_FALSE(eng::EventDispatcher::Get().IsAccelerometerEnabled()) << c.what;
        // The cast gives null both when no widget has this name and when it is not a panel, and
        // the assertion below covers the two.
        auto* panel = dynamic_cast<eng::Panel*>(eng::FindWidget(layer.Get(), "UI_Common_Block"));
        ASSERT_NE(panel, nullptr) << c.what;
        EXPECT_TRUE(panel->IsTouchEnabled());
        EXPECT_EQ(panel->GetContentSize(), eng::Director::Get().GetVisibleSize());
        EXPECT_EQ(panel->GetOpacity(), 0);
        // The panel fades like the picture does: invisible at first, then after 0.2 seconds fully
        // opaque in the same dark tint.
        loop.RunSeconds(0.2);
        EXPECT_EQ(panel->GetOpacity(), 255);
        EXPECT_EQ(panel->GetColor(), kDarkened);
        layer->RemoveFromParent(true);
    }
}

// The window's root at z 10 over a screen that would hear every touch; the backdrop goes
// between them.
TEST_F(CSpriteBlurTest, NothingBehindTheBackdropReceivesTouches)
{
    struct Case
    {
        const char* what;
        int prop;
        bool layoutFound;
    };
    const Case cases[] = {{"blurred", 1, true}, {"dimmed panel", 0, true}, {"panel missing", 0, false}};
    for (const Case& c : cases)
    {
        player.SetNumProp(PROP_BLUR_ON, c.prop, false);
        // Without a search path the panel's layout cannot be found. The backdrop then has neither
        // picture nor panel and must still block touches.
        eng::FileSystem::Get().SetSearchPaths(c.layoutFound ? std::vector<std::string>{"UI"}
                                                            : std::vector<std::string>{});
        int behind = 0;
        int window = 0;
        eng::Ptr<eng::Panel> screen = Recorder({0, 0}, {640, 1136}, behind);
        eng::Ptr<eng::Panel> root = Recorder({220, 468}, {200, 200}, window);
        scene->AddChild(screen.Get(), 0);
        scene->AddChild(root.Get(), 10);

        eng::Ptr<CSpriteBlur> layer = CSpriteBlur::AddBelow(root.Get());
        ASSERT_TRUE(layer) << c.what;
        EXPECT_EQ(layer->GetParent(), scene.Get());
        // One below the window's own order of 10 and under the same parent, so it covers the
        // screen at 0 but not the window.
        EXPECT_EQ(layer->GetLocalZOrder(), 9);
        // The window covers x 220 to 420 and y 468 to 668. These three points lie outside it,
        // where the screen would hear them if the backdrop let them through.
        for (eng::Vec2 point : {eng::Vec2(5, 5), eng::Vec2(320, 1130), eng::Vec2(635, 300)})
            Tap(point);
        Tap({320, 568});
        EXPECT_EQ(behind, 0) << c.what;
        EXPECT_EQ(window, 1) << c.what << ": the window above still hears its touches";

        // Once the window hides and takes the backdrop away, the screen hears touches again.
        layer->RemoveFromParent(true);
        Tap({5, 5});
        EXPECT_EQ(behind, 1) << c.what;
        // Both panels write to counters that belong to this round of the loop, so they have to
        // leave the scene before it ends.
        screen->RemoveFromParent(true);
        root->RemoveFromParent(true);
    }
    // There is nothing to be placed below without a node, or with a node that has no parent, and
    // no backdrop is returned.
    EXPECT_FALSE(CSpriteBlur::AddBelow(nullptr));
    EXPECT_FALSE(CSpriteBlur::AddBelow(eng::Node::Create().Get()));
}

TEST_F(CSpriteBlurTest, TiltEasesThePictureTowardsWhereTheSamplePutsIt)
{
    struct Case
    {
        const char* what;
        std::vector<eng::Vec2> samples; // x, y in g, one after another
        std::vector<eng::Vec2> positions;
    };
    // Base (320, 568), shake (50, 50).
    const Case cases[] = {
        {"held to the right: x clamped to 0.5, target x 345; stops once less than 4 remain",
         std::vector<eng::Vec2>(10, {1, -0.5f}),
         {{326, 568},
          {330, 568},
          {333, 568},
          {336, 568},
          {338, 568},
          {339, 568},
          {340, 568},
          {341, 568},
          {342, 568},
          {342, 568}}},
        {"to the left", {{-0.3f, -0.5f}}, {{317, 568}}},
        {"upright: y target 593", {{0, 0}}, {{320, 574}}},
        {"flat on its back: as upright", {{0, 0.9f}}, {{320, 574}}},
        {"tipped forward: y target 543, along the diagonal", {{0.5f, -1}}, {{325.65685f, 562.34315f}}},
        {"shaken: y held at -1 g", {{0, -3}}, {{320, 562}}},
        {"level: stays at the base", {{0, -0.5f}, {0.05f, -0.5f}}, {{320, 568}, {320, 568}}},
    };
    for (const Case& c : cases)
    {
        // A new layer for each case starts at the base again. Within a case the samples build on
        // each other.
        eng::Ptr<CSpriteBlur> layer = Backdrop();
        ASSERT_NE(layer->GetPicture(), nullptr);
        for (size_t i = 0; i < c.samples.size(); ++i)
        {
            layer->didAccelerate({c.samples[i].x, c.samples[i].y, 0});
            EXPECT_NEAR(layer->GetPicture()->GetPositionX(), c.positions[i].x, 1e-3) << c.what << " #" << i;
            EXPECT_NEAR(layer->GetPicture()->GetPositionY(), c.positions[i].y, 1e-3) << c.what << " #" << i;
        }
        // Tilting moves the picture and leaves the base alone. Otherwise the targets would drift
        // with every sample.
        EXPECT_EQ(layer->GetBasePosition(), eng::Vec2(320, 568));
        layer->RemoveFromParent(true);
    }
}

TEST_F(CSpriteBlurTest, HearsTheAccelerometerAndLetsGoOfEverythingWhenRemoved)
{
    eng::EventDispatcher& events = eng::EventDispatcher::Get();
    eng::Ptr<CSpriteBlur> older = Backdrop();
    eng::Ptr<CSpriteBlur> layer = Backdrop();
    EXPECT_TRUE(events.IsAccelerometerEnabled());
    // The sample is only queued here and reaches the layers in the next frame. The result is the
    // first step of the tilt test, 320 to 326.
    events.QueueAcceleration({1, -0.5, 0});
    loop.RunFrames(1);
    EXPECT_EQ(layer->GetPicture()->GetPosition(), eng::Vec2(326, 568));

    // The newer picture owns the cached texture: removing the older one keeps it.
    eng::Texture* texture = layer->GetPicture()->GetTexture();
    // Both layers cached their picture under the same key, so the older one must check that the
    // entry is its own before it removes it.
    older->RemoveFromParent(true);
    EXPECT_EQ(eng::TextureCache::Get().Find(CSpriteBlur::kPictureKey), texture);
    layer->RemoveFromParent(true);
    // The local pointer keeps the layer alive after its removal, so its address can still be used
    // to look for listeners.
    EXPECT_EQ(events.GetListenerCountOf(layer.Get()), 0);
    EXPECT_EQ(eng::TextureCache::Get().Find(CSpriteBlur::kPictureKey), nullptr);
}

} // namespace
