/*
 * Builds monster rows with neutral starting values, which the table builders then overwrite with a
 * monster's own. A row comes back autoreleased, so it must be retained or put in a container to
 * outlive the current pool.
 */
#include "data/MonsterConfig.h"

MonsterInfoDTO* MonsterInfoDTO::create()
{
    auto* row = new MonsterInfoDTO();
    if (!row->init()) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

MonsterInfoDTO::MonsterInfoDTO()
{
    m_MonsterID = 0;
}

MonsterInfoDTO::~MonsterInfoDTO() = default;

bool MonsterInfoDTO::init()
{
    setMonsterActionFireName(nullptr);
    setMonsterPNGFileName(nullptr);
    setMonsterSkinFileName(nullptr);
    setPosOffSetY(0);
    setPosOffSetYRan(0);
    setMonsterScale(1);
    setMonsterBodyHeight(150);
    setMonsterBodyWidth(150);
    // Starts true, unlike the fear, hit-fly and air-force flags below, so a row that must not
    // allow it has to say so.
    setIsCanOvergo(true);
    setMonsterBodyScale(1);
    setMonsterBodyProportion(1);
    setmonsterHitSize(e2d::Size(80, 150));
    setMonsterPosHeightLevel(1);
    setMonsterHitZonePos(e2d::Vec2(0, 0));
    // Flight values start at zero, here and in the dragon fields below, so a row given none reads
    // as 0.
    setAirforceFloatSpeed(0);
    setAirforceFloatAmplitude(0);
    setMonsterBloodAdd(0);
    setMonsterSpeedAdd(0);
    setMonsterStiffAdd(0);
    setIsCanFear(false);
    setIsCanHitFly(false);
    setMonsterIsAirForce(false);
    setMonsterAddCannonEnergy(20);
    setDragonDownTime(0);
    setDragonSpeedXOffSet(0);
    setDragonSpeedY(0);
    setDragonSpeedYOffSet(0);
    setDragonUpTime(0);
    setDragonHorizontalSpeecXOffset(0);
    setDragonHorizontalTime(0);
    return true;
}
