#pragma once
// MonsterDragon: a flier that climbs, dives and flies level in turn.
#include "monsters/MonsterBase.h"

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
    // Stage 0 flies in, 1 climbs, 2 dives (no hit-stun), 3 flies level, then 1 again; the
    // machine runs only in State 2 or 13.
    void move(float dt, e2d::Node* scene);

private:
    void addAfterimage(e2d::Vec2 at);
};
