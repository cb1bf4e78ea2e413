#pragma once

#include "engine/base/Color.h"
#include "engine/base/Math.h"

#include <string>

namespace eng
{

// What a node's Draw hook can draw. Coordinates are the node's own space (its content box
// runs from (0, 0) to its content size); the node's transform, displayed opacity and clipping
// are applied by the backend. A headless run never calls Draw.
class RenderContext
{
public:
    virtual void FillRect(const Rect& rect, Color4 color) = 0;
    // A picture by name (sprite frame first, then file) stretched over `rect` and tinted.
    // False when the picture cannot be found; nothing is drawn then.
    virtual bool DrawPicture(const std::string& picture, const Rect& rect, Color4 tint) = 0;

protected:
    ~RenderContext() = default;
};

} // namespace eng
