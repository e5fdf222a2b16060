#pragma once
// A 4x4 float matrix in column-major order (element = column * 4 + row; 12..14 translate).
#include "math/Vec3.h"
#include "math/Vec4.h"

namespace e2d {

class Mat4 {
public:
    float m[16];

    // Identity.
    Mat4();
    // Elements given row by row, stored column by column.
    Mat4(float m11, float m12, float m13, float m14,
         float m21, float m22, float m23, float m24,
         float m31, float m32, float m33, float m34,
         float m41, float m42, float m43, float m44);
    Mat4(const Mat4& copy) = default;
    Mat4& operator=(const Mat4& other) = default;

    // 16 floats in storage order.
    void set(const float* mat);

    static void createLookAt(const Vec3& eye, const Vec3& target, const Vec3& up, Mat4* dst);
    static void createLookAt(float eyeX, float eyeY, float eyeZ,
                             float targetX, float targetY, float targetZ,
                             float upX, float upY, float upZ, Mat4* dst);
    // Leaves dst untouched for a degenerate field of view (0 or 180 degrees).
    static void createPerspective(float fieldOfView, float aspectRatio,
                                  float zNearPlane, float zFarPlane, Mat4* dst);
    static void createOrthographicOffCenter(float left, float right, float bottom, float top,
                                            float zNearPlane, float zFarPlane, Mat4* dst);
    static void createRotationX(float angle, Mat4* dst);
    static void createRotationY(float angle, Mat4* dst);

    // this = this * mat.
    void multiply(const Mat4& mat);
    // dst = m1 * m2; dst may be an operand.
    static void multiply(const Mat4& m1, const Mat4& m2, Mat4* dst);
    static void multiply(const Mat4& mat, float scalar, Mat4* dst);

    // False, and unchanged, when the matrix is singular.
    bool inverse();
    Mat4 getInversed() const;

    // this = this * translation(x, y, z).
    void translate(float x, float y, float z);

    // The first three components of this * (x, y, z, w); no division by w.
    void transformVector(float x, float y, float z, float w, Vec3* dst) const;
    void transformPoint(Vec3* point) const { transformVector(point->x, point->y, point->z, 1.0f, point); }
    void transformPoint(const Vec3& point, Vec3* dst) const { transformVector(point.x, point.y, point.z, 1.0f, dst); }
    void transformVector(Vec4* vector) const { transformVector(*vector, vector); }
    void transformVector(const Vec4& vector, Vec4* dst) const;

    Mat4 operator*(const Mat4& mat) const { Mat4 r; multiply(*this, mat, &r); return r; }
    Mat4& operator*=(const Mat4& mat) { multiply(mat); return *this; }
    bool operator==(const Mat4& mat) const;
    bool operator!=(const Mat4& mat) const { return !(*this == mat); }

    static const Mat4 IDENTITY;
    static const Mat4 ZERO;
};

} // namespace e2d
