/*
 * Starting values are given twice, by the constructor and then by init(), and the later ones win:
 * the charge timer goes from 5 to 1 and the fly radius from 50 to 0.
 */
#include "MonsterBomb_Money.h"

MonsterBomb_Money* MonsterBomb_Money::create() { return finishCreate(new MonsterBomb_Money()); }

MonsterBomb_Money::MonsterBomb_Money()
{
    m_BombType = 0;
    m_ChargeTimer = 5.0f;
    m_Stage = 0;
    m_FlyRadius = 50.0f;
    // init() does not touch m_CircleCenter or m_FlyMoveDir, so this constructor supplies their
    // starting values.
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
    setFlyRadius(0.0f);
    setFlyAngle(0.0f);
    setFlyAngleSpeed(10.0f);
    setFlyCircleDir(1);
    setFlyBaseAngle(0.0f);
    return true;
}

void MonsterBomb_Money::addBomb() { }

void MonsterBomb_Money::move(float dt, e2d::Node* scene) { MonsterBase::move(dt, scene); }
