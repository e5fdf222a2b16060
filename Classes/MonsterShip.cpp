/*
 * Two kinds of ship monster, each made through finishCreate() and marked as not on land once the
 * base set-up succeeds. MonsterShip leaves its movement to MonsterBase.
 */
#include "MonsterShip.h"

MonsterShip* MonsterShip::create() { return finishCreate(new MonsterShip()); }

e2d::Sprite* MonsterShip::startAnimation() { return nullptr; }

bool MonsterShip::init()
{
    if (!MonsterBase::init())
        return false;
    setIsLand(false);
    return true;
}

void MonsterShip::addMonsterOnShip() { }

void MonsterShip::move(float dt, e2d::Node* scene) { MonsterBase::move(dt, scene); }

void MonsterShip::monsterLandedSelector(e2d::Node* /*scene*/) { }

void MonsterShip::shipDieAddMonsterSelector(e2d::Node* /*scene*/) { }

// Only changes this ship's state to 4; the node argument is not used, and nothing is detached from
// the scene here.
void MonsterShip::removeShip(e2d::Node* /*node*/) { setState(4); }

void MonsterShip::pauseSmallMonster(e2d::Node* /*node*/) { }

MonsterShip2* MonsterShip2::create() { return finishCreate(new MonsterShip2()); }

e2d::Sprite* MonsterShip2::startAnimation() { return nullptr; }

bool MonsterShip2::init()
{
    if (!MonsterBase::init())
        return false;
    setIsLand(false);
    return true;
}
