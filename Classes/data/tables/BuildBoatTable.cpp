// The boat table: every boat monster's crew.
#include "data/GameConfig.h"
#include "data/VehiclesDTO.h"
#include "data/tables/BoatRows.h"
#include "data/tables/BuilderSupport.h"

// Turns the fixed rows into retained records in two passes: boats first go into an array in build
// order, then into the dictionary under their ids.
void GameConfig::initVehiclesDTOInfo()
{
    tables::traceBuilder("initVehiclesDTOInfo");
    e2d::__Array* boats = e2d::__Array::create();
    for (const tables::BoatRow& src : tables::boatRows()) {
        e2d::__Array* crew = e2d::__Array::createWithCapacity(static_cast<ssize_t>(src.crew.size()));
        for (const tables::CrewPlace& c : src.crew) {
            crew->addObject(VehiclesDTO::addMonsterToVehicles(c.monsterId, e2d::Vec2(c.x, c.y), c.jumpDelay,
                                                              c.jumpDelayRan));
        }
        VehiclesDTO* boat = VehiclesDTO::create();
        boat->setVehiclesID(src.boatId);
        // Takes the place of the empty array that create gave the boat.
        boat->setMonsterArray(crew);
        boats->addObject(boat);
    }
    setVehiclesDtoDic(e2d::__Dictionary::create());
    for (ssize_t i = 0; i < boats->count(); ++i) {
        auto* boat = static_cast<VehiclesDTO*>(boats->getObjectAtIndex(i));
        // The 55 boat ids are all different, so no boat displaces another under its key.
        getVehiclesDtoDic()->setObject(boat, tables::idKey(boat->getVehiclesID()));
    }
}
