// Points, sizes, rectangles, affine transforms and colours.
//
// Guarantees: Rect containment and intersection include the edges; a Rect
// never has a negative size once made with Rect::fromCorners; transforms are
// 2D affine maps (a, b, c, d, tx, ty) applied as x' = a x + c y + tx,
// y' = b x + d y + ty; inverting a singular transform yields one that maps
// every point far outside any rectangle (never NaN).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tf {

struct Vec2 {
    float x = 0;
    float y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares the floats exactly, with no tolerance, so two points reached by different
    // arithmetic may differ in the last bit.
    constexpr bool operator==(const Vec2&) const = default;
    // The squares are floats: a component beyond about 1.8e19 overflows and the length becomes
    // infinite.
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};
using Point = Vec2;

struct Size {
    float width = 0;
    float height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// Stored as an origin and a size, so the far edges are computed, and rounded, on each call. The
// constructor takes a negative size as it is; such a rectangle has its maximum below its minimum
// and contains no point.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    // Takes any two opposite corners in either order: (5, 1) and (2, 7) give origin (2, 1) and
    // size 3 by 6.
    static Rect fromCorners(Vec2 a, Vec2 b)
    {
        float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
    }
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }
    Vec2 center() const { return {getMidX(), getMidY()}; }
    bool containsPoint(Vec2 p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& r) const
    {
        // Looks for a gap on either axis and negates the answer. The comparisons are strict, so x
        // from 0 to 10 and x from 10 to 15 still intersect, unlike overlaps() in box.h.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

// (a, b) is where the unit x vector goes and (c, d) where the unit y vector goes; (tx, ty) is
// added last. The brace lists below fill the fields by position, so their order must stay as it
// is.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise positive, in degrees (the engine's convention).
    static AffineTransform rotationDegrees(float degrees);

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after other: (this * other)(p) = this(other(p)).
    AffineTransform operator*(const AffineTransform& o) const
    {
        // Order matters: translation(10, 0) * scaling(2, 2) takes (1, 1) to (12, 2), while
        // scaling(2, 2) * translation(10, 0) takes it to (22, 2).
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    AffineTransform inverse() const;
    Rect applyToRect(const Rect& r) const;
};

inline AffineTransform AffineTransform::rotationDegrees(float degrees)
{
    // The minus sign makes positive angles clockwise where y points up: 90 degrees takes (1, 0) to
    // about (0, -1).
    double rad = -static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    return {cs, sn, -sn, cs, 0, 0};
}

inline AffineTransform AffineTransform::inverse() const
{
    // Worked out in double, which holds a product of two floats exactly, so only the subtraction
    // can round.
    double det = static_cast<double>(a) * d - static_cast<double>(b) * c;
    // The limit is absolute, so it also catches very small scales: a uniform scale of 0.001 has
    // determinant 1e-6 and inverts, while one below about 1e-6 counts as singular.
    if (std::fabs(det) < 1e-12) {
        // Nothing maps back: send every point far away so it hits nothing.
        return {0, 0, 0, 0, 1e30f, 1e30f};
    }
    double id = 1.0 / det;
    // The last two values undo the translation after the linear part is inverted. With scale 2 and
    // tx = 10 the determinant is 4, so a becomes 0.5 and tx becomes -20 / 4 = -5; x = 3 goes to 16
    // and back to 3.
    return {static_cast<float>(d * id), static_cast<float>(-b * id), static_cast<float>(-c * id),
            static_cast<float>(a * id), static_cast<float>((c * ty - d * tx) * id),
            static_cast<float>((b * tx - a * ty) * id)};
}

inline Rect AffineTransform::applyToRect(const Rect& r) const
{
    // The result is the upright box around the four moved corners. All four are needed because a
    // turn or a mirroring can make any of them the extreme one; a unit square turned by 45 degrees
    // gives a box about 1.414 a side.
    Vec2 p0 = apply({r.getMinX(), r.getMinY()});
    Vec2 p1 = apply({r.getMaxX(), r.getMinY()});
    Vec2 p2 = apply({r.getMinX(), r.getMaxY()});
    Vec2 p3 = apply({r.getMaxX(), r.getMaxY()});
    float x0 = std::min({p0.x, p1.x, p2.x, p3.x}), x1 = std::max({p0.x, p1.x, p2.x, p3.x});
    float y0 = std::min({p0.y, p1.y, p2.y, p3.y}), y1 = std::max({p0.y, p1.y, p2.y, p3.y});
    // Taken from minimum and maximum, so the size is not negative even when mirrored: scaling(-1,
    // 1) turns (0, 0, 4, 2) into (-4, 0, 4, 2).
    return {x0, y0, x1 - x0, y1 - y0};
}

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
    static constexpr Color3B red() { return {255, 0, 0}; }
};

// Opaque white by default, like Color4B. The constructor stores the components as given, without
// limiting them to 0 to 1.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    constexpr bool operator==(const Color4F&) const = default;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
    constexpr bool operator==(const Color4B&) const = default;
};

} // namespace tf
