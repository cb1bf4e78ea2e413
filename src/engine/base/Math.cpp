/*
 * Holds the longer rectangle and transform operations: overlap, inversion and bounding boxes.
 */
#include "engine/base/Math.h"

#include <algorithm>

namespace eng
{

Rect Rect::Intersection(const Rect& o) const
{
    float x0 = std::max(MinX(), o.MinX());
    float y0 = std::max(MinY(), o.MinY());
    float x1 = std::min(MaxX(), o.MaxX());
    float y1 = std::min(MaxY(), o.MaxY());
    // Rectangles that lie apart give an empty result instead of negative sizes.
    if (x1 < x0 || y1 < y0)
        return Rect(x0, y0, 0, 0);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Affine Affine::Inverted() const
{
    float det = a * d - b * c;
    // A zero determinant flattens the plane and has no inverse; identity avoids dividing by zero.
    if (det == 0)
        return Affine::Identity();
    float inv = 1.0f / det;
    Affine r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Undoes the translation in inverted axes: for x' = 2x + 10 this is -20 / 4 = -5, so x = x' /
    // 2 - 5.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

Rect Affine::ApplyToRect(const Rect& r) const
{
    Vec2 p[4] = {Apply({r.MinX(), r.MinY()}), Apply({r.MaxX(), r.MinY()}), Apply({r.MinX(), r.MaxY()}),
                 Apply({r.MaxX(), r.MaxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p)
    {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace eng
