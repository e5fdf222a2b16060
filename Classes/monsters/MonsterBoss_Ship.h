#pragma once
// MonsterBoss_Ship: the boss ship. It sails to the shore of the water map and throws walkers
// ashore on 2.5 s slots by difficulty, sends fliers from its first step on, and carries a
// speed wizard on deck.
#include "base/LegacyArray.h"
#include "monsters/MonsterBase.h"

class MonsterWizard_1;

class MonsterBoss_Ship : public MonsterBase {
public:
    static MonsterBoss_Ship* create();

    MonsterBoss_Ship() = default;
    ~MonsterBoss_Ship() override;
    bool init() override;

    GAME_FIELD(bool, IsLand)
    MONSTER_FIELD_RETAIN(e2d::__Array*, MonsterArray)
    GAME_FIELD(int, Stage)
    GAME_FIELD(float, AddSmallTimer)
    GAME_FIELD(int, AddSmallWave)
    MONSTER_FIELD_RETAIN(e2d::__Array*, RefreshMonsterArray)
    MONSTER_FIELD_RETAIN(e2d::__Array*, SmallMonsterArray)
    GAME_FIELD(float, AddFlySmallTimer)
    GAME_FIELD(int, AddFlySmallWave)
    MONSTER_FIELD_RETAIN(e2d::__Array*, SmallFlyMonsterArray)

public:
    e2d::Sprite* frameSprite = nullptr;    // invisible hull stand-in, a child of the ship
    MonsterWizard_1* deckWizard = nullptr; // a child of the ship's skeleton
    bool isEntered = false;                // its cruising speed is fixed
    bool hasTalked = false;                // its one speech bubble has been shown

    void setBossFrame(e2d::Node* scene);
    void move(float dt, e2d::Node* scene);
    void addSmallMonster(e2d::Node* scene);
    void addFlyMonsterSelector(e2d::Node* scene);
    // Body or hull; sets the projectile's hit type when it hits.
    bool isHit(e2d::Node* projectile);
};
