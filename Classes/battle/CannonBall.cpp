/*
 * Builds and launches the plain cannon ball and holds the helpers that the other projectile kinds
 * build on. The init loads the image first, because the base size and the box centres are read
 * from the sprite's content size, then sets the shot values and adds the boxes. The launch methods
 * each prepare a flight action and pass it to runFlight, which tags and runs it. Random values
 * come from the shared GameRandom stream, so an added, dropped or reordered draw shifts the values
 * that later callers get.
 */
#include "battle/CannonBall.h"

#include <cmath>
#include <cstdio>

#include "2d/Action.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/Director.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Log.h"
#include "battle/CDBulletFireAction.h"
#include "battle/CannonShells.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "monsters/MonsterBase.h"
#include "renderer/TextureCache.h"
#include "toolkit/GameRandom.h"

CannonBall* CannonBall::create() { return createKind<CannonBall>(); }

CannonBall::CannonBall()
{
    // These values last until initShot overwrites them during init.
    m_TailTimer = 0.2f;
    m_Attack = 1.0f;
    m_HitType = 1;
}

CannonBall::~CannonBall() = default;

bool CannonBall::init()
{
    // The level picks both the picture and the attack: level 3 loads bullet_normal_3.png and gives
    // attack 55.
    const int level =
        GameConfig::getInstance()->getIsChallengeEpicMode() ? 9 : UserData::getInstance()->getUserSkill1Level();
    if (!loadImage("bullet_normal_%d.png", level))
        return false;
    // The ball draws a ground offset but no starting rotation, so it takes one value from the
    // random stream.
    initShot(1, cannonShotAttack(level), 0.03f, kGroundOffset);
    setIsBoom(false);
    spin(1.0f);
    setBaseSize(getContentSize());
    addBoxes(scaled(35.0f, 35.0f), scaled(160.0f, 100.0f));
    return true;
}

// ---- launches ----

void CannonBall::start(float angle)
{
    CDBulletFireAction* flight = CDBulletFireAction::create(10.0f, angle);
    flight->SpeedScale = 1.7f;
    runFlight(flight);
}

void CannonBall::furyLineStart(float angle)
{
    CDBulletFireFuryAction* flight = CDBulletFireFuryAction::create(10.0f, angle);
    flight->SpeedScale = 1.7f;
    runFlight(flight);
}

void CannonBall::resetSnowBallModeAction(float angle)
{
    CDBulletFireAction* flight = CDBulletFireAction::create(10.0f, angle);
    // Both vectors go through scaled, so at a content scale factor of 2 the launch speed (450,
    // 470) becomes (225, 235).
    flight->resetAction(angle, e2d::Vec2(scaled(450.0f), scaled(470.0f)), e2d::Vec2(scaled(-37.0f), scaled(172.0f)));
    flight->SpeedScale = 1.7f;
    runFlight(flight);
}

void CannonBall::runFlight(e2d::ActionInterval* flight, float wrapperRate)
{
    // The stop must come before the run: the new flight carries the same tag and would otherwise
    // be a candidate for removal itself.
    stopActionByTag(kFlightTag);
    flight->setTag(kFlightTag);
    if (wrapperRate > 0.0f)
        runAction(e2d::Speed::create(flight, wrapperRate));
    else
        runAction(flight);
}

bool CannonBall::isHit(e2d::Node* monster)
{
    // The cast yields null for a null pointer or a node that is not a MonsterBase, and both count
    // as no hit.
    auto* target = dynamic_cast<MonsterBase*>(monster);
    return target && target->isHit(this);
}

void CannonBall::addBallBg()
{
    e2d::Sprite* halo = e2d::Sprite::create("fxsonicboom0.png");
    if (!halo) {
        e2d::log("projectile: the halo image fxsonicboom0.png is missing");
        return;
    }
    // As a child, the halo moves, turns and scales with the projectile.
    addChild(halo);
    float scale = 1.5f;
    // The type has to be tested here because the method is not virtual; kinds other than these two
    // keep 1.5.
    if (dynamic_cast<BulletMissiles*>(this))
        scale = 0.7f;
    else if (dynamic_cast<BulletFrozen*>(this))
        scale = 0.9f;
    halo->setScale(scale);
    halo->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);

    // Seven images at 0.05 s make a loop of 0.35 s. If none of them loads, the halo stays as a
    // still picture.
    e2d::Vector<e2d::SpriteFrame*> frames = imageFrames("fxsonicboom%d.png", 0, 6);
    if (frames.empty())
        return;
    e2d::Animation* animation = e2d::Animation::createWithSpriteFrames(frames, 0.05f, 1);
    halo->runAction(e2d::RepeatForever::create(e2d::Animate::create(animation)));
}

