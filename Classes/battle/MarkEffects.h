#pragma once
// The marks shown on a caller's image: the hurt mark pops, drifts and fades (0.8 s); the halt
// mark spins and fades (0.3 s). Without an image they stay empty until their parent removes
// them.
#include "base/Macros.h"
#include "battle/BaseGameEffect.h"

namespace e2d {
class Sprite;
}

// Number 8.
class EffectHurt : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectHurt)
    bool init() override;
    // Replaces any earlier mark; a null name leaves the effect as it is.
    void initWithFile(const char* file) override;

protected:
    EffectHurt() = default;
    // Drops the earlier mark and its actions, then adds the image's sprite at the centre
    // (null when the image is missing).
    e2d::Sprite* replaceMark(const char* file);
};

// Number 17.
class EffectHalt : public EffectHurt {
public:
    E2D_CREATE_FUNC(EffectHalt)
    void initWithFile(const char* file) override;

protected:
    EffectHalt() = default;
};
