/*
 * Provides the vector arithmetic that Mat4 builds its view axes from and returns transformed
 * points in. The static functions write their result through dst, while the operators return new
 * values; both leave their operands alone unless dst is one of them.
 */
#pragma once
// A 3D vector of floats.
#include <cmath>

#include "math/MathBase.h"

namespace e2d {

class Vec3 {
public:
    float x;
    float y;
    float z;

    Vec3() : x(0.0f), y(0.0f), z(0.0f) {}
    Vec3(float xx, float yy, float zz) : x(xx), y(yy), z(zz) {}
    Vec3(const Vec3& copy) = default;
    Vec3& operator=(const Vec3& other) = default;

    void set(float xx, float yy, float zz) { x = xx; y = yy; z = zz; }
    // An exact test: -0.0 counts as zero, but a tiny value such as 1e-30 does not.
    bool isZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }

    static float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    float dot(const Vec3& v) const { return dot(*this, v); }
    static void cross(const Vec3& a, const Vec3& b, Vec3* dst);
    // Replaces this vector by this x v. The order matters, since swapping the operands flips the
    // sign of the result.
    void cross(const Vec3& v) { cross(*this, v, this); }
    static void add(const Vec3& a, const Vec3& b, Vec3* dst);
    static void subtract(const Vec3& a, const Vec3& b, Vec3* dst);

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root where lengths are only compared; the limit must then be squared too,
    // such as 25 for a length of 5.
    float lengthSquared() const { return x * x + y * y + z * z; }
    float distance(const Vec3& v) const { return (v - *this).length(); }
    // Scaled to length 1 in place; unchanged when already of length 1 or shorter than 2e-37.
    void normalize();
    // Works on a copy, so this vector keeps its length. A zero vector comes back as zero, not as a
    // unit vector.
    Vec3 getNormalized() const { Vec3 v(*this); v.normalize(); return v; }
    void scale(float s) { x *= s; y *= s; z *= s; }
    void negate() { x = -x; y = -y; z = -z; }

    Vec3 operator+(const Vec3& v) const { return Vec3(x + v.x, y + v.y, z + v.z); }
    Vec3& operator+=(const Vec3& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vec3 operator-(const Vec3& v) const { return Vec3(x - v.x, y - v.y, z - v.z); }
    Vec3& operator-=(const Vec3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vec3 operator-() const { return Vec3(-x, -y, -z); }
    Vec3 operator*(float s) const { return Vec3(x * s, y * s, z * s); }
    Vec3& operator*=(float s) { scale(s); return *this; }
    // Exact comparison without a tolerance, so results that differ only by rounding are unequal.
    bool operator==(const Vec3& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vec3& v) const { return !(*this == v); }

    // Only declared here, because a class is still incomplete inside its own body; the values are
    // set in Vec3.cpp.
    static const Vec3 ZERO;
    static const Vec3 ONE;
    static const Vec3 UNIT_X;
    static const Vec3 UNIT_Y;
    static const Vec3 UNIT_Z;
};

// Older names.
extern const Vec3 E2D_VEC3_POS_X;
extern const Vec3 E2D_VEC3_NEG_X;
extern const Vec3 E2D_VEC3_POS_Y;
extern const Vec3 E2D_VEC3_NEG_Y;
extern const Vec3 E2D_VEC3_POS_Z;
extern const Vec3 E2D_VEC3_NEG_Z;
extern const Vec3 E2D_VEC3_ZERO;

} // namespace e2d
