/*
 * Flies a monster in from the right, then repeats a climb, a dive and a level stretch. move does
 * not call the base class's move, so it also refreshes the blood bar and sets the position itself.
 * Each flight phase has a full time and a countdown; the countdown is refilled as the phase ends,
 * ready for the next round. The stun time is saved on entering the window, switched off for the
 * dive and then put back.
 */
#include "monsters/MonsterDragon.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/ProgressTimer.h"
#include "base/Log.h"
#include "monsters/MonsterCharge.h"
#include "skel/SkeletonAnimation.h"

namespace {
constexpr float kFlyInSpeed = 30.0f;
constexpr float kDiveAfterimageInterval = 0.2f;
} // namespace

MonsterDragon* MonsterDragon::create() { return finishCreate(new MonsterDragon()); }

MonsterDragon::MonsterDragon() { m_ShadowTimer = 0.2f; }

bool MonsterDragon::init()
{
    if (!MonsterBase::init())
        return false;
    setStage(0);
    setAnchorPoint(e2d::Vec2(0.0f, 0.0f));
    setMonsterUpTime(5.0f);
    setMonsterUpTimer(5.0f);
    setMonsterDownTime(10.0f);
    setMonsterDownTimer(10.0f);
    setSpeedXOffSet(20.0f);
    setSpeedY(20.0f);
    setSpeedYOffSet(-5.0f);
    setShadowTimer(0.2f);
    return true;
}

// Call it after init, which would write its defaults over these values. A call in mid-flight
// refills the three countdowns but leaves Stage as it is.
void MonsterDragon::initDragonInfo(float speedXOffSet, float speedY, float speedYOffSet, float upTime, float downTime,
    float horizontalTime, float speedXHorizontalOffSet)
{
    setSpeedYOffSet(speedYOffSet);
    setSpeedXOffSet(speedXOffSet);
    setSpeedY(speedY);
    setMonsterUpTimer(upTime);
    setMonsterUpTime(upTime);
    setMonsterDownTimer(downTime);
    setMonsterDownTime(downTime);
    setMonsterHorizontalTime(horizontalTime);
    setMonsterHorizontalTimer(horizontalTime);
    setSpeedXHorizontalOffSet(speedXHorizontalOffSet);
}

void MonsterDragon::move(float dt, e2d::Node* /*scene*/)
{
    // Unlike other monsters, the bar stays up at full blood.
    if (bloodBar) {
        bloodBar->setPercentage(m_Blood / m_Maxblood * 100.0f);
        if (e2d::Node* holder = bloodBar->getParent())
            holder->setVisible(!m_IsInvincible);
    }
    if (m_State == kStateDying || m_State == kStateFinished)
        return;
    // In other states, such as a stun, the stage and its countdown stand still and later go on
    // from the same point.
    if (m_State != kStateWalking && m_State != kStateCharging)
        return;

    // Read once before moving, so a dive's afterimage appears where the dragon was at the start of
    // the step.
    const e2d::Vec2 at = getPosition();
    switch (m_Stage) {
    case 0:
        if (at.x <= e2d::Director::getInstance()->getWinSize().width) {
            // Saved here for the end of the dive. A change made to m_StiffTime after this point is
            // lost when stage 2 restores it.
            setBaseStiffTimer(m_StiffTime);
            setStage(1);
        } else {
            setPosition(e2d::Vec2(at.x - kFlyInSpeed * dt, at.y));
        }
        break;
    case 1:
        if (m_MonsterUpTimer > 0.0f) {
            m_MonsterUpTimer -= dt;
            // With init's values the climb gains 20 * 5 = 100 in height.
            setPosition(e2d::Vec2(at.x - m_Speed * dt, at.y + m_SpeedY * dt));
        } else {
            m_MonsterUpTimer = m_MonsterUpTime;
            setStage(2);
            if (m_MonsterSkeleton)
                m_MonsterSkeleton->setAnimation(0, "rush", false);
            m_StiffTime = -1.0f; // not stunned while diving
        }
        break;
    case 2:
        if (m_MonsterDownTimer > 0.0f) {
            m_MonsterDownTimer -= dt;
            // Not refilled when a dive begins: what is left from the last dive carries over, so
            // the first image may come sooner than 0.2 s.
            if (m_ShadowTimer > 0.0f) {
                m_ShadowTimer -= dt;
            } else {
                m_ShadowTimer = kDiveAfterimageInterval;
                addAfterimage(at);
            }
            // The offsets change the climb's speeds for the dive. With init's values it sinks at
            // 20 - 5 = 15 for 10 s, 150 in all, 50 more than the climb gained.
            setPosition(e2d::Vec2(at.x - (m_Speed + m_SpeedXOffSet) * dt, at.y - (m_SpeedY + m_SpeedYOffSet) * dt));
        } else {
            m_MonsterDownTimer = m_MonsterDownTime;
            setStage(3);
            if (m_MonsterSkeleton)
                m_MonsterSkeleton->setAnimation(0, "move", true);
            m_StiffTime = m_BaseStiffTimer;
        }
        break;
    case 3:
        if (m_MonsterHorizontalTimer > 0.0f) {
            m_MonsterHorizontalTimer -= dt;
            setPosition(e2d::Vec2(at.x - (m_Speed + m_SpeedXHorizontalOffSet) * dt, at.y));
        } else {
            m_MonsterHorizontalTimer = m_MonsterHorizontalTime;
            // Back to the climb, not to stage 0, so the fly-in and the saving of the stun time
            // happen once.
            setStage(1);
        }
        break;
    default: break;
    }
}

void MonsterDragon::addAfterimage(e2d::Vec2 at)
{
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    e2d::Sprite* shadow = e2d::Sprite::create("airforce1-rush_shadow.png");
    if (!shadow) {
        e2d::log("monster %d: the image \"airforce1-rush_shadow.png\" cannot be read", m_MonsterID);
        return;
    }
    shadow->setBlendFunc(e2d::BlendFunc{GL_SRC_ALPHA, GL_ONE});
    parent->addChild(shadow);
    shadow->setScale(getScaleY());
    // Raised by a fifth of the image's height: 20 for an image 100 high.
    shadow->setPosition(e2d::Vec2(at.x, at.y + 0.2f * shadow->getContentSize().height));
    shadow->setLocalZOrder(getLocalZOrder() - 1);
    shadow->setOpacity(200);
    shadow->runAction(e2d::Sequence::create(
        e2d::DelayTime::create(0.2f), e2d::FadeTo::create(0.6f, 0), MonsterCharge::removeAfterimageCall(), nullptr));
}
