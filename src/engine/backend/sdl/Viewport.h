#pragma once

#include "engine/base/Math.h"

namespace eng
{

// Where the design's visible area lands in the frame, the picture the game draws into.
// Frame pixels have their origin top-left with y down; design points bottom-left with y up.
// The mapping is the director's own (Director::FrameToDesign), so what is drawn at a design
// point is what a click there touches.
struct Viewport
{
    Size frame;      // pixels
    Size visible;    // design points shown
    float scale = 1; // pixels per design point
    Vec2 offset;     // letterbox margins in pixels, left and bottom

    // The director's current frame size, visible size and policy.
    static Viewport FromDirector();

    Vec2 ToFrame(Vec2 design) const
    {
        return {offset.x + design.x * scale, frame.height - offset.y - design.y * scale};
    }
    Vec2 ToDesign(Vec2 pixel) const
    {
        return {(pixel.x - offset.x) / scale, (frame.height - offset.y - pixel.y) / scale};
    }
};

// The rectangle, in output pixels, that a frame of `frame` pixels fills when it is scaled to
// fit an output of `output` pixels and centred (a resized window letterboxes the frame).
Rect FitFrame(Size frame, Size output);

// The window for a design. Both sides given: as asked; one given: the other follows the
// design's ratio; neither: the largest size of the design's ratio, at most the design itself,
// that fits in `maxWidth` x `maxHeight` (a bound of 0 is no bound).
Size ChooseWindowSize(Size design, int width, int height, int maxWidth, int maxHeight);
// `size` shrunk, keeping its ratio, to fit in `maxWidth` x `maxHeight` (0: no bound).
Size FitWindowSize(Size size, int maxWidth, int maxHeight);

} // namespace eng
