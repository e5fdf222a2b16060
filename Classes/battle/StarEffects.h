#pragma once
// The star bursts: a growing circle and stars that spin out from the centre to a jittered
// ten-point ring, gone after 0.51 s.
#include "base/Macros.h"
#include "battle/BaseGameEffect.h"

// One ring of ten stars (number 1).
class EffectStar1 : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectStar1)
    using BaseGameEffect::showAnimate;
    void showAnimate() override;
    // Jitters the point in place: x by a signed draw below 20, y below 17.
    void randPos(e2d::Vec2& point);

protected:
    EffectStar1() = default;
    // Ten stars from the effect's centre to the ring of the radius about the centre point,
    // each scaled baseScale + 0.01 x a signed draw below 20.
    void addStarRing(float radius, const e2d::Vec2& ringCentre, float baseScale);
};

// A second, smaller ring of ten stars, down and to the left of the first (number 2).
class EffectStar2 : public EffectStar1 {
public:
    E2D_CREATE_FUNC(EffectStar2)
    using EffectStar1::showAnimate;
    void showAnimate() override;

protected:
    EffectStar2() = default;
};
