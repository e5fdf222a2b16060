/*
 * Plays a scripted battle demonstration in which a pointing hand drags an aim, the cannon fires
 * and monsters are struck. Entering the layer builds the cannon, hero, hand, overlay, dots and
 * monsters in a fixed order, then schedules a tick for each frame. A tick first advances the
 * script, a table walked by guideStep and stepTimer, and then runs the battle over the lists of
 * projectiles and monsters. A drag turns the cannon, which sets shotVelocity and with it the
 * dotted path and landing mark. Spent projectiles are collected first and removed after the walk
 * over them.
 */
#include "tutorials/Guide_Base.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/Director.h"
#include "2d/ProgressActions.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "base/LegacyDictionary.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "battle/BaseGameEffect.h"
#include "battle/Cannon.h"
#include "battle/CannonBall.h"
#include "battle/CannonShells.h"
#include "battle/EffectSprite.h"
#include "battle/GameEffectFactory.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "data/GameConfig.h"
#include "data/MonsterConfig.h"
#include "monsters/BossSupport.h"
#include "monsters/MonsterBase.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/GameRandom.h"
#include "toolkit/NodeSupport.h"

namespace {

constexpr int kGuideAimDots = 19;
// Seconds of flight between dots when they are made; moveCannon lays them out again with
// Cannon::kAimDotSpacing.
constexpr float kDotSetUpSpacing = 0.2f;
// Dots at or below this share of the window's height are hidden.
constexpr float kDotFloor = 0.27f;
// Bounds the landing search: 99999 steps of 0.01 s cover about 1000 s of flight.
constexpr int kLandingSteps = 99999;
constexpr float kLandingStep = 0.01f;
constexpr float kLandingReach = 3.0f;

// Layer units per second for the hand, before kDragSpeedUp: 110 * 5 = 550 on the slowed clock.
constexpr float kHandSpeed = 110.0f;
constexpr float kDragTurn = 60.0f;
// The drag's hand and cannon run five times faster than the slowed clock.
constexpr float kDragSpeedUp = 5.0f;
constexpr GLubyte kMaskDark = 200;
constexpr float kMaskFade = 0.15f;
// A drag is shown as the battle's aim is played: a press (the hand pressed, a mark under its
// finger, the battle's own hint to hold), a hold while the hand moves, and a release (the hand
// lifting off).
constexpr float kPressedHandScale = 0.85f;
constexpr float kReleaseSeconds = 0.3f;
// The press mark and the hold hint have no member of their own; these tags are how they are found
// again after the first press.
constexpr int kPressMarkTag = 71;
constexpr int kHoldHintTag = 72;
// One below the hand's 999, so the hand is drawn over the mark under its finger.
constexpr int kHoldMarksZ = 998;

// The aimed shot's search.
constexpr int kHighestAim = 135;
constexpr int kLowestAim = 8;
// 1999 steps of 0.01 s: a path is followed for 19.99 s before the next angle is tried.
constexpr int kAimSteps = 1999;
constexpr double kAimStep = 0.01;
constexpr double kAimReach = 10.0;

constexpr int kTrailEffect = 9;
constexpr int kIceTrailEffect = 19;
constexpr int kDeathEffect = 10;
constexpr int kDeathZ = 21;
constexpr float kTrailGap = 0.03f;

} // namespace

Guide_Base::~Guide_Base() = default;

// The three lists must exist before onEnter, which fills them without checking for null.
bool Guide_Base::init()
{
    if (!e2d::Layer::init())
        return false;
    guideStep = 0;
    setContentSize(e2d::Size(1136.0f, 852.0f));
    setPointArray(e2d::__Array::create());
    setCannonBallArray(e2d::__Array::create());
    setMonsterArray(e2d::__Array::create());
    return true;
}

// Pairs each scene-file name with the member it fills. Assignment and the check after loading both
// read this table, so a new marker needs an entry here.
std::vector<scenemembers::Slot> Guide_Base::memberSlots()
{
    using scenemembers::slot;
    return {slot("cannonPoint", cannonPoint), slot("personPoint", personPoint), slot("monsterPoint", monsterPoint),
        slot("mineSprPoint", mineSprPoint), slot("volcanno", volcanno), slot("volcannoFirePoint", volcannoFirePoint),
        slot("mountainsBG", mountainsBG), slot("backLayer", backLayer), slot("flag", flag)};
}

bool Guide_Base::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    // Names meant for another target are refused, so that a nested owner's nodes don't land in
    // this layer's members.
    return target == this && scenemembers::assign(className(), memberSlots(), name, node);
}

void Guide_Base::onNodeLoadFinished(e2d::Node*, scenebuilder::NodeLoader*)
{
    // The slots are filled one by one while the scene file loads, so the whole set can be checked
    // only here.
    scenemembers::requireAll(className(), memberSlots());
}

void Guide_Base::onEnter()
{
    e2d::Node::onEnter();
    addCannonAndPerson();
}

// Removed in the middle of a drag, the layer leaves the game slowed: the hosts that remove it
// set the normal speed.
void Guide_Base::onExit() { e2d::Node::onExit(); }

// Gives a marker's position in this layer's space, however deep the marker sits, by going through
// world space. A marker without a parent gives its own position, and a null one gives zero.
e2d::Vec2 Guide_Base::layerPoint(e2d::Node* marker) const
{
    if (!marker || !marker->getParent())
        return marker ? marker->getPosition() : e2d::Vec2::ZERO;
    return convertToNodeSpace(marker->getParent()->convertToWorldSpace(marker->getPosition()));
}

