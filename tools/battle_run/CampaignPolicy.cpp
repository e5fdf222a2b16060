/*
 * Stateless rules turn the caller's counts and flags into a diamond reserve and a mask number.
 */
#include "CampaignPolicy.h"

#include <algorithm>

namespace campaignpolicy {

int diamondsToKeep(int held, int triesLost, bool goldBuysNothing, bool savingForSkillMask)
{
    if (savingForSkillMask)
        return std::max(0, held);
    // From the 15th loss on this falls through to the normal reserve.
    if (goldBuysNothing && triesLost < kMostLossesForAllDiamonds)
        return 0;
    // Holding 5 keeps 3; holding 1 gives -1, raised to 0.
    return std::max(0, held - kDiamondsPerTry);
}

bool savesForSkillMask(bool stepLeft, bool calendarSpent, bool levelOutOfPurchases)
{
    return stepLeft && !(calendarSpent && levelOutOfPurchases);
}

int maskToWear(bool bossLevel, bool ownsSkillMask, bool ownsCatapult, bool ownsTwin)
{
    if (ownsSkillMask)
        return kSkillMask;
    if (!bossLevel && ownsCatapult)
        return kCatapultMask;
    // A boss level with only the catapult owned gets 0.
    return ownsTwin ? kTwinMask : 0;
}

} // namespace campaignpolicy
