/*
 * Declares a boss whose state is split between plain numbers and container fields declared with
 * MONSTER_FIELD_RETAIN. The constructor is defaulted, so the containers exist only after init()
 * has succeeded.
 */
#pragma once
// MonsterBoss_SnowBall: the snowball mode's boss, which pushes small monsters in.
#include "MonsterBase.h"
#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"

namespace e2d {
class LayerColor;
}

class MonsterBoss_SnowBall : public MonsterBase {
public:
    static MonsterBoss_SnowBall* create();

    MonsterBoss_SnowBall() = default;
    ~MonsterBoss_SnowBall() override = default;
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

public:
    // A raw pointer that holds no reference, so it is valid only as long as something else, such
    // as its parent, keeps the frame alive.
    e2d::LayerColor* bossFrame = nullptr; // a child of the boss

    void setBossFrame();
    void move(float dt, e2d::Node* scene);
    void addMonsterSelector(e2d::Node* scene);
    void addSmallMonster(e2d::Node* scene);
};
