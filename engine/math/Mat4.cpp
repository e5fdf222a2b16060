/*
 * Builds, combines, inverts and applies 4x4 transforms. Vectors are columns on the right, so in a
 * * b the transform b acts first. The create functions fill a matrix the caller supplies, while
 * matrix products and inverses are worked out in a local and written back last, which lets source
 * and result be the same object. transformVector applies the outcome: elements 12 to 14 are scaled
 * by w, so they move points (w = 1) and leave directions (w = 0) where they are.
 */
#include "math/Mat4.h"

#include <cmath>
#include <cstring>

namespace e2d {

namespace {
// Constant data, set before any constructor runs, so a static Mat4 can be built from it whatever
// the order of initialisation.
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

const Mat4 Mat4::IDENTITY;
const Mat4 Mat4::ZERO(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

Mat4::Mat4()
{
    memcpy(m, kIdentity, sizeof(m));
}

Mat4::Mat4(float m11, float m12, float m13, float m14,
           float m21, float m22, float m23, float m24,
           float m31, float m32, float m33, float m34,
           float m41, float m42, float m43, float m44)
{
    // The first digit of a parameter is its row and the second its column: m21 goes to m[1] and
    // m14 to m[12].
    m[0] = m11; m[1] = m21; m[2] = m31; m[3] = m41;
    m[4] = m12; m[5] = m22; m[6] = m32; m[7] = m42;
    m[8] = m13; m[9] = m23; m[10] = m33; m[11] = m43;
    m[12] = m14; m[13] = m24; m[14] = m34; m[15] = m44;
}

void Mat4::set(const float* mat)
{
    // memcpy allows no overlap, so mat must not point into this matrix.
    memcpy(m, mat, sizeof(m));
}

void Mat4::createLookAt(const Vec3& eye, const Vec3& target, const Vec3& up, Mat4* dst)
{
    createLookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, up.x, up.y, up.z, dst);
}

void Mat4::createLookAt(float eyeX, float eyeY, float eyeZ,
                        float targetX, float targetY, float targetZ,
                        float upX, float upY, float upZ, Mat4* dst)
{
    Vec3 eye(eyeX, eyeY, eyeZ);
    Vec3 target(targetX, targetY, targetZ);
    Vec3 up(upX, upY, upZ);
    up.normalize();

    Vec3 zaxis;
    // The z axis runs from the target back to the eye, so the view looks along its own negative z.
    Vec3::subtract(eye, target, &zaxis);
    zaxis.normalize();

    Vec3 xaxis;
    // up must not be parallel to the line of sight: the cross product would be zero, normalize()
    // would leave it so, and the x and y axes would vanish.
    Vec3::cross(up, zaxis, &xaxis);
    xaxis.normalize();

    Vec3 yaxis;
    Vec3::cross(zaxis, xaxis, &yaxis);
    yaxis.normalize();

    // The axes form the rows of the upper 3x3 part, so a product with it takes the dot product of
    // a vector with each axis.
    dst->m[0] = xaxis.x; dst->m[1] = yaxis.x; dst->m[2] = zaxis.x; dst->m[3] = 0.0f;
    dst->m[4] = xaxis.y; dst->m[5] = yaxis.y; dst->m[6] = zaxis.y; dst->m[7] = 0.0f;
    dst->m[8] = xaxis.z; dst->m[9] = yaxis.z; dst->m[10] = zaxis.z; dst->m[11] = 0.0f;
    // These offsets bring the eye to the origin. With the eye at (0,0,5), looking at the origin
    // with up (0,1,0), m[14] is -5 and the world origin lands at z = -5.
    dst->m[12] = -Vec3::dot(xaxis, eye);
    dst->m[13] = -Vec3::dot(yaxis, eye);
    dst->m[14] = -Vec3::dot(zaxis, eye);
    dst->m[15] = 1.0f;
}

void Mat4::createPerspective(float fieldOfView, float aspectRatio,
                             float zNearPlane, float zFarPlane, Mat4* dst)
{
    float f_n = 1.0f / (zFarPlane - zNearPlane);
    // fieldOfView is in degrees; theta is half of it in radians. A field of 90 gives a tangent of
    // 1, so m[5] is 1.
    float theta = fieldOfView * 0.017453292f * 0.5f;
    // A half angle of 0 has tangent 0 and would make the factor infinite. The test stands before
    // the memset so that dst keeps its old contents.
    if (std::fabs(std::fmod(theta, 1.5707964f)) < 1e-6f) {
        return;
    }
    float divisor = std::tan(theta);
    float factor = 1.0f / divisor;

    memset(dst->m, 0, sizeof(dst->m));
    dst->m[0] = (1.0f / aspectRatio) * factor;
    dst->m[5] = factor;
    // Together with m[14] this maps depth to -1 at the near plane and 1 at the far one after
    // division by w. For planes 1 and 3 the elements are -2 and -3: z = -1 gives -1 / 1, and z =
    // -3 gives 3 / 3.
    dst->m[10] = (-(zFarPlane + zNearPlane)) * f_n;
    // Puts -z into w, so the later division by w shrinks what is farther away.
    dst->m[11] = -1.0f;
    dst->m[14] = -2.0f * zFarPlane * zNearPlane * f_n;
}

void Mat4::createOrthographicOffCenter(float left, float right, float bottom, float top,
                                       float zNearPlane, float zFarPlane, Mat4* dst)
{
    memset(dst->m, 0, sizeof(dst->m));
    // The two bounds of each pair must differ, as their difference is the divisor. For left 0 and
    // right 800, m[0] is 0.0025 and m[12] is -1, so x = 0 maps to -1 and x = 800 to 1.
    dst->m[0] = 2.0f / (right - left);
    dst->m[5] = 2.0f / (top - bottom);
    dst->m[10] = 2.0f / (zNearPlane - zFarPlane);
    dst->m[12] = (left + right) / (left - right);
    dst->m[13] = (top + bottom) / (bottom - top);
    dst->m[14] = (zNearPlane + zFarPlane) / (zNearPlane - zFarPlane);
    dst->m[15] = 1.0f;
}

void Mat4::createRotationX(float angle, Mat4* dst)
{
    memcpy(dst->m, kIdentity, sizeof(dst->m));
    float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    // angle is in radians. A quarter turn takes the y axis to the z axis.
    dst->m[5] = c;
    dst->m[6] = s;
    dst->m[9] = -s;
    dst->m[10] = c;
}

void Mat4::createRotationY(float angle, Mat4* dst)
{
    memcpy(dst->m, kIdentity, sizeof(dst->m));
    float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    // The signs are opposite to those in createRotationX: a quarter turn takes the z axis to the x
    // axis, and x to negative z.
    dst->m[0] = c;
    dst->m[2] = -s;
    dst->m[8] = s;
    dst->m[10] = c;
}

void Mat4::multiply(const Mat4& mat)
{
    multiply(*this, mat, this);
}

void Mat4::multiply(const Mat4& m1, const Mat4& m2, Mat4* dst)
{
    // The result is gathered here because dst may be m1 or m2; writing straight into dst would
    // spoil elements that later sums still read. The in-place multiply(mat) depends on this.
    float product[16];
    const float* a = m1.m;
    const float* b = m2.m;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            product[col * 4 + row] = a[row] * b[col * 4] + a[4 + row] * b[col * 4 + 1] +
                                     a[8 + row] * b[col * 4 + 2] + a[12 + row] * b[col * 4 + 3];
        }
    }
    memcpy(dst->m, product, sizeof(product));
}

