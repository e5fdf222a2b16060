/*
 * Defines the Vec3 constants and the operations that the header only declares.
 */
#include "math/Vec3.h"

namespace e2d {

// These must stay above the older names: initialisation follows the order of definition, and a
// copy made too early could read zeros.
const Vec3 Vec3::ZERO(0.0f, 0.0f, 0.0f);
const Vec3 Vec3::ONE(1.0f, 1.0f, 1.0f);
const Vec3 Vec3::UNIT_X(1.0f, 0.0f, 0.0f);
const Vec3 Vec3::UNIT_Y(0.0f, 1.0f, 0.0f);
const Vec3 Vec3::UNIT_Z(0.0f, 0.0f, 1.0f);

// The older names take their values from the constants above.
const Vec3 E2D_VEC3_POS_X = Vec3::UNIT_X;
const Vec3 E2D_VEC3_NEG_X = -Vec3::UNIT_X;
const Vec3 E2D_VEC3_POS_Y = Vec3::UNIT_Y;
const Vec3 E2D_VEC3_NEG_Y = -Vec3::UNIT_Y;
const Vec3 E2D_VEC3_POS_Z = Vec3::UNIT_Z;
const Vec3 E2D_VEC3_NEG_Z = -Vec3::UNIT_Z;
const Vec3 E2D_VEC3_ZERO = Vec3::ZERO;

void Vec3::cross(const Vec3& a, const Vec3& b, Vec3* dst)
{
    // The components go through locals because dst may be a or b, as in the one-argument cross().
    const float cx = a.y * b.z - a.z * b.y;
    const float cy = a.z * b.x - a.x * b.z;
    const float cz = a.x * b.y - a.y * b.x;
    dst->set(cx, cy, cz);
}

void Vec3::add(const Vec3& a, const Vec3& b, Vec3* dst)
{
    dst->set(a.x + b.x, a.y + b.y, a.z + b.z);
}

void Vec3::subtract(const Vec3& a, const Vec3& b, Vec3* dst)
{
    dst->set(a.x - b.x, a.y - b.y, a.z - b.z);
}

void Vec3::normalize()
{
    float n = x * x + y * y + z * z;
    // Tests the squared length, which is 1 exactly when the root is, and saves the root and
    // division.
    if (n == 1.0f) return;
    n = std::sqrt(n);
    if (n < kMathTolerance) return;
    n = 1.0f / n;
    x *= n;
    y *= n;
    z *= n;
}

} // namespace e2d
