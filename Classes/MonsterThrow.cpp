/*
 * A monster that starts off land once the base set-up succeeds, and leaves its movement to
 * MonsterBase.
 */
#include "MonsterThrow.h"

MonsterThrow* MonsterThrow::create() { return finishCreate(new MonsterThrow()); }

bool MonsterThrow::init()
{
    if (!MonsterBase::init())
        return false;
    setIsLand(false);
    return true;
}

void MonsterThrow::move(float dt, e2d::Node* scene) { MonsterBase::move(dt, scene); }

void MonsterThrow::monsterLandEnd() { }

void MonsterThrow::startJumpSelector(e2d::Node* /*node*/) { }
