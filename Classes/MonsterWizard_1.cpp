/*
 * A wizard whose create() and init() both set the casting fields, so they hold usable values even
 * before init() runs.
 */
#include "MonsterWizard_1.h"

#include "GameRandom.h"

MonsterWizard_1* MonsterWizard_1::create()
{
    auto* monster = new MonsterWizard_1();
    monster->setChargeTimer(5.0f);
    monster->isCanCastSelf = true;
    monster->setIsOnBossShip(false);
    return finishCreate(monster);
}

bool MonsterWizard_1::init()
{
    if (!MonsterBase::init())
        return false;
    isCanCastSelf = true;
    setStage(0);
    setAnchorPoint(e2d::Vec2(0.0f, 0.0f));
    // Overrides the fixed 5 from create(): a fraction of 0.2 gives 5 + 1 = 6.
    setChargeTimer(5.0f + 5.0f * GameRandom::getInstance()->fraction());
    setIsOnBossShip(false);
    return true;
}

void MonsterWizard_1::move(float dt, e2d::Node* scene) { MonsterBase::move(dt, scene); }

void MonsterWizard_1::castSkillAddSpeed(e2d::Node* /*scene*/, e2d::Node* /*target*/) { }
