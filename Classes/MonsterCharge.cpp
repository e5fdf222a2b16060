/*
 * A monster with a charge countdown that gets a partly random start in init().
 */
#include "MonsterCharge.h"

#include "GameRandom.h"

MonsterCharge* MonsterCharge::create()
{
    auto* monster = new MonsterCharge();
    monster->setChargeTimer(5.0f);
    return finishCreate(monster);
}

bool MonsterCharge::init()
{
    if (!MonsterBase::init())
        return false;
    setStage(0);
    setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    // Replaces the 5 set in create(): a fraction of 0.5 gives 5 + 2.5 = 7.5.
    setChargeTimer(5.0f + 5.0f * GameRandom::getInstance()->fraction());
    setContentSize(e2d::Size(0.0f, 0.0f));
    shadowTimer = 0.07f;
    return true;
}

void MonsterCharge::move(float dt, e2d::Node* scene) { MonsterBase::move(dt, scene); }

void MonsterCharge::removeFromParent(e2d::Node* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}
