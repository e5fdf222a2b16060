/*
 * Sets up five kinds of field projectile and their animations. Each init first loads an image or
 * sheet frame and returns false if that fails, then sets the numbers, attack and hit boxes. Two
 * helpers turn numbered names into frame lists, one from the sprite frame cache and one from whole
 * image files. BulletFire animates from init, while BulletMagma waits for start. BulletOnWater's
 * explosion is a separate sprite on the parent, so bombAnimation must be called while the
 * projectile is still in the field.
 */
#include "HazardBullets.h"

#include <cstdio>
#include <vector>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Director.h"
#include "base/Log.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace {

// The sheet frames of the family in this order; a missing frame is skipped with a log line.
e2d::Vector<e2d::SpriteFrame*> sheetFrames(const char* format, const std::vector<int>& numbers)
{
    e2d::SpriteFrameCache* cache = e2d::SpriteFrameCache::getInstance();
    e2d::Vector<e2d::SpriteFrame*> frames;
    char name[64];
    for (int n : numbers) {
        // The name is cut off at 63 characters, so a longer one would not be found in the cache.
        std::snprintf(name, sizeof name, format, n);
        if (e2d::SpriteFrame* frame = cache->getSpriteFrameByName(name))
            frames.pushBack(frame);
        else
            e2d::log("projectile: the sprite frame %s is missing", name);
    }
    return frames;
}

// Frames of whole images, first to last; a missing image is skipped with a log line.
e2d::Vector<e2d::SpriteFrame*> imageFrames(const char* format, int first, int last)
{
    e2d::TextureCache* textures = e2d::Director::getInstance()->getTextureCache();
    e2d::Vector<e2d::SpriteFrame*> frames;
    char file[64];
    for (int n = first; n <= last; ++n) {
        std::snprintf(file, sizeof file, format, n);
        e2d::Texture2D* texture = textures->addImage(file);
        if (!texture) {
            e2d::log("projectile: the image %s is missing", file);
            continue;
        }
        // The frame covers the whole texture, since each image holds a single picture.
        frames.pushBack(
            e2d::SpriteFrame::createWithTexture(texture, e2d::Rect(e2d::Vec2::ZERO, texture->getContentSize())));
    }
    return frames;
}

} // namespace

// ---- BulletMagma ----

BulletMagma* BulletMagma::create() { return createKind<BulletMagma>(); }

BulletMagma::~BulletMagma() = default;

bool BulletMagma::init()
{
    if (!initWithSpriteFrameName("lava_Injection_1.png")) {
        e2d::log("projectile: the sprite frame lava_Injection_1.png cannot be loaded");
        return false;
    }
    setOnGroundOffSetY(randomGroundOffset());
    setBulletID(19);
    setBaseAttack(10.0f);
    setAttack(10.0f);
    setTailTimer(0.06f);
    setHitType(1);
    // Anchored at the bottom centre, so the column rises from the projectile's position.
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
    // Frames 1 and 2 open the eruption, 3 to 10 repeat four times and 11 to 13 close it. That
    // makes 2 + 32 + 3 = 37 frames, or 1.85 seconds at 0.05 each, just inside the LiveTime of 2.0.
    std::vector<int> order = {1, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int n = 3; n <= 10; ++n)
            order.push_back(n);
    order.insert(order.end(), {11, 12, 13});
    e2d::Vector<e2d::SpriteFrame*> frames = sheetFrames("lava_Injection_%d.png", order);
    // With no frames found there is nothing to animate, and the sprite keeps its first picture.
    if (frames.empty())
        return;
    runAction(
        e2d::Sequence::create(e2d::Animate::create(e2d::Animation::createWithSpriteFrames(frames, 0.05f, 1)), nullptr));
}

// Looks the monster up in this projectile's own hit array, so each eruption keeps a separate
// record.
bool BulletMagma::isHurted(e2d::Node* monster) { return holdsMonster(getHitArray(), monster); }

