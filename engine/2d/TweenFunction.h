#pragma once
// Easing curves: each maps a progress t (0 at the start, 1 at the end) to an eased progress.
// Every value is single precision; the curves follow their formulas outside [0, 1] too.

namespace e2d {
namespace tweenfunc {

float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);

float sineEaseIn(float t);
float sineEaseOut(float t);
float sineEaseInOut(float t);

float elasticEaseIn(float t, float period);
float elasticEaseOut(float t, float period);
float elasticEaseInOut(float t, float period);

float backEaseIn(float t);
float backEaseOut(float t);
float backEaseInOut(float t);

float bounceTime(float t);
float bounceEaseIn(float t);
float bounceEaseOut(float t);
float bounceEaseInOut(float t);

} // namespace tweenfunc
} // namespace e2d
