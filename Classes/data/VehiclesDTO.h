#pragma once
// Boat rows: a boat monster's id and its crew with their places on the hull.
#include "base/LegacyArray.h"
#include "base/Ref.h"
#include "data/tables/RecordProperty.h"
#include "math/Vec2.h"

class MonsterInVehiclesDTO : public e2d::Ref {
public:
    static MonsterInVehiclesDTO* create();
    virtual ~MonsterInVehiclesDTO() = default;

    GAME_FIELD(int, MonsterID)
    GAME_FIELD(e2d::Vec2, MonsterPos)
    GAME_FIELD(float, MonsterJumpDelay)
    GAME_FIELD(float, MonsterJumpDelayRan)

    virtual bool init();

protected:
    MonsterInVehiclesDTO() = default;
};

class VehiclesDTO : public e2d::Ref {
public:
    // A boat with a new empty crew array; the caller sets the id.
    static VehiclesDTO* create();
    // One crew member (autoreleased); it joins no boat by itself.
    static MonsterInVehiclesDTO* addMonsterToVehicles(int monsterId, e2d::Vec2 pos, float jumpDelay,
                                                      float jumpDelayRan);
    virtual ~VehiclesDTO();

    GAME_FIELD(int, VehiclesID)
    GAME_FIELD_RETAIN(e2d::__Array*, MonsterArray)

    virtual bool init();

protected:
    VehiclesDTO() = default;
};
