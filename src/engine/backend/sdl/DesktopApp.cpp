/*
 * Runs the game in an SDL window: Init opens window, renderer and services, RunFrame handles
 * events, steps the director and draws, and Shutdown takes it all down in reverse dependency
 * order. The scene is not drawn straight to the window but into a texture of the director's frame
 * size, which is then fitted into whatever size the window has. That texture outlives the frame,
 * so screenshots and captures read from it, and a paused game keeps its last picture. Pointer
 * positions travel the opposite way, from the window through the fitted picture to design points.
 */
#include "engine/backend/sdl/DesktopApp.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/backend/sdl/DesktopInput.h"
#include "engine/backend/sdl/RendererChoice.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/backend/sdl/SdlAudioPlayer.h"
#include "engine/backend/sdl/TextStore.h"
#include "engine/backend/sdl/WindowSizeFile.h"
#include "engine/backend/sdl/TextureStore.h"
#include "engine/backend/sdl/Viewport.h"
#include "engine/base/Clock.h"
#include "engine/io/ScreenCapture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace eng
{

namespace
{
// The clock, the audio and capture services and the text measure belong to the whole process, so
// Init refuses to open an app while this is set.
bool g_active = false;
// Longer gaps (a debugger stop, a dragged window) step as this, so nothing jumps far.
constexpr double kMaxStepSeconds = 0.1;
constexpr int kMaxFrameSide = 8192;
constexpr int kTitleBarAllowance = 48; // screen points kept free above the window
} // namespace

struct DesktopApp::Impl
{
    DesktopOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr; // the game's picture; kept, so captures read the last frame drawn
    // The size asked for when `frame` was last created; drawing, reading back and pointer mapping
    // use it rather than the director's size.
    Size frameSize;
    std::unique_ptr<TextureStore> textures;
    std::unique_ptr<TextStore> text;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<DesktopInput> input;
    bool imageOpen = false;
    bool ttfOpen = false;
    bool installedAudio = false;
    bool installedServices = false;
    // Stays Missing when no size file is used or when the options give a size; Damaged keeps
    // RememberWindowSize from overwriting the file.
    StoredSize storedSize = StoredSize::Missing;
    // What SDL really gave, which may differ from the request; a different size at shutdown means
    // the window was resized since.
    Size openedSize; // window points
    Clock::Mode clockBefore = Clock::Mode::Simulated;
    bool quitting = false;
    uint64_t frames = 0;
    uint64_t fixedMicros = 0; // simulated time stepped, for drift-free fixed frames
    uint64_t lastCounter = 0;
    std::function<void()> onQuit, onBackground, onForeground;
    std::function<void(uint64_t)> onFrame;

    // A size the player gave the window is kept for the next run. A maximised, full-screen or
    // minimised window keeps the size it had before; a damaged file is left as it is.
    void RememberWindowSize()
    {
        if (!window || options.sizeFile.empty() || storedSize == StoredSize::Damaged)
            return;
        if (SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED))
            return;
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        Size now(static_cast<float>(w), static_cast<float>(h));
        if (!(now == openedSize))
            (void)WriteWindowSizeFile(options.sizeFile, now);
    }

    // In pixels, which on a high-density screen outnumber the window's points. Gives 0 x 0 without
    // a renderer.
    Size OutputSize() const
    {
        int w = 0, h = 0;
        if (renderer)
            SDL_GetRendererOutputSize(renderer, &w, &h);
        return Size(static_cast<float>(w), static_cast<float>(h));
    }

    // Makes sure `frame` exists in the size the director wants now, and replaces it only when that
    // size changed. On false there is no texture to draw into.
    bool EnsureFrame()
    {
        Size want = Director::Get().GetFrameSize();
        int w = static_cast<int>(std::lround(want.width)), h = static_cast<int>(std::lround(want.height));
        if (w <= 0 || h <= 0 || w > kMaxFrameSide || h > kMaxFrameSide)
        {
            // A frame size the window cannot hold: draw at the window's own size instead.
            Size out = OutputSize();
            w = static_cast<int>(out.width);
            h = static_cast<int>(out.height);
        }
        if (frame && static_cast<int>(frameSize.width) == w && static_cast<int>(frameSize.height) == h)
            return true;
        if (frame)
            SDL_DestroyTexture(frame);
        frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        frameSize = Size(static_cast<float>(w), static_cast<float>(h));
        if (!frame)
            return false;
        // The picture is copied over the window as it is, whatever alpha the drawing left in it.
        SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
        // A new target texture has undefined contents; clearing it makes a capture taken before
        // the first draw black instead of noise.
        SDL_SetRenderTarget(renderer, frame);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, nullptr);
        return true;
    }

    // Goes through three spaces: window points to output pixels, those to pixels of the frame
    // texture, and those to design points. If any size is still unknown, the point comes back
    // unchanged.
    Vec2 WindowToDesign(Vec2 p) const
    {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        Size out = OutputSize();
        if (ww <= 0 || wh <= 0 || out.width <= 0 || out.height <= 0 || frameSize.width <= 0)
            return p;
        // In a window 800 points wide with 1600 output pixels, x = 400 becomes 800.
        Vec2 o{p.x * out.width / static_cast<float>(ww), p.y * out.height / static_cast<float>(wh)};
        Rect fit = FitFrame(frameSize, out);
        if (fit.size.width <= 0 || fit.size.height <= 0)
            return p;
        // Takes off the bar beside the picture and undoes the scaling: with the picture starting
        // at 100 and 1000 wide, showing a frame 500 wide, pixel 600 becomes (600 - 100) * 500 /
        // 1000 = 250. Points on the bars land outside the frame and are not clamped.
        Vec2 px{(o.x - fit.origin.x) * frameSize.width / fit.size.width,
                (o.y - fit.origin.y) * frameSize.height / fit.size.height};
        Viewport v = Viewport::FromDirector();
        // EnsureFrame may have fallen back to another size than the director's, so the real one is
        // put in.
        v.frame = frameSize;
        return v.ToDesign(px);
    }

    void HandleEvent(const SDL_Event& event)
    {
        switch (input->Handle(event))
        {
        case DesktopInput::Signal::Quit:
            // Later quit signals do not call onQuit again, and neither does the first one after
            // RequestQuit.
            if (!quitting)
            {
                quitting = true;
                if (onQuit)
                    onQuit();
            }
            break;
        case DesktopInput::Signal::Background:
            if (onBackground)
                onBackground();
            break;
        case DesktopInput::Signal::Foreground:
            if (onForeground)
                onForeground();
            break;
        // A resize needs no work here, because RunFrame asks for the output size anew each time it
        // presents.
        case DesktopInput::Signal::Resized:
        case DesktopInput::Signal::None:
            break;
        }
    }

    // Copies the kept frame as four bytes a pixel, R, G, B, A, with the bottom row first when
    // `bottomUp` is set. Without a frame it returns before touching the outputs; a failed read
    // empties them.
    bool ReadFrame(std::vector<uint8_t>& rgba, int& w, int& h, bool bottomUp) const
    {
        if (!frame)
            return false;
        w = static_cast<int>(frameSize.width);
        h = static_cast<int>(frameSize.height);
        rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
        // SDL reads pixels from the current render target, so the frame is made the target for the
        // read and the window put back afterwards, also on failure.
        SDL_SetRenderTarget(renderer, frame);
        // ABGR8888 is R, G, B, A in memory on little-endian machines.
        int rc = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4);
        SDL_SetRenderTarget(renderer, nullptr);
        if (rc != 0)
        {
            rgba.clear();
            w = h = 0;
            return false;
        }
        if (bottomUp)
        {
            size_t row = static_cast<size_t>(w) * 4;
            std::vector<uint8_t> tmp(row);
            // Swaps rows from both ends towards the middle; with an odd height the middle row
            // stays where it is.
            for (int y = 0; y < h / 2; ++y)
            {
                uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
                uint8_t* b = rgba.data() + static_cast<size_t>(h - 1 - y) * row;
                std::memcpy(tmp.data(), a, row);
                std::memcpy(a, b, row);
                std::memcpy(b, tmp.data(), row);
            }
        }
        return true;
    }
};

