/*
 * Carries four floats as a plain value, which Mat4 transforms with all four components.
 */
#pragma once
// A 4-component vector of floats.

namespace e2d {

class Vec4 {
public:
    float x;
    float y;
    float z;
    float w;

    // w starts at 0 too, so Mat4::transformVector adds no translation until it is set.
    Vec4() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
    Vec4(float xx, float yy, float zz, float ww) : x(xx), y(yy), z(zz), w(ww) {}
    Vec4(const Vec4& copy) = default;
    Vec4& operator=(const Vec4& other) = default;

    void set(float xx, float yy, float zz, float ww) { x = xx; y = yy; z = zz; w = ww; }
    bool operator==(const Vec4& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
    bool operator!=(const Vec4& v) const { return !(*this == v); }
};

} // namespace e2d
