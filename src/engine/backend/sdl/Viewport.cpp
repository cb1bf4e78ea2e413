/*
 * Computes where the design area sits in the frame, how a frame is letterboxed into an output and
 * what size a window gets. FromDirector takes a snapshot, so it must be called again once the
 * director's values change. ChooseWindowSize turns to FitWindowSize only when neither side is
 * given.
 */
#include "engine/backend/sdl/Viewport.h"

#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace eng
{

Viewport Viewport::FromDirector()
{
    const Director& director = Director::Get();
    Viewport v;
    v.frame = director.GetFrameSize();
    v.visible = director.GetVisibleSize();
    v.scale = director.GetFrameScale();
    // Written so that NaN is caught as well as zero and negatives; ToDesign divides by this.
    if (!(v.scale > 0))
        v.scale = 1;
    v.offset = {(v.frame.width - v.visible.width * v.scale) / 2,
                (v.frame.height - v.visible.height * v.scale) / 2};
    return v;
}

Rect FitFrame(Size frame, Size output)
{
    if (frame.width <= 0 || frame.height <= 0 || output.width <= 0 || output.height <= 0)
        return Rect(0, 0, output.width, output.height);
    // The tighter side decides: 640 x 1136 in 1280 x 1136 gives min(2, 1) = 1, leaving bars of 320
    // left and right.
    float s = std::min(output.width / frame.width, output.height / frame.height);
    float w = frame.width * s, h = frame.height * s;
    return Rect(std::round((output.width - w) / 2), std::round((output.height - h) / 2), std::round(w),
                std::round(h));
}

Size ChooseWindowSize(Size design, int width, int height, int maxWidth, int maxHeight)
{
    float ratio = design.width > 0 && design.height > 0 ? design.height / design.width : 1136.0f / 640.0f;
    if (width > 0 && height > 0)
        return Size(static_cast<float>(width), static_cast<float>(height));
    if (width > 0)
        return Size(static_cast<float>(width), std::round(width * ratio));
    if (height > 0)
        return Size(std::round(height / ratio), static_cast<float>(height));
    float h = design.height > 0 ? design.height : 1136.0f;
    return FitWindowSize(Size(std::round(h / ratio), h), maxWidth, maxHeight);
}

Size FitWindowSize(Size size, int maxWidth, int maxHeight)
{
    if (size.width <= 0 || size.height <= 0)
        return size;
    // Starts at 1 so the bounds can only shrink. The floor of 100 for the shorter side outranks
    // them: 1000 x 200 with maxWidth 300 goes from 0.3 to 0.5, giving 500 x 100.
    float scale = 1;
    if (maxWidth > 0)
        scale = std::min(scale, static_cast<float>(maxWidth) / size.width);
    if (maxHeight > 0)
        scale = std::min(scale, static_cast<float>(maxHeight) / size.height);
    // Never so small that nothing can be read or grabbed.
    scale = std::max(scale, 100.0f / std::min(size.width, size.height));
    // A side already under 100 lifts the floor above 1; the size is then kept, not enlarged.
    if (scale >= 1)
        return size;
    return Size(std::round(size.width * scale), std::round(size.height * scale));
}

} // namespace eng
