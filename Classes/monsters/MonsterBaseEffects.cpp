// MonsterBase: freezing, slowing, stone, fear, poison and the face masks' knock into the air.
#include <cstdio>

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/Director.h"
#include "2d/ProgressTimer.h"
#include "2d/SpriteFrame.h"
#include "base/Log.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "data/UserData.h"
#include "maps/Chapter_3.h"
#include "monsters/MonsterBase.h"
#include "monsters/MonsterCharge.h"
#include "monsters/MonsterShip.h"
#include "renderer/TextureCache.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/GameRandom.h"
#include "toolkit/ScreenSupport.h"

namespace {

const e2d::Color3B kSlowTint(83, 193, 247);
constexpr int kFaceFrames = 7;
constexpr float kFaceFrameDelay = 0.05f;
// The hit-fly task: a monster thrown beyond the land's edge.
constexpr int kThrownIntoWaterTask = 10005;

// The sprite that holds the blood bar, or null before set-up.
e2d::Node* barBackground(const MonsterBase* monster)
{
    return monster->bloodBar ? monster->bloodBar->getParent() : nullptr;
}

// A face overlay looping seven whole images of `format` (1 to 7). An image that cannot be
// loaded keeps the frame before it on screen; without any image the overlay is an empty
// sprite, so what runs on it (the fear's turn) still happens.
e2d::Sprite* addFace(MonsterBase* monster, const char* format)
{
    e2d::Vector<e2d::SpriteFrame*> frames;
    for (int n = 1; n <= kFaceFrames; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, format, n);
        e2d::SpriteFrame* frame = screens::wholePictureFrame(name);
        if (!frame && !frames.empty())
            frame = frames.back();
        if (frame)
            frames.pushBack(frame);
    }
    e2d::Sprite* face = frames.empty() ? e2d::Sprite::create() : e2d::Sprite::createWithSpriteFrame(frames.front());
    monster->addChild(face);
    face->setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    const e2d::Node* background = barBackground(monster);
    face->setPosition(
        e2d::Vec2(monster->getContentSize().width * 0.5f, (background ? background->getPositionY() : 0.0f) + 3.0f));
    face->setScale(2.0f * monster->getMonsterBodyProportion());
    face->setLocalZOrder(1);
    if (!frames.empty()) {
        e2d::Animation* animation = e2d::Animation::createWithSpriteFrames(frames, kFaceFrameDelay, 1);
        face->runAction(e2d::RepeatForever::create(e2d::Animate::create(animation)));
    }
    return face;
}

// One ice overlay: it swells from a quarter of the body to just over half and settles at half.
void addIceOverlay(MonsterBase* monster, e2d::Texture2D* picture, const e2d::Vec2& at, int z, unsigned char opacity)
{
    e2d::Sprite* ice = e2d::Sprite::createWithTexture(picture);
    const float unit = monster->getMonsterBodyProportion();
    ice->setPosition(at);
    monster->addChild(ice, z, MonsterBase::kOverlayTag);
    ice->setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    ice->setScale(0.25f * unit);
    ice->setOpacity(opacity);
    ice->runAction(e2d::Sequence::create(e2d::ScaleTo::create(0.06f, 0.55f * unit),
        e2d::ScaleTo::create(0.06f, 0.475f * unit), e2d::ScaleTo::create(0.032f, 0.5f * unit), nullptr));
}

} // namespace

void MonsterBase::startIce()
{
    if (getState() == kStateSnowFrozen)
        return;
    setState(kStateFrozen);

    // The saved level of the skill, not the battle's copy, which a combo win raises.
    const int level = UserData::getInstance()->getUserSkill2Level();
    const float baseTime = level >= 1 && level <= 9 ? static_cast<float>(level + 3) : 0.0f;

    GameRandom* random = GameRandom::getInstance();
    if (random->fraction() > 0.99f)
        showSpeech("talk_mbd.sbi", kReactionSpeechSeconds);

    e2d::Vec2 at(getContentSize().width * 0.5f, -0.1f * getContentSize().height);
    if (auto* boat = dynamic_cast<MonsterShip*>(this)) {
        const float hull = boat->shipSpr ? boat->shipSpr->getContentSize().height : 0.0f;
        at.y = -0.3f * hull - 0.1f * getContentSize().height;
    }
    setFrozenTimer(baseTime + 0.2f * random->fraction());

    // Without its picture the monster is frozen all the same, just not shown in ice.
    if (e2d::Texture2D* picture = e2d::Director::getInstance()->getTextureCache()->addImage("ice_forzen.png")) {
        addIceOverlay(this, picture, at, -2, 255);
        addIceOverlay(this, picture, at, 2, 125);
    } else {
        e2d::log("monster %d: the ice picture \"ice_forzen.png\" cannot be loaded", getMonsterID());
    }
    runAction(e2d::Sequence::create(e2d::DelayTime::create(0.1f),
        e2d::CallFuncN::create(this, E2D_CALLFUNCN_SELECTOR(MonsterBase::changeColorIce)), nullptr));
}

void MonsterBase::changeColorIce(e2d::Node* /*node*/)
{
    // A monster that died meanwhile plays its death animation to the end.
    if (getState() == kStateDying || getState() == kStateFinished)
        return;
    if (skel::SkeletonAnimation* skeleton = getMonsterSkeleton())
        skeleton->pauseSchedulerAndActions();
}

