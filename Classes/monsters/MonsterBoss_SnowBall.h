#pragma once
// MonsterBoss_SnowBall: the snowball mode's boss. Invincible and standing still at the right
// of the field, it waits, plays a two-part push and at the push's "fireMonster" throws one
// small monster of row 1999 out of its bone "guai". Its blood triple and lists are stored for
// the table's sake and never read.
#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "monsters/MonsterBase.h"

namespace e2d {
class LayerColor;
}

class MonsterBoss_SnowBall : public MonsterBase {
public:
    static constexpr int kThrowerId = 1999;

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
    e2d::LayerColor* bossFrame = nullptr; // a child of the boss

    void setBossFrame();
    // Never walks: the boss only steps its throw cycle.
    void move(float dt, e2d::Node* scene);
    // Books the next wait and throws.
    void addMonsterSelector(e2d::Node* scene);
    // One throw; without row 1999 it is logged and nothing is thrown.
    void addSmallMonster(e2d::Node* scene);

private:
    // Once the talk timer has run out: a fresh bubble in place of the last one.
    void talkStep(float dt);
};
