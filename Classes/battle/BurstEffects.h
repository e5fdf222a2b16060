#pragma once
// The four-way bursts: four copies of one sub-unit animation, each anchored at its lower-left
// corner on the burst's centre and turned a quarter further, so together they fill the four
// quadrants around it. The sub-units live exactly as long as their burst.
#include "base/Macros.h"
#include "battle/BaseGameEffect.h"

// A quarter of the cannon ball's burst.
class BoomSmall : public e2d::Node {
public:
    E2D_CREATE_FUNC(BoomSmall)
    bool init() override;
    void showAnimate();
    void onEnter() override;

protected:
    BoomSmall() = default;

private:
    EffectActions _actions;
};

// A quarter of the ice shell's burst.
class IceSmall : public e2d::Node {
public:
    E2D_CREATE_FUNC(IceSmall)
    bool init() override;
    void showAnimate();
    void onEnter() override;

protected:
    IceSmall() = default;

private:
    EffectActions _actions;
};

// A quarter of the big bang, from whole images.
class EffectBigBang1 : public e2d::Node {
public:
    E2D_CREATE_FUNC(EffectBigBang1)
    bool init() override;
    void showBigBang();
    void onEnter() override;

    // The images of its frames, in order.
    static const std::vector<std::string>& frameImages();

protected:
    EffectBigBang1() = default;

private:
    EffectActions _actions;
};

// A quarter of the stone's hit. Its animation child carries tag 1 once it plays.
class StoneHitSmall : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(StoneHitSmall)
    bool init() override;
    using BaseGameEffect::showAnimate;
    void showAnimate() override;
    // The tag-1 child, when there is one, takes the anchor too and moves to the origin.
    void setAnchorPoint(const e2d::Vec2& anchor) override;

protected:
    StoneHitSmall() = default;
};

// The cannon ball's burst (number 11).
class EffectBoom : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectBoom)
    bool init() override;
    using BaseGameEffect::showAnimate;
    void showAnimate() override;

protected:
    EffectBoom() = default;
};

// The ice shell's burst (number 15).
class EffectIceBoom : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectIceBoom)
    bool init() override;
    using BaseGameEffect::showAnimate;
    void showAnimate() override;

protected:
    EffectIceBoom() = default;
};

// The stone's hit, turning (number 16).
class StoneHit : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(StoneHit)
    bool init() override;
    using BaseGameEffect::showAnimate;
    void showAnimate() override;

protected:
    StoneHit() = default;
};

// The big bang, cut short after 0.96 s of its 1.44 s animation (number 14).
class EffectBigBang : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectBigBang)
    using BaseGameEffect::showAnimate;
    void showAnimate() override;

protected:
    EffectBigBang() = default;
};
