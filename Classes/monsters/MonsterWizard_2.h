#pragma once
// MonsterWizard_2: casts a heal-over-time on other monsters.
#include "monsters/MonsterBase.h"

class MonsterWizard_2 : public MonsterBase {
public:
    static MonsterWizard_2* create();

    MonsterWizard_2();
    ~MonsterWizard_2() override = default;
    bool init() override;

    GAME_FIELD(int, Stage)
    GAME_FIELD(float, ChargeTimer)

public:
    // Stage 0 walks and counts down on screen, 1 waits, chooses and casts, 2 stands through
    // the cast.
    void move(float dt, e2d::Node* scene);
    void castSkillAddBlood(e2d::Node* scene, e2d::Node* target);
};