// The order matters: the dots need the cannon's muzzle and the shot constants, and the monsters
// need monsterPos. The after... hooks let a derived class step in at fixed points of the build.
void Guide_Base::addCannonAndPerson()
{
    // addNormalBombEffect looks its frames up by name in this cache, so the sheet must be loaded
    // before the first shot lands.
    e2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("normal_bomb_eft_spr.plist");
    const e2d::Vec2 cannonBase = layerPoint(cannonPoint);
    // Its y is the ground line for the whole battle: monsters stand on it, the landing mark lies
    // on it and splashing shots burst below it.
    monsterPos = layerPoint(monsterPoint);

    ground = Ground::create();
    addChild(ground);
    cannon = addCannon(this, cannonBase);
    person = addPerson(this, cannonBase, "faxing01");
    afterHero();

    addHand();
    addShotConstants();
    afterShotConstants();
    addMask();
    addAimDots();
    afterAimDots();

    addMonsters();
    addLandingMark();
    afterLandingMark();

    // Set before the tick is scheduled, so that the first step of the script starts with its full
    // wait.
    stepTimer = m_FirstWait;
    // An interval of zero means one call per frame.
    schedule(E2D_SCHEDULE_SELECTOR(Guide_Base::tick), 0.0f);
    afterSchedule();
}

Cannon* Guide_Base::addCannon(e2d::Node* field, const e2d::Vec2& base)
{
    Cannon* made = Cannon::create();
    made->setPosition(base + e2d::Vec2(-20.0f, 20.0f));
    made->setScale(0.9f);
    // setAngle takes the elevation above the horizontal, while getAngle is read in this code as
    // the angle from the vertical, hence the 90 - angle conversions elsewhere.
    made->setAngle(m_StartElevation);
    field->addChild(made, 10);
    return made;
}

// The hero is a skeleton hung on a body sprite that is itself fully transparent. The body gives
// the place and the width to centre on; if the skeleton can't be read, the body is still returned
// and heroSkeleton gives null.
e2d::Sprite* Guide_Base::addPerson(e2d::Node* field, const e2d::Vec2& base, const char* skin)
{
    e2d::Sprite* body = e2d::Sprite::create("person_1.png");
    if (!body) {
        e2d::log("%s: \"person_1.png\" cannot be loaded; the hero stands on an empty sprite", className());
        body = e2d::Sprite::create();
    }
    body->setOpacity(0);
    body->setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    body->setPosition(base + e2d::Vec2(-17.0f, m_PersonRise));
    field->addChild(body, 11);

    if (skel::SkeletonAnimation* hero = skel::SkeletonAnimation::createWithFile("person.json", "person.atlas", 1.0f)) {
        hero->setSkin(skin);
        hero->setAnimation(0, "idle", true);
        hero->setPosition(e2d::Vec2(body->getContentSize().width * 0.5f, 0.0f));
        // The tag is how heroSkeleton finds the skeleton again.
        body->addChild(hero, 0, kHeroSkeletonTag);
    } else {
        e2d::log("%s: the hero skeleton \"person.json\" cannot be read", className());
    }
    return body;
}

void Guide_Base::addHand()
{
    handSpr = e2d::Sprite::create("hand.png");
    if (!handSpr)
        handSpr = e2d::Sprite::create();
    // With the size set in init this is (681.6, 426).
    handSpr->setPosition(e2d::Vec2(getContentSize().width * 0.6f, getContentSize().height * 0.5f));
    handSpr->setVisible(false);
    addChild(handSpr, 999);
    // The zero point from which dragHand measures the distance covered.
    handStartPos = handSpr->getPosition();
}

void Guide_Base::addShotConstants()
{
    // The x part is a constant drift added to the speed, not an acceleration: paths here use x = t
    // * (vx + gx) and y = t * vy - t * t * gy. There is no factor of one half, so the real
    // downward acceleration is twice the y part.
    shotGravity = e2d::Vec2(-37.0f / nodes::contentScale(), 172.0f / nodes::contentScale());
    shotSpeed = e2d::Vec2(550.0f / nodes::contentScale(), 570.0f / nodes::contentScale());
}

void Guide_Base::addMask()
{
    maskSpr = e2d::Sprite::create("maskSpr70.png");
    if (!maskSpr)
        maskSpr = e2d::Sprite::create();
    const e2d::Size win = e2d::Director::getInstance()->getWinSize();
    maskSpr->setPosition(e2d::Vec2(win.width * 0.5f, win.height * 0.5f));
    maskSpr->setOpacity(0);
    // Above the cannon (10), hero (11) and death bursts (21), but below the dots (900), landing
    // mark (901) and hand (999), so the aiming aids stay bright while the field darkens.
    addChild(maskSpr, 140);
}

// Makes the dots once and keeps them hidden; moveCannon moves and shows them during a drag. They
// are laid along the flight formula, from 0.2 s for the first to 3.8 s for the nineteenth.
void Guide_Base::addAimDots()
{
    const e2d::Vec2 fire = firePosition();
    for (int k = 1; k <= kGuideAimDots; ++k) {
        e2d::Sprite* dot = e2d::Sprite::create("point_20.png");
        if (!dot)
            dot = e2d::Sprite::create();
        const float t = kDotSetUpSpacing * static_cast<float>(k);
        dot->setPosition(e2d::Vec2(
            fire.x + t * shotVelocity.x + t * shotGravity.x, fire.y + t * shotVelocity.y - t * t * shotGravity.y));
        addChild(dot, 900);
        getPointArray()->addObject(dot);
        dot->setVisible(false);
    }
}

