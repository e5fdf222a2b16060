#pragma once
// A 2D point or vector of floats.
#include <cmath>

#include "math/MathBase.h"

namespace e2d {

class Vec2 {
public:
    float x;
    float y;

    Vec2() : x(0.0f), y(0.0f) {}
    Vec2(float xx, float yy) : x(xx), y(yy) {}
    Vec2(const Vec2& p1, const Vec2& p2) : x(p2.x - p1.x), y(p2.y - p1.y) {}
    Vec2(const Vec2& copy) = default;
    Vec2& operator=(const Vec2& other) = default;

    void set(float xx, float yy) { x = xx; y = yy; }
    void setPoint(float xx, float yy) { x = xx; y = yy; }
    bool isZero() const { return x == 0.0f && y == 0.0f; }

    void add(const Vec2& v) { x += v.x; y += v.y; }
    void subtract(const Vec2& v) { x -= v.x; y -= v.y; }
    void scale(float s) { x *= s; y *= s; }
    void negate() { x = -x; y = -y; }

    float length() const { return std::sqrt(x * x + y * y); }
    float lengthSquared() const { return x * x + y * y; }
    float getLength() const { return length(); }
    float getLengthSq() const { return lengthSquared(); }
    float distance(const Vec2& v) const { return (v - *this).length(); }
    float distanceSquared(const Vec2& v) const { return (v - *this).lengthSquared(); }
    float getDistance(const Vec2& v) const { return distance(v); }
    float getDistanceSq(const Vec2& v) const { return distanceSquared(v); }
    float dot(const Vec2& v) const { return x * v.x + y * v.y; }
    float cross(const Vec2& v) const { return x * v.y - y * v.x; }

    // Scaled to length 1 in place; unchanged when already of length 1 or shorter than 2e-37.
    void normalize();
    Vec2 getNormalized() const { Vec2 v(*this); v.normalize(); return v; }

    // Angle of the vector against the x axis, in radians.
    float getAngle() const { return std::atan2(y, x); }
    // Signed angle from this vector to the other, in radians.
    float getAngle(const Vec2& other) const;
    Vec2 getMidpoint(const Vec2& other) const { return Vec2((x + other.x) / 2.0f, (y + other.y) / 2.0f); }
    Vec2 getPerp() const { return Vec2(-y, x); }
    Vec2 getRPerp() const { return Vec2(y, -x); }
    Vec2 lerp(const Vec2& other, float alpha) const { return *this * (1.0f - alpha) + other * alpha; }
    // Rotation of this vector by the direction of another (complex multiplication).
    Vec2 rotate(const Vec2& other) const { return Vec2(x * other.x - y * other.y, x * other.y + y * other.x); }
    Vec2 unrotate(const Vec2& other) const { return Vec2(x * other.x + y * other.y, y * other.x - x * other.y); }
    Vec2 project(const Vec2& other) const { return other * (dot(other) / other.dot(other)); }
    static Vec2 forAngle(float a) { return Vec2(std::cos(a), std::sin(a)); }

    // Both components within the single-precision epsilon.
    bool equals(const Vec2& v) const
    {
        return std::fabs(x - v.x) < kFloatEpsilon && std::fabs(y - v.y) < kFloatEpsilon;
    }
    bool fuzzyEquals(const Vec2& b, float var) const
    {
        return x - var <= b.x && b.x <= x + var && y - var <= b.y && b.y <= y + var;
    }

    // The point rotated about pivot by angle radians.
    Vec2 rotateByAngle(const Vec2& pivot, float angle) const;

    // Whether the infinite lines AB and CD meet; S and T (when not null) receive the
    // hit's parameter on A->B and on C->D.
    static bool isLineIntersect(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D,
                                float* S = nullptr, float* T = nullptr);

    Vec2 operator+(const Vec2& v) const { return Vec2(x + v.x, y + v.y); }
    Vec2& operator+=(const Vec2& v) { add(v); return *this; }
    Vec2 operator-(const Vec2& v) const { return Vec2(x - v.x, y - v.y); }
    Vec2& operator-=(const Vec2& v) { subtract(v); return *this; }
    Vec2 operator-() const { return Vec2(-x, -y); }
    Vec2 operator*(float s) const { return Vec2(x * s, y * s); }
    Vec2& operator*=(float s) { scale(s); return *this; }
    Vec2 operator/(float s) const { return Vec2(x / s, y / s); }
    bool operator==(const Vec2& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vec2& v) const { return x != v.x || y != v.y; }
    bool operator<(const Vec2& v) const { return x == v.x ? y < v.y : x < v.x; }

    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 UNIT_X;
    static const Vec2 UNIT_Y;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

inline Vec2 operator*(float s, const Vec2& v) { return v * s; }

typedef Vec2 Point;

// Older names.
extern const Vec2 E2DPointZero;
extern const Vec2 E2D_VEC2_POS_X;
extern const Vec2 E2D_VEC2_NEG_X;
extern const Vec2 E2D_VEC2_POS_Y;
extern const Vec2 E2D_VEC2_NEG_Y;
extern const Vec2 E2D_VEC2_ZERO;

} // namespace e2d
