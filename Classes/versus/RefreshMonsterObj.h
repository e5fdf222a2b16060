#pragma once
// RefreshMonsterObj: a monster the opponent spawned (by its spawn number and monster id, with
// vs type 0 for a wave spawn and 1000 for a monster sent over), or, with only the monster id
// filled, a monster the opponent sends to this field.
#include "base/Ref.h"
#include "data/tables/RecordProperty.h"

class RefreshMonsterObj : public e2d::Ref {
public:
    static RefreshMonsterObj* create();
    ~RefreshMonsterObj() override = default;

    GAME_FIELD(int, MonsterUDID)
    GAME_FIELD(int, MonsterID)
    GAME_FIELD(int, VsType)

public:
    // Every field 0; always true.
    virtual bool init();

protected:
    RefreshMonsterObj() = default;
};
