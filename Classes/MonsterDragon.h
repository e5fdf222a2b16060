#pragma once
// MonsterDragon: a flier that climbs, dives and flies level in turn.
#include "MonsterBase.h"

class MonsterDragon : public MonsterBase {
public:
    static MonsterDragon* create();

    MonsterDragon();
    ~MonsterDragon() override = default;
    bool init() override;

    GAME_FIELD(int, Stage)
    GAME_FIELD(float, SpeedXOffSet)
    GAME_FIELD(float, SpeedY)
    GAME_FIELD(float, SpeedYOffSet)
    GAME_FIELD(float, BaseStiffTimer)
    GAME_FIELD(float, MonsterUpTime)
    GAME_FIELD(float, MonsterDownTime)
    GAME_FIELD(float, MonsterUpTimer)
    GAME_FIELD(float, MonsterDownTimer)
    GAME_FIELD(float, SpeedXHorizontalOffSet)
    GAME_FIELD(float, MonsterHorizontalTime)
    GAME_FIELD(float, MonsterHorizontalTimer)
    GAME_FIELD(float, ShadowTimer)

public:
    // The flight values of the dragon's row; every countdown starts full.
    void initDragonInfo(float speedXOffSet, float speedY, float speedYOffSet, float upTime, float downTime,
        float horizontalTime, float speedXHorizontalOffSet);
    void move(float dt, e2d::Node* scene);
};
