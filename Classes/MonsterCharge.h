#pragma once
// MonsterCharge: a monster that charges from time to time.
#include "MonsterBase.h"

class MonsterCharge : public MonsterBase {
public:
    // ChargeTimer 5 before init.
    static MonsterCharge* create();

    MonsterCharge() = default;
    ~MonsterCharge() override = default;
    bool init() override;

    GAME_FIELD(int, Stage)
    GAME_FIELD(float, ChargeTimer)

public:
    float shadowTimer = 0.0f; // seconds to the next afterimage of a charge

    void move(float dt, e2d::Node* scene);
    // Ends an afterimage: removes the given node; the charger itself is not touched.
    using MonsterBase::removeFromParent;
    void removeFromParent(e2d::Node* node);
};
