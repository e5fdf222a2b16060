// The campaign player's diamonds: the power-up once a try while gold can still buy the level
// something; everything held once it cannot, unless the level has been lost past its tries.
#include <gtest/gtest.h>

#include "CampaignPolicy.h"

namespace {

TEST(CampaignPolicyTest, KeepsAllButTheFirstPowerUpUntilGoldBuysNothingMoreForALevelNotLostPastItsTries)
{
    struct Case {
        int held;
        int triesLost;
        bool goldBuysNothing;
        int kept;
    };
    const Case cases[] = {
        // Gold can still buy the level something: the power-up at its first price, and no more.
        {0, 0, false, 0},
        {1, 0, false, 0},
        {2, 0, false, 0},
        {210, 0, false, 208},
        {210, 6, false, 208},
        {210, 40, false, 208},
        // Gold buys nothing more: every diamond may go into the try.
        {210, 0, true, 0},
        {210, 6, true, 0},
        {210, 14, true, 0},
        // A level lost in all the tries of its first taking-up keeps the diamonds for the next.
        {210, 15, true, 208},
        {210, 18, true, 208},
        {1, 18, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(campaignpolicy::diamondsToKeep(c.held, c.triesLost, c.goldBuysNothing), c.kept)
            << "held " << c.held << ", lost " << c.triesLost << ", gold buys nothing " << c.goldBuysNothing;
}

} // namespace
