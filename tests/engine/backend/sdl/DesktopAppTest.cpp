/*
 * Drives the desktop app as a window system would: the tests open a window, queue SDL events or
 * resize the window, run frames, and check what reached the director, the event dispatcher, the
 * clock and the capture service. Queued events take effect in the next RunFrame or Run, so a test
 * pushes first and steps afterwards. The window size tests open and shut the app repeatedly on one
 * file, because a size has to survive from one run to the next. Files are written to the fixture's
 * temporary m_dir.
 */
#include "DesktopFixture.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/backend/sdl/WindowSizeFile.h"
#include "engine/base/Clock.h"
#include "engine/io/ScreenCapture.h"
#include "engine/scene/Scene.h"
#include "engine/widget/ImageView.h"

#include <fstream>
#include <iterator>

using eng::Director;
using eng::EventDispatcher;
using eng::ResolutionPolicy;
using eng::Size;
using eng::Vec2;

namespace
{

// SDL copies the event into its queue, so the address of a by-value parameter is enough. A result
// of 1 means queued; 0 means an event filter dropped it. A failed ASSERT leaves only this helper,
// not the calling test.
void Push(SDL_Event e)
{
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void PushMouse(Uint32 type, int x, int y)
{
    // SDL_Event is a union whose members all begin with the type, so setting e.type also sets
    // e.button.type. The braces zero whatever is not set here.
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    Push(e);
}

// The window id stays 0, which belongs to no window, so tests using this need the app to act on
// the event without matching its id.
void PushWindow(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    Push(e);
}

} // namespace

class DesktopAppTest : public DesktopTest
{
};

TEST_F(DesktopAppTest, WindowRatioPicksTheResolutionPolicy)
{
    struct Case
    {
        int width, height;
        ResolutionPolicy policy;
        Size visible;
    };
    // The design is 640 x 1136, and 320 x 568 has exactly its shape. 600 x 800 is wider, so the
    // height is fixed and the width grows: 600 * 1136 / 800 = 852. 450 x 1000 is narrower, so the
    // width is fixed: 1000 * 640 / 450 = 1422.22.
    const Case cases[] = {
        {320, 568, ResolutionPolicy::ShowAll, {640, 1136}},
        {600, 800, ResolutionPolicy::FixedHeight, {852, 1136}},
        {450, 1000, ResolutionPolicy::FixedWidth, {640, 1422.2222f}},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(Open(c.width, c.height));
        EXPECT_EQ(m_app.GetFrameSize(), Size(static_cast<float>(c.width), static_cast<float>(c.height)));
        EXPECT_EQ(Director::Get().GetFrameSize(), m_app.GetFrameSize());
        EXPECT_EQ(Director::Get().GetPolicy(), c.policy) << c.width << "x" << c.height;
        EXPECT_NEAR(Director::Get().GetVisibleSize().width, c.visible.width, 0.01);
        EXPECT_NEAR(Director::Get().GetVisibleSize().height, c.visible.height, 0.01);
        m_app.Shutdown();
    }
}

namespace
{

// The one window the app opened, as a player's window manager sees it.
SDL_Window* OpenWindow()
{
    // SDL numbers windows upward from 1, so a window opened after others have closed may have a
    // higher id. The first live one is returned, or null if none is open.
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id))
            return window;
    return nullptr;
}

