/*
 * Builds bursts out of four turned copies of one animated quarter. A burst's showAnimate creates
 * the quarters, places them at its centre and sets the time after which the burst goes, taking
 * them along. Each quarter makes its animation child during init; most hand the animation to
 * _actions there and start it from onEnter, while the stone's quarter uses the base class's play.
 * Sizes and anchors have to be set before the steps that read them.
 */
#include "battle/BurstEffects.h"

#include <cstdio>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "toolkit/GameRandom.h"

namespace {

// The sub-units' animation child: a sprite without a texture of its own, of the sub-unit's
// size, at its centre.
e2d::Sprite* addCentredChild(e2d::Node* unit)
{
    e2d::Sprite* child = e2d::Sprite::create();
    const e2d::Size& size = unit->getContentSize();
    child->setContentSize(size);
    child->setPosition(e2d::Vec2(size.width * 0.5f, size.height * 0.5f));
    unit->addChild(child);
    return child;
}

// A missing animation is passed on as null instead of being given to Animate::create.
e2d::Animate* once(e2d::Animation* animation) { return animation ? e2d::Animate::create(animation) : nullptr; }

// Node::init, anchor (0, 0), 150 x 150: how the quarter sub-units start.
bool initQuarter(e2d::Node* unit)
{
    if (!unit->e2d::Node::init())
        return false;
    // The unit turns about this corner, so each rotation swings it into a different quadrant
    // instead of spinning it in place.
    unit->setAnchorPoint(e2d::Vec2(0, 0));
    unit->setContentSize(e2d::Size(150, 150));
    return true;
}

// The four quarters at the burst's centre, turned by the angles in order.
template <class Unit> void addQuarters(e2d::Node* burst, const float (&angles)[4], float scale)
{
    const e2d::Size& size = burst->getContentSize();
    // A quarter that cannot be created is skipped and the others still show.
    for (float angle : angles) {
        Unit* unit = Unit::create();
        if (!unit)
            continue;
        unit->setPosition(e2d::Vec2(size.width * 0.5f, size.height * 0.5f));
        unit->setRotation(angle);
        unit->setScale(scale);
        burst->addChild(unit);
    }
}

const float kQuarterTurns[4] = {0, 90, 180, 270};

} // namespace

bool BoomSmall::init()
{
    if (!initQuarter(this))
        return false;
    showAnimate();
    return true;
}

void BoomSmall::showAnimate()
{
    e2d::Sprite* child = addCentredChild(this);
    // The unit is not in a scene yet during init, so the action is only handed over here; onEnter
    // makes the start call.
    _actions.run(this, child, once(BaseGameEffect::sheetAnimation({"", "BombBomb", "BombBomb", 1, 21, 0.03f, true})));
}

void BoomSmall::onEnter()
{
    e2d::Node::onEnter();
    _actions.start(this);
}

bool IceSmall::init()
{
    if (!initQuarter(this))
        return false;
    showAnimate();
    return true;
}

void IceSmall::showAnimate()
{
    e2d::Sprite* child = addCentredChild(this);
    _actions.run(
        this, child, once(BaseGameEffect::sheetAnimation({"", "IceBombEffect", "IceBombEffect", 1, 25, 0.03f, true})));
}

void IceSmall::onEnter()
{
    e2d::Node::onEnter();
    _actions.start(this);
}

const std::vector<std::string>& EffectBigBang1::frameImages()
{
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::vector<std::string> images = [] {
        std::vector<std::string> names;
        for (int i = 1; i <= 18; ++i) {
            char name[100] = {};
            std::snprintf(name, sizeof(name), "EffectBigBang_%d.png", i);
            names.emplace_back(name);
        }
        return names;
    }();
    return images;
}

bool EffectBigBang1::init()
{
    if (!e2d::Node::init())
        return false;
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    setContentSize(e2d::Size(150, 180));
    showBigBang();
    return true;
}