// ---- what the kinds share ----

float CannonBall::cannonShotAttack(int level)
{
    static const float kAttack[] = {20, 33, 55, 72, 90, 118, 150, 190, 240};
    // The range check guards the table index: level 4 reads entry 3, which is 72, and level 0 or
    // 10 gives 0.
    return level >= 1 && level <= 9 ? kAttack[level - 1] : 0.0f;
}

float CannonBall::randomGroundOffset()
{
    // A raw value of 0 gives -25, and 1073741824 gives 0.5 and so an offset of 0. Double holds all
    // 31 bits, which single precision would round.
    const double r = static_cast<double>(GameRandom::getInstance()->next()) / 2147483648.0;
    const float offset = static_cast<float>(r * 50.0 - 25.0);
    // The top raw values lie within half a float step of 25.
    return offset < 25.0f ? offset : std::nextafter(25.0f, 0.0f);
}

// A raw value of 725 gives 5 degrees.
float CannonBall::randomRotation() { return static_cast<float>(GameRandom::getInstance()->next() % 360u); }

// Entries are compared by address, so the monster is not dereferenced. A null or empty list holds
// nothing.
bool CannonBall::holdsMonster(e2d::__Array* hitArray, e2d::Node* monster)
{
    if (!hitArray || hitArray->count() == 0)
        return false;
    for (ssize_t i = 0; i < hitArray->count(); ++i) {
        e2d::Ref* entry = hitArray->getObjectAtIndex(i);
        if (!entry)
            return false;
        if (entry == monster)
            return true;
    }
    return false;
}

void CannonBall::initShot(int bulletId, float baseAttack, float tailTimer, InitDraws draws)
{
    setBulletID(bulletId);
    setBaseAttack(baseAttack);
    setAttack(baseAttack);
    setTailTimer(tailTimer);
    setHitType(1);
    // Each draw consumes one raw value. Swapping the two calls in a combined case would give the
    // offset the value meant for the rotation, and the other way round.
    switch (draws) {
    case kNoDraws: break;
    case kGroundOffset: setOnGroundOffSetY(randomGroundOffset()); break;
    case kRotation: setRotation(randomRotation()); break;
    case kGroundOffsetThenRotation:
        setOnGroundOffSetY(randomGroundOffset());
        setRotation(randomRotation());
        break;
    case kRotationThenGroundOffset:
        setRotation(randomRotation());
        setOnGroundOffSetY(randomGroundOffset());
        break;
    }
}

e2d::Vector<e2d::SpriteFrame*> CannonBall::imageFrames(const char* format, int first, int last)
{
    e2d::TextureCache* textures = e2d::Director::getInstance()->getTextureCache();
    e2d::Vector<e2d::SpriteFrame*> frames;
    char file[96];
    for (int n = first; n <= last; ++n) {
        std::snprintf(file, sizeof file, format, n);
        e2d::Texture2D* texture = textures->addImage(file);
        if (!texture) {
            e2d::log("projectile: the image %s is missing", file);
            // The remaining images still form a shorter animation, so callers must be ready for
            // fewer frames than they asked for, or none.
            continue;
        }
        frames.pushBack(
            e2d::SpriteFrame::createWithTexture(texture, e2d::Rect(e2d::Vec2::ZERO, texture->getContentSize())));
    }
    return frames;
}

e2d::Vector<e2d::SpriteFrame*> CannonBall::sheetFrames(const char* format, int first, int last)
{
    // The range becomes a list so that one lookup loop serves both overloads; a first above last
    // gives no frames.
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.push_back(n);
    return sheetFrames(format, numbers);
}

