/*
 * Carries a thrown monster through the air until it touches the battle's ground, then lets the
 * base class walk it. IsLand splits the two phases: while it is false, move leaves the travel to
 * the action tagged 1 and only refreshes the blood bar and tests for the ground. Once it is true,
 * move passes each frame to MonsterBase::move.
 */
#include "monsters/MonsterThrow.h"

#include "2d/ProgressTimer.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "skel/SkeletonAnimation.h"

MonsterThrow* MonsterThrow::create() { return finishCreate(new MonsterThrow()); }

bool MonsterThrow::init()
{
    if (!MonsterBase::init())
        return false;
    setIsLand(false);
    return true;
}

void MonsterThrow::move(float dt, e2d::Node* scene)
{
    if (getIsLand()) {
        MonsterBase::move(dt, scene);
        return;
    }
    const float percent = getBlood() / getMaxblood() * 100.0f;
    if (bloodBar) {
        if (bloodBar->getParent())
            bloodBar->getParent()->setVisible(percent < 100.0f);
        bloodBar->setPercentage(percent);
    }
    auto* battle = dynamic_cast<GameScene*>(scene);
    Ground* ground = battle ? battle->getGround() : nullptr;
    if (ground && ground->isHit(this)) {
        setIsLand(true);
        stopActionByTag(1);
        monsterLandEnd();
    }
    // Finished or set dying in the air: the flight stops where it is and it never lands.
    if (getState() == kStateFinished || getState() == kStateDying) {
        if (bloodBar && bloodBar->getParent())
            bloodBar->getParent()->setVisible(false);
        setIsLand(true);
        stopActionByTag(1);
    }
}

void MonsterThrow::monsterLandEnd()
{
    setState(kStateWalking);
    setIsInvincible(false);
    setIsLand(true);
    if (skel::SkeletonAnimation* skeleton = getMonsterSkeleton()) {
        // The scale is set anew from the full product, which drops the 0.4 that startJumpSelector
        // multiplied in.
        skeleton->setTimeScale(animationScaleProduct());
        skeleton->setAnimation(0, getIsFearState() ? "escape" : "move", true);
    }
}

void MonsterThrow::startJumpSelector(e2d::Node* node)
{
    auto* monster = dynamic_cast<MonsterBase*>(node);
    skel::SkeletonAnimation* skeleton = monster ? monster->getMonsterSkeleton() : nullptr;
    if (!skeleton)
        return;
    // Works on the current scale, so 1.0 becomes 0.4, and a second call before the landing would
    // slow it further to 0.16.
    skeleton->setTimeScale(skeleton->getTimeScale() * 0.4f);
    skeleton->setAnimation(0, "blow", true);
}
