#pragma once
// MonsterBoss_3: the third boss. It walks in, and after each wait of its difficulty's list it
// stops, plays "skill" and at the skill's "fireMonster" throws one small monster, which flies
// off on an arc and walks in like any monster. Hits cost it their full damage; at its death
// the battle kills every monster on the field.
#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "monsters/MonsterBase.h"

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

    // The thrown monster's id at a difficulty: 3110, 3210, 3310; 1110 (no row) for any other.
    static int throwerId(int difficulty);

    void setBossFrame();
    void move(float dt, e2d::Node* scene);
    // The cast: takes the next wait and books one throw after a delay below a second.
    void addMonsterSelector(e2d::Node* scene);
    // One throw; a thrower id without a row is logged and nothing is thrown.
    void addSmallMonster(e2d::Node* scene);
};
