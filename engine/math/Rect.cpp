/*
 * Defines the zero constants of Size and Rect and the rectangle tests, which work on the edges
 * that Rect derives from origin and size.
 */
#include "math/Rect.h"


namespace e2d {

const Size Size::ZERO(0.0f, 0.0f);
const Rect Rect::ZERO(0.0f, 0.0f, 0.0f, 0.0f);
// The older names take their values from the constants above.
const Size E2DSizeZero = Size::ZERO;
const Rect E2DRectZero = Rect::ZERO;

bool Rect::equals(const Rect& rect) const
{
    return origin.equals(rect.origin) &&
           std::fabs(size.width - rect.size.width) < kFloatEpsilon &&
           std::fabs(size.height - rect.size.height) < kFloatEpsilon;
}

bool Rect::containsPoint(const Vec2& point) const
{
    return point.x >= getMinX() && point.x <= getMaxX() &&
           point.y >= getMinY() && point.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& rect) const
{
    // Two rectangles are apart when one ends before the other begins on either axis. Spans 0 to 10
    // and 10 to 20 pass, as 10 < 10 is false.
    return !(getMaxX() < rect.getMinX() || rect.getMaxX() < getMinX() ||
             getMaxY() < rect.getMinY() || rect.getMaxY() < getMinY());
}

} // namespace e2d
