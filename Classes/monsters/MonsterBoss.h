#pragma once
// MonsterBoss: the generic boss of the campaign. It rushes in, walks, and on a schedule by
// difficulty stops to push, throwing one thrower out of its bone "guai" at each "fireMonster";
// one hit takes at most its current blood layer.
#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "monsters/MonsterBase.h"

namespace e2d {
class LayerColor;
}

class MonsterBoss : public MonsterBase {
public:
    static MonsterBoss* create();

    MonsterBoss() = default;
    ~MonsterBoss() override = default;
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
    bool isEntered = false;               // has taken its walking speed
    bool hasTalked = false;               // its one speech bubble has been shown

    void setBossFrame();
    void move(float dt, e2d::Node* scene);
    void addMonsterSelector(e2d::Node* scene);
    void addSmallMonster(e2d::Node* scene);
    void onHurt(e2d::Node* projectile);
    bool isHit(e2d::Node* projectile);
    using MonsterBase::removeFromParent;
    void removeFromParent(e2d::Node* node);
};
