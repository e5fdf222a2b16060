/*
 * Boats and crew members come out autoreleased, so a caller must retain them or store them in a
 * container to keep them past the current pool.
 */
#include "data/VehiclesDTO.h"

MonsterInVehiclesDTO* MonsterInVehiclesDTO::create()
{
    auto* member = new MonsterInVehiclesDTO();
    if (!member->init()) {
        delete member;
        return nullptr;
    }
    member->autorelease();
    return member;
}

bool MonsterInVehiclesDTO::init()
{
    // The two jump delays are not touched here; addMonsterToVehicles fills them in.
    setMonsterID(0);
    setMonsterPos(e2d::Vec2(0, 0));
    return true;
}

VehiclesDTO* VehiclesDTO::create()
{
    auto* boat = new VehiclesDTO();
    boat->init();
    boat->autorelease();
    return boat;
}

VehiclesDTO::~VehiclesDTO() = default;

bool VehiclesDTO::init()
{
    // The retaining field keeps this autoreleased array alive as long as the boat holds it.
    setMonsterArray(e2d::__Array::create());
    return true;
}

MonsterInVehiclesDTO* VehiclesDTO::addMonsterToVehicles(int monsterId, e2d::Vec2 pos, float jumpDelay,
                                                        float jumpDelayRan)
{
    MonsterInVehiclesDTO* member = MonsterInVehiclesDTO::create();
    member->setMonsterID(monsterId);
    member->setMonsterPos(pos);
    member->setMonsterJumpDelay(jumpDelay);
    member->setMonsterJumpDelayRan(jumpDelayRan);
    return member;
}
