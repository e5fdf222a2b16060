/*
 * Builds a monster whose start-up adds only a lower-left anchor to the base's.
 */
#include "monsters/MonsterChick.h"

MonsterChick* MonsterChick::create() { return finishCreate(new MonsterChick()); }

bool MonsterChick::init()
{
    if (!MonsterBase::init())
        return false;
    setAnchorPoint(e2d::Vec2(0.0f, 0.0f));
    return true;
}
