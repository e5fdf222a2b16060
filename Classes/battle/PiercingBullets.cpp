/*
 * Sets up the skill projectiles that go through monsters: picture, shot values, hit array, and the
 * boxes the hit tests use. Each create runs its kind's init, which gives up at once when the
 * picture cannot be loaded. The seed, the bomb and the sting then need start with an angle to fly;
 * the others have no flight of their own here. Timers and landing states are only given their
 * first values here, and the hit pass moves them on.
 */
#include "battle/PiercingBullets.h"

#include <cmath>

#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "battle/CDBulletFireAction.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"

// ---- BulletTree ----

BulletTree* BulletTree::create() { return createKind<BulletTree>(); }
BulletTree::~BulletTree() = default;

bool BulletTree::init()
{
    if (!loadImage("TreeBullet.png"))
        return false;
    initShot(4, 10.0f, 0.06f, kGroundOffsetThenRotation);
    setIsTree(false);
    spin(1.0f);
    // Each shot gets an array of its own, so a monster hurt by one seed can still be hurt by the
    // next.
    setHitArray(e2d::__Array::create());
    addBoxes(getContentSize(), getContentSize());
    return true;
}

void BulletTree::start(float angle) { runFlight(CDBulletFireAction::create(10.0f, angle)); }

// ---- BulletTreeForm ----

BulletTreeForm* BulletTreeForm::create() { return createKind<BulletTreeForm>(); }
BulletTreeForm::~BulletTreeForm() = default;

bool BulletTreeForm::init()
{
    if (!loadImage("skillTree.png"))
        return false;
    initShot(5, 10.0f, 0.06f, kGroundOffset);
    LiveTime = 10.0f;
    // The anchor is the middle of the lower edge, so the tree stands on its position and grows
    // upwards from it.
    setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    // The trunk holds monsters, not the whole crown.
    setContentSize(e2d::Size(getContentSize().width * 0.8f, getContentSize().height));
    setHitArray(e2d::__Array::create());
    // The boxes take the content size as it is now, so this must follow the narrowing: a picture
    // 100 wide gives boxes 80 wide.
    addBoxes(getContentSize(), getContentSize());
    return true;
}

// ---- BulletMCatapult ----

BulletMCatapult* BulletMCatapult::create() { return createKind<BulletMCatapult>(); }
BulletMCatapult::~BulletMCatapult() = default;

bool BulletMCatapult::init()
{
    if (!loadImage("Ammo_BigBomb_0.png"))
        return false;
    initShot(10, 18.0f, 0.06f, kGroundOffset);
    // What shows is the turning picture; the bomb itself squashes and stretches unseen.
    setOpacity(0);
    BounceTimer = 0.05f;
    BounceState = kBounceFlying;
    SpinSprite = e2d::Sprite::create("Ammo_BigBomb_0.png");
    // Without the picture the bomb still flies and hits, but nothing of it is seen.
    if (SpinSprite) {
        SpinSprite->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
        addChild(SpinSprite);
        SpinSprite->runAction(e2d::RepeatForever::create(e2d::RotateBy::create(3.0f, 360.0f)));
    }
    // The scale also shrinks the turning picture, which is a child of the bomb.
    setScale(0.6f);
    IsOnGround = false;
    setHitArray(e2d::__Array::create());
    addBoxes(getContentSize(), getContentSize());
    return true;
}

void BulletMCatapult::start(float angle) { runFlight(CDBulletFireAction::create(10.0f, angle)); }
bool BulletMCatapult::isHurted(e2d::Node* monster) { return holdsMonster(getHitArray(), monster); }

// ---- BulletArrow ----

BulletArrow* BulletArrow::create() { return createKind<BulletArrow>(); }
BulletArrow::~BulletArrow() = default;

bool BulletArrow::init()
{
    if (!loadImage("arrow.png"))
        return false;
    // The skill's damage rides on Attack; the base stays 1.
    initShot(14, 1.0f, 0.06f, kRotation);
    setAttack(25.0f);
    setScale(1.2f);
    // The anchor at the right end makes the arrow's position its tip. Ground::isHit relies on
    // this, as it tests an arrow by its position and not by its body box.
    setAnchorPoint(e2d::Vec2(1.0f, 0.5f));
    setHitArray(e2d::__Array::create());
    addBoxes(getContentSize(), getContentSize());
    return true;
}

