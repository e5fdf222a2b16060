/*
 * Prepares a ship boss that keeps two separate sets of small-monster state, one plain and one for
 * fliers. Each set has its own timer, wave counter and array.
 */
#include "MonsterBoss_Ship.h"

MonsterBoss_Ship* MonsterBoss_Ship::create() { return finishCreate(new MonsterBoss_Ship()); }

bool MonsterBoss_Ship::init()
{
    if (!MonsterBase::init())
        return false;
    setIsLand(false);
    setMonsterArray(e2d::__Array::create());
    setStage(0);
    setAddSmallTimer(2.5f);
    setAddSmallWave(0);
    setRefreshMonsterArray(e2d::__Array::create());
    setSmallMonsterArray(e2d::__Array::create());
    // The flier timer starts at 0 while AddSmallTimer starts at 2.5, so the two do not start in
    // step.
    setAddFlySmallTimer(0.0f);
    setAddFlySmallWave(0);
    setSmallFlyMonsterArray(e2d::__Array::create());
    deckWizard = nullptr;
    isEntered = false;
    return true;
}

void MonsterBoss_Ship::setBossFrame(e2d::Node* /*scene*/) { }

void MonsterBoss_Ship::move(float /*dt*/, e2d::Node* /*scene*/) { }

void MonsterBoss_Ship::addSmallMonster(e2d::Node* /*scene*/) { }

void MonsterBoss_Ship::addFlyMonsterSelector(e2d::Node* /*scene*/) { }

bool MonsterBoss_Ship::isHit(e2d::Node* projectile) { return MonsterBase::isHit(projectile); }
