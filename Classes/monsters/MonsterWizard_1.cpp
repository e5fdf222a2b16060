/*
 * Runs the casting cycle that the wizard monsters share, and the speed-up spell of one of them.
 * Each frame step moves the wizard through its stages, using a stage and a charge that belong to
 * the wizard and a Kind that supplies the spell. On the casting side it picks a target through
 * candidates and pickTarget, reports it in an online battle and calls the kind's cast. The cast
 * goes through startCast, which marks the target, and that mark is what keeps candidates from
 * offering the monster again.
 */
#include "monsters/MonsterWizard_1.h"

#include <cmath>
#include <cstdio>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/Director.h"
#include "2d/ProgressTimer.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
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

// The one charge serves as the walking count, the wait and the stand in turn, so a stage that ends
// has to leave the value the next one expects. Reaching the end of a count only changes the stage;
// the new stage acts from the next frame.
void step(MonsterBase* wizard, int& stage, float& charge, float dt, e2d::Node* scene, const Kind& kind)
{
    auto* battle = dynamic_cast<GameScene*>(scene);
    // Without a battle scene the wizard is treated as in single player: it may choose, but
    // candidates then returns nothing and it walks on.
    const int versus = battle ? battle->getGameVSState() : GameScene::kVsSinglePlayer;
    const bool castsHere = versus == GameScene::kVsLocalField || versus == GameScene::kVsSinglePlayer;
    const auto chooseAndCast = [&] {
        MonsterBase* target = pickTarget(candidates(battle, wizard, kind.selfAllowed, kind.underSpell));
        if (target) {
            if (versus == GameScene::kVsLocalField)
                (OnlineSenders::get()->*kind.report)(wizard->getMonsterUDID(), target->getMonsterUDID());
            kind.cast(wizard, scene, target);
            // Has to follow the cast: startCast writes 0.8 into this same charge, and the stand is
            // meant to last 1.0.
            charge = kCastStand;
            stage = kStanding;
        } else {
            // With nobody to cast on there is no stand and no change of animation; the wizard
            // walks for another 10 to 25 seconds before it tries again.
            stage = kWalking;
            charge = drawBetween(10.0f, 25.0f);
        }
    };
    switch (stage) {
    case kWalking:
        if (charge <= 0.0f) {
            charge = 0.0f;
            stage = kWaiting;
        } else {
            // The count runs only left of the screen's right edge, so a wizard still walking in
            // does not use it up out of sight.
            if (wizard->getPositionX() < e2d::Director::getInstance()->getWinSize().width)
                charge -= dt;
            // The qualified name reaches the base walk even where move is virtual. The wizard's
            // own move would call step again without end.
            wizard->MonsterBase::move(dt, scene);
        }
        break;
    case kWaiting:
        // The walking stage hands over a charge of 0, so this counts only when a cast from outside
        // step has put its 0.8 there. The wizard then stays put until that has run out.
        if (charge > 0.0f)
            charge -= dt;
        else if (!castsHere && kind.mirrorWalksInAnyState)
            wizard->MonsterBase::move(dt, scene);
        else if (wizard->getState() != MonsterBase::kStateWalking)
            break; // stands and waits
        else if (wizard->getIsFearState() || !castsHere)
            wizard->MonsterBase::move(dt, scene);
        else if (kind.choosesNextFrame)
            stage = kChoosing;
        else
            chooseAndCast();
        break;
    case kChoosing:
        if (kind.choosesNextFrame)
            chooseAndCast();
        break;
    case kStanding:
        // With dt 0.25 the stand of 1.0 takes four frames to reach 0, and the fifth starts the
        // next animation and draws the new count.
        if (charge > 0.0f) {
            charge -= dt;
        } else {
            const Rest rest = kind.rest(wizard);
            if (skel::SkeletonAnimation* skeleton = wizard->getMonsterSkeleton())
                skeleton->setAnimation(0, rest.animation, true);
            charge = drawBetween(rest.from, rest.to);
            stage = kWalking;
        }
        break;
    default: break;
    }
    refreshBar(wizard);
}

// For example 10 to 25 with a fraction of 0.4 gives 10 + 15 * 0.4 = 16.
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
        // dynamic_cast also matches classes derived from these, so a new boss built on one of them
        // is left out without a change here, while one built on another base has to be added.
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
    // Must come before the subtraction below: size() is unsigned, and 0 - 1 would wrap to a huge
    // number.
    if (from.empty())
        return nullptr;
    const float u = GameRandom::getInstance()->fraction();
    const auto k = static_cast<std::size_t>(std::floor(static_cast<float>(from.size() - 1) * u));
    // The index is held inside the list whatever the rounding gives. Five candidates and a
    // fraction of 0.5 give floor(4 * 0.5) = 2, the third one.
    return from[k < from.size() ? k : from.size() - 1];
}

void removeBubbles(MonsterBase* monster)
{
    // A lookup by tag returns one child at a time, so the loop goes on until no bubble with the
    // tag is left.
    while (e2d::Node* bubble = monster->getChildByTag(MonsterBase::kTalkTag))
        bubble->removeFromParentAndCleanup(true);
}

