// MonsterBase: freezing, slowing, stone, fear, poison and the face masks' knock into the air.
#include "MonsterBase.h"

void MonsterBase::startIce() { }

void MonsterBase::changeColorIce(e2d::Node* /*node*/) { }

void MonsterBase::startSlow(float /*fraction*/, float /*duration*/) { }

void MonsterBase::finishSlow() { }

void MonsterBase::startStone() { }

void MonsterBase::addFearFace() { }

void MonsterBase::turnBack(e2d::Node* /*fearFace*/) { }

void MonsterBase::addPoisonFace() { }

void MonsterBase::faceMaskFearSelector() { }

void MonsterBase::faceMaskHitFlySelector(float /*endX*/, e2d::Node* /*scene*/) { }