bool BulletArrow::isHurted(e2d::Node* monster) { return holdsMonster(getHitArray(), monster); }
// The empty override also keeps the inherited update from running on an arrow.
void BulletArrow::update(float /*dt*/) { }

// ---- BulletSting ----

BulletSting* BulletSting::create() { return createKind<BulletSting>(); }
// The mark is not retained, so the pointer is only cleared and nothing is released.
BulletSting::~BulletSting() { m_TheLurker = nullptr; }

bool BulletSting::init()
{
    if (!loadImage("tone5.png"))
        return false;
    initShot(15, 20.0f, 0.06f, kGroundOffsetThenRotation);
    IsLanded = false;
    setTheLurker(nullptr);
    spin(1.0f);
    setHitArray(e2d::__Array::create());
    addBoxes(getContentSize(), getContentSize());
    return true;
}

void BulletSting::start(float angle)
{
    CDBulletFireAction* flight = CDBulletFireAction::create(10.0f, angle);
    // The new vectors replace the defaults the action was created with, so they must be set before
    // the flight is run.
    flight->resetAction(angle, e2d::Vec2(400.0f, 400.0f), e2d::Vec2(-20.0f, 250.0f));
    runFlight(flight);
}

// ---- BulletLurker ----

BulletLurker* BulletLurker::create() { return createKind<BulletLurker>(); }
BulletLurker::~BulletLurker() = default;

bool BulletLurker::init()
{
    if (!loadImage("Pic_Ammo_Bullet_1_Normal_1.png"))
        return false;
    initShot(16, 1.0f, 0.06f, kGroundOffset);
    LiveTime = 20.0f;
    // The position is the mark's lower left corner, unlike the tree, which is placed by the middle
    // of its foot.
    setAnchorPoint(e2d::Vec2::ZERO);
    HurtTimer = 1.0f;
    setHitArray(e2d::__Array::create());
    addBoxes(getContentSize(), getContentSize());
    return true;
}

// ---- BulletLaser ----

BulletLaser* BulletLaser::create() { return createKind<BulletLaser>(); }
BulletLaser::~BulletLaser() = default;

bool BulletLaser::init()
{
    if (!loadImage("boss4-light1.png"))
        return false;
    initShot(17, 10.0f, 0.06f, kGroundOffset);
    // The beam turns about the middle of its left end, so its position is its root; hitLength
    // measures from there.
    setAnchorPoint(e2d::Vec2(0.0f, 0.5f));
    setOpacity(0);
    HurtTimer = 1.0f;
    setScaleX(5.0f);
    // The beam itself is transparent: the bar shows, grown from the root along the length.
    if (e2d::Sprite* picture = e2d::Sprite::create("boss4-light1.png")) {
        LaserBar = e2d::ProgressTimer::create(picture);
        LaserBar->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
        LaserBar->setType(e2d::ProgressTimer::Type::BAR);
        LaserBar->setMidpoint(e2d::Vec2::ZERO);
        // With the midpoint at the left and change on x only, the bar keeps its full height and
        // its percentage sets how far it reaches. It is a child of the beam, so it is stretched
        // five times with it.
        LaserBar->setBarChangeRate(e2d::Vec2(1.0f, 0.0f));
        LaserBar->setPercentage(99.0f);
        addChild(LaserBar);
    }
    setHitArray(e2d::__Array::create());
    addBoxes(getContentSize(), getContentSize());
    return true;
}

// Starts from the full stretched length, so a picture 200 wide gives 200 * 5 = 1000. That stands
// when the scene is not a GameScene, when it has no ground, or when the beam is level, points up
// or is turned 45 degrees or more. The lower bound also keeps the sine below from being zero.
float BulletLaser::hitLength(e2d::Node* scene)
{
    float length = getContentSize().width * getScaleX();
    auto* battle = dynamic_cast<GameScene*>(scene);
    Ground* ground = battle ? battle->getGround() : nullptr;
    const float rotation = getRotation();
    // Pointing down at the ground (clockwise degrees): the beam ends where it meets the top.
    if (ground && rotation > 0.0f && rotation < 45.0f) {
        const float top = ground->getPositionY() + ground->getContentSize().height;
        // The height above the ground is the side opposite the angle, so dividing by the sine
        // gives the length along the beam: 200 above the ground at 30 degrees gives 200 / 0.5 =
        // 400. The division by 57.29578 turns degrees into radians for std::sin.
        length = (getPositionY() - top) / std::sin(rotation / 57.29578f);
    }
    return length;
}
