#pragma once
// MonsterBarrier: the shield-bearing walker with its own death animations.
#include "monsters/MonsterBase.h"

class MonsterBarrier : public MonsterBase {
public:
    static MonsterBarrier* create();

    MonsterBarrier() = default;
    ~MonsterBarrier() override = default;
    bool init() override;

    GAME_FIELD(int, Stage)
    GAME_FIELD(float, ChargeTimer)
};
