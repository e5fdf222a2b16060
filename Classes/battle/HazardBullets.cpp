/*
 * Builds five projectile kinds by giving each its picture, shot values, anchor and boxes, and adds
 * the magma's eruption and the floating bomb's blast. An init() that cannot load its picture
 * returns false before anything else is set. The magma and the flame also get a hit array of their
 * own. The flame animates from init() on, while the magma stands still until start() is called.
 */
#include "battle/HazardBullets.h"

#include <vector>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/SpriteFrame.h"
#include "base/Log.h"

// ---- BulletMagma ----

BulletMagma* BulletMagma::create() { return createKind<BulletMagma>(); }

BulletMagma::~BulletMagma() = default;

bool BulletMagma::init()
{
    if (!initWithSpriteFrameName("lava_Injection_1.png")) {
        e2d::log("projectile: the sprite frame lava_Injection_1.png cannot be loaded");
        return false;
    }
    initShot(19, 10.0f, 0.06f, kGroundOffset);
    // Anchored at the bottom centre, so the column rises from the point where the magma is placed.
    setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    setScale(1.0f);
    // The eruption's column, the same in points at any content scale.
    const e2d::Vec2 foot(0.3f * getContentSize().width, 0.0f);
    m_BodyBox = addBox(e2d::Size(80.0f, 250.0f), e2d::Vec2::ZERO, foot);
    m_RangeBox = addBox(e2d::Size(80.0f, 250.0f), e2d::Vec2::ZERO, foot);
    setHitArray(e2d::__Array::create());
    LiveTime = 2.0f;
    return true;
}

void BulletMagma::start()
{
    // Frames 1 and 2 open the eruption, 3 to 10 repeat four times and 11 to 13 close it: 2 + 4 * 8
    // + 3 = 37. At 0.05 seconds each it ends a little before the 2 seconds of LiveTime.
    std::vector<int> order = {1, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int n = 3; n <= 10; ++n)
            order.push_back(n);
    order.insert(order.end(), {11, 12, 13});
    e2d::Vector<e2d::SpriteFrame*> frames = sheetFrames("lava_Injection_%d.png", order);
    // Without frames the eruption keeps its first picture; its boxes and LiveTime are not
    // affected.
    if (frames.empty())
        return;
    runAction(
        e2d::Sequence::create(e2d::Animate::create(e2d::Animation::createWithSpriteFrames(frames, 0.05f, 1)), nullptr));
}

bool BulletMagma::isHurted(e2d::Node* monster) { return holdsMonster(getHitArray(), monster); }

// ---- BulletVolcannoFire ----

BulletVolcannoFire* BulletVolcannoFire::create() { return createKind<BulletVolcannoFire>(); }

bool BulletVolcannoFire::init()
{
    if (!loadImage("fxrock.png"))
        return false;
    initShot(20, 1.0f, 0.06f, kGroundOffsetThenRotation);
    // The middle of the right edge is the rock's position and the point it rotates about.
    setAnchorPoint(e2d::Vec2(1.0f, 0.5f));
    setScale(0.6f);
    m_BodyBox = addBox(getContentSize());
    m_RangeBox = addBox(getContentSize(), e2d::Vec2::ZERO);
    return true;
}

// ---- BulletFire ----

BulletFire* BulletFire::create() { return createKind<BulletFire>(); }

BulletFire::~BulletFire() = default;

bool BulletFire::init()
{
    if (!loadImage("bulletFire_1.png"))
        return false;
    initShot(21, 1.0f, 0.06f, kGroundOffset);
    setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    setScale(1.0f);
    e2d::Vector<e2d::SpriteFrame*> frames = imageFrames("bulletFire_%d.png", 1, 16);
    // One loop of 16 frames lasts 0.8 seconds. If the frames are missing, the flame stays a still
    // picture.
    if (!frames.empty())
        runAction(
            e2d::RepeatForever::create(e2d::Animate::create(e2d::Animation::createWithSpriteFrames(frames, 0.05f))));
    m_BodyBox = addBox(getContentSize(), e2d::Vec2::ZERO);
    m_RangeBox = addBox(getContentSize(), e2d::Vec2::ZERO);
    setHitArray(e2d::__Array::create());
    BurnInterval = 0.5f;
    return true;
}

// ---- BulletMonsterBomb ----

BulletMonsterBomb* BulletMonsterBomb::create() { return createKind<BulletMonsterBomb>(); }

bool BulletMonsterBomb::init()
{
    if (!loadImage("monsterBomb_bomb1.png"))
        return false;
    initShot(22, 500.0f, 0.06f, kGroundOffset);
    addBoxes(scaled(50.0f, 50.0f), scaled(300.0f, 200.0f));
    // Armed from the start, so the bomb needs no further call before the hit pass may set it off.
    BombState = kBombArmed;
    return true;
}

// ---- BulletOnWater ----

BulletOnWater* BulletOnWater::create() { return createKind<BulletOnWater>(); }

bool BulletOnWater::init()
{
    if (!loadImage("spurting5.png"))
        return false;
    initShot(23, 500.0f, 0.06f, kGroundOffset);
    addBoxes(scaled(50.0f, 50.0f), scaled(300.0f, 200.0f));
    return true;
}

void BulletOnWater::bombAnimation(e2d::Node* scene)
{
    // The callback receives the blast's node and removes that, not the bomb.
    playBlast(scene, 0.26f, [](e2d::Node* blast) { blast->removeFromParentAndCleanup(true); });
}