// Binary mode brings line ends back as they were written. A file that cannot be opened reads as an
// empty string.
std::string Contents(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST_F(DesktopAppTest, TheSizeAPlayerGivesTheWindowIsKeptForTheNextRun)
{
    const std::string file = (m_dir / "window.ini").string();
    // A width and height of 0 ask for no particular size, which leaves the choice to the size file
    // or, without one, to the default.
    ASSERT_TRUE(Open(0, 0, file));
    Size first = m_app.GetFrameSize();
    EXPECT_NEAR(first.height / first.width, 1136.0f / 640.0f, 0.01f) << "the design's shape";
    m_app.Shutdown();
    EXPECT_FALSE(std::filesystem::exists(file)) << "a size nobody gave is not kept";

    ASSERT_TRUE(Open(0, 0, file));
    ASSERT_NE(OpenWindow(), nullptr);
    // No frame runs between the resize and Shutdown, so the new size has to be kept without a turn
    // of the loop.
    SDL_SetWindowSize(OpenWindow(), 300, 600);
    m_app.Shutdown();
    EXPECT_EQ(Contents(file), "width=300\nheight=600\n");

    ASSERT_TRUE(Open(0, 0, file));
    int w = 0, h = 0;
    SDL_GetWindowSize(OpenWindow(), &w, &h);
    EXPECT_EQ(Size(static_cast<float>(w), static_cast<float>(h)), Size(300, 600));
    // The width decides: 300 * 1136 / 640 = 532.5, rounded to 533, which leaves 67 of the window's
    // 600 rows for the bars.
    EXPECT_EQ(m_app.GetFrameSize(), Size(300, 533)) << "the design's shape, letterboxed as when it was resized";
    // The tolerance of 2 covers that rounding: 300 x 533 is not quite the design's shape, and
    // scaling it up misses by about one point.
    EXPECT_NEAR(Director::Get().GetVisibleSize().height, 1136, 2) << "the screens as designed";
    EXPECT_NEAR(Director::Get().GetVisibleSize().width, 640, 2);
    m_app.Shutdown();
    ASSERT_TRUE(Open(320, 568, file)) << "a size asked for on the command line wins";
    EXPECT_EQ(m_app.GetFrameSize(), Size(320, 568));
}

TEST_F(DesktopAppTest, ADamagedSizeFileIsNeitherUsedNorOverwritten)
{
    const std::string file = (m_dir / "window.ini").string();
    std::ofstream(file, std::ios::binary) << "width=3x0\nheight=600\n";
    ASSERT_TRUE(Open(0, 0, file));
    EXPECT_NEAR(m_app.GetFrameSize().height / m_app.GetFrameSize().width, 1136.0f / 640.0f, 0.01f);
    // The test above shows this same resize being written out; here the damaged text must stay
    // byte for byte.
    SDL_SetWindowSize(OpenWindow(), 300, 600);
    m_app.Shutdown();
    EXPECT_EQ(Contents(file), "width=3x0\nheight=600\n");
}

TEST_F(DesktopAppTest, SizeFilesAreReadStrictly)
{
    struct Case
    {
        const char* text; // null: no file
        eng::StoredSize result;
        Size size;
    };
    // Width comes first, then height, with nothing after them. Either line ending works and the
    // last one may be left out. An empty file counts as damaged, not as missing.
    const Case cases[] = {
        {nullptr, eng::StoredSize::Missing, {}},
        {"width=500\nheight=888\n", eng::StoredSize::Read, {500, 888}},
        {"width=500\r\nheight=888\r\n", eng::StoredSize::Read, {500, 888}},
        {"width=500\nheight=888", eng::StoredSize::Read, {500, 888}},
        {"height=888\nwidth=500\n", eng::StoredSize::Damaged, {}},
        {"width=50\nheight=888\n", eng::StoredSize::Damaged, {}},     // too small to use
        {"width=500\nheight=99999\n", eng::StoredSize::Damaged, {}},  // larger than any screen
        {"width=500\nheight=888\nmore\n", eng::StoredSize::Damaged, {}},
        {"", eng::StoredSize::Damaged, {}},
    };
    const std::filesystem::path file = m_dir / "size.ini";
    for (const Case& c : cases)
    {
        // Makes the null case independent of its place in the table. Removing a file that is not
        // there is no error.
        std::filesystem::remove(file);
        if (c.text)
            std::ofstream(file, std::ios::binary) << c.text;
        Size size;
        EXPECT_EQ(eng::ReadWindowSizeFile(file.string(), size), c.result) << (c.text ? c.text : "(none)");
        // The size is compared only after a successful read; for the other results the table makes
        // no claim about it.
        if (c.result == eng::StoredSize::Read)
        {
            EXPECT_EQ(size, c.size);
        }
    }
}

TEST_F(DesktopAppTest, MouseAndKeysArriveAsTouchesAndKeyCodesInTheNextStep)
{
    ASSERT_TRUE(Open(600, 800)); // fixed height: 852 x 1136 visible, 0.704 pixels a point
    std::vector<std::pair<eng::TouchPhase, Vec2>> touches;
    std::vector<int> keys;
    eng::TouchHandlers h;
    h.began = [&](const eng::Touch& t)
    {
        touches.emplace_back(eng::TouchPhase::Began, t.location);
        return true;
    };
    h.ended = [&](const eng::Touch& t) { touches.emplace_back(eng::TouchPhase::Ended, t.location); };
    EventDispatcher::Get().AddFixedTouchListener(1, h);
    EventDispatcher::Get().AddKeyReleaseListener(1, [&](int code) { keys.push_back(code); });

    // Window y runs down and the engine's runs up. At 1136 / 800 = 1.42 points a pixel, (300, 400)
    // becomes (300 * 1.42, (800 - 400) * 1.42) = (426, 568), and (0, 800) becomes the origin.
    PushMouse(SDL_MOUSEBUTTONDOWN, 300, 400);
    PushMouse(SDL_MOUSEBUTTONUP, 0, 800);
    SDL_Event esc{};
    esc.type = SDL_KEYUP;
    // Escape is reported as the back key. The release alone is enough; no key-down is pushed
    // before it.
    esc.key.keysym.sym = SDLK_ESCAPE;
    Push(esc);
    ASSERT_TRUE(m_app.RunFrame());

    ASSERT_EQ(touches.size(), 2u);
    EXPECT_NEAR(touches[0].second.x, 426, 0.01); // the window's centre is the visible area's
    EXPECT_NEAR(touches[0].second.y, 568, 0.01);
    EXPECT_NEAR(touches[1].second.x, 0, 0.01); // bottom-left corner
    EXPECT_NEAR(touches[1].second.y, 0, 0.01);
    EXPECT_EQ(keys, std::vector<int>{eng::kKeyBack});
}

TEST_F(DesktopAppTest, ClosingTheWindowCallsQuitAndEndsTheLoop)
{
    ASSERT_TRUE(Open());
    int quits = 0;
    m_app.SetQuitCallback([&] { ++quits; });
    uint64_t seen = 0;
    m_app.SetFrameCallback([&](uint64_t frame) { seen = frame; });
    // Run returns the frames run by this call, and the callback's frame number counts from 1, so
    // both end at 3.
    EXPECT_EQ(m_app.Run(3), 3u);
    EXPECT_EQ(seen, 3u);
    PushWindow(SDL_WINDOWEVENT_CLOSE);
    // The close event is handled before a frame is counted, hence 0 of the 10 requested. Quitting
    // then sticks: RunFrame keeps returning false.
    EXPECT_EQ(m_app.Run(10), 0u);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(m_app.IsQuitting());
    EXPECT_FALSE(m_app.RunFrame());
}

TEST_F(DesktopAppTest, MinimisingAndRestoringCallTheHost)
{
    ASSERT_TRUE(Open());
    std::vector<std::string> calls;
    m_app.SetBackgroundCallback([&] { calls.push_back("background"); });
    m_app.SetForegroundCallback([&] { calls.push_back("foreground"); });
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    // RunFrame must still return true here, since minimising does not end the loop.
    ASSERT_TRUE(m_app.RunFrame());
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(m_app.RunFrame());
    EXPECT_EQ(calls, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(DesktopAppTest, FixedStepFramesAdvanceTheSimulatedClockExactly)
{
    ASSERT_TRUE(Open());
    // Only the difference is checked, as the clock need not start at zero. A 60th of a second is
    // no whole number of microseconds: steps of 16667 would add up to 1000020, so the rounding
    // must not accumulate.
    int64_t start = eng::Clock::Get().NowMicros();
    m_app.Run(60);
    EXPECT_EQ(eng::Clock::Get().NowMicros() - start, 1000000);
    EXPECT_EQ(Director::Get().GetFrameCount(), 60u);
}

TEST_F(DesktopAppTest, CaptureIsBottomUpAndScreenshotsAreThatFrame)
{
    ASSERT_TRUE(Open());
    WritePng("red.png", 4, 4, {255, 0, 0, 255});
    auto scene = eng::Scene::Create();
    auto top = eng::ImageView::Create(); // the top tenth of the design
    top->LoadTexture("red.png");
    top->SetContentSize({640, 113.6f});
    // Positions count from the bottom, so the image covers 1022.4 to 1136. At half a pixel a point
    // that is about the top 57 rows of the 568.
    top->SetPosition(0, 1136 - 113.6f);
    scene->AddChild(top);
    Director::Get().RunWithScene(scene);
    m_app.RunFrame();

    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(m_app.CaptureFrame(rgba, w, h));
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 568);
    ASSERT_EQ(rgba.size(), 320u * 568u * 4u);
    // Rows are stored bottom first without padding, so the last one starts at (568 - 1) * 320 * 4
    // bytes.
    const uint8_t* lastRow = rgba.data() + static_cast<size_t>(h - 1) * w * 4; // the top of the screen
    EXPECT_EQ(lastRow[0], 255);
    EXPECT_EQ(lastRow[3], 255);
    EXPECT_EQ(rgba[0], 0); // the bottom row is background

    // The engine's capture service is this frame while the window is open.
    eng::CapturedImage image;
    ASSERT_TRUE(eng::CaptureService::CaptureFrame(image));
    EXPECT_EQ(image.width, w);
    EXPECT_EQ(image.height, h);
    EXPECT_EQ(image.rgba, rgba);

    std::string png = (m_dir / "shot.png").string();
    ASSERT_TRUE(m_app.SaveScreenshot(png));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr);
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, so px[0] is red whatever
    // format the PNG loaded as.
    SDL_Surface* rgbaShot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgbaShot, nullptr);
    EXPECT_EQ(rgbaShot->w, 320);
    EXPECT_EQ(rgbaShot->h, 568);
    const uint8_t* px = static_cast<const uint8_t*>(rgbaShot->pixels);
    EXPECT_EQ(px[0], 255); // PNG rows are top-down: red first
    // The conversion made a second surface, so both have to be freed.
    SDL_FreeSurface(rgbaShot);
    SDL_FreeSurface(loaded);

    // A missing directory is not created; saving just reports failure.
    EXPECT_FALSE(m_app.SaveScreenshot((m_dir / "no_such_dir" / "shot.png").string()));

    m_app.Shutdown(); // nothing may call into a closed window
    // Capturing still succeeds after Shutdown because the service goes back to its headless
    // source. The byte checked is the first pixel's blue.
    ASSERT_TRUE(eng::CaptureService::CaptureFrame(image));
    EXPECT_EQ(image.rgba[2], 128); // the headless pattern
}

TEST_F(DesktopAppTest, MissingSoundCardLeavesTheGameSilentButRunning)
{
    // Set before Init, because SDL reads the variable when it starts audio. The final 1 overwrites
    // a value already there.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    eng::DesktopOptions options;
    options.hidden = true;
    options.paced = false;
    options.fixedStep = true;
    ASSERT_TRUE(m_app.Init(options));
    // Even with no sound device and no such file, the caller gets a positive id, so game code
    // needs no special case for silence.
    EXPECT_GT(eng::AudioService::Get().PlayEffect("missing.mp3", false, 1.0f), 0);
    EXPECT_EQ(m_app.Run(2), 2u);
    m_app.Shutdown();
    // The environment belongs to the whole process, so tests that run later need the dummy driver
    // set again.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}
