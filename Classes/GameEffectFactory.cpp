/*
 * Turns an effect number into a new effect object. createEfectObject picks the class by number,
 * and make creates it and loads an image where the case names one. The result is nullptr for a
 * number without a case or when the class's create returns null, so callers must check it.
 */
#include "GameEffectFactory.h"

#include "BaseGameEffect.h"
#include "BurstEffects.h"
#include "MarkEffects.h"
#include "SheetEffects.h"
#include "SmokeEffects.h"
#include "StarEffects.h"
#include "TrailEffects.h"

GameEffectFactory* GameEffectFactory::m_pInstance = nullptr;

GameEffectFactory* GameEffectFactory::shareInstance()
{
    static GameEffectFactory instance;
    // The pointer refers to a static object, so it must never be deleted.
    if (!m_pInstance)
        m_pInstance = &instance;
    return m_pInstance;
}

namespace {

// The effect, then its image for the numbers that carry one.
template <class Effect> BaseGameEffect* make(const char* file = nullptr)
{
    BaseGameEffect* effect = Effect::create();
    // Without a file name the effect stays as its own create built it.
    if (effect && file)
        effect->initWithFile(file);
    return effect;
}

} // namespace

BaseGameEffect* GameEffectFactory::createEfectObject(int number)
{
    // Numbers are not contiguous: 18 and 31 have no case and give nullptr, just as 0 or 33 would.
    // Some numbers share a class and differ only in the image, such as 9 and 30, or 19 and 20.
    switch (number) {
    case 1: return make<EffectStar1>();
    case 2: return make<EffectStar2>();
    case 3: return make<EffectSmoke>();
    case 4: return make<EffectDust>();
    case 5: return make<EffectPartDisa>();
    case 6: return make<EffectGunSmoke>();
    case 7: return make<EffectBedSmoke>();
    // The marks get no image here: they stay empty.
    case 8: return make<EffectHurt>();
    case 9: return make<EffectFireUnit>("effectstar10.png");
    case 10: return make<EffectMonDeath>();
    case 11: return make<EffectBoom>();
    case 12: return make<EffectTowerBoom>();
    case 13: return make<EffectChariotBoom>();
    case 14: return make<EffectBigBang>();
    case 15: return make<EffectIceBoom>();
    case 16: return make<StoneHit>();
    case 17: return make<EffectHalt>();
    case 19: return make<EffectFireIce>("ice_tail1.png");
    case 20: return make<EffectFireIce>("effectstar5.png");
    case 21: return make<EffectFireYellow>("game/effect/effectstar7.png");
    case 22: return make<EffectUpgradeV>();
    case 23: return make<EffectCrazyBoy>();
    case 24: return make<EffectCrazyWin>();
    case 25: return make<EffectCrazyFail>();
    case 26: return make<EffectGunTarget>();
    case 27: return make<EffectGunMisfiring>();
    case 28: return make<EffectBossDie>();
    case 29: return make<EffectShrapnelTail>("effectstar8.png");
    case 30: return make<EffectFireUnit>("effectstar11.png");
    case 32: return make<EffectBackSmoke>("back_Smoke1.png");
    default: return nullptr;
    }
}
