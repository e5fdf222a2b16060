#pragma once
// The battle effects that play a frame animation on one child sprite: explosions, smoke,
// the upgrade glow, the fury hero's looks and the pulsing target frame. Most play once and
// leave their parent at a fixed time; the hero's win and fail looks and the target frame
// loop until their parent removes them.
#include "base/Macros.h"
#include "battle/BaseGameEffect.h"

namespace e2d {
class Sprite;
}

// A part of a destroyed thing flying apart (number 5).
class EffectPartDisa : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectPartDisa)
    using BaseGameEffect::showAnimate;
    void showAnimate() override;

protected:
    EffectPartDisa() = default;
};

// The muzzle smoke (number 6).
class EffectGunSmoke : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectGunSmoke)
    using BaseGameEffect::showAnimate;
    void showAnimate() override;

protected:
    EffectGunSmoke() = default;
};

// The shock wave on the ground (number 7).
class EffectBedSmoke : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectBedSmoke)
    using BaseGameEffect::showAnimate;
    void showAnimate() override;

protected:
    EffectBedSmoke() = default;
};

// The smoke a dying monster leaves (number 10).
class EffectMonDeath : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectMonDeath)
    using BaseGameEffect::showAnimate;
    void showAnimate() override;

protected:
    EffectMonDeath() = default;
};

// A tower blowing up (number 12).
class EffectTowerBoom : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectTowerBoom)
    bool init() override;
    void showTowerBoom();

protected:
    EffectTowerBoom() = default;
};

// A chariot blowing up (number 13).
class EffectChariotBoom : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectChariotBoom)
    bool init() override;
    void showChariotBoom();

protected:
    EffectChariotBoom() = default;
};

// The upgrade glow of whole images (number 22).
class EffectUpgradeV : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectUpgradeV)
    using BaseGameEffect::showAnimate;
    void showAnimate() override;

protected:
    EffectUpgradeV() = default;
};

// The fury hero's attack, once; it leaves at the end of its animation (number 23).
class EffectCrazyBoy : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectCrazyBoy)
    using BaseGameEffect::showAnimate;
    void showAnimate() override;

protected:
    EffectCrazyBoy() = default;
};

// The fury hero's win look, looping (number 24).
class EffectCrazyWin : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectCrazyWin)
    using BaseGameEffect::showAnimate;
    void showAnimate() override;

protected:
    EffectCrazyWin() = default;
};

// The fury hero's fail look, looping and turning (number 25).
class EffectCrazyFail : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectCrazyFail)
    using BaseGameEffect::showAnimate;
    void showAnimate() override;

protected:
    EffectCrazyFail() = default;
};

// The pulsing frame round a touched target, looping (number 26).
class EffectGunTarget : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectGunTarget)
    using BaseGameEffect::showAnimate;
    void showAnimate() override;

protected:
    EffectGunTarget() = default;
};

// A shot's impact of whole images (number 27).
class EffectGunMisfiring : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectGunMisfiring)
    using BaseGameEffect::showAnimate;
    void showAnimate() override;

protected:
    EffectGunMisfiring() = default;
};

// A boss's death blast, cut short after 0.4 s of its 1 s animation (number 28).
class EffectBossDie : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectBossDie)
    using BaseGameEffect::showAnimate;
    void showAnimate() override;

protected:
    EffectBossDie() = default;
};
