/*
 * Sends the stone off on a CDBulletFireAction flight and tests hits against its own hit array.
 */
#include "BulletStone.h"

#include "CDBulletFireAction.h"

BulletStone* BulletStone::create() { return createKind<BulletStone>(); }

BulletStone::~BulletStone() = default;

bool BulletStone::init() { return false; }

void BulletStone::start(float angle)
{
    CDBulletFireAction* flight = CDBulletFireAction::create(10.0f, angle);
    // Must come before runFlight, because the flight works out its velocity from these values when
    // it starts.
    flight->resetAction(angle, e2d::Vec2(270.0f, 400.0f), e2d::Vec2(-20.0f, 550.0f));
    runFlight(flight);
}

bool BulletStone::isHurted(e2d::Node* monster) { return holdsMonster(getHitArray(), monster); }

void BulletStone::hitOnMonster(e2d::Node* /*monster*/, e2d::Node* /*scene*/) { }
