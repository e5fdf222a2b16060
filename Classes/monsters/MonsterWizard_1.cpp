#include "monsters/MonsterWizard_1.h"

#include <cmath>
#include <cstdio>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/ProgressTimer.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Director.h"
#include "base/LegacyArray.h"
#include "base/Log.h"
#include "battle/GameScene.h"
#include "maps/Chapter_2_Ice.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_3.h"
#include "monsters/MonsterBoss_FireMan.h"
#include "monsters/MonsterBoss_Ship.h"
#include "monsters/MonsterBoss_SnowBall.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/GameRandom.h"
#include "toolkit/ScreenSupport.h"
#include "versus/OnlineSenders.h"

namespace wizardcast {

float drawBetween(float from, float to) { return from + (to - from) * GameRandom::getInstance()->fraction(); }

std::vector<MonsterBase*> candidates(
    GameScene* battle, MonsterBase* caster, bool selfAllowed, const std::function<bool(MonsterBase*)>& underSpell)
{
    std::vector<MonsterBase*> out;
    e2d::__Array* monsters = battle ? battle->getMonsterArray() : nullptr;
    if (!monsters)
        return out;
    const float width = e2d::Director::getInstance()->getWinSize().width;
    for (ssize_t i = 0; i < monsters->count(); ++i) {
        auto* monster = dynamic_cast<MonsterBase*>(monsters->getObjectAtIndex(i));
        if (!monster)
            break;
        if (dynamic_cast<MonsterBoss*>(monster) || dynamic_cast<MonsterBoss_3*>(monster) ||
            dynamic_cast<MonsterBoss_FireMan*>(monster) || dynamic_cast<MonsterBoss_Ship*>(monster) ||
            dynamic_cast<MonsterBoss_SnowBall*>(monster) || dynamic_cast<Chapter_2_Ice*>(monster))
            continue;
        const int state = monster->getState();
        if (monster->getIsFearState() || underSpell(monster) || state == MonsterBase::kStateDying ||
            state == MonsterBase::kStateFinished || state == MonsterBase::kStateFrozen ||
            monster->getPositionX() >= width)
            continue;
        if (monster == caster && !selfAllowed)
            continue;
        out.push_back(monster);
    }
    return out;
}

MonsterBase* pickTarget(const std::vector<MonsterBase*>& from)
{
    if (from.empty())
        return nullptr;
    const float u = GameRandom::getInstance()->fraction();
    const auto k = static_cast<std::size_t>(std::floor(static_cast<float>(from.size() - 1) * u));
    return from[k < from.size() ? k : from.size() - 1];
}

void removeBubbles(MonsterBase* monster)
{
    while (e2d::Node* bubble = monster->getChildByTag(MonsterBase::kTalkTag))
        bubble->removeFromParentAndCleanup(true);
}

void refreshBar(MonsterBase* wizard)
{
    const int state = wizard->getState();
    if (state == MonsterBase::kStateFinished || state == MonsterBase::kStateDying || !wizard->bloodBar)
        return;
    const float percent = wizard->getBlood() / wizard->getMaxblood() * 100.0f;
    wizard->bloodBar->setPercentage(percent);
    if (e2d::Node* background = wizard->bloodBar->getParent())
        background->setVisible(percent < 100.0f);
}

e2d::Sprite* playSheet(MonsterBase* holder, const char* plist, const char* format, int frames, bool forever)
{
    e2d::SpriteFrameCache* cache = e2d::SpriteFrameCache::getInstance();
    if (!cache->isSheetLoaded(plist))
        cache->addSpriteFramesWithFile(plist);
    e2d::Vector<e2d::SpriteFrame*> shown;
    for (int i = 1; i <= frames; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, format, i);
        if (e2d::SpriteFrame* frame = cache->getSpriteFrameByName(name))
            shown.pushBack(frame);
        else
            e2d::log("monster %d: the spell frame \"%s\" is not loaded", holder->getMonsterID(), name);
    }
    e2d::Sprite* sprite = shown.empty() ? e2d::Sprite::create() : e2d::Sprite::createWithSpriteFrame(shown.front());
    holder->addChild(sprite);
    if (shown.empty())
        return sprite;
    auto* animate = e2d::Animate::create(e2d::Animation::createWithSpriteFrames(shown, kFrameDelay));
    if (forever)
        sprite->runAction(e2d::RepeatForever::create(animate));
    else
        sprite->runAction(e2d::Sequence::create(
            animate, e2d::CallFuncN::create([](e2d::Node* node) { node->removeFromParentAndCleanup(true); }), nullptr));
    return sprite;
}

e2d::Sprite* playImages(MonsterBase* holder, const char* format, int frames)
{
    e2d::Vector<e2d::SpriteFrame*> shown;
    for (int i = 1; i <= frames; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, format, i);
        if (e2d::SpriteFrame* frame = screens::wholePictureFrame(name))
            shown.pushBack(frame);
        else
            e2d::log("monster %d: the spell image \"%s\" cannot be read", holder->getMonsterID(), name);
    }
    e2d::Sprite* sprite = shown.empty() ? e2d::Sprite::create() : e2d::Sprite::createWithSpriteFrame(shown.front());
    holder->addChild(sprite);
    if (!shown.empty())
        sprite->runAction(e2d::RepeatForever::create(
            e2d::Animate::create(e2d::Animation::createWithSpriteFrames(shown, kFrameDelay))));
    return sprite;
}

} // namespace wizardcast