namespace
{

// Captures read the frame kept from the last draw, so a capture taken while the game builds
// its next frame still shows what was on screen.
class DesktopCapturer final : public ScreenCapturer
{
public:
    explicit DesktopCapturer(DesktopApp& app) : m_app(app) {}
    bool Capture(CapturedImage& out) override
    {
        // Reset first, because ReadFrame leaves its outputs alone when there is no frame, and old
        // pixels in `out` would survive.
        out = CapturedImage();
        return m_app.CaptureFrame(out.rgba, out.width, out.height);
    }

private:
    DesktopApp& m_app;
};

} // namespace

DesktopApp::DesktopApp() : m_impl(new Impl()) {}

DesktopApp::~DesktopApp()
{
    Shutdown();
}

bool DesktopApp::IsOpen() const
{
    return m_impl->window != nullptr;
}

// Each step builds on the one before, and a failure after SDL has started goes through Shutdown,
// which copes with a half-opened app. Missing fonts, image support or sound do not make it fail.
bool DesktopApp::Init(const DesktopOptions& options)
{
    assert(!g_active && "DesktopApp::Init: another desktop app is open; Shutdown it first");
    if (g_active)
        return false;
    Impl& m = *m_impl;
    m.options = options;
    m.quitting = false;
    m.frames = 0;
    m.fixedMicros = 0;

    // Set before the renderer and textures exist, since SDL looks at the scale quality when a
    // texture is created.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return false;
    g_active = true;
    // Noted before the mode may change below, so Shutdown can restore it.
    m.clockBefore = Clock::Get().GetMode();
    m.imageOpen = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) != 0;
    m.ttfOpen = TTF_Init() == 0;

    // The usable area of the screen, less room for the window's title bar.
    int maxWidth = 0, maxHeight = 0;
    SDL_Rect usable;
    // If the bounds cannot be had, both limits stay 0 and are passed on like that. Otherwise a
    // usable height of 1080 leaves 1032 for the window.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
    {
        maxWidth = usable.w;
        maxHeight = std::max(100, usable.h - kTitleBarAllowance);
    }
    Size windowSize = ChooseWindowSize(options.design, options.width, options.height, maxWidth, maxHeight);
    m.storedSize = StoredSize::Missing;
    // A width or height given in the options wins over the remembered size, which is then not even
    // read.
    if (!options.sizeFile.empty() && options.width <= 0 && options.height <= 0)
    {
        Size stored;
        m.storedSize = ReadWindowSizeFile(options.sizeFile, stored);
        if (m.storedSize == StoredSize::Read)
            windowSize = FitWindowSize(stored, maxWidth, maxHeight);
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) |
                   (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    m.window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(windowSize.width), static_cast<int>(windowSize.height), flags);
    if (m.window)
    {
        int w = 0, h = 0;
        SDL_GetWindowSize(m.window, &w, &h);
        m.openedSize = Size(static_cast<float>(w), static_cast<float>(h));
        m.renderer = CreateDesktopRenderer(m.window, options.vsync);
    }
    // The whole design rests on drawing into a texture, so a renderer without render targets is of
    // no use.
    if (!m.renderer || !SDL_RenderTargetSupported(m.renderer))
    {
        Shutdown();
        return false;
    }

    Director& director = Director::Get();
    Size frame = m.OutputSize();
    // A kept size is shown as the session that gave it showed it: the design's shape,
    // letterboxed in the window, rather than a layout for a screen of another shape.
    if (m.storedSize == StoredSize::Read)
    {
        Size fit = FitFrame(options.design, frame).size;
        if (fit.width >= 1 && fit.height >= 1)
            frame = Size(std::round(fit.width), std::round(fit.height));
    }
    director.SetFrameSize(frame);
    director.SetDesignResolution(options.design, Director::PolicyForFrame(frame));
    // Has to come after SetFrameSize, because the texture takes its size from the director.
    if (!m.EnsureFrame())
    {
        Shutdown();
        return false;
    }

    // The scene renderer is given references to both stores, so they are made first and released
    // after it.
    m.textures.reset(new TextureStore(m.renderer));
    m.text.reset(new TextStore(m.renderer, options.fontPath));
    m.scene.reset(new SceneRenderer(m.renderer, *m.textures, *m.text));
    m.scene->SetPlaceholders(options.placeholders);
    Impl* impl = m_impl.get();
    // The raw pointer holds because Impl owns the input object and Shutdown drops it before the
    // window.
    m.input.reset(new DesktopInput([impl](float x, float y) { return impl->WindowToDesign({x, y}); }));

    InstallServices();

    // With fixed steps the clock's mode is left alone, and RunFrame advances it by hand if it is
    // simulated.
    if (!options.fixedStep)
        Clock::Get().SetMode(Clock::Mode::Real);
    // Counting starts here, so the time spent opening the window does not go into the first
    // frame's step.
    m.lastCounter = SDL_GetPerformanceCounter();
    return true;
}

