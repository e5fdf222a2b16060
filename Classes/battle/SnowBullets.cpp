/*
 * Sets up four special projectiles on top of CannonBall: each init loads the image, passes the
 * kind's number and settings to initShot and adds the hit boxes. A failed image load ends init
 * with false before anything else is set. The snow shot and the mine ball also have a start that
 * builds their flight action and hands it to runFlight. The snowball has no flight here; it keeps
 * a list of the monsters it has struck.
 */
#include "battle/SnowBullets.h"

#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "battle/CDBulletFireAction.h"
#include "data/UserData.h"
#include "monsters/MonsterBase.h"
#include "toolkit/GameRandom.h"

// ---- BulletChick ----

BulletChick* BulletChick::create() { return createKind<BulletChick>(); }

bool BulletChick::init()
{
    if (!loadImage("Pic_Ammo_Normal_300_Normal_0.png"))
        return false;
    initShot(18, 12.0f, 0.06f, kGroundOffsetThenRotation);
    spin(1.0f);
    m_BodyBox = addBox(scaled(50.0f, 50.0f));
    m_RangeBox = addBox(scaled(240.0f, 150.0f), e2d::Vec2::ZERO);
    return true;
}

// ---- BulletSnow ----

BulletSnow* BulletSnow::create() { return createKind<BulletSnow>(); }

bool BulletSnow::init()
{
    if (!loadImage("bullet_snow.png"))
        return false;
    initShot(24, 0.0f, 0.03f, kGroundOffsetThenRotation);
    setIsBoom(false);
    // Has to follow loadImage, since the base size is taken from the loaded image.
    setBaseSize(getContentSize());
    spin(1.0f);
    addBoxes(scaled(35.0f, 35.0f), scaled(160.0f, 100.0f));
    return true;
}

void BulletSnow::start(float angle)
{
    CDBulletFireAction* flight = CDBulletFireAction::create(10.0f, angle);
    // Replaces the values the flight was created with, so it must come before runFlight. The
    // lengths go through scaled, like the hit boxes.
    flight->resetAction(angle, e2d::Vec2(scaled(450.0f), scaled(470.0f)), e2d::Vec2(scaled(-37.0f), scaled(172.0f)));
    runFlight(flight);
}

// ---- BulletSnowBall ----

BulletSnowBall* BulletSnowBall::create() { return createKind<BulletSnowBall>(); }

BulletSnowBall::~BulletSnowBall() = default;

bool BulletSnowBall::init()
{
    if (!loadImage("snowball_6.png"))
        return false;
    initShot(25, 0.0f, 0.03f, kGroundOffset);
    setRotation(0.0f);
    setIsBoom(false);
    setBaseSize(getContentSize());
    // The tall body box stands over the rolling ball; the hit pass keeps it upright.
    addBoxes(scaled(35.0f, 185.0f), scaled(160.0f, 100.0f));
    // A second, half-transparent copy of the same image, centred above the ball. The ball works
    // without it if it cannot be created.
    if (e2d::Sprite* cover = e2d::Sprite::create("snowball_6.png")) {
        cover->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
        cover->setOpacity(180);
        addChild(cover, 10);
    }
    // isHurted and hitOnMonster both read this list, so it has to exist before the first hit test.
    setHitArray(e2d::__Array::create());
    return true;
}

bool BulletSnowBall::isHurted(e2d::Node* monster) { return holdsMonster(getHitArray(), monster); }

void BulletSnowBall::hitOnMonster(e2d::Node* monster, e2d::Node* scene)
{
    // A null node or one that is not a MonsterBase fails the cast and is ignored, without entering
    // the list.
    auto* target = dynamic_cast<MonsterBase*>(monster);
    if (!target || isHurted(monster))
        return;
    // Entered before the throw, so a further contact with the same monster is turned away by the
    // check above.
    getHitArray()->addObject(monster);
    target->snowBallHitFlySelector(0.0f, scene);
    // Three strikes in five drop gold, more with every wave of the mode.
    if (GameRandom::getInstance()->fraction() > 0.4f)
        target->snowBall_DropGold(1, 2 * UserData::getInstance()->getSnowBallModeWaveLevel() + 30, scene, monster);
}

// ---- BulletMineBall ----

BulletMineBall* BulletMineBall::create() { return createKind<BulletMineBall>(); }

bool BulletMineBall::init()
{
    if (!loadImage("bullet_Mine_Ball_1.png"))
        return false;
    initShot(26, 0.0f, 0.03f, kGroundOffset);
    setRotation(0.0f);
    setIsBoom(false);
    setBaseSize(getContentSize());
    e2d::Vector<e2d::SpriteFrame*> frames = imageFrames("bullet_Mine_Ball_%d.png", 1, 2);
    // Two images at 12 a second repeat every sixth of a second. With no frames the ball keeps the
    // image loaded above.
    if (!frames.empty())
        runAction(e2d::RepeatForever::create(
            e2d::Animate::create(e2d::Animation::createWithSpriteFrames(frames, 1.0f / 12.0f))));
    // A tall trigger: the ball lies in the ground line and a monster walks over it.
    addBoxes(scaled(35.0f, 800.0f), scaled(270.0f, 800.0f));
    IsOnGround = false;
    GroundTimer = 0.0f;
    IsArmed = false;
    return true;
}

void BulletMineBall::start(float angle)
{
    CDBulletFireAction* flight = CDBulletFireAction::create(10.0f, angle);
    // Set before the flight is handed over. The 0.7 below slows the playback as a whole: one
    // second of flight takes about 1.43 s.
    flight->SpeedScale = 1.7f;
    runFlight(flight, 0.7f);
}
