#pragma once
// MonsterCharge: a monster that charges from time to time.
#include "monsters/MonsterBase.h"

namespace e2d {
class CallFuncN;
}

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

    // Stage 0 walks and counts down on screen, 1 starts a charge, 2 charges at speed 500,
    // 3 restores the walk and draws the next interval.
    void move(float dt, e2d::Node* scene);
    // Ends an afterimage: removes the given node; the charger itself is not touched.
    using MonsterBase::removeFromParent;
    void removeFromParent(e2d::Node* node);
    // The same removal as an action's last step, for afterimages that may outlive their maker.
    static e2d::CallFuncN* removeAfterimageCall();

private:
    float walkingSpeed() const;
    void startCharge(bool mirrored);
    void addAfterimage();
};