void EffectBigBang1::showBigBang()
{
    e2d::Sprite* child = e2d::Sprite::create();
    // Unlike the other quarters, this child sits with its lower-left corner on the unit's origin,
    // not centred in the unit.
    child->setAnchorPoint(e2d::Vec2(0, 0));
    addChild(child);
    _actions.run(this, child, once(BaseGameEffect::imageAnimation(frameImages(), 0.08f, true)));
}

void EffectBigBang1::onEnter()
{
    e2d::Node::onEnter();
    _actions.start(this);
}

bool StoneHitSmall::init()
{
    if (!initQuarter(this))
        return false;
    showAnimate();
    return true;
}

void StoneHitSmall::showAnimate()
{
    e2d::Sprite* child = addCentredChild(this);
    play(child, once(sheetAnimation({"", "SkillStone", "SkillStone", 1, 11, 0.022f, true, false})));
    // The tag lets setAnchorPoint find the child. The anchor call inside initQuarter comes before
    // the child exists and so reaches only the unit.
    child->setTag(1);
}

void StoneHitSmall::setAnchorPoint(const e2d::Vec2& anchor)
{
    if (e2d::Node* child = getChildByTag(1)) {
        child->setAnchorPoint(anchor);
        child->setPosition(e2d::Vec2(0, 0));
    }
    BaseGameEffect::setAnchorPoint(anchor);
}

bool EffectBoom::init()
{
    if (!e2d::Node::init())
        return false;
    showAnimate();
    return true;
}

void EffectBoom::showAnimate()
{
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    // Must come before addQuarters, which takes the centre from this size: 300 gives 150. At scale
    // 0.75 each 150-point quarter covers 112.5 points.
    setContentSize(e2d::Size(300, 300));
    addQuarters<BoomSmall>(this, kQuarterTurns, 0.75f);
    // The 21 frames of 0.03 s take 0.63 s, so the burst goes just after the last one.
    removeAfter(0.65f);
}

bool EffectIceBoom::init()
{
    if (!e2d::Node::init())
        return false;
    showAnimate();
    return true;
}

void EffectIceBoom::showAnimate()
{
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    setContentSize(e2d::Size(300, 300));
    addQuarters<IceSmall>(this, kQuarterTurns, 1.0f);
    // Exactly the length of the quarters' 25 frames of 0.03 s.
    removeAfter(0.75f);
}

bool StoneHit::init()
{
    if (!e2d::Node::init())
        return false;
    showAnimate();
    return true;
}

void StoneHit::showAnimate()
{
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    setContentSize(e2d::Size(300, 300));
    const e2d::Vec2 centre(150, 150);
    // addQuarters sets no anchor, and these units need setAnchorPoint called again now that their
    // child exists, hence the separate loop.
    for (float angle : kQuarterTurns) {
        StoneHitSmall* unit = StoneHitSmall::create();
        if (!unit)
            continue;
        unit->setPosition(centre);
        unit->setRotation(angle);
        // Puts the unit's animation child's lower-left corner on the burst's centre.
        unit->setAnchorPoint(e2d::Vec2(0, 0));
        addChild(unit);
    }
    // Starts at a random whole degree and then turns 180 degrees a second, about 59 degrees in the
    // 0.33 s it lives.
    setRotation(static_cast<float>(GameRandom::getInstance()->next() % 360));
    play(e2d::RepeatForever::create(e2d::RotateBy::create(2, 360)));
    removeAfter(0.33f);
}

void EffectBigBang::showAnimate()
{
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    // The same four quadrants as the positive quarter turns, filled in the opposite direction.
    static const float turns[4] = {0, -90, -180, -270};
    for (float angle : turns) {
        EffectBigBang1* unit = EffectBigBang1::create();
        if (!unit)
            continue;
        // The unit's init centred its anchor; without this it would turn about its own middle and
        // the four copies would lie over each other.
        unit->setAnchorPoint(e2d::Vec2(0, 0));
        unit->setPosition(e2d::Vec2(75, 75));
        unit->setRotation(angle);
        addChild(unit);
    }
    // At 0.08 s a frame, 12 of the 18 images are shown.
    removeAfter(0.96f);
}