// The mark is an empty holder with the bobbing arrow inside it. moveCannon can thus set the
// holder's position freely while the arrow's endless MoveBy pair works on the child. Without the
// picture the holder remains, so later code still has a node to move.
void Guide_Base::addLandingMark()
{
    landingMark = e2d::Sprite::create();
    landingMark->setVisible(false);
    addChild(landingMark, 901);
    e2d::Sprite* marker = e2d::Sprite::create("spurting1.png");
    if (!marker)
        return;
    const float bob = 20.0f / nodes::contentScale();
    marker->setRotation(140.0f);
    marker->setPosition(e2d::Vec2(0.0f, bob));
    landingMark->addChild(marker);
    // One round takes 0.2 s: down by bob to the holder's origin, a flash of light there, and back
    // up to the start. The two moves must cancel out, or the arrow would drift away.
    marker->runAction(e2d::RepeatForever::create(e2d::Sequence::create(e2d::MoveBy::create(0.1f, e2d::Vec2(0.0f, -bob)),
        e2d::CallFuncN::create([](e2d::Node* node) { GameScene::showLight(node); }),
        e2d::MoveBy::create(0.1f, e2d::Vec2(0.0f, bob)), nullptr)));
}

// The muzzle in this layer's space, or zero when there is no cannon or it gives no muzzle point.
e2d::Vec2 Guide_Base::firePosition() const
{
    e2d::Vec2 world;
    if (!cannon || !cannon->muzzleWorldPoint(world))
        return e2d::Vec2::ZERO;
    return convertToNodeSpace(world);
}

skel::SkeletonAnimation* Guide_Base::heroSkeleton() const
{
    return person ? dynamic_cast<skel::SkeletonAnimation*>(person->getChildByTag(kHeroSkeletonTag)) : nullptr;
}

std::vector<MonsterBase*> Guide_Base::monsters() const { return monstersOf(getMonsterArray()); }

// Copies the list into a vector, so that entries can be added to or removed from the array during
// a walk. The copy holds plain pointers and keeps nothing alive. It ends at the first entry that
// is not a monster; a null list gives an empty vector.
std::vector<MonsterBase*> Guide_Base::monstersOf(e2d::__Array* list)
{
    std::vector<MonsterBase*> out;
    for (ssize_t i = 0; list && i < list->count(); ++i) {
        auto* monster = dynamic_cast<MonsterBase*>(list->getObjectAtIndex(i));
        if (!monster)
            break;
        out.push_back(monster);
    }
    return out;
}

std::vector<CannonBall*> Guide_Base::projectiles() const { return projectilesOf(getCannonBallArray()); }

// The same snapshot for projectiles, with the same stop at the first foreign entry.
std::vector<CannonBall*> Guide_Base::projectilesOf(e2d::__Array* list)
{
    std::vector<CannonBall*> out;
    for (ssize_t i = 0; list && i < list->count(); ++i) {
        auto* ball = dynamic_cast<CannonBall*>(list->getObjectAtIndex(i));
        if (!ball)
            break;
        out.push_back(ball);
    }
    return out;
}

MonsterInfoDTO* Guide_Base::monsterRow(int id) const { return bosssupport::monsterRow(id, className()); }

// Makes a monster from its table row, which must not be null, and adds it to the field or, without
// one, to this layer. It is not yet in a monster list, so it can be neither hit nor moved until a
// caller such as placeMonster registers it.
MonsterBase* Guide_Base::makeMonster(MonsterInfoDTO* row, int monsterId, float speed, float blood, e2d::Node* field)
{
    MonsterBase* monster = MonsterBase::create();
    if (!monster) {
        e2d::log("%s: monster %d cannot be made", className(), monsterId);
        return nullptr;
    }
    monster->setMonsterProperty(speed, blood, monsterId, row->getMonsterType(), row->getMonsterIsAirForce(),
        row->getMonsterBodyScale(), row->getmonsterHitSize(), row->getMonsterStiffTimer(), row->getMonsterBodyWidth(),
        row->getMonsterBodyHeight(), row->getMonsterBodyProportion(), row->getIsCanOvergo(),
        row->getMonsterHitZonePos(), row->getIsCanHitFly(), row->getIsCanFear(), row->getMonsterAddCannonEnergy(),
        row->getAirforceFloatSpeed(), row->getAirforceFloatAmplitude());
    e2d::__String* skeletonFile = row->getMonsterActionFireName();
    e2d::__String* atlasFile = row->getMonsterPNGFileName();
    monster->setSpriterAnimate(skeletonFile ? skeletonFile->getCString() : "", atlasFile ? atlasFile->getCString() : "",
        row->getMonsterAnimationBaseScale(), row->getMonsterSkinFileName());
    (field ? field : this)->addChild(monster, 0);
    return monster;
}

// Joining the list is what brings the monster into the battle: from here on it is a target for
// shots and is walked by monsterPass.
void Guide_Base::placeMonster(MonsterBase* monster, MonsterInfoDTO* row, const e2d::Vec2& position)
{
    monster->setScale(row->getMonsterScale());
    monster->setPosition(position);
    getMonsterArray()->addObject(monster);
}

// Picks a height from the row's band. Band 1 stands at the ground line plus a partly random
// offset; bands 2 to 4 are raised further with a spread of ten units. With a content scale of 1,
// band 3, an offset of 10 and a second fraction of 0.5, y is 10 + 240 - 5 + 5 = 250 above the
// line. For other bands it returns false with offset set and y untouched.
bool Guide_Base::bandedHeight(MonsterInfoDTO* row, float& offset, float& y) const
{
    offset = row->getPosOffSetY() + rand01() * row->getPosOffSetYRan();
    const int band = row->getMonsterPosHeightLevel();
    if (band == 1) {
        y = monsterPos.y + offset;
        return true;
    }
    static const float kBandRise[] = {210.0f, 240.0f, 290.0f};
    if (band < 2 || band > 4)
        return false;
    y = monsterPos.y + offset + kBandRise[band - 2] / nodes::contentScale() - 5.0f + rand01() * 10.0f;
    return true;
}

