#pragma once
// Creating the wave-plan classes by level key, wave number or name. The classes and
// WavePlanTable.cpp are written by tools/wave_plans/generate.py from its plan data.
#include <cstddef>

#include "waves/GameWaveInfo.h"

namespace waveplans {

// A new autoreleased plan of the class named after the key (CheckPointInfo_111 for 111),
// or null when no class carries that key.
GameWaveInfo* createCampaignPlan(int levelKey);
// CheckPointInfo_Endless_<number> and CheckPointInfo_HitAirForce_<number>, 1 to 15; null
// for any other number.
GameWaveInfo* createEndlessPlan(int number);
GameWaveInfo* createHitAirForcePlan(int number);
// CheckPointInfo_PVP_1, the online battle's plan.
GameWaveInfo* createPVPPlan();

// Every plan class by its class name, in key order, then the endless, air-force and online
// plans.
struct PlanClass {
    const char* name;
    GameWaveInfo* (*create)();
};
extern const PlanClass kPlanClasses[];
extern const std::size_t kPlanClassCount;

// Appends the fire boss's escort records of a difficulty (1 to 3; nothing for any other)
// to the list, each made by CheckPointInfo::create() with type 1.
void appendFireManEscort(int difficulty, e2d::__Array* list);

} // namespace waveplans
