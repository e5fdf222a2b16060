#pragma once
// Numeric helpers shared by the maths value types.

namespace e2d {

// Single-precision epsilon, the tolerance of the equals() tests.
constexpr float kFloatEpsilon = 1.1920929e-7f;
// Below this length a vector is left as it is instead of being normalised.
constexpr float kMathTolerance = 2e-37f;

#define E2D_DEGREES_TO_RADIANS(__ANGLE__) ((__ANGLE__) * 0.01745329252f)
#define E2D_RADIANS_TO_DEGREES(__ANGLE__) ((__ANGLE__) * 57.29577951f)

// The smallest power of two not below x, for 1 <= x <= 2^30; 0 gives 0.
int e2dNextPOT(int x);

// v kept within [lo, hi].
inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

namespace utils {
// Text to double, reading at most 7 digits after the first '.'; null gives 0.
double atof(const char* str);
} // namespace utils

} // namespace e2d
