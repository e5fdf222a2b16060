#pragma once
// MonsterBoss_FireMan: the fire boss. It walks in, and in a repeating cycle stops, plays
// "skill" and at its "castFire" raises a row of magma eruptions ahead of itself, spreading
// from the middle out. Beside that cycle it runs an escort plan of its own on its own clock:
// its RefreshMonsterArray holds the plan's due spawn records (not monsters), which the battle
// spawns as ordinary monsters.
#include <vector>

#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "monsters/MonsterBase.h"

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

    // One eruption of a cast: its x on the play field and its wait in seconds.
    struct Eruption {
        float x;
        float wait;
    };
    // The row of a cast by the boss at x: n = difficulty + 3 (4 outside 1 to 3), centred 130
    // to its left, 100 apart, the middle first and each step out 0.3 s later; those at x 400
    // or less are left out.
    static std::vector<Eruption> eruptionRow(float x, int difficulty);

    void setBossFrame();
    void move(float dt, e2d::Node* scene);
    // The cast: the next walking time, the sound and the row of eruptions.
    void addMonsterSelector(e2d::Node* scene);

private:
    // Moves the records of its plan that are due by waveTimer into RefreshMonsterArray.
    void takeDueRecords();
    // A marker's delay has run out: its eruption starts on the play field.
    void erupt(e2d::Node* marker, e2d::Node* scene);
};
