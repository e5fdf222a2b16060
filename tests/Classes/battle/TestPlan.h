#pragma once
// A wave plan of a test's own records in place of the level's: the battle's clock keeps
// running, so each record's time counts from the clock's present value.
#include <initializer_list>

#include "base/LegacyArray.h"
#include "battle/GameScene.h"
#include "waves/GameWaveInfo.h"

namespace battletest {

struct PlanRecord {
    int monsterId;
    float secondsFromNow;
};

inline GameWaveInfo* useTestPlan(GameScene* battle, std::initializer_list<PlanRecord> records)
{
    GameWaveInfo* plan = GameWaveInfo::create();
    for (const PlanRecord& r : records)
        plan->getMonsterArray()->addObject(
            plan->addmonster(r.monsterId, battle->getBattleTime() + r.secondsFromNow, 1));
    battle->setMonsterRefreshInfo(plan);
    return plan;
}

} // namespace battletest