void DesktopApp::InstallServices()
{
    Impl& m = *m_impl;
    if (!m.window)
        return;
    CaptureService::Set(std::unique_ptr<ScreenCapturer>(new DesktopCapturer(*this)));
    TextStore* text = m.text.get();
    // Keeps a plain pointer to the text store, so Shutdown must clear this measure before the
    // store goes.
    TextLabel::SetMeasure([text](const std::string& s, const std::string& font, float size)
                          { return text->Measure(font, size, s); });
    m.installedServices = true;
    if (m.options.audio)
    {
        // When no player can be opened, the one installed before stays.
        if (auto player = SdlAudioPlayer::Open(true))
        {
            AudioService::Set(std::move(player)); // a player installed before goes now
            m.installedAudio = true;
        }
    }
}

void DesktopApp::Shutdown()
{
    Impl& m = *m_impl;
    if (!g_active && !m.window)
        return;
    if (m.installedServices)
    {
        // Nothing may keep calling into this app once it is gone.
        CaptureService::Set(nullptr);
        TextLabel::SetMeasure(nullptr);
        m.installedServices = false;
    }
    if (m.installedAudio)
    {
        // The player closes the audio device; it must go while SDL is still up.
        AudioService::Set(nullptr);
        m.installedAudio = false;
    }
    // Needs the window, so it runs before anything is destroyed.
    m.RememberWindowSize();
    // Users go before what they use: input and scene first, then the stores, the frame, the
    // renderer and last the window. Destroying an SDL renderer frees its textures too, so textures
    // released after it would be freed twice.
    m.input.reset();
    m.scene.reset();
    m.text.reset();
    m.textures.reset();
    if (m.frame)
        SDL_DestroyTexture(m.frame);
    m.frame = nullptr;
    m.frameSize = Size();
    if (m.renderer)
        SDL_DestroyRenderer(m.renderer);
    m.renderer = nullptr;
    if (m.window)
        SDL_DestroyWindow(m.window);
    m.window = nullptr;
    if (m.ttfOpen)
        TTF_Quit();
    m.ttfOpen = false;
    if (m.imageOpen)
        IMG_Quit();
    m.imageOpen = false;
    if (g_active)
    {
        Clock::Get().SetMode(m.clockBefore);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        g_active = false;
    }
}

