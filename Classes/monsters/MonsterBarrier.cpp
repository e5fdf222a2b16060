/*
 * Builds a barrier monster that starts at stage 0, anchored at its bottom centre.
 */
#include "monsters/MonsterBarrier.h"

MonsterBarrier* MonsterBarrier::create() { return finishCreate(new MonsterBarrier()); }

bool MonsterBarrier::init()
{
    if (!MonsterBase::init())
        return false;
    setStage(0);
    setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    return true;
}
