/*
 * Small float value types for 2D geometry, passed around by copy and mostly usable in constant
 * expressions. Rect is built from a Vec2 origin and a Size, and its edges are derived on demand,
 * so nothing has to be kept in step. Affine maps points and can be chained, inverted or applied to
 * a whole rectangle.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace eng
{

struct Vec2
{
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact float comparison: values that differ only by rounding count as unequal.
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }
    float Length() const { return std::sqrt(x * x + y * y); }
    float DistanceTo(Vec2 o) const { return (*this - o).Length(); }
};

struct Size
{
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
};

struct Rect
{
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float MinX() const { return origin.x; }
    constexpr float MinY() const { return origin.y; }
    constexpr float MaxX() const { return origin.x + size.width; }
    constexpr float MaxY() const { return origin.y + size.height; }
    constexpr float MidX() const { return origin.x + size.width / 2; }
    constexpr float MidY() const { return origin.y + size.height / 2; }
    // All four edges are inside, so a point on the border shared by two adjacent rectangles
    // belongs to both.
    constexpr bool Contains(Vec2 p) const { return p.x >= MinX() && p.x <= MaxX() && p.y >= MinY() && p.y <= MaxY(); }
    constexpr bool Intersects(const Rect& o) const
    {
        // Touching edges count as intersecting, even though Intersection then has zero width or
        // height.
        return !(MaxX() < o.MinX() || o.MaxX() < MinX() || MaxY() < o.MinY() || o.MaxY() < MinY());
    }
    Rect Intersection(const Rect& o) const;
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

// 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Affine
{
    // The defaults form the identity, which is why Identity() can return an empty initialiser.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine Identity() { return {}; }
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied after `inner`: (this ∘ inner)(p) = this(inner(p))
    constexpr Affine Then(const Affine& outer) const
    {
        // The result applies this transform first and `outer` second. Moving by (10, 0) and then
        // scaling by 2 gives a = 2 and tx = 20, so x = 1 becomes 22; the opposite order would give
        // 12.
        return {outer.a * a + outer.c * b,   outer.b * a + outer.d * b,   outer.a * c + outer.c * d,
                outer.b * c + outer.d * d,   outer.a * tx + outer.c * ty + outer.tx,
                outer.b * tx + outer.d * ty + outer.ty};
    }
    Affine Inverted() const;
    Rect ApplyToRect(const Rect& r) const; // bounding box of the transformed rectangle
};

inline constexpr float kPi = 3.14159265358979323846f;
inline float DegToRad(float deg) { return deg * kPi / 180.0f; }

// Expects lo <= hi; with the bounds swapped, a value below `lo` returns `lo` although it exceeds
// `hi`.
template <class T> constexpr T Clamp(T v, T lo, T hi) { return v < lo ? lo : (v > hi ? hi : v); }

} // namespace eng