// A row without a known band is placed at the layer's origin, whatever x was asked for.
void Guide_Base::placeBandedMonster(MonsterBase* monster, MonsterInfoDTO* row, float x)
{
    float offset = 0.0f, y = 0.0f;
    const bool banded = bandedHeight(row, offset, y);
    placeMonster(monster, row, banded ? e2d::Vec2(x, y) : e2d::Vec2::ZERO);
    // A monster standing higher in its band counts as further away and is drawn behind: offset 5
    // gives order 25, offset 12.5 gives 17.
    monster->setLocalZOrder(static_cast<int>(30.0f - offset));
}

// An entry whose row or monster is missing is skipped, and the rest of the line-up is unaffected.
void Guide_Base::lineUpBanded(const LineUpEntry& entry)
{
    MonsterInfoDTO* row = monsterRow(entry.row);
    if (!row)
        return;
    if (MonsterBase* monster = makeMonster(row, entry.id, entry.speed, entry.blood))
        placeBandedMonster(monster, row, entry.x);
}

void Guide_Base::addSkillIcon(e2d::Sprite* slot, const char* image)
{
    e2d::Sprite* icon = e2d::Sprite::create(image);
    if (!icon || !slot)
        return;
    const e2d::Size size = slot->getContentSize();
    icon->setPosition(e2d::Vec2(size.width * 0.5f, size.height * 0.5f + 12.0f / nodes::contentScale()));
    // Order 3 keeps the icon under the click circle, which addClickCircle puts at 4.
    slot->addChild(icon, 3);
}

// Adds a radial cooldown cover to the slot, which must not be null. It starts at 0 percent and so
// covers nothing until useSkill fills it.
e2d::ProgressTimer* Guide_Base::addClickCircle(e2d::Sprite* slot)
{
    e2d::Sprite* picture = e2d::Sprite::create("clickCircleBG.png");
    if (!picture)
        picture = e2d::Sprite::create();
    e2d::ProgressTimer* circle = e2d::ProgressTimer::create(picture);
    const e2d::Size size = slot->getContentSize();
    circle->setPosition(e2d::Vec2(size.width * 0.5f, size.height * 0.5f));
    circle->setScale(0.75f);
    circle->setType(e2d::ProgressTimer::Type::RADIAL);
    circle->setReverseProgress(true);
    circle->setPercentage(0.0f);
    slot->addChild(circle, 4);
    return circle;
}

// Gives the hand's centre for pointing at a spot: a hand of 100 by 100 pointing at (200, 300) is
// centred at (240, 260), so the spot lies near its upper left corner.
e2d::Vec2 Guide_Base::handBeside(const e2d::Vec2& point) const
{
    const e2d::Size hand = handSpr->getContentSize();
    return e2d::Vec2(point.x + 0.4f * hand.width, point.y - 0.4f * hand.height);
}

float Guide_Base::rand01() { return GameRandom::getInstance()->fraction(); }

// ---- the script ----

void Guide_Base::tick(float dt)
{
    // The script goes first, so a ball it fires or a step it changes is already seen by this
    // frame's battle pass. Both get the same dt, which shrinks while the scheduler is slowed.
    runStep(dt);
    battlePass(dt);
}

// Handles at most one step per call. A guideStep outside the table does nothing, which is how a
// script comes to rest.
void Guide_Base::runScript(const ScriptStep* script, size_t count, float dt)
{
    if (guideStep < 0 || static_cast<size_t>(guideStep) >= count)
        return;
    const ScriptStep& step = script[guideStep];
    switch (step.kind) {
    case ScriptStep::Kind::Wait:
        if (!waitOver(dt))
            return;
        guideStep = step.next;
        // kKeepTimer leaves the run-out timer alone, so a following Wait step passes at its first
        // call unless onEnd sets a new time.
        if (step.timer != kKeepTimer)
            stepTimer = step.timer;
        break;
    case ScriptStep::Kind::Drag:
        if (!dragHand(dt, step.down, step.distance))
            return;
        endDrag(step.next, step.timer);
        break;
    // An own step must move guideStep on by itself, and its onEnd is not called.
    case ScriptStep::Kind::Own: runOwnStep(dt); return;
    }
    // Called after the new step and timer are in place, so the callback can override either.
    if (step.onEnd)
        (this->*step.onEnd)();
}

bool Guide_Base::waitOver(float dt)
{
    if (stepTimer <= 0.0f)
        return true;
    stepTimer -= dt;
    return false;
}

e2d::Node* Guide_Base::pressMark() const { return getChildByTag(kPressMarkTag); }

e2d::Node* Guide_Base::holdHint() const { return getChildByTag(kHoldHintTag); }

e2d::Vec2 Guide_Base::fingertip() const
{
    const e2d::Size hand = handSpr->getContentSize() * handSpr->getScale();
    return handSpr->getPosition() + e2d::Vec2(-0.12f * hand.width, 0.45f * hand.height);
}

