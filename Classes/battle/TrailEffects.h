#pragma once
// The short-lived puffs of one caller's image that flying shells leave behind, and three
// more of the same make. Each spins, shrinks and fades on the effect node and leaves after
// 0.6 s (the back smoke rises for 1.2 s, the yellow fire lasts 0.4 s).
#include "base/Macros.h"
#include "battle/BaseGameEffect.h"

// The shell trail (numbers 9 and 30).
class EffectFireUnit : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectFireUnit)
    bool init() override;
    void initWithFile(const char* file) override;

protected:
    EffectFireUnit() = default;
};

// Number 29.
class EffectShrapnelTail : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectShrapnelTail)
    bool init() override;
    void initWithFile(const char* file) override;

protected:
    EffectShrapnelTail() = default;
};

// A rising, additive smoke puff (number 32).
class EffectBackSmoke : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectBackSmoke)
    bool init() override;
    void initWithFile(const char* file) override;

protected:
    EffectBackSmoke() = default;
};

// The frozen shell's and the tree shot's trails (numbers 19 and 20).
class EffectFireIce : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectFireIce)
    bool init() override;
    void initWithFile(const char* file) override;

protected:
    EffectFireIce() = default;
};

// Number 21.
class EffectFireYellow : public BaseGameEffect {
public:
    E2D_CREATE_FUNC(EffectFireYellow)
    bool init() override;
    void initWithFile(const char* file) override;

protected:
    EffectFireYellow() = default;
};
