// MonsterBase: the common movement step, the hit test and the flights' end callbacks.
#include "MonsterBase.h"

void MonsterBase::move(float /*dt*/, e2d::Node* /*scene*/) { }

bool MonsterBase::isHit(e2d::Node* /*node*/) { return false; }

void MonsterBase::showFlyAction() { }

void MonsterBase::flyEnd(e2d::Node* /*node*/) { }

void MonsterBase::monsterLandEnd(e2d::Node* /*node*/) { }

void MonsterBase::monsterFallWaterEnd(e2d::Node* /*node*/) { }

void MonsterBase::monstersetDie(e2d::Node* /*node*/) { }

void MonsterBase::removeFromParent(e2d::Node* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}
