// MonsterBase: damage, healing and the start of a death.
#include "MonsterBase.h"

void MonsterBase::onHurt(e2d::Node* /*projectile*/) { }

void MonsterBase::onAddblood(float /*amount*/) { }

void MonsterBase::showDeathScrap(e2d::Node* /*scene*/, int /*count*/) { }

void MonsterBase::showHurtAni(e2d::Vec2 /*position*/) { }

void MonsterBase::checkMonsterDieSelector(e2d::Node* /*scene*/) { }
