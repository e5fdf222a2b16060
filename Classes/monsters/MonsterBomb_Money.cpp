/*
 * Flies a monster that carries a reward bomb through three stages: it advances until a timer runs
 * out, makes one full circle, then goes on with the common step for good. addBomb takes the
 * circle's shape and the delay from the monster's table row, so it has to run after init, which
 * would reset them. move drives the stages, and mirror turns the picture as the flight changes
 * direction.
 */
#include "monsters/MonsterBomb_Money.h"

#include <cmath>
#include <string>

#include "2d/Director.h"
#include "2d/ProgressTimer.h"
#include "base/Log.h"
#include "data/BombMonsterDTO.h"
#include "data/GameConfig.h"

MonsterBomb_Money* MonsterBomb_Money::create() { return finishCreate(new MonsterBomb_Money()); }

MonsterBomb_Money::MonsterBomb_Money()
{
    m_BombType = 0;
    m_ChargeTimer = 5.0f;
    m_Stage = 0;
    m_FlyRadius = 50.0f;
    m_CircleCenter = e2d::Vec2(0.0f, 0.0f);
    m_FlyAngle = 0.0f;
    m_FlyAngleSpeed = 10.0f;
    m_FlyCircleDir = 1;
    m_FlyBaseAngle = 0.0f;
    m_FlyMoveDir = 1;
}

bool MonsterBomb_Money::init()
{
    if (!MonsterBase::init())
        return false;
    setBombType(0);
    setStage(0);
    setChargeTimer(1.0f);
    // With radius 0 the circle shrinks to a point: a monster without a table row waits on the spot
    // for 36 seconds, 360 degrees at 10 per second, before it moves on.
    setFlyRadius(0.0f);
    setFlyAngle(0.0f);
    setFlyAngleSpeed(10.0f);
    setFlyCircleDir(1);
    setFlyBaseAngle(0.0f);
    return true;
}

void MonsterBomb_Money::addBomb()
{
    e2d::__Dictionary* table = GameConfig::getInstance()->getMonsterCarryBombDtoDic();
    auto* row = table ? dynamic_cast<BombMonsterDTO*>(table->objectForKey(std::to_string(getMonsterID()))) : nullptr;
    BombInMonsterDTO* load = row ? row->getBombDTO() : nullptr;
    if (!load) {
        // It flies and loops with the defaults of init and carries nothing.
        e2d::log("money bomb %d: no carried-bomb row; it carries nothing", getMonsterID());
        return;
    }
    // The row's position and zone fields hold flight values for this kind: radius, circle
    // direction, degrees per second and seconds before the loop.
    setFlyRadius(load->getBombPos().x);
    setFlyCircleDir(static_cast<int>(load->getBombPos().y));
    setFlyAngleSpeed(load->getBombZone().width);
    setChargeTimer(load->getBombZone().height);
    setBombType(load->getBombType());
    const char* image = "spurting5.png";
    if (getBombType() == 1)
        image = "boom_gold.png";
    else if (getBombType() == 2)
        image = "boom_diamond.png";
    BombSprite = e2d::Sprite::create(image);
    if (!BombSprite) {
        e2d::log("money bomb %d: the cargo image \"%s\" cannot be loaded", getMonsterID(), image);
        return;
    }
    if (getBombType() == 1 || getBombType() == 2)
        BombSprite->setVisible(false);
    BombSprite->setOpacity(255);
    BombSprite->setScale(1.0f / getScaleY());
    BombSprite->setTag(kBombTag);
    addChild(BombSprite);
}

// The health bar's parent is flipped along with the monster, so that a bar hanging below it is
// mirrored twice and still fills the same way.
void MonsterBomb_Money::mirror()
{
    setScaleX(-getScaleX());
    if (bloodBar && bloodBar->getParent())
        bloodBar->getParent()->setScaleX(-bloodBar->getParent()->getScaleX());
}

void MonsterBomb_Money::move(float dt, e2d::Node* scene)
{
    if (getState() != kStateFinished && getState() != kStateDying) {
        const float percent = getBlood() / getMaxblood() * 100.0f;
        if (bloodBar) {
            if (bloodBar->getParent())
                bloodBar->getParent()->setVisible(percent < 100.0f);
            bloodBar->setPercentage(percent);
        }
    }
    switch (getStage()) {
    case 2: MonsterBase::move(dt, scene); break;
    case 1: {
        // The loop goes on whatever the State: frozen or stunned, it keeps circling.
        setFlyAngle(getFlyAngle() + getFlyAngleSpeed() * dt * static_cast<float>(-getFlyCircleDir()));
        // The angle is kept in degrees, and sine and cosine take radians.
        const float a = getFlyAngle() / 57.29578f;
        setPosition(e2d::Vec2(
            m_CircleCenter.x + getFlyRadius() * std::cos(a), m_CircleCenter.y + getFlyRadius() * std::sin(a)));
        // This is how many degrees have been flown. The circle starts leftward, so between 90 and
        // 270 it heads right and the picture is mirrored; the move direction makes each turn
        // happen once, not every frame.
        const float d = std::fabs(getFlyAngle() - getFlyBaseAngle());
        if (d > 90.0f && d < 270.0f) {
            if (getFlyMoveDir() == 1) {
                setFlyMoveDir(-1);
                mirror();
            }
        } else if (d > 270.0f && d < 360.0f) {
            if (getFlyMoveDir() == -1) {
                setFlyMoveDir(1);
                mirror();
            }
        } else if (d > 360.0f) {
            setStage(2);
        }
        break;
    }
    case 0:
        if (getChargeTimer() > 0.0f) {
            // The delay runs only while the monster walks unafraid inside the window's right edge,
            // so the loop does not start off screen.
            if (getState() == kStateWalking && !getIsFearState() &&
                getPositionX() < e2d::Director::getInstance()->getWinSize().width)
                setChargeTimer(getChargeTimer() - dt);
            MonsterBase::move(dt, scene);
        } else {
            setStage(1);
            const float dir = static_cast<float>(getFlyCircleDir());
            // The centre lies straight above or below the monster and the start angle points back
            // at it, so the loop begins without a jump. At (400, 200) with radius 50 and direction
            // 1 the centre is (400, 250), and -90 degrees gives (400, 200) again.
            setCircleCenter(e2d::Vec2(getPositionX(), getPositionY() + dir * getFlyRadius()));
            setFlyAngle(-dir * 90.0f);
            setFlyBaseAngle(getFlyAngle());
            setFlyMoveDir(1);
        }
        break;
    default: break;
    }
}
