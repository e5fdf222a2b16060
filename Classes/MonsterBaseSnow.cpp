// MonsterBase: the snowball mode's snow crust, knock-up and dropped rewards.
#include "MonsterBase.h"

void MonsterBase::snowBulletHit(e2d::Node* /*scene*/) { }

void MonsterBase::snowBulletUnFrozen() { }

void MonsterBase::snowBallHitFlySelector(float /*unused*/, e2d::Node* /*scene*/) { }

void MonsterBase::snowBall_DropGold(int /*kind*/, int /*amount*/, e2d::Node* /*scene*/, e2d::Node* /*from*/) { }
