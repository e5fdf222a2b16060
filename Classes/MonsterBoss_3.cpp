/*
 * Prepares a boss that starts at stage 0, invincible and not yet arrived, with empty containers of
 * its own. Per-frame movement is left to MonsterBase.
 */
#include "MonsterBoss_3.h"

MonsterBoss_3* MonsterBoss_3::create() { return finishCreate(new MonsterBoss_3()); }

bool MonsterBoss_3::init()
{
    if (!MonsterBase::init())
        return false;
    // The delay starts below zero, unlike the wave counters, which start at 0.
    setEachAddMonsterDelay(-1.0f);
    setEachAddMonsterWave(0);
    setIsKillAllMonster(false);
    isArrived = false;
    setStage(0);
    setAnchorPoint(e2d::Vec2(0.0f, 0.0f));
    setIsInvincible(true);
    setBloodDic(e2d::__Dictionary::create());
    setSmallMonsterArray(e2d::__Array::create());
    setAddSmallWave(0);
    setMonsterArray(e2d::__Array::create());
    setRefreshMonsterArray(e2d::__Array::create());
    return true;
}

void MonsterBoss_3::setBossFrame() { }

void MonsterBoss_3::move(float dt, e2d::Node* scene) { MonsterBase::move(dt, scene); }

void MonsterBoss_3::addMonsterSelector(e2d::Node* /*scene*/) { }

void MonsterBoss_3::addSmallMonster(e2d::Node* /*scene*/) { }
