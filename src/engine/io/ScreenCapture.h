#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace eng
{

// One captured frame: 4 bytes per pixel (R, G, B, A), rows packed without padding, the
// bottom row first (as the frame buffer is read).
struct CapturedImage
{
    int width = 0; // pixels
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Reads the last frame drawn. Synchronous.
class ScreenCapturer
{
public:
    virtual ~ScreenCapturer() = default;
    // False (and `out` empty) when there is no frame to read.
    virtual bool Capture(CapturedImage& out) = 0;
};

// Without a window: an image of the director's frame size with a fixed pattern, so tests
// can tell rows and columns apart: R = column mod 256, G = row counted from the bottom
// mod 256, B = 128, A = 255. False for frame sizes below 1 or above kMaxSide.
class HeadlessCapturer final : public ScreenCapturer
{
public:
    static constexpr int kMaxSide = 8192;
    bool Capture(CapturedImage& out) override;
};

// The process-wide capturer: headless until a backend installs its own; Director::Reset
// puts the headless one back. Fetch it when needed rather than keeping the reference.
class CaptureService
{
public:
    static ScreenCapturer& Get();
    static void Set(std::unique_ptr<ScreenCapturer> capturer); // nullptr installs the headless one
    [[nodiscard]] static bool CaptureFrame(CapturedImage& out) { return Get().Capture(out); }
};

} // namespace eng
