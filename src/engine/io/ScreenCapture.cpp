/*
 * Keeps the one installed capturer and supplies the headless one that draws a test pattern. Get
 * and Set both go through Current, whose holder is never left null, so Get can dereference it
 * without a check.
 */
#include "engine/io/ScreenCapture.h"

#include "engine/scene/Director.h"

#include <cmath>

namespace eng
{

namespace
{

std::unique_ptr<ScreenCapturer>& Current()
{
    static std::unique_ptr<ScreenCapturer> current = []
    {
        // Runs once, on first use of the holder. The hook calls Set, which enters Current again,
        // so it must not fire before this initialiser has returned.
        Director::Get().AddResetHook([] { CaptureService::Set(nullptr); });
        return std::unique_ptr<ScreenCapturer>(new HeadlessCapturer());
    }();
    return current;
}

} // namespace

bool HeadlessCapturer::Capture(CapturedImage& out)
{
    out = CapturedImage();
    Size frame = Director::Get().GetFrameSize();
    float w = std::round(frame.width);
    float h = std::round(frame.height);
    // Written as a negated test so that a NaN size, which fails every comparison, is refused too.
    if (!(w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide))
        return false;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    uint8_t* p = out.rgba.data();
    for (int row = 0; row < out.height; ++row)
        for (int column = 0; column < out.width; ++column)
        {
            *p++ = static_cast<uint8_t>(column & 0xFF);
            *p++ = static_cast<uint8_t>(row & 0xFF);
            *p++ = 128;
            *p++ = 255;
        }
    return true;
}

ScreenCapturer& CaptureService::Get()
{
    return *Current();
}

void CaptureService::Set(std::unique_ptr<ScreenCapturer> capturer)
{
    Current() = capturer ? std::move(capturer) : std::unique_ptr<ScreenCapturer>(new HeadlessCapturer());
}

} // namespace eng
