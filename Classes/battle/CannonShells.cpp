/*
 * Gives the ordinary shells their images, attack values, boxes and special launches. Each init
 * loads its image before it adds boxes, whose size or centre depends on the sprite's content size,
 * and returns false if the image fails, which makes create return null. BulletMissiles and
 * BulletHitFly hide base launch methods of the same name without overriding them, so a call
 * through a CannonBall pointer runs the base version; callers must hold the exact type.
 */
#include "battle/CannonShells.h"

#include "2d/ActionInterval.h"
#include "battle/CDBulletFireAction.h"
#include "data/GameConfig.h"
#include "data/UserData.h"

namespace {

bool challenge() { return GameConfig::getInstance()->getIsChallengeEpicMode(); }

// The ice shells' attack by weapon-2 level 1 to 9.
float iceShellAttack(int level)
{
    static const float kAttack[] = {60, 75, 90, 120, 180, 230, 290, 360, 440};
    return level >= 1 && level <= 9 ? kAttack[level - 1] : 0.0f;
}

// A stored weapon level of 0 stands for the first level.
int levelOrFirst(int level) { return level == 0 ? 1 : level; }

} // namespace

// ---- BulletBig ----

BulletBig* BulletBig::create() { return createKind<BulletBig>(); }

bool BulletBig::init()
{
    // The level sets only the attack, 118 at level 6; the picture is the same at every level.
    const int level = UserData::getInstance()->getUserSkill1Level();
    if (!loadImage("boss1_drop_fire.png"))
        return false;
    initShot(2, cannonShotAttack(level), 0.06f, kGroundOffsetThenRotation);
    spin(1.2f);
    // The scale also enlarges the child boxes: a body box 50 wide covers 60 in the parent's space.
    setScale(1.2f);
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    addBoxes(scaled(50.0f, 50.0f), scaled(240.0f, 150.0f));
    return true;
}

// ---- BulletCatapult ----

BulletCatapult* BulletCatapult::create() { return createKind<BulletCatapult>(); }

bool BulletCatapult::init()
{
    const int level = UserData::getInstance()->getUserSkill1Level();
    if (!loadImage("bullet_normal_%d.png", level))
        return false;
    initShot(11, cannonShotAttack(level), 0.06f, kGroundOffsetThenRotation);
    spin(1.0f);
    IsBounced = false;
    setIsCatapult(false);
    // Both boxes match the image, so the splash area is no larger than the body.
    addBoxes(getContentSize(), getContentSize());
    return true;
}

void BulletCatapult::restart(float angle)
{
    CDBulletFireAction* flight = CDBulletFireAction::create(10.0f, angle);
    // An angle of -30 gives a sideways drift of -20, and an angle of exactly 0 gives none.
    const float sign = angle > 0.0f ? 1.0f : angle < 0.0f ? -1.0f : 0.0f;
    flight->resetAction(angle, e2d::Vec2(350.0f, 330.0f), e2d::Vec2(20.0f * sign, 230.0f));
    runFlight(flight);
}

// ---- BulletFrozen ----

BulletFrozen* BulletFrozen::create() { return createKind<BulletFrozen>(); }

bool BulletFrozen::init()
{
    // The stored level 0 is raised to 1 because the level goes into the image name as well as the
    // attack lookup.
    const int level = challenge() ? 9 : levelOrFirst(UserData::getInstance()->getUserSkill2Level());
    if (!loadImage("bullet_ice_%d.png", level))
        return false;
    initShot(6, iceShellAttack(level), 0.06f, kGroundOffsetThenRotation);
    spin(1.0f);
    // Face mask 10 widens the freezing area four times over.
    const float area = UserData::getInstance()->getFaceMaskID() == 10 ? 4.0f : 1.0f;
    // The factor applies to each side: with the mask the range box grows from 270 by 210 to 1080
    // by 840 design points, while the body box stays the same.
    addBoxes(scaled(35.0f, 35.0f), scaled(270.0f * area, 210.0f * area));
    return true;
}