MonsterWizard_1* MonsterWizard_1::create()
{
    auto* monster = new MonsterWizard_1();
    monster->setChargeTimer(5.0f);
    monster->isCanCastSelf = true;
    monster->setIsOnBossShip(false);
    return finishCreate(monster);
}

bool MonsterWizard_1::init()
{
    if (!MonsterBase::init())
        return false;
    isCanCastSelf = true;
    setStage(0);
    setAnchorPoint(e2d::Vec2(0.0f, 0.0f));
    setChargeTimer(wizardcast::drawBetween(5.0f, 10.0f));
    setIsOnBossShip(false);
    return true;
}

void MonsterWizard_1::move(float dt, e2d::Node* scene)
{
    auto* battle = dynamic_cast<GameScene*>(scene);
    const int versus = battle ? battle->getGameVSState() : GameScene::kVsSinglePlayer;
    switch (m_Stage) {
    case 0:
        if (m_ChargeTimer <= 0.0f) {
            m_ChargeTimer = 0.0f;
            setStage(1);
        } else {
            if (getPositionX() < e2d::Director::getInstance()->getWinSize().width)
                m_ChargeTimer -= dt;
            MonsterBase::move(dt, scene);
        }
        break;
    case 1:
        if (m_ChargeTimer > 0.0f)
            m_ChargeTimer -= dt;
        else if (m_State != kStateWalking)
            break;
        else if (m_IsFearState)
            MonsterBase::move(dt, scene);
        else if (versus == GameScene::kVsLocalField || versus == GameScene::kVsSinglePlayer)
            setStage(4);
        else
            MonsterBase::move(dt, scene);
        break;
    case 4: {
        auto spelled = [](MonsterBase* m) { return m->getIsAccelerated(); };
        MonsterBase* target = wizardcast::pickTarget(wizardcast::candidates(battle, this, isCanCastSelf, spelled));
        if (target) {
            if (versus == GameScene::kVsLocalField)
                OnlineSenders::get()->monsterWizard_1Skill(m_MonsterUDID, target->getMonsterUDID());
            castSkillAddSpeed(scene, target);
            m_ChargeTimer = wizardcast::kCastStand;
            setStage(2);
        } else {
            setStage(0);
            m_ChargeTimer = wizardcast::drawBetween(10.0f, 25.0f);
        }
        break;
    }
    case 2:
        if (m_ChargeTimer > 0.0f) {
            m_ChargeTimer -= dt;
        } else {
            const bool onShip = m_IsOnBossShip;
            if (m_MonsterSkeleton)
                m_MonsterSkeleton->setAnimation(0, onShip ? "idle" : "move", true);
            m_ChargeTimer = onShip ? wizardcast::drawBetween(5.0f, 12.0f) : wizardcast::drawBetween(10.0f, 25.0f);
            setStage(0);
        }
        break;
    default: break;
    }
    wizardcast::refreshBar(this);
}

void MonsterWizard_1::castSkillAddSpeed(e2d::Node* scene, e2d::Node* targetNode)
{
    m_ChargeTimer = wizardcast::kSpellTimer;
    auto* target = dynamic_cast<MonsterBase*>(targetNode);
    if (!target || target->getIsAccelerated())
        return;
    target->setIsAccelerated(true);
    if (m_MonsterSkeleton)
        m_MonsterSkeleton->setAnimation(0, "castspell", false);
    wizardcast::removeBubbles(target);
    if (!m_IsOnBossShip)
        showSpeech("talk_mwssf.sbi", kReactionSpeechSeconds);

    e2d::Sprite* cast =
        wizardcast::playSheet(this, "wizard_1_cast_Spell_spr.plist", "wizard_1_cast_Spell_%d.png", 14, false);
    cast->setScale(2.0f * m_MonsterBodyProportion);
    cast->setAnchorPoint(e2d::Vec2(0.5f, 0.3f));
    cast->setPosition(e2d::Vec2(getContentSize().width * 0.5f, 0.0f));

    auto* battle = dynamic_cast<GameScene*>(scene);
    if (battle && battle->getFaceMaskID() == 14) {
        target->startStone();
        return;
    }
    e2d::Sprite* glow =
        wizardcast::playSheet(target, "wizard_1_Spell_addSpeed_spr.plist", "wizard_1_Spell_addSpeed_%d.png", 14, true);
    glow->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    glow->setPosition(e2d::Vec2(getContentSize().width * 0.5f, 0.0f));
    glow->setScale(2.0f * target->getMonsterBodyProportion());
    glow->setLocalZOrder(-1);

    const float s = m_IsOnBossShip ? 2.5f : 2.0f;
    target->setAcceleratedScale(s);
    target->setAcceleratedAniScale(s / 1.5f);
    // Multiplies the current speed, and the skeleton takes the slow's speed factor: kept as
    // the battle has always played.
    target->setSpeed(target->getSpeed() * target->getAcceleratedScale() * target->getBulletSlowSpdScale() *
        target->getFireAcceleratedScale() * static_cast<float>(target->getMoveDir()));
    if (skel::SkeletonAnimation* skeleton = target->getMonsterSkeleton())
        skeleton->setTimeScale(target->getAcceleratedAniScale() * target->getAddBloodAniScale() *
            target->getBulletSlowSpdScale() * target->getFireAcceleratedAniScale());
}
