/*
 * Checks 2D affine transforms against results worked out by hand. The first test covers joining,
 * inverting and translating, including a matrix that has no inverse. The second turns a point and
 * a rectangle, then moves on to 4x4 matrices and their conversion to the 2D form.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math/AffineTransform.h"

using namespace e2d;

namespace {
void expectTransformNear(const AffineTransform& x, const AffineTransform& y)
{
    EXPECT_NEAR(x.a, y.a, 1e-5);
    EXPECT_NEAR(x.b, y.b, 1e-5);
    EXPECT_NEAR(x.c, y.c, 1e-5);
    EXPECT_NEAR(x.d, y.d, 1e-5);
    EXPECT_NEAR(x.tx, y.tx, 1e-5);
    EXPECT_NEAR(x.ty, y.ty, 1e-5);
}
} // namespace

TEST(AffineTransformTest, ConcatInvertTranslate)
{
    AffineTransform t = {2, 0.5f, -1, 3, 4, -6};
    expectTransformNear(AffineTransformConcat(t, AffineTransform::IDENTITY), t);
    expectTransformNear(AffineTransformConcat(AffineTransform::IDENTITY, t), t);
    // The determinant is 2 * 3 - 0.5 * -1 = 6.5, so an inverse exists.
    expectTransformNear(AffineTransformConcat(t, AffineTransformInvert(t)), AffineTransform::IDENTITY);

    AffineTransform scale2 = {2, 0, 0, 2, 0, 0};
    expectTransformNear(AffineTransformInvert(scale2), AffineTransform{0.5f, 0, 0, 0.5f, 0, 0});

    AffineTransform moved = AffineTransformTranslate(scale2, 3, 4);
    Vec2 p = PointApplyAffineTransform(Vec2(1, 1), moved);
    EXPECT_FLOAT_EQ(p.x, 8);  // (1 + 3) * 2: the translation is applied before the scale
    EXPECT_FLOAT_EQ(p.y, 10);

    AffineTransform singular = {0, 0, 0, 0, 1, 1};
    // The determinant is 0 and the division by it is not caught: callers get a non-finite number,
    // not an error.
    EXPECT_FALSE(std::isfinite(AffineTransformInvert(singular).a));
}

TEST(AffineTransformTest, RotationAndRectangles)
{
    AffineTransform r = AffineTransformRotate(AffineTransform::IDENTITY, static_cast<float>(M_PI / 2));
    Vec2 p = PointApplyAffineTransform(Vec2(1, 0), r);
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, 1, 1e-6);

    // A quarter turn sends (x, y) to (-y, x). Corner (10, 20) lands on (-20, 10), so the bounding
    // box starts at x = -20 and its sides swap.
    Rect rotated = RectApplyAffineTransform(Rect(0, 0, 10, 20), r);
    EXPECT_NEAR(rotated.size.width, 20, 1e-4);
    EXPECT_NEAR(rotated.size.height, 10, 1e-4);
    EXPECT_NEAR(rotated.origin.x, -20, 1e-4);
    EXPECT_NEAR(rotated.origin.y, 0, 1e-4);

    Mat4 m;
    m.translate(5, 6, 0);
    Rect moved = RectApplyTransform(Rect(1, 1, 2, 3), m);
    EXPECT_TRUE(moved.equals(Rect(6, 7, 2, 3)));

    AffineTransform fromGL{};
    // The 2D offset is taken from elements 12 and 13, here 5 and 6.
    GLToCGAffine(m.m, &fromGL);
    expectTransformNear(fromGL, AffineTransform{1, 0, 0, 1, 5, 6});
}
