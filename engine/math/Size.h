/*
 * Holds a width and height pair with component-wise arithmetic, and converts to and from Vec2 so
 * that sizes can take part in vector sums.
 */
#pragma once
// A width and a height in points.
#include "math/Vec2.h"

namespace e2d {

class Size {
public:
    float width;
    float height;

    Size() : width(0.0f), height(0.0f) {}
    Size(float w, float h) : width(w), height(h) {}
    Size(const Size& other) = default;
    // Explicit, so a Vec2 passed where a Size is expected must be converted by name; the opposite
    // direction, below, is implicit.
    explicit Size(const Vec2& point) : width(point.x), height(point.y) {}
    Size& operator=(const Size& other) = default;
    Size& operator=(const Vec2& point) { width = point.x; height = point.y; return *this; }
    operator Vec2() const { return Vec2(width, height); }

    void setSize(float w, float h) { width = w; height = h; }

    Size operator+(const Size& r) const { return Size(width + r.width, height + r.height); }
    Size operator-(const Size& r) const { return Size(width - r.width, height - r.height); }
    Size operator*(float a) const { return Size(width * a, height * a); }
    Size operator/(float a) const { return Size(width / a, height / a); }
    bool operator==(const Size& r) const { return width == r.width && height == r.height; }
    bool operator!=(const Size& r) const { return !(*this == r); }

    // Both within the single-precision epsilon.
    bool equals(const Size& target) const
    {
        // The tolerance is absolute. From 1 upwards neighbouring floats are at least one epsilon
        // apart, so there only identical values pass.
        return std::fabs(width - target.width) < kFloatEpsilon &&
               std::fabs(height - target.height) < kFloatEpsilon;
    }

    static const Size ZERO;
};

extern const Size E2DSizeZero;

} // namespace e2d
