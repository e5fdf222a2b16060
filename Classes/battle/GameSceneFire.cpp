// The cannon's side of the battle layer: what one shot is (its kind, strength and face-mask
// variant), how it is set up, launched and reported, auto-aim's search along the simulated
// ball path, and turning the cannon by a drag with the aim dots laid along the path it predicts.
#include <cmath>
#include <cstdio>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "base/LegacyArray.h"
#include "base/Log.h"
#include "battle/Cannon.h"
#include "battle/CannonBall.h"
#include "battle/CannonShells.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "battle/SnowBullets.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "data/WeaponRecords.h"
#include "monsters/MonsterBase.h"
#include "skel/Bone.h"
#include "skel/SkeletonAnimation.h"

namespace {

// Auto-aim tries every whole angle from the lowest barrel direction up, and along each path
// the points t = k × 0.03 for k 1 to 999; a point within this distance on both axes hits.
constexpr int kHighestSearchAngle = 135;
constexpr int kLowestSearchAngle = 8;
constexpr int kPathSteps = 999;
constexpr float kPathStep = 0.03f;
constexpr float kHitDistance = 15.0f;

// No monster is left of this while the target is unset.
// Outside fury a flier is a target only left of this line.
constexpr float kFlierReachX = 800.0f;
// In fury a ground monster is aimed at this far above its feet.
constexpr float kFuryAimRise = 60.0f;

constexpr float kLowestRotation = Cannon::kLowestElevation;
constexpr float kHighestRotation = Cannon::kHighestElevation;
constexpr float kHighestSideRotation = 41.4f;
constexpr float kSideTurnCeilingUp = 43.0f;
constexpr float kSideTurnCeilingDown = 41.5f;
// The dots' spacing along the path parameter.

// The ball path's constants as the battle set them up.
struct ShotPath {
    float speedX, speedY, curveX, curveY;
    bool fury;

