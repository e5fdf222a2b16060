#pragma once
// The puff clouds: the rising smoke that adds a puff every 2 s until its parent removes it,
// and the dust cloud of 12 to 25 puffs that is gone after 1.2 s.
#include "2d/Sprite.h"
#include "base/Macros.h"
#include "battle/BaseGameEffect.h"

// One puff of the rising smoke: rises about 300 points in 3 s, then leaves.
class SmokeUint : public e2d::Sprite {
public:
    E2D_CREATE_FUNC(SmokeUint)
    bool init() override;
    void createSmoke();
    void onEnter() override;

protected:
    SmokeUint() = default;

private:
    EffectActions _actions;
};

// The rising smoke (number 3).
class EffectSmoke : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectSmoke)
    using BaseGameEffect::showAnimate;
    void showAnimate() override;
    // Adds one puff at the centre; the time is not used.
    void updateCreateSmoke(float dt);

    static constexpr float kPuffInterval = 2.0f;

protected:
    EffectSmoke() = default;
    // A node's end leaves its timers with the scheduler: one never added would stay there.
    ~EffectSmoke() override;
};

// The dust cloud (number 4).
class EffectDust : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectDust)
    using BaseGameEffect::showAnimate;
    void showAnimate() override;

protected:
    EffectDust() = default;

private:
    struct Group {
        int count;
        float startScale;
        float spinTime;
        float scaleTime;
        float moveTime;
        e2d::Vec2 move;
        // The end scale is base + 0.01 x a signed draw below spread (none for spread 0).
        float endScale;
        int endScaleSpread;
        float removal;
    };
    void addPuffs(const Group& group);
};
