#pragma once
// MonsterWizard_1: casts a speed-up on other monsters.
#include "MonsterBase.h"

class MonsterWizard_1 : public MonsterBase {
public:
    // ChargeTimer 5, isCanCastSelf true and IsOnBossShip false before init.
    static MonsterWizard_1* create();

    MonsterWizard_1() = default;
    ~MonsterWizard_1() override = default;
    bool init() override;

    GAME_FIELD(int, Stage)
    GAME_FIELD(float, ChargeTimer)
    GAME_FIELD(bool, IsOnBossShip)

public:
    bool isCanCastSelf = false; // the wizard may choose itself as its target

    void move(float dt, e2d::Node* scene);
    void castSkillAddSpeed(e2d::Node* scene, e2d::Node* target);
};