void Mat4::multiply(const Mat4& mat, float scalar, Mat4* dst)
{
    for (int i = 0; i < 16; ++i) dst->m[i] = mat.m[i] * scalar;
}

bool Mat4::inverse()
{
    // a0 to a5 are the 2x2 determinants of the first two columns, b0 to b5 those of the last two,
    // both over the row pairs 01, 02, 03, 12, 13, 23. The determinant and all 16 cofactors are
    // sums over these twelve.
    float a0 = m[0] * m[5] - m[1] * m[4];
    float a1 = m[0] * m[6] - m[2] * m[4];
    float a2 = m[0] * m[7] - m[3] * m[4];
    float a3 = m[1] * m[6] - m[2] * m[5];
    float a4 = m[1] * m[7] - m[3] * m[5];
    float a5 = m[2] * m[7] - m[3] * m[6];
    float b0 = m[8] * m[13] - m[9] * m[12];
    float b1 = m[8] * m[14] - m[10] * m[12];
    float b2 = m[8] * m[15] - m[11] * m[12];
    float b3 = m[9] * m[14] - m[10] * m[13];
    float b4 = m[9] * m[15] - m[11] * m[13];
    float b5 = m[10] * m[15] - m[11] * m[14];

    float det = a0 * b5 - a1 * b4 + a2 * b3 + a3 * b2 - a4 * b1 + a5 * b0;
    // The limit is tiny, so small scales still invert: a uniform scale of 0.001 has determinant
    // 1e-9 and passes.
    if (std::fabs(det) <= kMathTolerance) return false;

    // Every cofactor reads the original m, so they are collected apart and m is overwritten only
    // by the final scaling by 1 / det.
    Mat4 inv;
    inv.m[0] = m[5] * b5 - m[6] * b4 + m[7] * b3;
    inv.m[1] = -m[1] * b5 + m[2] * b4 - m[3] * b3;
    inv.m[2] = m[13] * a5 - m[14] * a4 + m[15] * a3;
    inv.m[3] = -m[9] * a5 + m[10] * a4 - m[11] * a3;

    inv.m[4] = -m[4] * b5 + m[6] * b2 - m[7] * b1;
    inv.m[5] = m[0] * b5 - m[2] * b2 + m[3] * b1;
    inv.m[6] = -m[12] * a5 + m[14] * a2 - m[15] * a1;
    inv.m[7] = m[8] * a5 - m[10] * a2 + m[11] * a1;

    inv.m[8] = m[4] * b4 - m[5] * b2 + m[7] * b0;
    inv.m[9] = -m[0] * b4 + m[1] * b2 - m[3] * b0;
    inv.m[10] = m[12] * a4 - m[13] * a2 + m[15] * a0;
    inv.m[11] = -m[8] * a4 + m[9] * a2 - m[11] * a0;

    inv.m[12] = -m[4] * b3 + m[5] * b1 - m[6] * b0;
    inv.m[13] = m[0] * b3 - m[1] * b1 + m[2] * b0;
    inv.m[14] = -m[12] * a3 + m[13] * a1 - m[14] * a0;
    inv.m[15] = m[8] * a3 - m[9] * a1 + m[10] * a0;

    multiply(inv, 1.0f / det, this);
    return true;
}

