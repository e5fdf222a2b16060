#pragma once
// An axis-aligned rectangle: origin (bottom left) and size, in points.
#include "math/Size.h"
#include "math/Vec2.h"

namespace e2d {

class Rect {
public:
    Vec2 origin;
    Size size;

    Rect() {}
    Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
    Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
    Rect(const Rect& other) = default;
    Rect& operator=(const Rect& other) = default;

    void setRect(float x, float y, float width, float height)
    {
        origin.set(x, y);
        size.setSize(width, height);
    }

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2.0f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2.0f; }
    float getMaxY() const { return origin.y + size.height; }

    // Origin by Vec2::equals, width and height each within the epsilon.
    bool equals(const Rect& rect) const;
    // Edges included.
    bool containsPoint(const Vec2& point) const;
    // Rectangles that only touch intersect.
    bool intersectsRect(const Rect& rect) const;

    bool operator==(const Rect& r) const { return origin == r.origin && size == r.size; }
    bool operator!=(const Rect& r) const { return !(*this == r); }

    static const Rect ZERO;
};

extern const Rect E2DRectZero;

} // namespace e2d
