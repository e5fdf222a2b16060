/*
 * Applies, combines and inverts 2D affine transforms held as six floats. Points go through the
 * matrix directly, while rectangles are transformed corner by corner and enclosed again in an
 * axis-aligned box. The combining functions return new values and leave their inputs unchanged, so
 * the order of the arguments alone decides which transform acts first.
 */
#include "math/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace e2d {

const AffineTransform AffineTransform::IDENTITY = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

Vec2 PointApplyAffineTransform(const Vec2& point, const AffineTransform& t)
{
    // Casting the first factor makes each product, and thus the whole sum, double; rounding to
    // float happens once, on return.
    double x = static_cast<double>(t.a) * point.x + static_cast<double>(t.c) * point.y + t.tx;
    double y = static_cast<double>(t.b) * point.x + static_cast<double>(t.d) * point.y + t.ty;
    return Vec2(static_cast<float>(x), static_cast<float>(y));
}

namespace {

// Rotation or a negative scale can turn any corner into the extreme one, so all four are compared.
Rect boundsOf(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4)
{
    float minX = std::min(std::min(p1.x, p2.x), std::min(p3.x, p4.x));
    float maxX = std::max(std::max(p1.x, p2.x), std::max(p3.x, p4.x));
    float minY = std::min(std::min(p1.y, p2.y), std::min(p3.y, p4.y));
    float maxY = std::max(std::max(p1.y, p2.y), std::max(p3.y, p4.y));
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace

// A 2 by 1 rectangle at the origin, turned by 90 degrees, becomes x = -1, y = 0, width 1, height
// 2.
Rect RectApplyAffineTransform(const Rect& rect, const AffineTransform& t)
{
    float top = rect.getMinY();
    float left = rect.getMinX();
    float right = rect.getMaxX();
    float bottom = rect.getMaxY();
    return boundsOf(PointApplyAffineTransform(Vec2(left, top), t),
                    PointApplyAffineTransform(Vec2(right, top), t),
                    PointApplyAffineTransform(Vec2(left, bottom), t),
                    PointApplyAffineTransform(Vec2(right, bottom), t));
}

Rect RectApplyTransform(const Rect& rect, const Mat4& transform)
{
    float top = rect.getMinY();
    float left = rect.getMinX();
    float right = rect.getMaxX();
    float bottom = rect.getMaxY();
    Vec3 corners[4] = {Vec3(left, top, 0), Vec3(right, top, 0), Vec3(left, bottom, 0), Vec3(right, bottom, 0)};
    for (Vec3& p : corners) transform.transformPoint(&p);
    return boundsOf(Vec2(corners[0].x, corners[0].y), Vec2(corners[1].x, corners[1].y),
                    Vec2(corners[2].x, corners[2].y), Vec2(corners[3].x, corners[3].y));
}

AffineTransform AffineTransformTranslate(const AffineTransform& t, float tx, float ty)
{
    // The offset passes through the existing matrix, so it acts before t: with a scale of 2,
    // moving by 5 adds 10 to tx.
    return {t.a, t.b, t.c, t.d, t.tx + t.a * tx + t.c * ty, t.ty + t.b * tx + t.d * ty};
}

// The angle is in radians. Rotating the identity by a quarter turn sends (1, 0) to (0, 1).
AffineTransform AffineTransformRotate(const AffineTransform& t, float anAngle)
{
    float fSin = std::sin(anAngle);
    float fCos = std::cos(anAngle);
    return {t.a * fCos + t.c * fSin, t.b * fCos + t.d * fSin,
            t.c * fCos - t.a * fSin, t.d * fCos - t.b * fSin, t.tx, t.ty};
}

// Not commutative: scaling by 2 and then moving by 5 takes x = 1 to 7, the other order to 12.
AffineTransform AffineTransformConcat(const AffineTransform& t1, const AffineTransform& t2)
{
    return {t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,
            t1.c * t2.a + t1.d * t2.c, t1.c * t2.b + t1.d * t2.d,
            t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

AffineTransform AffineTransformInvert(const AffineTransform& t)
{
    // Holds the reciprocal of the determinant. For a scale of 2 with tx = 6 it is 0.25, which
    // gives a scale of 0.5 and tx = -3.
    float determinant = 1 / (t.a * t.d - t.b * t.c);
    return {determinant * t.d, -determinant * t.b, -determinant * t.c, determinant * t.a,
            determinant * (t.c * t.ty - t.d * t.tx), determinant * (t.b * t.tx - t.a * t.ty)};
}

// Elements 0 and 1 are the x axis, 4 and 5 the y axis, 12 and 13 the translation; the z and w
// parts are ignored.
void GLToCGAffine(const float* m, AffineTransform* t)
{
    t->a = m[0];
    t->c = m[4];
    t->tx = m[12];
    t->b = m[1];
    t->d = m[5];
    t->ty = m[13];
}

} // namespace e2d