// ---- BulletVolcannoFire ----

BulletVolcannoFire* BulletVolcannoFire::create() { return createKind<BulletVolcannoFire>(); }

bool BulletVolcannoFire::init()
{
    if (!loadImage("fxrock.png"))
        return false;
    setOnGroundOffSetY(randomGroundOffset());
    setBulletID(20);
    setBaseAttack(1.0f);
    setAttack(1.0f);
    setTailTimer(0.06f);
    setHitType(1);
    setRotation(randomRotation());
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
    setOnGroundOffSetY(randomGroundOffset());
    setBulletID(21);
    setBaseAttack(1.0f);
    setAttack(1.0f);
    setTailTimer(0.06f);
    setHitType(1);
    setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    setScale(1.0f);
    e2d::Vector<e2d::SpriteFrame*> frames = imageFrames("bulletFire_%d.png", 1, 16);
    // Loops without end: 16 frames at 0.05 seconds make a 0.8 second cycle, shorter if an image is
    // missing. With no frames the first picture stays.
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
    setOnGroundOffSetY(randomGroundOffset());
    setBulletID(22);
    setBaseAttack(500.0f);
    // Read back from the base attack, so changing the 500 above changes both values.
    setAttack(getBaseAttack());
    setTailTimer(0.06f);
    setHitType(1);
    // These sizes go through scaled, unlike the magma column's plain 80 by 250. The second box is
    // much larger than the first: 300 by 200 against 50 by 50 before scaling.
    addBoxes(scaled(50.0f, 50.0f), scaled(300.0f, 200.0f));
    BombState = 1;
    return true;
}

// ---- BulletOnWater ----

BulletOnWater* BulletOnWater::create() { return createKind<BulletOnWater>(); }

bool BulletOnWater::init()
{
    if (!loadImage("spurting5.png"))
        return false;
    setOnGroundOffSetY(randomGroundOffset());
    setBulletID(23);
    setBaseAttack(500.0f);
    setAttack(getBaseAttack());
    setTailTimer(0.06f);
    setHitType(1);
    addBoxes(scaled(50.0f, 50.0f), scaled(300.0f, 200.0f));
    return true;
}

void BulletOnWater::bombAnimation(e2d::Node* scene)
{
    e2d::Node* field = getParent();
    e2d::Sprite* blast = e2d::Sprite::createWithSpriteFrameName("mine_bomb_Eft_1.png");
    if (!field || !blast) {
        e2d::log("projectile: the floating bomb's explosion has no frame mine_bomb_Eft_1.png or no field");
        return;
    }
    // The blast hangs on the field and not on the projectile, so it can play on after the
    // projectile is removed.
    field->addChild(blast);
    blast->setScale(2.0f);
    blast->setUserObject(scene);
    // One above the projectile's own order, so the blast covers it.
    blast->setLocalZOrder(getLocalZOrder() + 1);
    blast->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    // The content size ignores the scale of 2: a frame 100 high lifts the blast by 26 points,
    // although it is drawn 200 high.
    blast->setPosition(e2d::Vec2(getPositionX(), getPositionY() + 0.26f * blast->getContentSize().height));
    std::vector<int> numbers;
    for (int n = 1; n <= 20; ++n)
        numbers.push_back(n);
    // The list is not checked for being empty, because frame 1 was already found when the blast
    // sprite was made.
    e2d::Vector<e2d::SpriteFrame*> frames = sheetFrames("mine_bomb_Eft_%d.png", numbers);
    // Plays once, 20 frames in one second, and then the blast removes itself, so the caller has
    // nothing to clean up.
    blast->runAction(
        e2d::Sequence::create(e2d::Animate::create(e2d::Animation::createWithSpriteFrames(frames, 0.05f, 1)),
            e2d::CallFuncN::create([](e2d::Node* done) { done->removeFromParentAndCleanup(true); }), nullptr));
}
