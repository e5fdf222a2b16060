// MonsterBase: the common movement step, the hit test and the flights' end callbacks.
#include "monsters/MonsterBase.h"

#include <cmath>
#include <cstdio>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/ProgressTimer.h"
#include "2d/SpriteFrameCache.h"
#include "base/Log.h"
#include "battle/BaseGameEffect.h"
#include "battle/CannonBall.h"
#include "battle/GameEffectFactory.h"
#include "battle/GameScene.h"
#include "battle/HitField.h"
#include "battle/PlayLayer.h"
#include "maps/Chapter_1.h"
#include "math/Rect.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_3.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/GameRandom.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/TypeFacts.h"

namespace {

constexpr float kFlierHomingX = 250.0f; // fliers below this x climb toward the hero
constexpr float kFlierAimAbove = 160.0f;
constexpr int kSplashFrames = 14;

// One step of length `distance` from `from` toward `aim`, by the angle a = atan(dx / dy),
// turned by pi below the aim point. dy = 0 gives atan(+-inf) = +-pi/2, a horizontal step
// (this needs IEEE division, so no fast-math); exactly on the aim point 0 / 0 has no
// direction and the monster stays where it is.
e2d::Vec2 homingStep(const e2d::Vec2& from, const e2d::Vec2& aim, float distance)
{
    const float dx = from.x - aim.x;
    const float dy = from.y - aim.y;
    if (dx == 0.0f && dy == 0.0f)
        return from;
    float a = std::atan(dx / dy);
    if (dy < 0.0f)
        a += static_cast<float>(M_PI);
    return e2d::Vec2(from.x - distance * std::sin(a), from.y - distance * std::cos(a));
}

// The bosses keep their own health bar; every monster asks it every frame.
bool keepsOwnBar(MonsterBase* monster)
{
    return dynamic_cast<MonsterBoss*>(monster) || dynamic_cast<MonsterBoss_3*>(monster);
}

// The monster-death effect of the battle's effect factory; null when it makes none.
e2d::Node* createDeathEffect() { return GameEffectFactory::shareInstance()->createEfectObject(10); }

} // namespace

void MonsterBase::move(float dt, e2d::Node* scene)
{
    const bool barKeptByKind = typefacts::byType<bool, keepsOwnBar>(this);
    if (!barKeptByKind && m_State != kStateFinished && m_State != kStateDying && bloodBar) {
        const float percent = m_Blood / m_Maxblood * 100.0f;
        if (e2d::Node* background = bloodBar->getParent())
            background->setVisible(percent < 100.0f);
        bloodBar->setPercentage(percent);
    }

    if (m_MonsterID == 4 || (m_State != kStateWalking && m_State != kStateCharging) || isMoveStopped)
        return;
    auto* battle = dynamic_cast<GameScene*>(scene);
    PlayLayer* field = battle ? battle->getGame() : nullptr;
    if (!field)
        return;

    const e2d::Vec2 here = getPosition();
    const float v = m_Speed;
    const e2d::Vec2& goal = field->deathLinePos;
    if (m_IsAirForce) {
        if (here.x >= kFlierHomingX) {
            // The wave is one amplitude step per movement step, whatever the frame time.
            m_AirforceSpeedY += m_AirforceFloatSpeed;
            setPosition(e2d::Vec2(here.x - v * dt, here.y + std::sin(m_AirforceSpeedY) * m_AirforceFloatAmplitude));
        } else {
            setPosition(homingStep(here, e2d::Vec2(goal.x, goal.y + kFlierAimAbove), v * dt));
        }
        return;
    }
    if (here.x >= field->furyPointPos.x) {
        setPosition(e2d::Vec2(here.x - v * dt, here.y));
    } else {
        setPosition(homingStep(here, goal, v * dt));
    }
}

bool MonsterBase::isHit(e2d::Node* node)
{
    if (!node)
        return false;
    const e2d::Rect shot = shotHitBox(node);
    return monsterHitBox(this).intersectsRect(shot);
}

