#pragma once
// The queues of the opponent's records that the mirror field replays, for tests that count what
// waits in them. Header-only: the engine's harness library itself knows nothing of the game.
#include <vector>

#include "base/LegacyArray.h"
#include "versus/GameConfig_Opponent.h"

namespace e2dtest {

inline std::vector<e2d::__Array*> opponentQueues(const GameConfig_Opponent* o)
{
    return {o->getReceiveFireBulletArray(), o->getHitMonsterArray(), o->getRefreshMonsterArray(),
        o->getFaceMaskSkillArray(), o->getDeadMonsterArray(), o->getMonsterChargeSkillArray(),
        o->getMonsterWizard_1SkillArray(), o->getMonsterWizard_2SkillArray(), o->getBulletFrozenMonsterArray(),
        o->getBulletSlowMonsterArray(), o->getFaceMaskGodGhostArray(), o->getFaceMaskFearArray(),
        o->getFaceMaskHitFlyArray(), o->getFaceMaskAddChickArray()};
}

} // namespace e2dtest
