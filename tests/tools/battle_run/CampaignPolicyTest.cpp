// The campaign player's diamonds: the power-up once a try while gold can still buy the level
// something or the diamond mask has a star left; everything held once neither is so, unless the
// level has been lost past its tries.
#include <gtest/gtest.h>

#include "CampaignPolicy.h"

namespace {

TEST(CampaignPolicyTest, KeepsAllButTheFirstPowerUpUntilNothingElseIsLeftToBuyForALevelNotLostPastItsTries)
{
    struct Case {
        int held;
        int triesLost;
        bool goldBuysNothing;
        bool maskStarLeft;
        int kept;
    };
    const Case cases[] = {
        // Gold can still buy the level something: the power-up at its first price, and no more.
        {0, 0, false, false, 0},
        {1, 0, false, false, 0},
        {2, 0, false, false, 0},
        {210, 0, false, false, 208},
        {210, 6, false, false, 208},
        {210, 40, false, false, 208},
        {210, 0, false, true, 208},
        // Gold buys nothing more, but the diamond mask has a star left: the diamonds are kept for it.
        {210, 0, true, true, 208},
        {210, 14, true, true, 208},
        // Nothing is left to buy: every diamond may go into the try.
        {210, 0, true, false, 0},
        {210, 6, true, false, 0},
        {210, 14, true, false, 0},
        // A level lost in all the tries of its first taking-up keeps the diamonds for the next.
        {210, 15, true, false, 208},
        {210, 18, true, false, 208},
        {1, 18, true, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(campaignpolicy::diamondsToKeep(c.held, c.triesLost, c.goldBuysNothing, c.maskStarLeft), c.kept)
            << "held " << c.held << ", lost " << c.triesLost << ", gold buys nothing " << c.goldBuysNothing
            << ", mask star left " << c.maskStarLeft;
}

} // namespace