// The mark and the hint are made at the first press and reused later. The scale is set first
// because fingertip depends on it. A missing picture merely leaves its node out.
void Guide_Base::showPress()
{
    handSpr->setScale(kPressedHandScale);
    if (!getChildByTag(kPressMarkTag))
        if (e2d::Sprite* mark = e2d::Sprite::create("clickCircleBG.png"))
            addChild(mark, kHoldMarksZ, kPressMarkTag);
    if (e2d::Node* mark = getChildByTag(kPressMarkTag)) {
        mark->setPosition(fingertip());
        mark->setVisible(true);
    }
    if (!getChildByTag(kHoldHintTag))
        if (e2d::Sprite* hint = e2d::Sprite::create("prompt2.png")) {
            // Above the field's middle, clear of the hand's path.
            hint->setPosition(e2d::Vec2(0.5f * getContentSize().width, 0.82f * getContentSize().height));
            addChild(hint, kHoldMarksZ, kHoldHintTag);
        }
    if (e2d::Node* hint = getChildByTag(kHoldHintTag))
        hint->setVisible(true);
}

void Guide_Base::showRelease()
{
    // Hidden rather than removed, so the next showPress finds them by tag.
    for (int tag : {kPressMarkTag, kHoldHintTag})
        if (e2d::Node* mark = getChildByTag(tag))
            mark->setVisible(false);
    handSpr->setScale(1.0f);
    // The hand itself is hidden at once (the script reads its visibility); a copy lifts off.
    if (e2d::Sprite* lifting = e2d::Sprite::create("hand.png")) {
        lifting->setPosition(handSpr->getPosition());
        lifting->setScale(kPressedHandScale);
        addChild(lifting, handSpr->getLocalZOrder());
        // The copy grows, fades and drifts for 0.3 s, then removes itself; nothing else keeps
        // track of it.
        lifting->runAction(e2d::Sequence::create(
            e2d::Spawn::create(e2d::ScaleTo::create(kReleaseSeconds, 1.1f), e2d::FadeTo::create(kReleaseSeconds, 0),
                e2d::MoveBy::create(kReleaseSeconds, e2d::Vec2(12, 12)), nullptr),
            e2d::CallFuncN::create([](e2d::Node* node) { node->removeFromParentAndCleanup(true); }), nullptr));
    }
}

void Guide_Base::startSlowMotion()
{
    handSpr->setVisible(true);
    showPress();
    // An earlier fade that is still running would fight the new one over the opacity.
    maskSpr->stopAllActions();
    maskSpr->runAction(e2d::FadeTo::create(kMaskFade, kMaskDark));
    // This scale acts on the whole scheduler, not just this layer, so each start needs a
    // stopSlowMotion to restore it.
    e2d::Director::getInstance()->getScheduler()->setTimeScale(Cannon::kAimSlowMotion);
}

// Undoes a drag's display: it hides the dots and landing mark, clears the overlay and puts the
// clock back to normal speed.
void Guide_Base::stopSlowMotion()
{
    for (ssize_t i = 0; i < getPointArray()->count(); ++i)
        if (auto* dot = dynamic_cast<e2d::Node*>(getPointArray()->getObjectAtIndex(i)))
            dot->setVisible(false);
    if (landingMark)
        landingMark->setVisible(false);
    maskSpr->stopAllActions();
    maskSpr->runAction(e2d::FadeTo::create(kMaskFade, 0));
    e2d::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
}

// Moves the hand and turns the cannon one frame's worth, and returns true once the hand is the
// given distance from handStartPos. The test comes before the move, so the hand can overshoot by
// part of a frame. With a dt of 0.01 the hand moves 5.5 units and the cannon 0.6 degrees, so a
// distance of 55 takes about ten frames.
bool Guide_Base::dragHand(float dt, bool down, float distance)
{
    const float moved = down ? handStartPos.y - handSpr->getPositionY() : handSpr->getPositionY() - handStartPos.y;
    if (moved >= distance)
        return true;
    // The hand's visibility doubles as the flag that a drag is under way: a hidden hand means this
    // is its first frame.
    if (!handSpr->isVisible())
        startSlowMotion();
    const float sign = down ? -1.0f : 1.0f;
    handSpr->setPositionY(handSpr->getPositionY() + dt * sign * kHandSpeed * kDragSpeedUp);
    if (e2d::Node* mark = getChildByTag(kPressMarkTag))
        mark->setPosition(fingertip());
    // The opposite sign makes a hand moving down lower the barrel, since a positive delta reduces
    // the elevation.
    moveCannon(dt * -sign * kDragTurn * kDragSpeedUp);
    return false;
}

void Guide_Base::endDrag(int nextStep, float nextWait)
{
    guideStep = nextStep;
    // The next drag is measured from where this one ended.
    handStartPos = handSpr->getPosition();
    stepTimer = nextWait;
    // Hidden again so that the next drag sees a fresh start and slows the clock anew.
    handSpr->setVisible(false);
    showRelease();
    stopSlowMotion();
}

void Guide_Base::playShotAnimations(const char* heroAnimation, bool thenIdle)
{
    if (skel::SkeletonAnimation* hero = heroSkeleton()) {
        hero->setAnimation(0, heroAnimation, false);
        // Queued behind the shot on the same track, so idle begins when the shot animation ends.
        if (thenIdle)
            hero->addAnimation(0, "idle", true, 0.0f);
    }
    if (skel::SkeletonAnimation* gun = cannon->getCannonSkeleton())
        gun->setAnimation(0, "Attack", false);
}

