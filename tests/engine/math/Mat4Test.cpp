/*
 * Checks the 4x4 matrix by its stored elements and by what it does to points. Arguments are
 * written row by row but stored by column, so a translation sits in elements 12 to 14, and many
 * checks here rely on that. Further tests compare shortcuts with full products and look at inputs
 * without a usable answer, such as singular matrices and degenerate view angles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math/Mat4.h"

using namespace e2d;

namespace {
// Compares element by element, so a failure names the index that is off.
void expectMatrixNear(const Mat4& a, const Mat4& b, float eps = 1e-5f)
{
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], eps) << "element " << i;
}
} // namespace

TEST(Mat4Test, RowByRowConstructorStoresColumns)
{
    Mat4 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    const float firstColumn[] = {1, 5, 9, 13};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m.m[i], firstColumn[i]);
    EXPECT_EQ(Mat4(), Mat4::IDENTITY);
}

TEST(Mat4Test, TranslateAndTransform)
{
    Mat4 m;
    m.translate(1, 2, 3);
    EXPECT_EQ(m.m[12], 1);
    EXPECT_EQ(m.m[13], 2);
    EXPECT_EQ(m.m[14], 3);

    Mat4 t;
    t.translate(5, 0, 0);
    Vec3 p(1, 0, 0);
    t.transformPoint(&p);
    EXPECT_EQ(p, Vec3(6, 0, 0));
    Vec3 v;
    // The fourth argument is w. With w = 0 the translation drops out and a direction stays as it
    // is, while transformPoint() moves the same numbers to (6, 0, 0).
    t.transformVector(1, 0, 0, 0, &v);
    EXPECT_EQ(v, Vec3(1, 0, 0));
    Vec4 w(1, 0, 0, 1);
    t.transformVector(&w);
    EXPECT_EQ(w, Vec4(6, 0, 0, 1));
}

// translate() must equal the product with a translation matrix for any matrix, including ones
// whose last row is not (0, 0, 0, 1) and ones with negative or zero entries.
TEST(Mat4Test, TranslateEqualsProductWithTranslation)
{
    Mat4 rotation;
    Mat4::createRotationY(2.5f, &rotation);
    Mat4 perspective;
    Mat4::createPerspective(60, 1136.0f / 640.0f, 10, 1000, &perspective);
    const struct {
        const char* name;
        Mat4 matrix;
        float x, y, z;
    } cases[] = {
        {"general", Mat4(1, -2, 3, 4, 5, 6, -7, 8, 9, 10, 11, -12, 0.5f, -0.25f, 2, 3), 3, -4, 5},
        {"flipped sprite", Mat4(-1, -0.0f, 0, 100, 0, 2, 0, -50, 0, 0, 1, 0, 0, 0, 0, 1), -32, -16, 0},
        {"rotation", rotation, 7.5f, 0, -1},
        {"perspective", perspective, -3, 2, -100},
        {"zero offset", Mat4(2, 0, 0, 1, 0, 3, 0, 2, 0, 0, 4, 3, 0, 0, 0, 1), 0, 0, 0},
    };
    for (const auto& c : cases) {
        // A new matrix is the identity, so filling three elements makes a pure translation without
        // calling the method under test.
        Mat4 t;
        t.m[12] = c.x;
        t.m[13] = c.y;
        t.m[14] = c.z;
        Mat4 expected;
        // The translation is the right-hand factor and thus acts on a point first, before the
        // case's own matrix.
        Mat4::multiply(c.matrix, t, &expected);
        Mat4 translated = c.matrix;
        translated.translate(c.x, c.y, c.z);
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ(translated.m[i], expected.m[i]) << c.name << " element " << i;
    }
}

TEST(Mat4Test, MultiplyAndInverse)
{
    Mat4 rot;
    Mat4::createRotationX(0.3f, &rot);
    Mat4 m = rot;
    m.translate(4, -2, 7);
    Mat4 inv = m.getInversed();
    Mat4 product;
    Mat4::multiply(m, inv, &product);
    expectMatrixNear(product, Mat4::IDENTITY);

    Mat4 aliased = m;
    // The target is also both inputs, so the product must not read elements it has already
    // overwritten.
    Mat4::multiply(aliased, aliased, &aliased);
    expectMatrixNear(aliased, m * m);

    // The second row is zero, so there is no inverse. inverse() reports false and keeps the
    // matrix, but getInversed() just returns an unchanged copy, and a caller who needs to know
    // must use inverse().
    Mat4 singular(1, 2, 3, 4, 0, 0, 0, 0, 9, 10, 11, 12, 13, 14, 15, 16);
    Mat4 before = singular;
    EXPECT_FALSE(singular.inverse());
    EXPECT_EQ(singular, before);
    EXPECT_EQ(singular.getInversed(), before);

    Mat4 scaled;
    Mat4::multiply(Mat4::IDENTITY, 3.0f, &scaled);
    EXPECT_EQ(scaled.m[0], 3);
    EXPECT_EQ(scaled.m[1], 0);
}

TEST(Mat4Test, Projections)
{
    Mat4 ortho;
    Mat4::createOrthographicOffCenter(0, 1136, 0, 640, -1024, 1024, &ortho);
    // The right and top limits must land on 1, the edge of clip space.
    Vec3 corner(1136, 640, 0);
    ortho.transformPoint(&corner);
    EXPECT_NEAR(corner.x, 1.0f, 1e-6);
    EXPECT_NEAR(corner.y, 1.0f, 1e-6);
    EXPECT_EQ(ortho.m[15], 1);

    // At these angles the output is left unwritten, so the caller's matrix keeps its former
    // contents.
    const float degenerate[] = {0.0f, 180.0f};
    for (float fov : degenerate) {
        Mat4 untouched(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2);
        Mat4 copy = untouched;
        Mat4::createPerspective(fov, 1.5f, 0.1f, 100, &untouched);
        EXPECT_EQ(untouched, copy) << fov;
    }
    Mat4 persp;
    Mat4::createPerspective(60, 2.0f, 10, 100, &persp);
    // Half of 60 degrees, in radians: f is about 1.732. The width term is divided by the aspect
    // ratio 2, giving 0.866. With near 10 and far 100, the depth terms are -(100 + 10) / 90 and -2
    // * 100 * 10 / 90.
    float f = 1.0f / std::tan(30.0f * 0.017453292f);
    EXPECT_NEAR(persp.m[0], f / 2.0f, 1e-5);
    EXPECT_NEAR(persp.m[5], f, 1e-5);
    EXPECT_NEAR(persp.m[10], -110.0f / 90.0f, 1e-5);
    EXPECT_EQ(persp.m[11], -1);
    EXPECT_NEAR(persp.m[14], -2000.0f / 90.0f, 1e-4);
    EXPECT_EQ(persp.m[15], 0);
}

TEST(Mat4Test, LookAtAndRotations)
{
    Mat4 look;
    Mat4::createLookAt(Vec3(0, 0, 10), Vec3(0, 0, 0), Vec3(0, 1, 0), &look);
    Mat4 expected;
    // A camera at z = 10 facing the origin is the same as moving the world by -10.
    expected.translate(0, 0, -10);
    expectMatrixNear(look, expected);

    Mat4 ry;
    Mat4::createRotationY(static_cast<float>(M_PI / 2), &ry);
    Vec3 x(1, 0, 0);
    // Positive angles follow the right-hand rule: about y, +x turns to -z, and about x, +y turns
    // to +z.
    ry.transformPoint(&x);
    EXPECT_NEAR(x.x, 0, 1e-6);
    EXPECT_NEAR(x.z, -1, 1e-6);

    Mat4 rx;
    Mat4::createRotationX(static_cast<float>(M_PI / 2), &rx);
    Vec3 y(0, 1, 0);
    rx.transformPoint(&y);
    EXPECT_NEAR(y.y, 0, 1e-6);
    EXPECT_NEAR(y.z, 1, 1e-6);
}