    e2d::Vec2 at(e2d::Vec2 start, float sinA, float cosA, float t) const
    {
        if (fury)
            return e2d::Vec2(start.x + speedX * sinA * t, start.y + speedY * cosA * t);
        return e2d::Vec2(start.x + speedX * sinA * t + curveX * t, start.y + speedY * cosA * t - curveY * t * t);
    }
};

// The largest angle whose path from the start passes within reach of the target, and the
// path time of the first point that does.
bool searchAngle(const ShotPath& path, e2d::Vec2 start, e2d::Vec2 target, float& angle, float* pathTime = nullptr)
{
    for (int a = kHighestSearchAngle; a >= kLowestSearchAngle; --a) {
        const float radians = static_cast<float>(a) / Cannon::kDegreesPerRadian;
        const float sinA = std::sin(radians), cosA = std::cos(radians);
        for (int k = 1; k <= kPathSteps; ++k) {
            const e2d::Vec2 point = path.at(start, sinA, cosA, static_cast<float>(k) * kPathStep);
            if (std::fabs(point.x - target.x) < kHitDistance && std::fabs(point.y - target.y) < kHitDistance) {
                angle = static_cast<float>(a);
                if (pathTime)
                    *pathTime = static_cast<float>(k) * kPathStep;
                return true;
            }
        }
    }
    return false;
}

bool inFury(Cannon* cannon) { return cannon && cannon->getCannonMode() == 1; }

bool muzzleWorldPoint(Cannon* cannon, e2d::Vec2& point) { return cannon && cannon->muzzleWorldPoint(point); }

// The twin balls' sizes and spins.
constexpr float kTwinScale = 0.45f;
constexpr float kTwinSpin = 270.0f;
constexpr float kTwinCoreSpin = -720.0f;
constexpr float kShotScale = 0.55f;
// Shots fly this far above the monsters' line.
constexpr float kShotZAboveLine = 600.0f;
constexpr float kFrameSeconds = 0.05f;

// The weapon-1 row of the level. A stored level below 1 would read before the table: it reads
// the first row, as the default level 1 does. Null, with a log line, when the table is empty.
BulletPropertyDTO* weaponRow(int level)
{
    e2d::__Array* rows = GameConfig::getInstance()->getSkill1Array();
    const ssize_t count = rows ? rows->count() : 0;
    if (count == 0) {
        e2d::log("battle: the weapon-1 table is empty; the shot keeps the attack of its kind");
        return nullptr;
    }
    if (level < 1) {
        e2d::log("battle: weapon-1 level %d is below 1; the shot takes level 1", level);
        level = 1;
    } else if (level > count) {
        e2d::log("battle: weapon-1 level %d is past the table's %d levels; the shot takes the last", level,
            static_cast<int>(count));
        level = static_cast<int>(count);
    }
    return dynamic_cast<BulletPropertyDTO*>(rows->getObjectAtIndex(level - 1));
}

void takeRowAttack(CannonBall* ball, const BulletPropertyDTO* row)
{
    if (!row)
        return;
    ball->setBaseAttack(row->getBulletAttack());
    ball->setAttack(ball->getBaseAttack());
}

e2d::Vec2 centreOf(e2d::Node* node)
{
    const e2d::Size size = node->getContentSize();
    return e2d::Vec2(size.width * 0.5f, size.height * 0.5f);
}

// An animation over the numbered frames, each a whole texture or a frame of the sprite-frame
// cache; a missing one is left out with a log line.
e2d::Animation* numberedAnimation(const char* format, int from, int to, bool fromCache)
{
    e2d::Animation* animation = e2d::Animation::create();
    for (int n = from; n <= to; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, format, n);
        if (fromCache) {
            if (e2d::SpriteFrame* frame = e2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
                animation->addSpriteFrame(frame);
            else
                e2d::log("battle: the frame \"%s\" is missing; the animation goes without it", name);
        } else {
            const auto before = animation->getFrames().size();
            animation->addSpriteFrameWithFile(name);
            if (animation->getFrames().size() == before)
                e2d::log("battle: the image \"%s\" is missing; the animation goes without it", name);
        }
    }
    animation->setDelayPerUnit(kFrameSeconds);
    return animation;
}

// One of face mask 1's twin balls: invisible itself, it spins about one end while a small
// ball at its centre spins the other way.
void makeTwin(CannonBall* ball, float anchorY, bool snowMode, float share)
{
    ball->stopAllActions();
    ball->setRotation(0.0f);
    ball->setScale(kTwinScale);
    ball->setOpacity(0);
    ball->setAnchorPoint(e2d::Vec2(0.5f, anchorY));
    ball->runAction(e2d::RepeatForever::create(e2d::RotateBy::create(1.0f, kTwinSpin)));
    if (e2d::Sprite* core = e2d::Sprite::create(snowMode ? "bullet_snow.png" : "bullet_normal_1.png")) {
        core->setPosition(centreOf(ball));
        ball->addChild(core);
        core->runAction(e2d::RepeatForever::create(e2d::RotateBy::create(1.0f, kTwinCoreSpin)));
    }
    ball->setAttack(std::ceil(share / 100.0f * ball->getBaseAttack()));
}

// A shot that a variant replaces: its spin would keep it alive on the action manager.
void dropShot(CannonBall* ball) { ball->cleanup(); }

CannonBall* createShot(bool snowMode)
{
    CannonBall* ball = snowMode ? BulletSnow::create() : CannonBall::create();
    if (!ball)
        e2d::log("battle: the cannon's shot cannot be made; the cannon fires nothing");
    return ball;
}

// The mirrored opponent field (GameVSState 2, which its scene sets before it replays a shot)
// plays no firing sound and reports nothing.
bool isMirroredField(const GameScene* battle) { return battle->getGameVSState() == GameScene::kVsMirroredField; }

// The flash at the muzzle along the barrel: frames 2 to 9 once, then it is gone.
void showMuzzleFlash(GameScene* battle, Cannon* cannon, e2d::Vec2 muzzle)
{
    e2d::Sprite* flash = e2d::Sprite::createWithSpriteFrameName("cannon_Attack_Fire_0.png");
    if (!flash) {
        e2d::log("battle: the frame \"cannon_Attack_Fire_0.png\" is missing; the shot has no muzzle flash");
        return;
    }
    battle->addChild(flash, 1);
    flash->setPosition(muzzle);
    flash->setScale(1.0f);
    flash->setAnchorPoint(e2d::Vec2(0.25f, 0.5f));
    flash->setRotation(cannon->getAngle() - 90.0f);
    e2d::Animation* animation = numberedAnimation("cannon_Attack_Fire_%d.png", 2, 9, true);
    animation->setLoops(1);
    e2d::FiniteTimeAction* play = e2d::DelayTime::create(0.0f);
    if (!animation->getFrames().empty())
        play = e2d::Animate::create(animation);
    flash->runAction(e2d::Sequence::create(
        play, e2d::CallFuncN::create([](e2d::Node* node) { node->removeFromParentAndCleanup(true); }), nullptr));
}

} // namespace

