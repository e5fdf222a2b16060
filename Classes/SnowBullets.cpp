#include "SnowBullets.h"

#include "CDBulletFireAction.h"

// ---- BulletChick ----

BulletChick* BulletChick::create() { return createKind<BulletChick>(); }

bool BulletChick::init() { return false; }

// ---- BulletSnow ----

BulletSnow* BulletSnow::create() { return createKind<BulletSnow>(); }

bool BulletSnow::init() { return false; }

void BulletSnow::start(float angle)
{
    CDBulletFireAction* flight = CDBulletFireAction::create(10.0f, angle);
    flight->resetAction(angle, e2d::Vec2(scaled(450.0f), scaled(470.0f)), e2d::Vec2(scaled(-37.0f), scaled(172.0f)));
    runFlight(flight);
}

// ---- BulletSnowBall ----

BulletSnowBall* BulletSnowBall::create() { return createKind<BulletSnowBall>(); }

BulletSnowBall::~BulletSnowBall() = default;

bool BulletSnowBall::init() { return false; }

bool BulletSnowBall::isHurted(e2d::Node* monster) { return holdsMonster(getHitArray(), monster); }

void BulletSnowBall::hitOnMonster(e2d::Node* /*monster*/, e2d::Node* /*scene*/) { }

// ---- BulletMineBall ----

BulletMineBall* BulletMineBall::create() { return createKind<BulletMineBall>(); }

bool BulletMineBall::init() { return false; }

void BulletMineBall::start(float angle)
{
    CDBulletFireAction* flight = CDBulletFireAction::create(10.0f, angle);
    flight->SpeedScale = 1.7f;
    runFlight(flight, 0.7f);
}