// Turns the barrel by -0.2 * delta degrees of elevation within the cannon's limits, then
// recomputes the launch velocity, the dots and the landing mark from the new angle.
void Guide_Base::moveCannon(float delta)
{
    float elevation = 90.0f - cannon->getAngle() - 0.2f * delta;
    elevation = std::fmax(elevation, Cannon::kLowestElevation);
    elevation = std::fmin(elevation, Cannon::kHighestElevation);
    cannon->setAngle(elevation);
    const float radians = elevation / Cannon::kDegreesPerRadian;
    // Speeds differ per axis. At 45 degrees and a content scale of 1 this gives about (389, 403).
    shotVelocity = e2d::Vec2(shotSpeed.x * std::cos(radians), shotSpeed.y * std::sin(radians));

    // Read after the turn, so the path starts from the muzzle of the newly turned barrel.
    const e2d::Vec2 p = firePosition();
    const float floor = kDotFloor * e2d::Director::getInstance()->getWinSize().height;
    e2d::__Array* dots = getPointArray();
    for (ssize_t i = 0; i < dots->count(); ++i) {
        auto* dot = dynamic_cast<e2d::Node*>(dots->getObjectAtIndex(i));
        if (!dot)
            break;
        // Counting from 1 keeps the first dot off the muzzle itself.
        const float t = Cannon::kAimDotSpacing * static_cast<float>(i + 1);
        const e2d::Vec2 at(
            p.x + t * shotVelocity.x + t * shotGravity.x, p.y + t * shotVelocity.y - t * t * shotGravity.y);
        dot->setPosition(at);
        dot->setVisible(at.y > floor);
    }

    if (!landingMark)
        return;
    landingMark->setVisible(true);
    // Steps along the path until it comes within 3 units of the ground line or below it. The test
    // is one-sided, so a fast fall can't jump past it. With (389, 403), a content scale of 1 and a
    // muzzle 100 above the line, the first hit is at t = 2.57, about 904 units to the right.
    for (int k = 1; k <= kLandingSteps; ++k) {
        const float t = kLandingStep * static_cast<float>(k);
        const float y = p.y + t * shotVelocity.y - t * t * shotGravity.y;
        if (y - monsterPos.y < kLandingReach) {
            // The mark sits exactly on the ground line, not at the slightly different height that
            // ended the search.
            landingMark->setPosition(e2d::Vec2(p.x + t * shotVelocity.x + t * shotGravity.x, monsterPos.y));
            return;
        }
    }
}

// The default shot flies along the cannon's present angle without seeking a target.
void Guide_Base::cannonFire() { fireBall(20.0f, 0.6f, 10, false); }

// The ball is added and placed at the muzzle before it starts, since an aimed shot is searched
// from that position. It joins the list last, once it is flying, and battlePass handles it from
// then on.
void Guide_Base::fireBall(float attack, float scale, int z, bool aimed)
{
    CannonBall* ball = CannonBall::create();
    if (!ball)
        return;
    ball->setAttack(attack);
    ball->setScale(scale);
    addChild(ball, z);
    ball->setPosition(firePosition());
    if (aimed) {
        const float angle = aimAtLeftmostMonster(ball->getPosition());
        // The found angle is measured from the vertical, and the cannon is set by elevation: a
        // shot at 60 turns the barrel to 30.
        cannon->setAngle(90.0f - angle);
        ball->start(angle);
    } else {
        ball->start(cannon->getAngle());
    }
    getCannonBallArray()->addObject(ball);
}

// Does nothing while the hand is shown, so a step may call it on each frame.
void Guide_Base::pointAtSkill()
{
    if (handSpr->isVisible())
        return;
    handSpr->setVisible(true);
    handSpr->setPosition(handBeside(skillIconPos));
}

void Guide_Base::useSkill()
{
    handSpr->runAction(e2d::Sequence::create(e2d::FadeTo::create(0.5f, 0), e2d::Hide::create(), nullptr));
    cannonFireIce();
    if (clickCircle) {
        // The cover starts almost full and shrinks to 0.1 percent in 10 s, showing the skill's
        // cooldown.
        clickCircle->setPercentage(99.9f);
        clickCircle->runAction(e2d::ProgressTo::create(10.0f, 0.1f));
    }
}

// Tries whole degrees from the vertical, from 135 (45 below the horizontal) through 90 (level) to
// 8 (nearly straight up), and takes the first path that passes within 10 units of the target on
// both axes. Going downwards prefers a flat, direct shot to a high lob. Without a hit it returns
// false and leaves angle as it was, so callers should preset it.
bool Guide_Base::searchAimAngle(
    const e2d::Vec2& start, const e2d::Vec2& target, const e2d::Vec2& speed, const e2d::Vec2& gravity, float& angle)
{
    for (int a = kHighestAim; a >= kLowestAim; --a) {
        const double radians = a / static_cast<double>(Cannon::kDegreesPerRadian);
        const double vx = static_cast<double>(speed.x) * std::sin(radians);
        const double vy = static_cast<double>(speed.y) * std::cos(radians);
        for (int i = 1; i <= kAimSteps; ++i) {
            const double t = kAimStep * i;
            const double x = start.x + t * vx + t * gravity.x;
            // The x test is cheaper and rules out most points, which matters with up to 128 angles
            // of 1999 points each.
            if (std::fabs(x - target.x) >= kAimReach)
                continue;
            const double y = start.y + t * vy - t * t * gravity.y;
            if (std::fabs(y - target.y) < kAimReach) {
                angle = static_cast<float>(a);
                return true;
            }
        }
    }
    return false;
}

// Aims at the monster with the smallest x; on a tie the earlier one in the list wins. If the
// search fails, the shot keeps the cannon's present angle.
float Guide_Base::aimAtLeftmostMonster(const e2d::Vec2& start)
{
    e2d::Vec2 target = Cannon::kNoTarget;
    for (MonsterBase* monster : monsters())
        if (monster->getPositionX() < target.x)
            target = monster->getPosition();
    float angle = cannon->getAngle();
    searchAimAngle(start, target, shotSpeed, shotGravity, angle);
    return angle;
}

// ---- the pass ----

void Guide_Base::levelBlastArea(CannonBall* ball)
{
    // Turned against the ball's own rotation, so the blast area stays level while the ball tilts
    // along its path.
    if (e2d::Node* area = ball->rangeBox())
        area->setRotation(-ball->getRotation());
}

