#pragma once
// MonsterThrow: a small monster thrown in by a boss; it walks once it has landed.
#include "monsters/MonsterBase.h"

class MonsterThrow : public MonsterBase {
public:
    static MonsterThrow* create();

    MonsterThrow() = default;
    ~MonsterThrow() override = default;
    bool init() override;

    GAME_FIELD(bool, IsLand)

public:
    void move(float dt, e2d::Node* scene);
    // The landing (the base's monsterLandEnd serves boat crews).
    void monsterLandEnd();
    // Start of a throw; acts on the given node, the thrown monster.
    void startJumpSelector(e2d::Node* node);
};
