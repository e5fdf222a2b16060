#pragma once
// HitMonsterObj: one monster on the wire of an online battle, by its spawn number: a queued
// remote hit, death, status effect or skill, and the element of the monster lists that the
// local field hands to its fear and chick senders. Fields not carried by an event stay 0.
#include "base/Ref.h"
#include "data/tables/RecordProperty.h"

class HitMonsterObj : public e2d::Ref {
public:
    static HitMonsterObj* create();
    ~HitMonsterObj() override = default;

    GAME_FIELD(int, MonsterUDID)
    GAME_FIELD(float, HitBlood)
    GAME_FIELD(int, BulletID)
    GAME_FIELD(float, MonsterPosX)
    GAME_FIELD(float, MonsterPosY)
    GAME_FIELD(float, SlowTimer)
    GAME_FIELD(float, SlowScale)

public:
    // Every field 0; always true.
    virtual bool init();

protected:
    HitMonsterObj() = default;
};