// Calls strike for each monster the ball touches, so one ball can hit several in a frame, and
// returns the last of them or null. Without a list it uses this layer's own monsters.
MonsterBase* Guide_Base::strikeMonsters(
    CannonBall* ball, const std::function<void(MonsterBase*)>& strike, e2d::__Array* list)
{
    MonsterBase* struck = nullptr;
    for (MonsterBase* monster : monstersOf(list ? list : getMonsterArray())) {
        if (!monster->isHit(ball))
            continue;
        strike(monster);
        struck = monster;
    }
    return struck;
}

void Guide_Base::splashMonsters(
    CannonBall* ball, MonsterBase* struck, const std::function<void(MonsterBase*)>& splash, e2d::__Array* list)
{
    e2d::Node* area = ball->rangeBox();
    if (!area)
        return;
    for (MonsterBase* monster : monstersOf(list ? list : getMonsterArray())) {
        // The struck monster has already taken the direct hit; those in grass or invincible are
        // spared by the blast.
        if (monster->getIsInGrass() || monster->getIsInvincible() || monster == struck)
            continue;
        const int state = monster->getState();
        if (state == MonsterBase::kStateFinished || state == MonsterBase::kStateDying)
            continue;
        if (monster->isHit(area))
            splash(monster);
    }
}

// Drops a puff behind the ball whenever its tail timer has run out. The puff takes the ball's
// position, so field must share the ball's coordinates. At 60 frames a second the 0.03 s gap gives
// a puff on every third frame.
void Guide_Base::leaveTrail(CannonBall* ball, float dt, int effectId, e2d::Node* field)
{
    if (ball->getTailTimer() > 0.0f) {
        ball->setTailTimer(ball->getTailTimer() - dt);
        return;
    }
    ball->setTailTimer(kTrailGap);
    if (BaseGameEffect* puff = GameEffectFactory::shareInstance()->createEfectObject(effectId)) {
        puff->setPosition(ball->getPosition());
        (field ? field : this)->addChild(puff, ball->getLocalZOrder() - 1);
    }
}

// One frame of a ball with a blast area: direct hits, then splash if something was struck, then
// the trail, then the ground. With oneBurst set, the ball's boom flag lets just the first hit show
// a burst; otherwise each struck monster shows one.
void Guide_Base::splashingShot(CannonBall* ball, float dt, bool oneBurst)
{
    levelBlastArea(ball);
    const bool ice = dynamic_cast<BulletFrozen*>(ball) != nullptr;
    // Ice freezes whatever it touches but a stone or a monster in the air.
    auto freezable = [](MonsterBase* m) {
        return m->getState() != MonsterBase::kStateStone && m->getState() != MonsterBase::kStateInAir;
    };
    MonsterBase* struck = strikeMonsters(ball, [this, ball, ice, oneBurst, &freezable](MonsterBase* monster) {
        if (ice && freezable(monster))
            monster->startIce();
        monster->onHurt(ball);
        if (!oneBurst || !ball->getIsBoom()) {
            if (oneBurst)
                ball->setIsBoom(true);
            addNormalBombEffect(ball);
        }
        // May be called once per struck monster; addDiedBulletArray ignores repeats.
        addDiedBulletArray(ball);
    });
    // Splash follows a direct hit only. Ice splash freezes without hurting, while other shots
    // hurt.
    if (struck)
        splashMonsters(ball, struck, [ball, ice, &freezable](MonsterBase* monster) {
            if (!ice)
                monster->onHurt(ball);
            else if (freezable(monster))
                monster->startIce();
        });
    leaveTrail(ball, dt, ice ? kIceTrailEffect : kTrailEffect);
    // A ball that fell below the ground line without striking anything bursts there and is spent.
    if (!struck && ball->getPositionY() < monsterPos.y) {
        addNormalBombEffect(ball);
        addDiedBulletArray(ball);
    }
}

void Guide_Base::battlePass(float dt)
{
    // A fresh list each frame, so nothing from the last pass can be removed twice.
    setRemoveBulletArray(e2d::__Array::create());
    for (CannonBall* ball : projectiles()) {
        levelBlastArea(ball);
        strikeMonsters(ball, [this, ball](MonsterBase* monster) {
            monster->onHurt(ball);
            addNormalBombEffect(ball);
            addDiedBulletArray(ball);
        });
        leaveTrail(ball, dt, kTrailEffect);
    }
    // Removal waits until the walk is over, because the hits and the trail still need the ball and
    // its parent.
    removeListedProjectiles();
    monsterPass(dt);
}

void Guide_Base::removeListedProjectiles()
{
    e2d::__Array* listed = getRemoveBulletArray();
    for (ssize_t i = 0; listed && i < listed->count(); ++i) {
        auto* node = dynamic_cast<e2d::Node*>(listed->getObjectAtIndex(i));
        if (!node)
            continue;
        node->removeFromParentAndCleanup(true);
        // The node is taken from its parent first and from this list second; the removal list
        // still holds it meanwhile, so the pointer stays valid until the final clear.
        getCannonBallArray()->removeObject(node);
    }
    if (listed)
        listed->removeAllObjects();
}

