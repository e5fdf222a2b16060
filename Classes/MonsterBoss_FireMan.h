#pragma once
// MonsterBoss_FireMan: the fire boss, which raises magma eruptions and runs an escort plan.
#include "MonsterBase.h"
#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"

namespace e2d {
class LayerColor;
}

class MonsterBoss_FireMan : public MonsterBase {
public:
    static MonsterBoss_FireMan* create();

    MonsterBoss_FireMan() = default;
    ~MonsterBoss_FireMan() override = default;
    bool init() override;

    GAME_FIELD(int, Stage)
    GAME_FIELD(float, AddSmallTimer)
    GAME_FIELD(int, AddSmallWave)
    GAME_FIELD(float, LayerMaxBlood)
    GAME_FIELD(float, LayerBlood)
    MONSTER_FIELD_RETAIN(e2d::__Dictionary*, BloodDic)
    MONSTER_FIELD_RETAIN(e2d::__Array*, MonsterArray)
    MONSTER_FIELD_RETAIN(e2d::__Array*, RefreshMonsterArray) // due records of its own plan
    MONSTER_FIELD_RETAIN(e2d::__Array*, SmallMonsterArray)
    MONSTER_FIELD_RETAIN(e2d::__Dictionary*, MagmaPosDic)
    MONSTER_FIELD_RETAIN(e2d::Ref*, MonsterRefreshInfo) // its own wave plan

public:
    e2d::LayerColor* bossFrame = nullptr; // a child of the boss
    bool isArrived = false;               // has taken its walking speed
    float waveTimer = 0.0f;               // clock of its own wave plan

    void setBossFrame();
    void move(float dt, e2d::Node* scene);
    void addMonsterSelector(e2d::Node* scene);
};
