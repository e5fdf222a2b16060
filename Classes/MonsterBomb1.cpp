/*
 * A bomb monster whose own values, including a live timer of 15, are set only once
 * MonsterBase::init() succeeds.
 */
#include "MonsterBomb1.h"

MonsterBomb1* MonsterBomb1::create() { return finishCreate(new MonsterBomb1()); }

bool MonsterBomb1::init()
{
    if (!MonsterBase::init())
        return false;
    setBombType(0);
    liveTimer = 15.0f;
    return true;
}

void MonsterBomb1::addBomb() { }

void MonsterBomb1::move(float dt, e2d::Node* scene) { MonsterBase::move(dt, scene); }
