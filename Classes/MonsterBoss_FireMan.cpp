/*
 * Prepares a boss at stage 0 with empty containers for its monsters, its blood entries and its
 * magma positions. Movement is left to MonsterBase.
 */
#include "MonsterBoss_FireMan.h"

MonsterBoss_FireMan* MonsterBoss_FireMan::create() { return finishCreate(new MonsterBoss_FireMan()); }

bool MonsterBoss_FireMan::init()
{
    if (!MonsterBase::init())
        return false;
    setStage(0);
    setAddSmallWave(0);
    isArrived = false;
    setBloodDic(e2d::__Dictionary::create());
    setMonsterArray(e2d::__Array::create());
    setRefreshMonsterArray(e2d::__Array::create());
    setSmallMonsterArray(e2d::__Array::create());
    // MonsterRefreshInfo gets no value in init(), unlike the containers created here.
    setMagmaPosDic(e2d::__Dictionary::create());
    return true;
}

void MonsterBoss_FireMan::setBossFrame() { }

void MonsterBoss_FireMan::move(float dt, e2d::Node* scene) { MonsterBase::move(dt, scene); }

void MonsterBoss_FireMan::addMonsterSelector(e2d::Node* /*scene*/) { }