void DesktopApp::SetQuitCallback(std::function<void()> callback)
{
    m_impl->onQuit = std::move(callback);
}
void DesktopApp::SetBackgroundCallback(std::function<void()> callback)
{
    m_impl->onBackground = std::move(callback);
}
void DesktopApp::SetForegroundCallback(std::function<void()> callback)
{
    m_impl->onForeground = std::move(callback);
}
void DesktopApp::SetFrameCallback(std::function<void(uint64_t)> callback)
{
    m_impl->onFrame = std::move(callback);
}

// Only sets the flag and does not call the quit callback. A frame already under way is finished,
// and then RunFrame returns false.
void DesktopApp::RequestQuit()
{
    m_impl->quitting = true;
}
bool DesktopApp::IsQuitting() const
{
    return m_impl->quitting;
}

// A negative count runs until quitting. The frame during which quitting was requested is not
// counted: Run(3) with a request in the third frame returns 2.
uint64_t DesktopApp::Run(int frames)
{
    uint64_t run = 0;
    while ((frames < 0 || run < static_cast<uint64_t>(frames)) && RunFrame())
        ++run;
    return run;
}

// One turn: events, tilt, director step, drawing, presenting, frame callback, then waiting. False
// means the app is closed or quitting, and the caller should stop.
bool DesktopApp::RunFrame()
{
    Impl& m = *m_impl;
    if (!m.window || m.quitting)
        return false;
    Director& director = Director::Get();
    uint64_t start = SDL_GetPerformanceCounter();
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());

    SDL_Event event;
    while (SDL_PollEvent(&event))
        m.HandleEvent(event);
    // A quit among the events ends the turn before the game is stepped again.
    if (m.quitting)
        return false;
    m.input->QueueTilt();

    double interval = director.GetAnimationInterval() > 0 ? director.GetAnimationInterval() : 1.0 / 60.0;
    float dt;
    if (m.options.fixedStep)
    {
        // Whole microseconds without drift, as the headless loop steps them.
        uint64_t before = m.fixedMicros;
        // Rounds the running total rather than each step, so errors do not add up: at 1/60 s the
        // totals are 16667 and 33333, and the second step is 16666.
        m.fixedMicros =
            static_cast<uint64_t>(std::llround(static_cast<double>(m.frames + 1) * interval * 1e6));
        int64_t step = static_cast<int64_t>(m.fixedMicros - before);
        // A clock in real mode is not pushed forward here, but the director still gets the fixed
        // step.
        if (Clock::Get().GetMode() == Clock::Mode::Simulated)
            Clock::Get().AdvanceMicros(step);
        dt = static_cast<float>(step) / 1e6f;
    }
    else
    {
        double elapsed = static_cast<double>(start - m.lastCounter) / frequency;
        // Two seconds in a debugger count as 0.1 s, and a counter that did not move gives one
        // normal interval instead of a zero step.
        dt = static_cast<float>(elapsed > kMaxStepSeconds ? kMaxStepSeconds
                                                          : (elapsed > 0 ? elapsed : interval));
    }
    m.lastCounter = start;
    director.Step(dt);

    // When the director is not animating or the window is minimised, drawing is skipped and the
    // kept frame is shown again below.
    bool draw = director.IsAnimating() && !m.input->IsMinimized();
    if (draw && m.EnsureFrame())
    {
        SDL_SetRenderTarget(m.renderer, m.frame);
        SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
        SDL_RenderClear(m.renderer);
        Viewport viewport = Viewport::FromDirector();
        viewport.frame = m.frameSize;
        m.scene->Draw(director.GetRunningScene(), viewport);
        SDL_SetRenderTarget(m.renderer, nullptr);
    }
    // Clears the window itself, not the frame; what the fitted picture leaves uncovered stays
    // black.
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
    if (m.frame)
    {
        Rect fit = FitFrame(m.frameSize, m.OutputSize());
        SDL_Rect dst{static_cast<int>(fit.origin.x), static_cast<int>(fit.origin.y),
                     static_cast<int>(fit.size.width), static_cast<int>(fit.size.height)};
        SDL_RenderCopy(m.renderer, m.frame, nullptr, &dst);
    }
    SDL_RenderPresent(m.renderer);
    m.textures->EndFrame();
    m.text->EndFrame();
    // Raised before the callback, so the first call gets 1.
    ++m.frames;
    if (m.onFrame)
        m.onFrame(m.frames);

    if (m.input->IsMinimized())
    {
        // Nothing to show: idle until something happens (handled now, not lost).
        if (SDL_WaitEventTimeout(&event, 50))
            m.HandleEvent(event);
    }
    else if (m.options.paced)
    {
        // Measured from the start of the turn, callback included. With an interval of 16.67 ms and
        // 5 ms spent it asks for 11 ms, as the fraction is cut off.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
        if (spent < interval)
            SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
    }
    return !m.quitting;
}

// Rows come bottom first, the other way round from SaveScreenshot, whose PNG needs the top row
// first.
bool DesktopApp::CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height) const
{
    return m_impl->ReadFrame(rgba, width, height, true);
}

bool DesktopApp::SaveScreenshot(const std::string& pngPath) const
{
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (pngPath.empty() || !m_impl->ReadFrame(rgba, w, h, false))
        return false;
    // The surface borrows the pixels in `rgba` rather than copying them, so the vector must live
    // until the surface is freed, and freeing it leaves them alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    bool ok = IMG_SavePNG(surface, pngPath.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

// The size of the game's picture in pixels, not of the window; zero before Init and after
// Shutdown.
Size DesktopApp::GetFrameSize() const
{
    return m_impl->frameSize;
}

Vec2 DesktopApp::WindowToDesign(Vec2 windowPoint) const
{
    return m_impl->WindowToDesign(windowPoint);
}

// The scene renderer exists only while the app is open, so 0 is given otherwise.
int DesktopApp::GetLastQuadCount() const
{
    return m_impl->scene ? m_impl->scene->GetQuadCount() : 0;
}

} // namespace eng
