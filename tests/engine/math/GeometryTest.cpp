/*
 * Pins down the small value types and helpers that geometry code rests on: number helpers,
 * vectors, rectangles, sizes, colours and the parsers that read them from text. The tests are
 * independent and mostly compare one call with a hand-worked result. Much of their weight lies on
 * the borders, such as inclusive edges, zero vectors, tolerances and malformed text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math/Color.h"
#include "math/GeometryStrings.h"
#include "math/MathBase.h"
#include "math/Rect.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

using namespace e2d;

TEST(NumericTest, NextPowerOfTwo)
{
    // A power of two maps to itself and other values go up, as 65 does to 128. Zero stays zero,
    // and 1 << 30, the largest power of two an int holds, must not be pushed further.
    const int cases[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {5, 8}, {64, 64}, {65, 128}, {1 << 30, 1 << 30}};
    for (const auto& c : cases) EXPECT_EQ(e2dNextPOT(c[0]), c[1]) << c[0];
}

TEST(NumericTest, AtofReadsAtMostSevenDecimals)
{
    // Digits past the seventh are cut, not rounded: rounding would give 0.1234568.
    EXPECT_DOUBLE_EQ(utils::atof("0.123456789"), 0.1234567);
    EXPECT_DOUBLE_EQ(utils::atof("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(utils::atof("  42abc"), 42.0);
    // The exponent stands after the seventh decimal and is cut off with the rest, so the result is
    // -3.1415926 and not -314.159265.
    EXPECT_DOUBLE_EQ(utils::atof("-3.14159265e2"), -3.1415926);
    EXPECT_DOUBLE_EQ(utils::atof(nullptr), 0.0);
    EXPECT_DOUBLE_EQ(utils::atof(""), 0.0);
    std::string longText = std::string(300, '1');
    EXPECT_DOUBLE_EQ(utils::atof(longText.c_str()), ::atof(std::string(255, '1').c_str()))
        << "only the first 255 characters are read";
}

TEST(Vec2Test, EqualsNormaliseRotate)
{
    // The tolerance lies between these two differences: 1e-7 counts as equal, 2e-7 does not.
    EXPECT_TRUE(Vec2(0, 0).equals(Vec2(1e-7f, 0)));
    EXPECT_FALSE(Vec2(0, 0).equals(Vec2(2e-7f, 0)));

    Vec2 n = Vec2(3, 4).getNormalized();
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.8f);
    // A zero vector has no direction. It comes back as zero instead of being divided by its
    // length.
    EXPECT_EQ(Vec2(0, 0).getNormalized(), Vec2::ZERO);
    EXPECT_FLOAT_EQ(Vec2(3, 4).length(), 5.0f);

    // Turning about the pivot (1, 1): the offset (1, 0) becomes (0, 1), and adding the pivot back
    // gives (1, 2).
    Vec2 r = Vec2(2, 1).rotateByAngle(Vec2(1, 1), static_cast<float>(M_PI / 2));
    EXPECT_NEAR(r.x, 1.0f, 1e-6);
    EXPECT_NEAR(r.y, 2.0f, 1e-6);

    // Each call changes v in place: (2, 3), then (2, 1), then (4, 2), then (-4, -2).
    Vec2 v(1, 2);
    v.add(Vec2(1, 1));
    v.subtract(Vec2(0, 2));
    v.scale(2);
    v.negate();
    EXPECT_EQ(v, Vec2(-4, -2));
    EXPECT_EQ(Vec2::ANCHOR_MIDDLE, Vec2(0.5f, 0.5f));
    EXPECT_EQ(Vec2::ANCHOR_TOP_LEFT, Vec2(0, 1));
}

TEST(Vec2Test, LineIntersection)
{
    float s = -1, t = -1;
    // The diagonals cross at (1, 1), halfway along both, so s and t are each 0.5.
    EXPECT_TRUE(Vec2::isLineIntersect(Vec2(0, 0), Vec2(2, 2), Vec2(0, 2), Vec2(2, 0), &s, &t));
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_TRUE(Vec2::isLineIntersect(Vec2(0, 0), Vec2(1, 0), Vec2(5, -1), Vec2(5, 1), &s, &t));
    EXPECT_FLOAT_EQ(s, 5.0f) << "the lines are infinite: no range test";
    // Both lines run in direction (1, 1), so they are parallel and never meet. The next call fails
    // because its first line starts and ends at the same point and has no direction.
    EXPECT_FALSE(Vec2::isLineIntersect(Vec2(0, 0), Vec2(1, 1), Vec2(0, 1), Vec2(1, 2)));
    EXPECT_FALSE(Vec2::isLineIntersect(Vec2(1, 1), Vec2(1, 1), Vec2(0, 1), Vec2(1, 2)));
}

TEST(Vec3Test, CrossDotNormalise)
{
    Vec3 c;
    Vec3::cross(Vec3(1, 0, 0), Vec3(0, 1, 0), &c);
    EXPECT_EQ(c, Vec3(0, 0, 1));
    EXPECT_FLOAT_EQ(Vec3::dot(Vec3(1, 2, 3), Vec3(4, 5, 6)), 32.0f);
    Vec3 d;
    Vec3::subtract(Vec3(5, 5, 5), Vec3(1, 2, 3), &d);
    EXPECT_EQ(d, Vec3(4, 3, 2));
    Vec3 z;
    // Normalising a zero vector in place must leave it zero, not fill it with NaN.
    z.normalize();
    EXPECT_EQ(z, Vec3::ZERO);
}

TEST(NumericTest, ClampfKeepsEachEndAndEverythingBetween)
{
    struct Case {
        float v, expected;
    };
    // The range is -2 to 5. Values on an end and just inside it come back unchanged, so exact
    // comparison is right.
    const Case cases[] = {
        {-3.0f, -2.0f},
        {-2.0f, -2.0f},
        {-1.99f, -1.99f},
        {0.0f, 0.0f},
        {4.99f, 4.99f},
        {5.0f, 5.0f},
        {7.0f, 5.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clampf(c.v, -2.0f, 5.0f), c.expected) << c.v;
    EXPECT_EQ(clampf(3.0f, 1.0f, 1.0f), 1.0f) << "an empty range is its one value";
}

TEST(RectTest, ContainsIntersectsEquals)
{
    Rect r(0, 0, 10, 20);
    // The far edges belong to the rectangle too: (10, 20) is inside, although a half-open range
    // would leave it out.
    const Vec2 inside[] = {Vec2(0, 0), Vec2(10, 20), Vec2(10, 0), Vec2(5, 5)};
    for (const Vec2& p : inside) EXPECT_TRUE(r.containsPoint(p)) << p.x << "," << p.y;
    const Vec2 outside[] = {Vec2(-0.01f, 0), Vec2(10.01f, 5), Vec2(5, 20.01f)};
    for (const Vec2& p : outside) EXPECT_FALSE(r.containsPoint(p)) << p.x << "," << p.y;

    EXPECT_TRUE(r.intersectsRect(Rect(10, 0, 5, 5))) << "touching edges intersect";
    EXPECT_FALSE(r.intersectsRect(Rect(10.5f, 0, 5, 5)));
    EXPECT_TRUE(r.equals(Rect(1e-8f, 0, 10, 20)));
    EXPECT_FALSE(r.equals(Rect(0, 0, 10.01f, 20)));
    EXPECT_FLOAT_EQ(r.getMaxY(), 20.0f);

    Size s(3, 4);
    EXPECT_EQ(s + Size(1, 1), Size(4, 5));
    EXPECT_EQ(s - Size(1, 1), Size(2, 3));
    EXPECT_EQ(s * 2, Size(6, 8));
    EXPECT_TRUE(Size(Vec2(3, 4)).equals(s));
}

// Rectangles that touch along any one edge intersect; a gap on any side parts them.
TEST(RectTest, ATouchOnEachSideIntersectsAndAGapOnEachSideDoesNot)
{
    const Rect r(0, 0, 10, 20);
    struct Case {
        const char* side;
        Rect other;
        bool meets;
    };
    // The rectangle covers x from 0 to 10 and y from 0 to 20. On the left, -5 + 5 = 0 touches it,
    // while -5.01 + 5 = -0.01 leaves a gap.
    const Case cases[] = {
        {"right, touching", Rect(10, 5, 5, 5), true},
        {"right, apart", Rect(10.01f, 5, 5, 5), false},
        {"left, touching", Rect(-5, 5, 5, 5), true},
        {"left, apart", Rect(-5.01f, 5, 5, 5), false},
        {"top, touching", Rect(2, 20, 5, 5), true},
        {"top, apart", Rect(2, 20.01f, 5, 5), false},
        {"bottom, touching", Rect(2, -5, 5, 5), true},
        {"bottom, apart", Rect(2, -5.01f, 5, 5), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.intersectsRect(c.other), c.meets) << c.side;
        // The test must not depend on which rectangle is asked.
        EXPECT_EQ(c.other.intersectsRect(r), c.meets) << c.side << ", the other way";
    }
}

TEST(GeometryStringsTest, ParsersAcceptOnlyTheirForm)
{
    EXPECT_EQ(PointFromString("{3,4}"), Vec2(3, 4));
    EXPECT_EQ(PointFromString("{ 3.5, -4}"), Vec2(3.5f, -4));
    // Malformed text gives the zero point, so a caller cannot tell it from a valid "{0,0}".
    const char* badPoints[] = {"{3}", "{3,4,5}", "{,4}", "3,4", "", "{}", "}3,4{", "{3,}"};
    for (const char* text : badPoints) EXPECT_EQ(PointFromString(text), Vec2::ZERO) << text;

    EXPECT_EQ(SizeFromString("{30,40}"), Size(30, 40));
    EXPECT_EQ(SizeFromString("{30}"), Size::ZERO);

    EXPECT_EQ(RectFromString("{{1,2},{30,40}}"), Rect(1, 2, 30, 40));
    // The last entry lacks just its outer closing brace, and even that rejects the whole text.
    const char* badRects[] = {"{{1,2},{30}}", "{{1,2}}", "{1,2,3,4}", "", "{{1,2},{3,4}"};
    for (const char* text : badRects) EXPECT_EQ(RectFromString(text), Rect::ZERO) << text;
}

TEST(GeometryStringsTest, FuzzedTextNeverCrashes)
{
    const std::string seeds[] = {"{{1,2},{30,40}}", "{3,4}", "{{-1.5,2e3},{0,0}}"};
    const char alphabet[] = "{},.-0123456789 e";
    // A fixed start value makes the edited texts the same on each run, so a crash can be repeated.
    unsigned int state = 12345;
    // Unsigned arithmetic wraps without undefined behaviour. The upper bits are used because the
    // low bits of such a generator repeat quickly. Results run from 0 to 32767.
    auto next = [&state] { state = state * 1103515245u + 12345u; return (state >> 16) & 0x7fff; };
    for (int i = 0; i < 3000; ++i) {
        std::string text = seeds[i % 3];
        int edits = 1 + next() % 4;
        for (int e = 0; e < edits; ++e) {
            // The empty test avoids a remainder by zero. The shortest seed has five characters and
            // at most four are deleted, so it matters once seeds get shorter or edits more
            // numerous.
            size_t pos = text.empty() ? 0 : next() % text.size();
            switch (next() % 3) {
            case 0: if (!text.empty()) text.erase(pos, 1); break;
            // The subtraction leaves out the terminating null of the alphabet.
            case 1: text.insert(pos, 1, alphabet[next() % (sizeof(alphabet) - 1)]); break;
            default: if (!text.empty()) text[pos] = alphabet[next() % (sizeof(alphabet) - 1)]; break;
            }
        }
        // The results are ignored, because the edits may yield valid or broken text. Returning at
        // all is what counts.
        Rect r = RectFromString(text);
        Vec2 p = PointFromString(text);
        Size s = SizeFromString(text);
        (void)r; (void)p; (void)s;
    }
    SUCCEED();
}

TEST(ColorTest, ConversionsAndConstants)
{
    // 0.5 * 255 = 127.5 is cut to 127, not rounded to 128.
    EXPECT_EQ(Color4B(Color4F(1, 0.5f, 0, 1)), Color4B(255, 127, 0, 255));
    EXPECT_EQ(Color3B(Color4B(1, 2, 3, 4)), Color3B(1, 2, 3));
    // A three-part colour is compared as if its alpha were 255, so alpha 254 alone makes the two
    // differ.
    EXPECT_FALSE(Color3B(1, 2, 3) != Color4B(1, 2, 3, 255));
    EXPECT_TRUE(Color3B(1, 2, 3) != Color4B(1, 2, 3, 254));
    EXPECT_TRUE(Color3B(1, 2, 3) != Color4B(1, 2, 4, 255));
    EXPECT_EQ(Color3B::ORANGE, Color3B(255, 127, 0));
    EXPECT_EQ(Color4B::GRAY, Color4B(166, 166, 166, 255));
    EXPECT_EQ(Color4F::ORANGE, Color4F(1, 0.5f, 0, 1));
    EXPECT_EQ(e2dMAGENTA, Color3B::MAGENTA);
    EXPECT_EQ(Color4B::BLACK.a, 255);
}