void GameScene::fireBulletSelector()
{
    if (m_Cannon)
        m_Cannon->cannonBack(m_Cannon->getPosition());
    const bool snowMode = m_GameMode == 1;
    CannonBall* ball = createShot(snowMode);
    if (!ball)
        return;
    if (!isMirroredField(this))
        playBattleEffect("cannon_fire.mp3");
    BulletPropertyDTO* row = weaponRow(m_Skill1Level);
    takeRowAttack(ball, row);

    switch (m_FaceMaskID) {
    case 1: {
        CannonBall* twin = createShot(snowMode);
        const float share = faceMaskProperty(1);
        makeTwin(ball, 1.0f, snowMode, share);
        if (twin) {
            takeRowAttack(twin, row);
            makeTwin(twin, 0.0f, snowMode, share);
            setCannonBallInfo(twin);
        }
        break;
    }
    case 4:
        if (MaskSkillActive) {
            BulletBig* big = BulletBig::create();
            if (!big) {
                e2d::log("battle: the charged shot cannot be made; the cannon fires nothing");
                dropShot(ball);
                return;
            }
            takeRowAttack(big, row);
            big->setBaseAttack(faceMaskProperty(2) / 100.0f * big->getBaseAttack());
            big->setAttack(big->getBaseAttack());
            MaskSkillActive = false;
            dropShot(ball);
            ball = big;
        }
        break;
    case 6: {
        BulletCatapult* catapult = BulletCatapult::create();
        if (!catapult) {
            e2d::log("battle: the bouncing shot cannot be made; the cannon fires nothing");
            dropShot(ball);
            return;
        }
        takeRowAttack(catapult, row);
        if (e2d::Sprite* glow = e2d::Sprite::create("fxstraxarrball0.png")) {
            glow->setScale(1.6f);
            glow->setPosition(centreOf(catapult));
            catapult->addChild(glow, 1);
            e2d::Animation* animation = numberedAnimation("fxstraxarrball%d.png", 0, 3, false);
            animation->setLoops(1);
            if (!animation->getFrames().empty())
                glow->runAction(e2d::RepeatForever::create(e2d::Animate::create(animation)));
        }
        dropShot(ball);
        ball = catapult;
        break;
    }
    case 12:
    case 16: applyFaceMaskAttack(ball); break;
    default: break;
    }
    setCannonBallInfo(ball);
}

void GameScene::setCannonBallInfo(e2d::Node* node)
{
    if (!node || !m_Game || !m_Cannon) {
        e2d::log("battle: a shot needs the play field and the cannon; it is dropped");
        if (node)
            node->cleanup();
        return;
    }
    auto* ball = dynamic_cast<CannonBall*>(node);
    m_Game->addChild(node, static_cast<int>(m_Game->monsterPointPos.y + kShotZAboveLine));
    if (ball)
        ball->setAttack(ball->getAttack() * BulletAttackScale);
    if (m_FaceMaskID != 1)
        node->setScale(kShotScale);

    e2d::Vec2 muzzle;
    if (!muzzleWorldPoint(m_Cannon, muzzle)) {
        e2d::log("battle: the cannon has no fire bone; the shot leaves from the cannon's place");
        e2d::Node* holder = m_Cannon->getParent();
        muzzle = holder ? holder->convertToWorldSpace(m_Cannon->getPosition()) : m_Cannon->getPosition();
    }
    showMuzzleFlash(this, m_Cannon, muzzle);
    node->setPosition(m_Game->convertToNodeSpace(muzzle));

    if (ball) {
        const bool fury = inFury(m_Cannon);
        if (isAutoFire) {
            const float angle = autoSetCannonAngle(node->getPosition());
            m_Cannon->setAngle(90.0f - angle);
            if (fury)
                ball->furyLineStart(angle);
            else
                ball->start(angle);
        } else {
            const float angle = m_Cannon->getAngle();
            if (auto* snow = dynamic_cast<BulletSnow*>(ball)) {
                snow->start(angle);
                if (fury)
                    snow->furyLineStart(angle);
            } else if (auto* big = dynamic_cast<BulletBig*>(ball)) {
                if (m_GameMode == 1)
                    big->resetSnowBallModeAction(angle);
                else
                    big->start(angle);
                if (fury)
                    big->furyLineStart(angle);
            } else if (fury) {
                ball->furyLineStart(angle);
            } else {
                ball->start(angle);
            }
        }
        sendShotEvent(ball->getBulletID(), m_Cannon->getAngle());
    }
    if (m_CannonBallArray)
        m_CannonBallArray->addObject(node);
    m_ShotsFiredThisFrame.emplace_back(node);
}

