/*
 * Prepares a boss at stage 0 with its own empty containers, after the base set-up has succeeded.
 * Movement, damage and the hit test go straight to MonsterBase.
 */
#include "MonsterBoss.h"

MonsterBoss* MonsterBoss::create() { return finishCreate(new MonsterBoss()); }

bool MonsterBoss::init()
{
    if (!MonsterBase::init())
        return false;
    setStage(0);
    isEntered = false;
    setAddSmallWave(0);
    setBloodDic(e2d::__Dictionary::create());
    setMonsterArray(e2d::__Array::create());
    setRefreshMonsterArray(e2d::__Array::create());
    setSmallMonsterArray(e2d::__Array::create());
    return true;
}

void MonsterBoss::setBossFrame() { }

void MonsterBoss::move(float dt, e2d::Node* scene) { MonsterBase::move(dt, scene); }

void MonsterBoss::addMonsterSelector(e2d::Node* /*scene*/) { }

void MonsterBoss::addSmallMonster(e2d::Node* /*scene*/) { }

void MonsterBoss::onHurt(e2d::Node* projectile) { MonsterBase::onHurt(projectile); }

bool MonsterBoss::isHit(e2d::Node* projectile) { return MonsterBase::isHit(projectile); }

// The node passed in is what leaves the scene, not this boss; null is ignored.
void MonsterBoss::removeFromParent(e2d::Node* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}