// Updates blood bars, moves the monsters and takes away one that has no blood left. Just one
// leaves per call, the last found; others without blood are met again on the next frame.
void Guide_Base::monsterPass(float dt)
{
    MonsterBase* dead = nullptr;
    for (MonsterBase* monster : monsters()) {
        const int state = monster->getState();
        if (state != MonsterBase::kStateFinished && state != MonsterBase::kStateDying)
            showBlood(monster);
        // Monsters walk to the left, and only while walking or charging: a speed of 40 with a dt
        // of 0.05 moves one by 2 units.
        if (state == MonsterBase::kStateWalking || state == MonsterBase::kStateCharging)
            monster->setPositionX(monster->getPositionX() - monster->getSpeed() * dt);
        afterWalk(monster, dt);
        if (monster->getBlood() <= 0.0f) {
            addDeathBurst(monster, this);
            dead = monster;
        }
    }
    if (dead) {
        // The parent still holds the monster here, so the pointer remains good for the next line.
        getMonsterArray()->removeObject(dead);
        dead->removeFromParentAndCleanup(true);
    }
}

void Guide_Base::showBlood(MonsterBase* monster)
{
    if (!monster->bloodBar)
        return;
    // 30 of 40 blood gives 75 percent. The frame is shown only below 100, so an unhurt monster has
    // no visible bar.
    const float percent = monster->getBlood() / monster->getMaxblood() * 100.0f;
    if (e2d::Node* frame = monster->bloodBar->getParent())
        frame->setVisible(percent < 100.0f);
    monster->bloodBar->setPercentage(percent);
}

void Guide_Base::addDeathBurst(MonsterBase* monster, e2d::Node* field)
{
    if (BaseGameEffect* burst = GameEffectFactory::shareInstance()->createEfectObject(kDeathEffect)) {
        // Centred on the monster's body in its parent's coordinates, so field should share that
        // space.
        burst->setPosition(e2d::Vec2(monster->getPositionX() + monster->getContentSize().width * 0.5f,
            monster->getPositionY() + monster->getMonsterBodyHeight() * 0.5f));
        field->addChild(burst, kDeathZ);
    }
}

// Counts a frozen monster's timer down to the threshold, then lets it walk again. Monsters in
// other states are left alone.
void Guide_Base::thawFrozen(MonsterBase* monster, float dt, float threshold)
{
    if (monster->getState() != MonsterBase::kStateFrozen)
        return;
    if (monster->getFrozenTimer() > threshold) {
        monster->setFrozenTimer(monster->getFrozenTimer() - dt);
        return;
    }
    monster->setState(MonsterBase::kStateWalking);
    if (skel::SkeletonAnimation* skeleton = monster->getMonsterSkeleton()) {
        // The skeleton has to run again before the new loop can play; a frightened monster goes on
        // fleeing instead of advancing.
        skeleton->resumeSchedulerAndActions();
        skeleton->setAnimation(0, monster->getIsFearState() ? "escape" : "move", true);
    }
    // One call removes a single child, so the loop clears overlays that share the tag.
    while (monster->getChildByTag(MonsterBase::kOverlayTag))
        monster->removeChildByTag(MonsterBase::kOverlayTag, true);
}

// Plays the burst beside the projectile, in the projectile's own parent, so it must run before the
// projectile is removed. Without a parent nothing is drawn.
void Guide_Base::addNormalBombEffect(e2d::Node* projectile)
{
    if (!projectile || !projectile->getParent())
        return;
    e2d::Sprite* burst = e2d::Sprite::createWithSpriteFrameName("normal_bomb_eft_1.png");
    if (!burst)
        return;
    e2d::Vector<e2d::SpriteFrame*> frames;
    char name[32];
    for (int n = 1; n <= 23; ++n) {
        std::snprintf(name, sizeof name, "normal_bomb_eft_%d.png", n);
        // Frames missing from the cache are skipped, which merely shortens the burst; all 23 at 30
        // per second last about 0.77 s.
        if (e2d::SpriteFrame* frame = e2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
            frames.pushBack(frame);
    }
    burst->setAnchorPoint(e2d::Vec2(0.57f, 0.4f));
    burst->setScale(1.2f);
    burst->setPosition(projectile->getPosition());
    projectile->getParent()->addChild(burst);
    burst->runAction(
        e2d::Sequence::create(e2d::Animate::create(e2d::Animation::createWithSpriteFrames(frames, 1.0f / 30.0f, 1)),
            e2d::CallFuncN::create(this, E2D_CALLFUNCN_SELECTOR(Guide_Base::removeFromParent)), nullptr));
}

// Like the normal burst, but built from eleven separate image files, numbered 0 to 10, and scaled
// by the caller.
void Guide_Base::addDisappearEffect(e2d::Node* projectile, float scale)
{
    if (!projectile || !projectile->getParent())
        return;
    std::vector<std::string> images;
    for (int n = 0; n <= 10; ++n)
        images.push_back("Effect_Bullet_Disappear_" + std::to_string(n) + ".png");
    e2d::Sprite* burst = e2d::Sprite::create(images.front());
    e2d::Animation* animation = BaseGameEffect::imageAnimation(images, 0.05f, false);
    if (!burst || !animation)
        return;
    burst->setPosition(projectile->getPosition());
    burst->setScale(scale);
    projectile->getParent()->addChild(burst);
    burst->runAction(e2d::Sequence::create(e2d::Animate::create(animation),
        e2d::CallFuncN::create(this, E2D_CALLFUNCN_SELECTOR(Guide_Base::removeFromParent)), nullptr));
}

// Ends the burst sequences: their last action passes the burst itself, which would otherwise stay
// on the field at its last frame.
void Guide_Base::removeFromParent(e2d::Node* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}

void Guide_Base::addDiedBulletArray(e2d::Ref* projectile)
{
    if (!getRemoveBulletArray())
        setRemoveBulletArray(e2d::__Array::create());
    // Listing a projectile once is enough, however many monsters it touched in the pass.
    if (projectile && !getRemoveBulletArray()->containsObject(projectile))
        getRemoveBulletArray()->addObject(projectile);
}
