#pragma once
// MonsterChick: what a chick ball turns a monster into.
#include "monsters/MonsterBase.h"

class MonsterChick : public MonsterBase {
public:
    static MonsterChick* create();

    MonsterChick() = default;
    ~MonsterChick() override = default;
    bool init() override;

    GAME_FIELD(int, Stage)
    GAME_FIELD(float, ChargeTimer)
};
