#pragma once
// The 2D affine transform (x, y) -> (a*x + c*y + tx, b*x + d*y + ty) and its free functions.
#include "math/Mat4.h"
#include "math/Rect.h"

namespace e2d {

struct AffineTransform {
    float a, b, c, d;
    float tx, ty;

    static const AffineTransform IDENTITY;
};

// Computed in double precision, stored as floats.
Vec2 PointApplyAffineTransform(const Vec2& point, const AffineTransform& t);
// The smallest axis-aligned rectangle around the four transformed corners.
Rect RectApplyAffineTransform(const Rect& rect, const AffineTransform& anAffineTransform);
// The same with the corners (z = 0) transformed by the matrix, z dropped.
Rect RectApplyTransform(const Rect& rect, const Mat4& transform);

AffineTransform AffineTransformTranslate(const AffineTransform& t, float tx, float ty);
// The rotation is applied before the existing transform.
AffineTransform AffineTransformRotate(const AffineTransform& aTransform, float anAngle);
// t1 followed by t2.
AffineTransform AffineTransformConcat(const AffineTransform& t1, const AffineTransform& t2);
// No test for a zero determinant: the result is then not finite.
AffineTransform AffineTransformInvert(const AffineTransform& t);

// Reads a column-major 4x4 matrix into an affine transform.
void GLToCGAffine(const float* m, AffineTransform* t);

} // namespace e2d
