#pragma once
// MonsterRobot: the robot that face mask 21 sends along the field.
#include "monsters/MonsterBase.h"

class MonsterRobot : public MonsterBase {
public:
    static MonsterRobot* create();

    MonsterRobot() = default;
    ~MonsterRobot() override = default;
    bool init() override;

    void move(float dt, e2d::Node* scene);
};