void MonsterBase::showFlyAction()
{
    GameRandom* random = GameRandom::getInstance();
    const float r = random->fraction();
    const float d = r > Chapter_1::getGroundFireDirFront() ? 1.0f : -1.0f;
    const e2d::Vec2 p = getPosition();
    const float r1 = random->fraction();
    const float r2 = random->fraction();
    e2d::e2dBezierConfig path;
    path.controlPoint_1 = e2d::Vec2(p.x + d * 40.0f * (1.0f + 0.5f * r1), p.y + 550.0f * (0.8f + 0.3f * r2));
    path.controlPoint_2 = path.controlPoint_1;
    path.endPosition = e2d::Vec2(p.x + d * Chapter_1::getGroundFireHitDistance(), p.y);
    runAction(e2d::Sequence::create(e2d::BezierTo::create(1.0f, path),
        e2d::CallFuncN::create(this, E2D_CALLFUNCN_SELECTOR(MonsterBase::flyEnd)), nullptr));
    playAnimation(0, m_IsFearState ? "blow3" : "blow", true);
}

void MonsterBase::flyEnd(e2d::Node* node)
{
    auto* monster = dynamic_cast<MonsterBase*>(node);
    if (!monster)
        return;
    monster->setState(kStateWalking);
    monster->playAnimation(0, monster->getIsFearState() ? "escape" : "move", true);
}

namespace {

// Back on its feet after a flight: walking again, hittable, at its own pace, shadow on the ground.
MonsterBase* standUpAfterFlight(e2d::Node* node)
{
    auto* monster = dynamic_cast<MonsterBase*>(node);
    if (!monster)
        return nullptr;
    monster->setState(MonsterBase::kStateWalking);
    monster->setIsInvincible(false);
    if (skel::SkeletonAnimation* skeleton = monster->getMonsterSkeleton())
        skeleton->setTimeScale(monster->animationScaleProduct());
    if (monster->shadowSpr)
        monster->shadowSpr->setPositionY(0.0f);
    return monster;
}

} // namespace

void MonsterBase::monsterLandEnd(e2d::Node* node)
{
    if (MonsterBase* monster = standUpAfterFlight(node))
        monster->playAnimation(0, monster->getIsFearState() ? "escape" : "move", true);
}

void MonsterBase::monsterFallWaterEnd(e2d::Node* node) { standUpAfterFlight(node); }

void MonsterBase::monstersetDie(e2d::Node* node)
{
    auto* monster = dynamic_cast<MonsterBase*>(node);
    if (!monster)
        return;
    monster->setState(kStateFinished);
    e2d::Node* parent = monster->getParent();
    if (!parent)
        return;
    const int z = monster->getLocalZOrder() + 1;
    if (e2d::Node* effect = createDeathEffect()) {
        effect->setPosition(e2d::Vec2(monster->getPositionX() + monster->getContentSize().width * 0.5f,
            monster->getPositionY() + monster->getMonsterBodyHeight() * 0.5f));
        effect->setScale(monster->getMonsterBodyProportion());
        parent->addChild(effect, z);
    }

    // A frame missing from the cache keeps the one before it on screen.
    e2d::SpriteFrameCache* cache = e2d::SpriteFrameCache::getInstance();
    e2d::Vector<e2d::SpriteFrame*> frames;
    e2d::SpriteFrame* shown = nullptr;
    for (int i = 1; i <= kSplashFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "stone_water_%d.png", i);
        if (e2d::SpriteFrame* frame = cache->getSpriteFrameByName(name)) {
            shown = frame;
        } else {
            e2d::log("monster %d: the splash frame \"%s\" is not loaded", monster->getMonsterID(), name);
        }
        if (shown)
            frames.pushBack(shown);
    }
    if (frames.empty())
        return;
    e2d::Sprite* splash = e2d::Sprite::createWithSpriteFrame(frames.front());
    if (!splash)
        return;
    splash->setAnchorPoint(e2d::Vec2(0.57f, 0.4f));
    splash->setPosition(monster->getPosition());
    splash->setScale(1.2f);
    parent->addChild(splash, z);
    splash->runAction(
        e2d::Sequence::create(e2d::Animate::create(e2d::Animation::createWithSpriteFrames(frames, 1.0f / 30.0f)),
            e2d::CallFuncN::create(monster, E2D_CALLFUNCN_SELECTOR(MonsterBase::removeFromParent)), nullptr));
}

void MonsterBase::removeFromParent(e2d::Node* node)
{
    if (node && node->getParent())
        node->removeFromParentAndCleanup(true);
}
