// The cannon's side of the battle layer: auto-aim's search along the simulated ball path, and
// turning the cannon by a drag with the aim dots laid along the path it predicts.
#include <cmath>

#include "2d/Sprite.h"
#include "Cannon.h"
#include "GameScene.h"
#include "MonsterBase.h"
#include "PlayLayer.h"
#include "UserData.h"
#include "base/LegacyArray.h"
#include "skel/Bone.h"
#include "skel/SkeletonAnimation.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// Auto-aim tries every whole angle from the lowest barrel direction up, and along each path
// the points t = k × 0.03 for k 1 to 999; a point within this distance on both axes hits.
constexpr int kHighestSearchAngle = 135;
constexpr int kLowestSearchAngle = 8;
constexpr int kPathSteps = 999;
constexpr float kPathStep = 0.03f;
constexpr float kHitDistance = 15.0f;

// No monster is left of this while the target is unset.
const e2d::Vec2 kNoTarget(2000.0f, 2000.0f);
// Outside fury a flier is a target only left of this line.
constexpr float kFlierReachX = 800.0f;
// In fury a ground monster is aimed at this far above its feet.
constexpr float kFuryAimRise = 60.0f;
constexpr int kStateDying = 11;
constexpr int kStateFinished = 4;

// The drag's limits of the gun bone's rotation above the horizontal.
constexpr float kLowestRotation = -28.0f;
constexpr float kHighestRotation = 81.0f;
constexpr float kHighestSideRotation = 41.4f;
constexpr float kSideTurnCeilingUp = 43.0f;
constexpr float kSideTurnCeilingDown = 41.5f;
// The dots' spacing along the path parameter.
constexpr float kDotSpacing = 0.15f;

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

// The largest angle whose path from the start passes within reach of the target.
bool searchAngle(const ShotPath& path, e2d::Vec2 start, e2d::Vec2 target, float& angle)
{
    for (int a = kHighestSearchAngle; a >= kLowestSearchAngle; --a) {
        const float radians = static_cast<float>(a) / kDegreesPerRadian;
        const float sinA = std::sin(radians), cosA = std::cos(radians);
        for (int k = 1; k <= kPathSteps; ++k) {
            const e2d::Vec2 point = path.at(start, sinA, cosA, static_cast<float>(k) * kPathStep);
            if (std::fabs(point.x - target.x) < kHitDistance && std::fabs(point.y - target.y) < kHitDistance) {
                angle = static_cast<float>(a);
                return true;
            }
        }
    }
    return false;
}

bool inFury(Cannon* cannon) { return cannon && cannon->getCannonMode() == 1; }

// Where a shot leaves the barrel: the fire bone through the cannon into world space.
bool muzzleWorldPoint(Cannon* cannon, e2d::Vec2& point)
{
    skel::SkeletonAnimation* skeleton = cannon ? cannon->getCannonSkeleton() : nullptr;
    skel::Bone* bone = cannon ? cannon->getFireBone() : nullptr;
    if (!skeleton || !bone || !skeleton->getParent())
        return false;
    point = skeleton->getParent()->convertToWorldSpace(e2d::Vec2(bone->worldX, bone->worldY));
    return true;
}

} // namespace

float GameScene::autoSetCannonAngle(e2d::Vec2 start)
{
    const float current = m_Cannon ? m_Cannon->getAngle() : 0.0f;
    const bool fury = inFury(m_Cannon);
    e2d::Vec2 target = kNoTarget;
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
        if (state == kStateDying || state == kStateFinished)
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
    const float radians = r / kDegreesPerRadian;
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
        const float t = static_cast<float>(i + 1) * kDotSpacing;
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
