/*
 * Defines the Vec2 constants and the operations too long for the header. Angles are in radians and
 * grow from the x axis towards the y axis.
 */
#include "math/Vec2.h"

namespace e2d {

const Vec2 Vec2::ZERO(0.0f, 0.0f);
const Vec2 Vec2::ONE(1.0f, 1.0f);
const Vec2 Vec2::UNIT_X(1.0f, 0.0f);
const Vec2 Vec2::UNIT_Y(0.0f, 1.0f);
// Anchors are fractions of a width and a height, with y counted from the bottom: top left is (0,
// 1).
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0.0f, 0.0f);
const Vec2 Vec2::ANCHOR_TOP_LEFT(0.0f, 1.0f);
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT(1.0f, 0.0f);
const Vec2 Vec2::ANCHOR_TOP_RIGHT(1.0f, 1.0f);
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT(1.0f, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT(0.0f, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_TOP(0.5f, 1.0f);
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM(0.5f, 0.0f);

// The older names take their values from the constants above (defined earlier in this file,
// so they are set first).
const Vec2 E2DPointZero = Vec2::ZERO;
const Vec2 E2D_VEC2_POS_X = Vec2::UNIT_X;
// Negation also turns the zero component into -0.0, which still compares equal to 0.0.
const Vec2 E2D_VEC2_NEG_X = -Vec2::UNIT_X;
const Vec2 E2D_VEC2_POS_Y = Vec2::UNIT_Y;
const Vec2 E2D_VEC2_NEG_Y = -Vec2::UNIT_Y;
const Vec2 E2D_VEC2_ZERO = Vec2::ZERO;

void Vec2::normalize()
{
    float n = x * x + y * y;
    if (n == 1.0f) return;
    n = std::sqrt(n);
    // Guards the division below against a zero length. It follows the root because the tolerance
    // is a length, not a square.
    if (n < kMathTolerance) return;
    n = 1.0f / n;
    x *= n;
    y *= n;
}

float Vec2::getAngle(const Vec2& other) const
{
    Vec2 a2 = getNormalized();
    Vec2 b2 = other.getNormalized();
    // Cross and dot are the sine and cosine of the angle between unit vectors, so atan2 gives the
    // signed angle: from (1,0) to (0,1) it is +pi/2.
    float angle = std::atan2(a2.cross(b2), a2.dot(b2));
    if (std::fabs(angle) < kFloatEpsilon) return 0.0f;
    return angle;
}

Vec2 Vec2::rotateByAngle(const Vec2& pivot, float angle) const
{
    float dx = x - pivot.x;
    float dy = y - pivot.y;
    float c = std::cos(angle);
    float s = std::sin(angle);
    return Vec2(pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c);
}

bool Vec2::isLineIntersect(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D,
                           float* S, float* T)
{
    if ((A.x == B.x && A.y == B.y) || (C.x == D.x && C.y == D.y)) return false;

    const float BAx = B.x - A.x;
    const float BAy = B.y - A.y;
    const float DCx = D.x - C.x;
    const float DCy = D.y - C.y;
    const float ACx = A.x - C.x;
    const float ACy = A.y - C.y;

    const float denom = DCy * BAx - DCx * BAy;
    // Zero means parallel directions, so lines that coincide also give false. S and T are then
    // left unwritten.
    if (denom == 0.0f) return false;

    // With A(0,0), B(2,0), C(1,-1), D(1,1), denom is 4 and both S and T are 0.5. Values outside 0
    // to 1 lie beyond the segment's ends.
    if (S) *S = (DCx * ACy - DCy * ACx) / denom;
    if (T) *T = (BAx * ACy - BAy * ACx) / denom;
    return true;
}

} // namespace e2d
