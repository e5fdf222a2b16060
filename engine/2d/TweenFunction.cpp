/*
 * Computes easing curves from the progress and, for some, a rate or period, with no state kept
 * between calls. The piecewise in-out curves squeeze an ease-in into the first half and an
 * ease-out into the second, meeting at 0.5. The three bounce easings are built from bounceTime.
 */
#include "2d/TweenFunction.h"

#include <cmath>

namespace e2d {
namespace tweenfunc {

namespace {
const float kHalfPi = 1.5707964f;
const float kTweenPi = 3.1415927f;
const float kTwoPi = kTweenPi * 2.0f;
} // namespace

float easeIn(float t, float rate) { return powf(t, rate); }

float easeOut(float t, float rate) { return powf(t, 1.0f / rate); }

// With rate 2, t = 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float easeInOut(float t, float rate)
{
    float u = t * 2.0f;
    if (u < 1.0f)
        return 0.5f * powf(u, rate);
    return 1.0f - 0.5f * powf(2.0f - u, rate);
}

float sineEaseIn(float t) { return 1.0f - cosf(t * kHalfPi); }

float sineEaseOut(float t) { return sinf(t * kHalfPi); }

float sineEaseInOut(float t) { return -0.5f * (cosf(kTweenPi * t) - 1.0f); }

float elasticEaseIn(float t, float period)
{
    // The ends are returned exactly, since the exponential term shrinks to 2^-10 but not to 0. The
    // period must not be 0, because it is a divisor below.
    if (t == 0.0f || t == 1.0f)
        return t;
    float s = period / 4.0f;
    float u = t - 1.0f;
    return -(exp2f(10.0f * u) * sinf((u - s) * kTwoPi / period));
}

float elasticEaseOut(float t, float period)
{
    if (t == 0.0f || t == 1.0f)
        return t;
    float s = period / 4.0f;
    return exp2f(-10.0f * t) * sinf((t - s) * kTwoPi / period) + 1.0f;
}

float elasticEaseInOut(float t, float period)
{
    if (t == 0.0f || t == 1.0f)
        return t;
    // A period of 0 stands for the default 0.45 and would otherwise divide by zero.
    if (period == 0.0f)
        period = 0.3f * 1.5f;
    float s = period / 4.0f;
    float u = t * 2.0f - 1.0f;
    if (u < 0.0f)
        return -0.5f * exp2f(10.0f * u) * sinf((u - s) * kTwoPi / period);
    return exp2f(-10.0f * u) * sinf((u - s) * kTwoPi / period) * 0.5f + 1.0f;
}

// Dips below 0 before rising: t = 0.5 gives about -0.088.
float backEaseIn(float t)
{
    return t * t * (2.70158f * t - 1.70158f);
}

float backEaseOut(float t)
{
    float u = t - 1.0f;
    return u * u * (2.70158f * u + 1.70158f) + 1.0f;
}

float backEaseInOut(float t)
{
    // Overshoot 1.70158 scaled by 1.525 for the two halves.
    float u = t * 2.0f;
    if (u < 1.0f)
        return (u * u * (3.5949094f * u - 2.5949094f)) / 2.0f;
    float v = u - 2.0f;
    return (v * v * (3.5949094f * v + 2.5949094f)) / 2.0f + 1.0f;
}

// Four parabolas that reach 1 where they meet, with low points of 0.75, 0.9375 and 0.984375 after
// the first. For example, t = 0.5 falls in the second band and gives 0.015625 + 0.75 = 0.765625.
float bounceTime(float t)
{
    // The band limits compare in double precision; the shifts are single-precision constants.
    double d = t;
    if (d < 1.0 / 2.75)
        return 7.5625f * t * t;
    if (d < 2.0 / 2.75) {
        float u = t - static_cast<float>(1.5 / 2.75);
        return 7.5625f * u * u + 0.75f;
    }
    if (d < 2.5 / 2.75) {
        float u = t - static_cast<float>(2.25 / 2.75);
        return 7.5625f * u * u + 0.9375f;
    }
    float u = t - static_cast<float>(2.625 / 2.75);
    return 7.5625f * u * u + 0.984375f;
}

// The same bounce run backwards and upside down, so the small hops come first.
float bounceEaseIn(float t) { return 1.0f - bounceTime(1.0f - t); }

float bounceEaseOut(float t) { return bounceTime(t); }

float bounceEaseInOut(float t)
{
    if (t < 0.5f)
        return (1.0f - bounceTime(1.0f - t * 2.0f)) * 0.5f;
    return bounceTime(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}

} // namespace tweenfunc
} // namespace e2d
