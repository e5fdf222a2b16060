/*
 * Declares a passive record of typed fields with no behaviour beyond its start values. Instances
 * are reference-counted through Ref and are obtained from create(), since the constructor is
 * protected. The numbers, flags and sizes use the plain field macro, while the three file and
 * action names use the retaining one, as they are pointers to reference-counted string objects.
 */
#pragma once
// MonsterInfoDTO: one row of the monster table, everything a spawn needs about a monster id.
#include "base/LegacyString.h"
#include "base/Ref.h"
#include "data/tables/RecordProperty.h"
#include "math/Size.h"
#include "math/Vec2.h"

class MonsterInfoDTO : public e2d::Ref {
public:
    static MonsterInfoDTO* create();
    // Start values of every field that has one; always true.
    bool init();
    virtual ~MonsterInfoDTO();

    GAME_FIELD(int, MonsterID)
    GAME_FIELD(float, MonsterBlood)
    GAME_FIELD(float, MonsterBaseSpeed)
    GAME_FIELD(int, MonsterType)
    GAME_FIELD(float, MonsterStiffTimer)
    GAME_FIELD(float, MonsterAnimationBaseScale)
    GAME_FIELD(float, MonsterBodyProportion)
    GAME_FIELD(float, MonsterBodyScale)
    GAME_FIELD(float, MonsterBodyHeight)
    GAME_FIELD(float, MonsterBodyWidth)
    GAME_FIELD(float, MonsterScale)
    GAME_FIELD(float, PosOffSetY)
    GAME_FIELD(float, PosOffSetYRan)
    GAME_FIELD(int, MonsterPosHeightLevel)
    GAME_FIELD(bool, MonsterIsAirForce)
    GAME_FIELD(bool, IsCanHitFly)
    GAME_FIELD(bool, IsCanFear)
    GAME_FIELD(bool, IsCanOvergo)
    GAME_FIELD(e2d::Size, monsterHitSize)
    GAME_FIELD(e2d::Vec2, MonsterHitZonePos)
    GAME_FIELD_RETAIN(e2d::__String*, MonsterPNGFileName)
    GAME_FIELD_RETAIN(e2d::__String*, MonsterActionFireName)
    GAME_FIELD_RETAIN(e2d::__String*, MonsterSkinFileName)
    GAME_FIELD(float, MonsterBloodAdd)
    GAME_FIELD(float, MonsterSpeedAdd)
    GAME_FIELD(float, MonsterStiffAdd)
    GAME_FIELD(float, MonsterAddCannonEnergy)
    GAME_FIELD(float, AirforceFloatSpeed)
    GAME_FIELD(float, AirforceFloatAmplitude)
    GAME_FIELD(float, DragonSpeedYOffSet)
    GAME_FIELD(float, DragonSpeedXOffSet)
    GAME_FIELD(float, DragonSpeedY)
    GAME_FIELD(float, DragonUpTime)
    GAME_FIELD(float, DragonDownTime)
    GAME_FIELD(float, DragonHorizontalSpeecXOffset)
    GAME_FIELD(float, DragonHorizontalTime)

protected:
    // Protected so that outside code cannot put a record on the stack or in a static, where a
    // release that drops the count to zero would delete memory that was not allocated with new.
    MonsterInfoDTO();
};