float GameScene::autoSetCannonAngle(e2d::Vec2 start)
{
    const float current = m_Cannon ? m_Cannon->getAngle() : 0.0f;
    const bool fury = inFury(m_Cannon);
    e2d::Vec2 target = Cannon::kNoTarget;
    bool chosen = false;
    const ssize_t count = m_MonsterArray ? m_MonsterArray->count() : 0;
    for (ssize_t i = 0; i < count; ++i) {
        e2d::Ref* entry = m_MonsterArray->getObjectAtIndex(i);
        if (!entry)
            break;
        auto* monster = dynamic_cast<MonsterBase*>(entry);
        if (!monster || monster->getIsInvincible() || monster->getIsInGrass())
            continue;
        const int state = monster->getState();
        if (state == MonsterBase::kStateDying || state == MonsterBase::kStateFinished)
            continue;
        const e2d::Vec2 at = monster->getPosition();
        if (!(at.x < target.x))
            continue;
        if (monster->getIsAirForce()) {
            if (!fury && !(at.x < kFlierReachX))
                continue;
            target = at;
        } else {
            target = fury ? e2d::Vec2(at.x, at.y + kFuryAimRise) : at;
        }
        chosen = true;
    }
    // With nothing to aim at the barrel stays: a path through the unset target's corner of
    // the field must not turn it.
    if (!chosen)
        return current;
    float angle = current;
    searchAngle(ShotPath{ShotSpeedX, ShotSpeedY, ShotCurveX, ShotCurveY, fury}, start, target, angle);
    return angle;
}

float GameScene::autoSetCannonAngle(e2d::Vec2 start, e2d::Vec2 target)
{
    float angle = 45.0f;
    searchAngle(ShotPath{ShotSpeedX, ShotSpeedY, ShotCurveX, ShotCurveY, inFury(m_Cannon)}, start, target, angle);
    return angle;
}

bool GameScene::searchShotAngle(e2d::Vec2 start, e2d::Vec2 target, float& angle, float& pathTime) const
{
    return searchAngle(
        ShotPath{ShotSpeedX, ShotSpeedY, ShotCurveX, ShotCurveY, inFury(m_Cannon)}, start, target, angle, &pathTime);
}

void GameScene::moveCannon(float delta, int direction)
{
    if (!m_Cannon)
        return;
    float r = 90.0f - m_Cannon->getAngle();
    if (direction == 2) {
        r -= 0.3f * delta;
        r = std::fmax(r, kLowestRotation);
        r = std::fmin(r, kHighestRotation);
    } else if (direction == 1) {
        if (delta > 0.0f) {
            if (r < kSideTurnCeilingUp) {
                r -= 0.2f * delta;
                r = std::fmin(r, kHighestSideRotation);
                r = std::fmax(r, kLowestRotation);
            }
        } else if (r < kSideTurnCeilingDown) {
            r -= 0.2f * delta;
            r = std::fmax(r, kLowestRotation);
            r = std::fmin(r, kHighestSideRotation);
        }
    }
    m_Cannon->setAngle(r);
    const float radians = r / Cannon::kDegreesPerRadian;
    AimVelocity = e2d::Vec2(ShotSpeedX * std::cos(radians), ShotSpeedY * std::sin(radians));

    e2d::Vec2 muzzle;
    if (!muzzleWorldPoint(m_Cannon, muzzle))
        return;
    if (m_Game)
        muzzle = m_Game->convertToNodeSpace(muzzle);

    const int guide = UserData::getInstance()->getGuideLineState();
    if (guide != 1 && guide != 2)
        return;
    const bool fury = inFury(m_Cannon);
    const float ground = m_Game ? m_Game->monsterPointPos.y : 0.0f;
    const ssize_t count = m_PointArray ? m_PointArray->count() : 0;
    for (ssize_t i = 0; i < count; ++i) {
        auto* dot = dynamic_cast<e2d::Node*>(m_PointArray->getObjectAtIndex(i));
        if (!dot)
            break;
        if (guide == 2) {
            dot->setVisible(false);
            continue;
        }
        const float t = static_cast<float>(i + 1) * Cannon::kAimDotSpacing;
        e2d::Vec2 at(muzzle.x + t * AimVelocity.x, muzzle.y + t * AimVelocity.y);
        if (!fury) {
            at.x += t * ShotCurveX;
            at.y -= t * t * ShotCurveY;
        }
        dot->setPosition(at);
        dot->setVisible(at.y > ground);
    }
    if (TouchHint)
        TouchHint->setVisible(false);
}
