#pragma once

#include "engine/base/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng
{

struct DesktopOptions
{
    std::string title = "Sweetnine";
    // Window size in screen points. Both 0: the size kept in `sizeFile`, else the largest size
    // of the design's ratio, at most the design, that fits the screen; one 0: it follows the
    // other through the design's ratio.
    int width = 0;
    int height = 0;
    bool vsync = true;
    bool resizable = true;
    bool hidden = false; // no window on screen (tests, screenshots)
    // Frames advance the simulated clock by exactly one animation interval each (screenshots,
    // replays); otherwise the clock is the system's and frames step by the time that passed.
    bool fixedStep = false;
    // Wait out the animation interval between frames; off runs frames as fast as they draw.
    bool paced = true;
    bool audio = true;         // false keeps the silent player
    bool placeholders = false; // faint boxes where pictures are missing
    std::string fontPath;      // TTF/TTC for text; empty finds a system font with Chinese glyphs
    // Where the size a player gives the window is kept between runs (written at Shutdown when
    // the window was resized); empty keeps nothing. A window opened at a kept size draws the
    // design's shape letterboxed in it, as the resized window did.
    std::string sizeFile;
    Size design{640, 1136};
};

// The game on a desktop window: opens the window, sets the director's frame size and
// resolution policy from it, and runs the frame loop (input, Director::Step, drawing).
// One at a time per process.
class DesktopApp
{
public:
    DesktopApp();
    ~DesktopApp(); // Shutdown
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // False when no window or renderer can be made (nothing stays open then). Sound that
    // cannot be opened is not a failure: the game stays silent.
    [[nodiscard]] bool Init(const DesktopOptions& options);
    bool IsOpen() const;
    // Puts the desktop's sound player, screen capture and text measure back into the engine.
    // Init does it; Director::Reset puts the headless ones back, so call it after a reset.
    void InstallServices();
    void Shutdown();

    // Host callbacks. Quit: the window was closed (the loop then ends). Background and
    // foreground: the window was minimised and restored.
    void SetQuitCallback(std::function<void()> callback);
    void SetBackgroundCallback(std::function<void()> callback);
    void SetForegroundCallback(std::function<void()> callback);
    // After each frame is drawn, with the number of frames run so far.
    void SetFrameCallback(std::function<void(uint64_t frame)> callback);

    // Frames until quit, or `frames` frames when >= 0. Returns the frames run.
    uint64_t Run(int frames = -1);
    // One frame: events, Director::Step, drawing, present. False once quitting.
    bool RunFrame();
    void RequestQuit();
    bool IsQuitting() const;

    // The last frame drawn as RGBA bytes, rows bottom-up, at the frame size.
    [[nodiscard]] bool CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height) const;
    // The last frame drawn as a PNG file. False (and no file) when it cannot be written.
    [[nodiscard]] bool SaveScreenshot(const std::string& pngPath) const;

    // The frame the game draws into, in pixels (the director's frame size).
    Size GetFrameSize() const;
    // Window point (origin top-left) to design point, through the current letterbox.
    Vec2 WindowToDesign(Vec2 windowPoint) const;
    // Quads issued by the last frame's drawing.
    int GetLastQuadCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace eng