e2d::Vector<e2d::SpriteFrame*> CannonBall::sheetFrames(const char* format, const std::vector<int>& numbers)
{
    e2d::SpriteFrameCache* cache = e2d::SpriteFrameCache::getInstance();
    e2d::Vector<e2d::SpriteFrame*> frames;
    char name[96];
    for (int n : numbers) {
        std::snprintf(name, sizeof name, format, n);
        // The lookup loads nothing from disk, so the sheet must already be in the frame cache.
        if (e2d::SpriteFrame* frame = cache->getSpriteFrameByName(name))
            frames.pushBack(frame);
        else
            e2d::log("projectile: the sprite frame %s is missing", name);
    }
    return frames;
}

float CannonBall::scaled(float points) { return points / e2d::Director::getInstance()->getContentScaleFactor(); }

e2d::Size CannonBall::scaled(float width, float height) { return e2d::Size(scaled(width), scaled(height)); }

bool CannonBall::loadImage(const std::string& file)
{
    if (initWithFile(file))
        return true;
    e2d::log("projectile: image %s cannot be loaded", file.c_str());
    return false;
}

bool CannonBall::loadImage(const char* format, int number)
{
    char file[96];
    std::snprintf(file, sizeof file, format, number);
    return loadImage(std::string(file));
}

e2d::Node* CannonBall::addBox(const e2d::Size& size, const e2d::Vec2& anchor)
{
    // The centre is taken from the content size at this moment, so the image must be loaded before
    // a box is added.
    return addBox(size, anchor, e2d::Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.5f));
}

e2d::Node* CannonBall::addBox(const e2d::Size& size, const e2d::Vec2& anchor, const e2d::Vec2& position)
{
    e2d::Node* box = e2d::Node::create();
    box->setContentSize(size);
    box->setAnchorPoint(anchor);
    box->setPosition(position);
    addChild(box);
    return box;
}

void CannonBall::addBoxes(const e2d::Size& body, const e2d::Size& range)
{
    // The pointers own nothing: the boxes live as children of the projectile. A second call would
    // repoint them and leave the first pair attached.
    m_BodyBox = addBox(body);
    m_RangeBox = addBox(range);
}

namespace {

// The explosion holds the battle layer as its user object while it plays; the layer holds the
// field that holds the explosion. When the battle is cleaned up mid-explosion, its end step never
// runs, so the explosion lets go of the layer itself, or neither would ever be freed.
class BlastSprite : public e2d::Sprite {
public:
    static BlastSprite* create(const char* frameName)
    {
        auto* sprite = new BlastSprite();
        if (sprite->initWithSpriteFrameName(frameName)) {
            sprite->autorelease();
            return sprite;
        }
        // The sprite is not yet in the autorelease pool here, so a plain delete is correct.
        delete sprite;
        return nullptr;
    }

    void cleanup() override
    {
        setUserObject(nullptr);
        e2d::Sprite::cleanup();
    }
};

} // namespace

void CannonBall::playBlast(e2d::Node* scene, float raise, std::function<void(e2d::Node*)> done)
{
    e2d::Node* field = getParent();
    e2d::Sprite* blast = BlastSprite::create("mine_bomb_Eft_1.png");
    // On this path `done` is not called, so a caller cannot count on it to finish its work.
    if (!field || !blast) {
        e2d::log("projectile: the explosion has no frame mine_bomb_Eft_1.png or no field");
        return;
    }
    field->addChild(blast);
    blast->setScale(2.0f);
    blast->setUserObject(scene);
    blast->setLocalZOrder(getLocalZOrder() + 1);
    blast->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    // The height is the unscaled one: for a frame 100 high, a raise of 0.5 lifts the explosion by
    // 50, although it is drawn 200 high.
    blast->setPosition(e2d::Vec2(getPositionX(), getPositionY() + raise * blast->getContentSize().height));
    e2d::Vector<e2d::SpriteFrame*> frames = sheetFrames("mine_bomb_Eft_%d.png", 1, 20);
    // Twenty frames at 0.05 s play for 1 s before `done` runs. The sequence itself does not remove
    // the explosion from the field.
    blast->runAction(
        e2d::Sequence::create(e2d::Animate::create(e2d::Animation::createWithSpriteFrames(frames, 0.05f, 1)),
            e2d::CallFuncN::create(std::move(done)), nullptr));
}

void CannonBall::spin(float secondsPerTurn)
{
    // This action does not carry kFlightTag, so a relaunch that stops the old flight leaves the
    // projectile turning.
    runAction(e2d::RepeatForever::create(e2d::RotateBy::create(secondsPerTurn, 360.0f)));
}
