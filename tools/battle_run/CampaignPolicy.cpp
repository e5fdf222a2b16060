#include "CampaignPolicy.h"

#include <algorithm>

namespace campaignpolicy {

int diamondsToKeep(int held, int triesLost, bool goldBuysNothing, bool maskStarLeft)
{
    if (goldBuysNothing && !maskStarLeft && triesLost < kMostLossesForAllDiamonds)
        return 0;
    return std::max(0, held - kDiamondsPerTry);
}

} // namespace campaignpolicy
