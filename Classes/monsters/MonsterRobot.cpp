/*
 * Passes creation, start-up and each step straight on to the base monster.
 */
#include "monsters/MonsterRobot.h"

MonsterRobot* MonsterRobot::create() { return finishCreate(new MonsterRobot()); }

bool MonsterRobot::init() { return MonsterBase::init(); }

void MonsterRobot::move(float dt, e2d::Node* scene) { MonsterBase::move(dt, scene); }
