/*
 * A wizard whose charge timer is 5 from construction until init() gives it a partly random start.
 */
#include "MonsterWizard_2.h"

#include "GameRandom.h"

MonsterWizard_2* MonsterWizard_2::create() { return finishCreate(new MonsterWizard_2()); }

MonsterWizard_2::MonsterWizard_2() { m_ChargeTimer = 5.0f; }

bool MonsterWizard_2::init()
{
    if (!MonsterBase::init())
        return false;
    setStage(0);
    setAnchorPoint(e2d::Vec2(0.0f, 0.0f));
    // A fraction of 0.8 gives 5 + 4 = 9.
    setChargeTimer(5.0f + 5.0f * GameRandom::getInstance()->fraction());
    return true;
}

void MonsterWizard_2::move(float dt, e2d::Node* scene) { MonsterBase::move(dt, scene); }

void MonsterWizard_2::castSkillAddBlood(e2d::Node* /*scene*/, e2d::Node* /*target*/) { }