Mat4 Mat4::getInversed() const
{
    Mat4 mat(*this);
    // The result is not looked at: for a singular matrix the caller gets an unchanged copy. Use
    // inverse() where that case matters.
    mat.inverse();
    return mat;
}

void Mat4::translate(float x, float y, float z)
{
    // The product with a translation changes only the last column: the same sums as the full
    // product's (so the same bits) without its other 48 multiplications. Every node's
    // transform takes two of these a frame.
    for (int row = 0; row < 4; ++row)
        m[12 + row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row] * 1.0f;
}

void Mat4::transformVector(float x, float y, float z, float w, Vec3* dst) const
{
    float rx = x * m[0] + y * m[4] + z * m[8] + w * m[12];
    float ry = x * m[1] + y * m[5] + z * m[9] + w * m[13];
    float rz = x * m[2] + y * m[6] + z * m[10] + w * m[14];
    dst->set(rx, ry, rz);
}

void Mat4::transformVector(const Vec4& v, Vec4* dst) const
{
    // All four sums are finished before dst is written, because transformVector(Vec4*) passes the
    // same object as source and target.
    float rx = v.x * m[0] + v.y * m[4] + v.z * m[8] + v.w * m[12];
    float ry = v.x * m[1] + v.y * m[5] + v.z * m[9] + v.w * m[13];
    float rz = v.x * m[2] + v.y * m[6] + v.z * m[10] + v.w * m[14];
    float rw = v.x * m[3] + v.y * m[7] + v.z * m[11] + v.w * m[15];
    dst->set(rx, ry, rz, rw);
}

bool Mat4::operator==(const Mat4& mat) const
{
    // Compares bits, not values: 0.0 and -0.0 count as different here, unlike in the == of the
    // vector types.
    return memcmp(m, mat.m, sizeof(m)) == 0;
}

} // namespace e2d
