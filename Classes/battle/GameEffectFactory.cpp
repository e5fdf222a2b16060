/*
 * Turns an effect number into a newly made battle effect of the matching class. A caller gets the
 * one factory from shareInstance and passes a number to createEfectObject, whose switch picks the
 * class; makeEffect then creates it and, for a few numbers, loads an image. The factory stores
 * nothing about the effects it hands out, so placing them and adding them to a parent is left to
 * the caller.
 */
#include "battle/GameEffectFactory.h"

#include "battle/BaseGameEffect.h"
#include "battle/BurstEffects.h"
#include "battle/MarkEffects.h"
#include "battle/SheetEffects.h"
#include "battle/SmokeEffects.h"
#include "battle/StarEffects.h"
#include "battle/TrailEffects.h"

GameEffectFactory* GameEffectFactory::m_pInstance = nullptr;

GameEffectFactory* GameEffectFactory::shareInstance()
{
    // Built on the first call and kept for the rest of the program; m_pInstance holds only its
    // address, so it must not be deleted.
    static GameEffectFactory instance;
    if (!m_pInstance)
        m_pInstance = &instance;
    return m_pInstance;
}

namespace {

// The effect, then its image for the numbers that carry one.
template <class Effect> BaseGameEffect* makeEffect(const char* file = nullptr)
{
    BaseGameEffect* effect = Effect::create();
    // A failed creation skips the load and comes back as null, which callers have to expect even
    // for a valid number.
    if (effect && file)
        effect->initWithFile(file);
    return effect;
}

} // namespace

BaseGameEffect* GameEffectFactory::createEfectObject(int number)
{
    switch (number) {
    case 1: return makeEffect<EffectStar1>();
    case 2: return makeEffect<EffectStar2>();
    case 3: return makeEffect<EffectSmoke>();
    case 4: return makeEffect<EffectDust>();
    case 5: return makeEffect<EffectPartDisa>();
    case 6: return makeEffect<EffectGunSmoke>();
    case 7: return makeEffect<EffectBedSmoke>();
    // The marks get no image here: they stay empty.
    case 8: return makeEffect<EffectHurt>();
    // Shares its class with number 30; the two differ only in the image, just as 19 and 20 do.
    case 9: return makeEffect<EffectFireUnit>("effectstar10.png");
    case 10: return makeEffect<EffectMonDeath>();
    case 11: return makeEffect<EffectBoom>();
    case 12: return makeEffect<EffectTowerBoom>();
    case 13: return makeEffect<EffectChariotBoom>();
    case 14: return makeEffect<EffectBigBang>();
    case 15: return makeEffect<EffectIceBoom>();
    case 16: return makeEffect<StoneHit>();
    case 17: return makeEffect<EffectHalt>();
    case 19: return makeEffect<EffectFireIce>("ice_tail1.png");
    case 20: return makeEffect<EffectFireIce>("effectstar5.png");
    case 21: return makeEffect<EffectFireYellow>("game/effect/effectstar7.png");
    case 22: return makeEffect<EffectUpgradeV>();
    case 23: return makeEffect<EffectCrazyBoy>();
    case 24: return makeEffect<EffectCrazyWin>();
    case 25: return makeEffect<EffectCrazyFail>();
    case 26: return makeEffect<EffectGunTarget>();
    case 27: return makeEffect<EffectGunMisfiring>();
    case 28: return makeEffect<EffectBossDie>();
    case 29: return makeEffect<EffectShrapnelTail>("effectstar8.png");
    case 30: return makeEffect<EffectFireUnit>("effectstar11.png");
    case 32: return makeEffect<EffectBackSmoke>("back_Smoke1.png");
    // 18 and 31 have no case and end here together with the numbers out of range.
    default: return nullptr;
    }
}
