/*
 * Compares the easing curves with known values, calling the free functions directly with no action
 * or node involved. A table holds single points of many curves; separate tests cover the elastic
 * curves' overshoot, the replacement of a zero period, and a power that has no real result.
 */
#include "2d/TweenFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace e2d;

namespace {

struct CurveCase {
    const char* name;
    // The call is wrapped so that it runs inside the checking loop, next to the name that a
    // failure prints.
    std::function<float()> value;
    float expected;
};

} // namespace

TEST(TweenFunction, CurvesMatchTheirReferenceValues)
{
    // The expected values follow from the formulas. easeOut uses the inverse of the rate, so 0.25
    // to the power 1/2 is 0.5. bounceTime(0.2) is 7.5625 * 0.04 = 0.3025, and bounceEaseIn(0.8)
    // mirrors it as 1 - 0.3025. The in-out forms squeeze each half: easeInOut(0.75, 2) is 1 - 0.5
    // * 0.5 * 0.5 = 0.875.
    const CurveCase cases[] = {
        {"sineEaseIn(0.5)", [] { return tweenfunc::sineEaseIn(0.5f); }, 0.29289323f},
        {"sineEaseOut(0.5)", [] { return tweenfunc::sineEaseOut(0.5f); }, 0.70710677f},
        {"sineEaseInOut(0.5)", [] { return tweenfunc::sineEaseInOut(0.5f); }, 0.5f},
        {"easeIn(0.5, 2)", [] { return tweenfunc::easeIn(0.5f, 2.0f); }, 0.25f},
        {"easeOut(0.25, 2)", [] { return tweenfunc::easeOut(0.25f, 2.0f); }, 0.5f},
        {"easeInOut(0.25, 2)", [] { return tweenfunc::easeInOut(0.25f, 2.0f); }, 0.125f},
        {"easeInOut(0.75, 2)", [] { return tweenfunc::easeInOut(0.75f, 2.0f); }, 0.875f},
        {"backEaseIn(0.5)", [] { return tweenfunc::backEaseIn(0.5f); }, -0.0876975f},
        {"backEaseIn(1)", [] { return tweenfunc::backEaseIn(1.0f); }, 1.0f},
        {"backEaseOut(0)", [] { return tweenfunc::backEaseOut(0.0f); }, 0.0f},
        {"backEaseInOut(0.5)", [] { return tweenfunc::backEaseInOut(0.5f); }, 0.5f},
        {"bounceTime(0.2)", [] { return tweenfunc::bounceTime(0.2f); }, 0.3025f},
        {"bounceTime(0.5)", [] { return tweenfunc::bounceTime(0.5f); }, 0.765625f},
        {"bounceTime(0.85)", [] { return tweenfunc::bounceTime(0.85f); }, 7.5625f * (0.85f - 0.8181818f) * (0.85f - 0.8181818f) + 0.9375f},
        {"bounceTime(1)", [] { return tweenfunc::bounceTime(1.0f); }, 1.0f},
        {"bounceEaseIn(0.8)", [] { return tweenfunc::bounceEaseIn(0.8f); }, 1.0f - 0.3025f},
        {"bounceEaseInOut(0.25)", [] { return tweenfunc::bounceEaseInOut(0.25f); }, (1.0f - 0.765625f) * 0.5f},
        {"bounceEaseInOut(0.75)", [] { return tweenfunc::bounceEaseInOut(0.75f); }, 0.765625f * 0.5f + 0.5f},
        {"elasticEaseOut(0, 0.3)", [] { return tweenfunc::elasticEaseOut(0.0f, 0.3f); }, 0.0f},
        {"elasticEaseOut(1, 0.3)", [] { return tweenfunc::elasticEaseOut(1.0f, 0.3f); }, 1.0f},
        {"elasticEaseIn(1, 0.3)", [] { return tweenfunc::elasticEaseIn(1.0f, 0.3f); }, 1.0f},
        {"elasticEaseInOut(0, 0)", [] { return tweenfunc::elasticEaseInOut(0.0f, 0.0f); }, 0.0f},
    };
    // The tolerance is less than two steps of a float just above 1, so a change of formula or
    // constant shows up.
    for (const auto& c : cases)
        EXPECT_NEAR(c.value(), c.expected, 2e-7f) << c.name;
}

TEST(TweenFunction, ElasticCurvesOvershootBetweenTheirExactEnds)
{
    // At t = 0.5 with period 0.3: 2^-5 * sin((0.5 - 0.075) * 2pi / 0.3) + 1.
    float expected = exp2f(-5.0f) * sinf((0.5f - 0.075f) * 6.2831855f / 0.3f) + 1.0f;
    EXPECT_FLOAT_EQ(tweenfunc::elasticEaseOut(0.5f, 0.3f), expected);
    bool overshoots = false;
    // The samples run from 0.01 to 0.99, leaving out both ends, where the curve is exact.
    for (int i = 1; i < 100; ++i) {
        float v = tweenfunc::elasticEaseOut(i / 100.0f, 0.3f);
        overshoots = overshoots || v > 1.0f;
    }
    EXPECT_TRUE(overshoots);
}

TEST(TweenFunction, ElasticInOutReplacesAZeroPeriod)
{
    // A zero period stands for the single-precision product 0.3 * 1.5.
    const float period = 0.3f * 1.5f;
    EXPECT_FLOAT_EQ(period, 0.45000002f);
    // Two of the points lie in each half of the curve, so both branches must use the replaced
    // period. Exact equality is fair because both calls then compute with the same numbers.
    for (float t : {0.1f, 0.3f, 0.6f, 0.9f})
        EXPECT_EQ(tweenfunc::elasticEaseInOut(t, 0.0f), tweenfunc::elasticEaseInOut(t, period)) << t;
}

TEST(TweenFunction, RateCurvesOfNegativeBaseAreNotANumber)
{
    // A negative base with a fractional exponent has no real power. The check needs isnan, since
    // NaN compares unequal even to itself.
    EXPECT_TRUE(std::isnan(tweenfunc::easeIn(-0.5f, 1.5f)));
}
