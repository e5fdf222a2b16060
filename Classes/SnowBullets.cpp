/*
 * Prepares snow-themed bullets and starts the flights of two of them. BulletSnow resets its flight
 * with scaled points, while BulletMineBall changes its flight's speed scale. BulletSnowBall gets
 * its picture, values, boxes and hit list in init(); isHurted() looks monsters up in that list,
 * and hitOnMonster() itself does nothing.
 */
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

bool BulletSnowBall::init()
{
    // Loaded first, because the base size and the cover's centre below are taken from the content
    // size.
    if (!loadImage("snowball_6.png"))
        return false;
    setOnGroundOffSetY(randomGroundOffset());
    setBulletID(25);
    setBaseAttack(0.0f);
    setAttack(0.0f);
    setTailTimer(0.03f);
    setHitType(1);
    setRotation(0.0f);
    setIsBoom(false);
    setBaseSize(getContentSize());
    // The tall body box stands over the rolling ball; the hit pass keeps it upright.
    addBoxes(scaled(35.0f, 185.0f), scaled(160.0f, 100.0f));
    // A second copy of the picture, partly see-through at 180 of 255, lies centred over the ball.
    // If it cannot be created, the ball goes without it.
    if (e2d::Sprite* cover = e2d::Sprite::create("snowball_6.png")) {
        cover->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
        cover->setOpacity(180);
        addChild(cover, 10);
    }
    setHitArray(e2d::__Array::create());
    return true;
}

bool BulletSnowBall::isHurted(e2d::Node* monster) { return holdsMonster(getHitArray(), monster); }

void BulletSnowBall::hitOnMonster(e2d::Node* /*monster*/, e2d::Node* /*scene*/) { }

// ---- BulletMineBall ----

BulletMineBall* BulletMineBall::create() { return createKind<BulletMineBall>(); }

bool BulletMineBall::init() { return false; }

void BulletMineBall::start(float angle)
{
    CDBulletFireAction* flight = CDBulletFireAction::create(10.0f, angle);
    // Set before the flight runs, so the scale applies from its start.
    flight->SpeedScale = 1.7f;
    runFlight(flight, 0.7f);
}
