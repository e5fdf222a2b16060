/*
 * Prepares a boss at stage 0 with one empty dictionary and three empty arrays of its own. Movement
 * is left to MonsterBase.
 */
#include "MonsterBoss_SnowBall.h"

MonsterBoss_SnowBall* MonsterBoss_SnowBall::create() { return finishCreate(new MonsterBoss_SnowBall()); }

bool MonsterBoss_SnowBall::init()
{
    // A failed base set-up ends init() here, before the containers are created.
    if (!MonsterBase::init())
        return false;
    setStage(0);
    setBloodDic(e2d::__Dictionary::create());
    setMonsterArray(e2d::__Array::create());
    setRefreshMonsterArray(e2d::__Array::create());
    setSmallMonsterArray(e2d::__Array::create());
    return true;
}

void MonsterBoss_SnowBall::setBossFrame() { }

void MonsterBoss_SnowBall::move(float dt, e2d::Node* scene) { MonsterBase::move(dt, scene); }

void MonsterBoss_SnowBall::addMonsterSelector(e2d::Node* /*scene*/) { }

void MonsterBoss_SnowBall::addSmallMonster(e2d::Node* /*scene*/) { }