void refreshBar(MonsterBase* wizard)
{
    // A dying or finished wizard keeps its bar as it last was; drawing it here could show again a
    // background that was hidden at its death.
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
    // The sheet is read from file only if it is not loaded yet, so later casts reuse its frames.
    if (!cache->isSheetLoaded(plist))
        cache->addSpriteFramesWithFile(plist);
    e2d::Vector<e2d::SpriteFrame*> shown;
    for (int i = 1; i <= frames; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, format, i);
        // A frame that cannot be found is logged and left out, which shortens the animation but
        // does not stop it.
        if (e2d::SpriteFrame* frame = cache->getSpriteFrameByName(name))
            shown.pushBack(frame);
        else
            e2d::log("monster %d: the spell frame \"%s\" is not loaded", holder->getMonsterID(), name);
    }
    // Without a single frame an empty sprite still comes back, so callers can place and scale the
    // result without a null test.
    e2d::Sprite* sprite = shown.empty() ? e2d::Sprite::create() : e2d::Sprite::createWithSpriteFrame(shown.front());
    holder->addChild(sprite);
    if (shown.empty())
        return sprite;
    // Fourteen frames at 0.05 s make a run of 0.7 s.
    auto* animate = e2d::Animate::create(e2d::Animation::createWithSpriteFrames(shown, kFrameDelay));
    if (forever)
        sprite->runAction(e2d::RepeatForever::create(animate));
    else
        sprite->runAction(e2d::Sequence::create(
            animate, e2d::CallFuncN::create([](e2d::Node* node) { node->removeFromParentAndCleanup(true); }), nullptr));
    return sprite;
}

MonsterBase* startCast(MonsterBase* wizard, float& charge, e2d::Node* targetNode, bool (*underSpell)(MonsterBase*),
    void (*mark)(MonsterBase*), bool speaks, const CastSheet& sheet)
{
    // Set before the target is tested, so the charge becomes 0.8 even when nothing is cast.
    charge = kSpellTimer;
    auto* target = dynamic_cast<MonsterBase*>(targetNode);
    if (!target || underSpell(target))
        return nullptr;
    // Marked directly after the test, so a second cast on the same monster ends at the test above
    // while the mark stands.
    mark(target);
    if (skel::SkeletonAnimation* skeleton = wizard->getMonsterSkeleton())
        skeleton->setAnimation(0, "castspell", false);
    removeBubbles(target);
    if (speaks)
        wizard->showSpeech("talk_mwssf.sbi", MonsterBase::kReactionSpeechSeconds);
    e2d::Sprite* cast = playSheet(wizard, sheet.plist, sheet.format, sheet.frames, false);
    cast->setScale(2.0f * wizard->getMonsterBodyProportion());
    cast->setAnchorPoint(e2d::Vec2(0.5f, sheet.anchorY));
    cast->setPosition(e2d::Vec2(wizard->getContentSize().width * 0.5f, 0.0f));
    return target;
}

// Works like playSheet for pictures that are not packed in a sheet: each file becomes one frame,
// and the loop runs until the sprite is removed with its holder or by hand.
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

namespace {
// Serves both as the kind's filter in candidates and as the test in startCast, so choosing and
// casting agree on who is already under the spell.
bool accelerated(MonsterBase* monster) { return monster->getIsAccelerated(); }
} // namespace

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
    // Replaces the 5 given by create. This first count is shorter than the 10 to 25 drawn after a
    // cast on foot.
    setChargeTimer(wizardcast::drawBetween(5.0f, 10.0f));
    setIsOnBossShip(false);
    return true;
}

void MonsterWizard_1::move(float dt, e2d::Node* scene)
{
    // Built anew each frame, so a change of isCanCastSelf counts at once. The lambdas capture
    // nothing, as Kind holds plain function pointers, and their static_cast is valid because step
    // hands back the wizard it was given, which is this one.
    const wizardcast::Kind speedUp{isCanCastSelf, true, false, accelerated, &OnlineSenders::monsterWizard_1Skill,
        [](MonsterBase* wizard, e2d::Node* on, MonsterBase* target) {
            static_cast<MonsterWizard_1*>(wizard)->castSkillAddSpeed(on, target);
        },
        [](MonsterBase* wizard) {
            // On the boss ship's deck it idles, and casts again sooner.
            return static_cast<MonsterWizard_1*>(wizard)->getIsOnBossShip() ? wizardcast::Rest{"idle", 5.0f, 12.0f}
                                                                            : wizardcast::Rest{"move", 10.0f, 25.0f};
        }};
    wizardcast::step(this, m_Stage, m_ChargeTimer, dt, scene, speedUp);
}

void MonsterWizard_1::castSkillAddSpeed(e2d::Node* scene, e2d::Node* targetNode)
{
    // On the boss ship the wizard casts without its speech bubble.
    MonsterBase* target = wizardcast::startCast(this, m_ChargeTimer, targetNode, accelerated,
        [](MonsterBase* m) { m->setIsAccelerated(true); }, !m_IsOnBossShip,
        {"wizard_1_cast_Spell_spr.plist", "wizard_1_cast_Spell_%d.png", 14, 0.3f});
    if (!target)
        return;

    auto* battle = dynamic_cast<GameScene*>(scene);
    // With mask 14 the target gets startStone in place of the glow and the new speed. The
    // accelerated mark from startCast is set by then and stays.
    if (battle && battle->getFaceMaskID() == 14) {
        target->startStone();
        return;
    }
    e2d::Sprite* glow =
        wizardcast::playSheet(target, "wizard_1_Spell_addSpeed_spr.plist", "wizard_1_Spell_addSpeed_%d.png", 14, true);
    glow->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    glow->setPosition(e2d::Vec2(getContentSize().width * 0.5f, 0.0f));
    glow->setScale(2.0f * target->getMonsterBodyProportion());
    // A negative order draws the glow behind the monster.
    glow->setLocalZOrder(-1);

    // The animation quickens less than the walk: a scale of 2.0 gives 2.0 / 1.5, about 1.33, and
    // 2.5 on the ship gives about 1.67. Both are stored first because the products below read them
    // back from the target.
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