// ---- BulletIceSlow ----

BulletIceSlow* BulletIceSlow::create() { return createKind<BulletIceSlow>(); }

bool BulletIceSlow::init()
{
    const int level = levelOrFirst(UserData::getInstance()->getUserSkill2Level());
    if (!loadImage("bullet_ice_%d.png", level))
        return false;
    // A level outside the table falls back to row 1 for the attack and the slow time.
    const int row = level >= 1 && level <= 9 ? level : 1;
    initShot(7, iceShellAttack(row), 0.06f, kGroundOffsetThenRotation);
    // Row 1 gives a slow time of 4 and row 9 gives 12.
    setSlowTime(static_cast<float>(row + 3));
    setSlowScale(0.0f);
    IsFromMonster = false;
    spin(1.0f);
    addBoxes(scaled(35.0f, 35.0f), scaled(450.0f, 450.0f));
    return true;
}

// ---- BulletMissiles ----

BulletMissiles* BulletMissiles::create() { return createKind<BulletMissiles>(); }

bool BulletMissiles::init()
{
    const int level = challenge() ? 9 : levelOrFirst(UserData::getInstance()->getUserSkill4Level());
    if (!loadImage("FlyBullet_%d.png", level))
        return false;
    // The attack is fixed at 10; the level only chooses the picture.
    initShot(9, 10.0f, 0.06f, kGroundOffsetThenRotation);
    MissileTimer = 0.56f;
    // At 330 degrees a second, a full turn takes about 1.09 s.
    runAction(e2d::RepeatForever::create(e2d::RotateBy::create(1.0f, 330.0f)));
    addBoxes(getContentSize(), getContentSize());
    return true;
}

void BulletMissiles::start(float angle)
{
    CDBulletFireAction* flight = CDBulletFireAction::create(10.0f, angle);
    flight->resetAction(angle, e2d::Vec2(700.0f, 700.0f), e2d::Vec2(-80.0f, 200.0f));
    runFlight(flight, 0.5f);
}

void BulletMissiles::furyLineStart(float angle)
{
    CDBulletFireFuryAction* flight = CDBulletFireFuryAction::create(10.0f, angle);
    flight->SpeedScale = 1.7f;
    // At a rate of 0.25, four seconds of running advance the flight by one second.
    runFlight(flight, 0.25f);
}

// ---- BulletShrapnel ----

BulletShrapnel* BulletShrapnel::create() { return createKind<BulletShrapnel>(); }

bool BulletShrapnel::init()
{
    static const float kAttack[] = {32, 100, 178, 256, 354, 452, 560, 668, 786};
    const int level = challenge() ? 9 : UserData::getInstance()->getUserSkill4Level();
    if (!loadImage("SplitBullet.png"))
        return false;
    // A fragment draws no rotation and has no spin, so it starts upright and uses one random
    // value.
    initShot(8, level >= 1 && level <= 9 ? kAttack[level - 1] : 0.0f, 0.06f, kGroundOffset);
    setScale(1.5f);
    addBoxes(getContentSize(), getContentSize());
    return true;
}

// ---- BulletHitFly ----

BulletHitFly* BulletHitFly::create() { return createKind<BulletHitFly>(); }

bool BulletHitFly::init()
{
    if (!loadImage("Ammo_IronBall_5_Normal_0.png"))
        return false;
    initShot(13, 400.0f, 0.06f, kGroundOffsetThenRotation);
    IsOnGround = false;
    spin(1.0f);
    // The boxes grow with the ball: the range box of 400 by 160 design points covers 480 by 192.
    setScale(1.2f);
    addBoxes(scaled(35.0f, 35.0f), scaled(400.0f, 160.0f));
    return true;
}

// SpeedScale keeps the action's own default here, where the base launch sets 1.7.
void BulletHitFly::start(float angle) { runFlight(CDBulletFireAction::create(10.0f, angle)); }
