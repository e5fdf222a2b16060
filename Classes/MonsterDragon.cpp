/*
 * Holds a dragon's flight values as pairs, a full time and the timer that counts against it.
 * init() gives default values, and initDragonInfo() then replaces them with those of one dragon.
 */
#include "MonsterDragon.h"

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

// Call this after init(), which would otherwise put the up and down times back to 5 and 10. An
// upTime of 3 sets both MonsterUpTime and MonsterUpTimer to 3. The horizontal values are set only
// here.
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

void MonsterDragon::move(float dt, e2d::Node* scene) { MonsterBase::move(dt, scene); }
