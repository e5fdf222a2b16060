#pragma once
// MonsterBoss_3: the third boss, which throws one small monster at each cast.
#include "MonsterBase.h"
#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"

namespace e2d {
class LayerColor;
}

class MonsterBoss_3 : public MonsterBase {
public:
    static MonsterBoss_3* create();

    MonsterBoss_3() = default;
    ~MonsterBoss_3() override = default;
    bool init() override;

    GAME_FIELD(int, Stage)
    GAME_FIELD(float, AddSmallTimer)
    GAME_FIELD(int, AddSmallWave)
    GAME_FIELD(float, LayerMaxBlood)
    GAME_FIELD(float, LayerBlood)
    MONSTER_FIELD_RETAIN(e2d::__Dictionary*, BloodDic)
    MONSTER_FIELD_RETAIN(e2d::__Array*, MonsterArray)
    MONSTER_FIELD_RETAIN(e2d::__Array*, RefreshMonsterArray)
    MONSTER_FIELD_RETAIN(e2d::__Array*, SmallMonsterArray)
    GAME_FIELD(bool, IsKillAllMonster)
    GAME_FIELD(float, EachAddMonsterDelay)
    GAME_FIELD(int, EachAddMonsterWave)

public:
    e2d::LayerColor* bossFrame = nullptr; // a child of the boss
    bool isArrived = false;               // has taken its walking speed

    void setBossFrame();
    void move(float dt, e2d::Node* scene);
    void addMonsterSelector(e2d::Node* scene);
    void addSmallMonster(e2d::Node* scene);
};