void MonsterBase::startSlow(float fraction, float duration)
{
    // A running slow is neither renewed nor deepened.
    if (getIsbulletSlowed())
        return;
    setIceSlowTimer(duration);
    setIsbulletSlowed(true);
    setBulletSlowSpdScale(1.0f - fraction);
    setBulletSlowAniScale(1.0f - fraction);
    setSpeed(speedProduct());
    if (skel::SkeletonAnimation* skeleton = getMonsterSkeleton()) {
        skeleton->setColor(kSlowTint);
        skeleton->setTimeScale(animationScaleProduct());
    }
    if (auto* boat = dynamic_cast<MonsterShip*>(this)) {
        if (boat->shipSpr)
            boat->shipSpr->setColor(kSlowTint);
    }
}

void MonsterBase::finishSlow()
{
    setBulletSlowSpdScale(1.0f);
    setBulletSlowAniScale(1.0f);
    setSpeed(speedProduct());
    if (skel::SkeletonAnimation* skeleton = getMonsterSkeleton()) {
        skeleton->setTimeScale(animationScaleProduct());
        skeleton->setColor(e2d::e2dWHITE);
    }
    if (auto* boat = dynamic_cast<MonsterShip*>(this)) {
        if (boat->shipSpr)
            boat->shipSpr->setColor(e2d::e2dWHITE);
    }
}

void MonsterBase::startStone()
{
    setState(kStateStone);
    runAction(e2d::Sequence::create(e2d::DelayTime::create(0.1f),
        e2d::CallFuncN::create(this, E2D_CALLFUNCN_SELECTOR(MonsterBase::changeColorIce)), nullptr));
}

void MonsterBase::addFearFace()
{
    e2d::Sprite* face = addFace(this, "monster_Fear_Face_%d.png");
    // The turn runs on the face, so stopping the monster's own actions does not cancel it.
    face->runAction(e2d::Sequence::create(e2d::DelayTime::create(0.3f),
        e2d::CallFuncN::create(this, E2D_CALLFUNCN_SELECTOR(MonsterBase::turnBack)), nullptr));
}

void MonsterBase::turnBack(e2d::Node* fearFace)
{
    auto* monster = fearFace ? dynamic_cast<MonsterBase*>(fearFace->getParent()) : nullptr;
    if (!monster || monster->getMoveDir() != 1)
        return;
    monster->setMoveDir(-monster->getMoveDir());
    const float dir = static_cast<float>(monster->getMoveDir());
    // The bubble is mirrored back so that its text stays readable.
    if (e2d::Node* bubble = monster->getChildByTag(kTalkTag))
        bubble->setScaleX(bubble->getScaleX() * dir);
    // 30 % faster away, in double precision; no factor keeps it, so the next recomputation
    // of the speed drops it.
    monster->setSpeed(static_cast<float>(dir * monster->getSpeed() * 1.3));
    monster->setScaleX(dir * monster->getScaleX());
    if (e2d::Node* background = barBackground(monster))
        background->setScaleX(-background->getScaleX());
}

void MonsterBase::addPoisonFace() { addFace(this, "monster_Poison_Face_%d.png"); }

void MonsterBase::faceMaskFearSelector()
{
    addFearFace();
    stopAllActions();
    if (auto* charger = dynamic_cast<MonsterCharge*>(this)) {
        if (charger->getState() == kStateCharging)
            charger->setChargeTimer(0.0f);
    }
    setIsFearState(true);
    setSpeed(speedProduct());
    if (skel::SkeletonAnimation* skeleton = getMonsterSkeleton())
        skeleton->addAnimation(0, "escape", true, 0.0f);
}

void MonsterBase::faceMaskHitFlySelector(float endX, e2d::Node* scene)
{
    setState(kStateInAir);
    const float contentScale = e2d::Director::getInstance()->getContentScaleFactor();
    auto* battle = dynamic_cast<GameScene*>(scene);
    PlayLayer* field = battle ? battle->getGame() : nullptr;

    e2d::e2dBezierConfig path;
    path.controlPoint_1 =
        e2d::Vec2(getPositionX() + (80.0f + 55.0f * GameRandom::getInstance()->fraction()) / contentScale,
            0.4f * (scene ? scene->getContentSize().height : 0.0f));
    path.controlPoint_2 = path.controlPoint_1;
    path.endPosition = e2d::Vec2(endX, field ? field->monsterPointPos.y : getPositionY());
    e2d::ActionInterval* flight = e2d::EaseSineInOut::create(e2d::BezierTo::create(0.9f, path));

    // Thrown beyond the shore of the water map, the monster falls into the water.
    auto* shore = field ? dynamic_cast<Chapter_3*>(field->chapterMap) : nullptr;
    bool intoWater = false;
    if (shore && shore->landPoint && shore->landPoint->getParent()) {
        const float landX = shore->landPoint->getParent()->convertToWorldSpace(shore->landPoint->getPosition()).x;
        intoWater = endX >= landX + 10.0f;
    }
    if (intoWater) {
        runAction(e2d::Sequence::create(
            flight, e2d::CallFuncN::create(this, E2D_CALLFUNCN_SELECTOR(MonsterBase::monstersetDie)), nullptr));
        battle->reportTaskProgress(1.0f, kThrownIntoWaterTask);
    } else {
        runAction(e2d::Sequence::create(
            flight, e2d::CallFuncN::create(this, E2D_CALLFUNCN_SELECTOR(MonsterBase::flyEnd)), nullptr));
    }
    if (skel::SkeletonAnimation* skeleton = getMonsterSkeleton())
        skeleton->setAnimation(0, getIsFearState() ? "blow3" : "blow", true);
}
