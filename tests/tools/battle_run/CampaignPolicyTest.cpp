// The campaign player's diamonds: every one kept while they are saved for the skill mask (not by
// a level nothing can be bought for once the login calendar is spent); then
// the power-up once a try while gold can still buy the level something, everything held once it
// cannot, unless the level has been lost past its tries. The face mask a level wears: one whose
// power reaches the level's boss.
#include <gtest/gtest.h>

#include "CampaignPolicy.h"

namespace {

TEST(CampaignPolicyTest, KeepsEveryDiamondForTheSkillMaskThenAllButTheFirstPowerUpUntilGoldBuysNothing)
{
    struct Case {
        int held;
        int triesLost;
        bool goldBuysNothing;
        bool saving;
        int kept;
    };
    const Case cases[] = {
        // Saved for the skill mask: nothing goes into a battle, however the level stands.
        {0, 0, false, true, 0},
        {1, 0, false, true, 1},
        {2, 0, false, true, 2},
        {210, 0, false, true, 210},
        {210, 0, true, true, 210},
        {210, 14, true, true, 210},
        {987, 40, true, true, 987},
        // Gold can still buy the level something: the power-up at its first price, and no more.
        {0, 0, false, false, 0},
        {1, 0, false, false, 0},
        {2, 0, false, false, 0},
        {210, 0, false, false, 208},
        {210, 6, false, false, 208},
        {210, 40, false, false, 208},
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
        EXPECT_EQ(campaignpolicy::diamondsToKeep(c.held, c.triesLost, c.goldBuysNothing, c.saving), c.kept)
            << "held " << c.held << ", lost " << c.triesLost << ", gold buys nothing " << c.goldBuysNothing
            << ", saving for the skill mask " << c.saving;
}

TEST(CampaignPolicyTest, SavesForTheSkillMaskUntilTheDaysCanNoLongerPayForTheLevelsSake)
{
    struct Case {
        bool stepLeft;
        bool calendarSpent;
        bool levelOutOfPurchases;
        bool saves;
    };
    const Case cases[] = {
        // A step left: saved while the login calendar may still pay for it, whatever the level.
        {true, false, false, true},
        {true, false, true, true},
        // The calendar spent: saved still, but not by a level nothing else can be bought for.
        {true, true, false, true},
        {true, true, true, false},
        // The fifth star owned: nothing is saved.
        {false, false, false, false},
        {false, true, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(campaignpolicy::savesForSkillMask(c.stepLeft, c.calendarSpent, c.levelOutOfPurchases), c.saves)
            << "step left " << c.stepLeft << ", calendar spent " << c.calendarSpent << ", level out of purchases "
            << c.levelOutOfPurchases;
}

TEST(CampaignPolicyTest, WearsAMaskWhosePowerReachesTheBossOnABossLevel)
{
    struct Case {
        bool boss;
        bool ownsSkill;
        bool ownsCatapult;
        bool ownsTwin;
        int worn;
    };
    const Case cases[] = {
        // The skill mask shortens every skill's cool-down: worn on every level once owned.
        {true, true, true, true, 17},
        {false, true, true, true, 17},
        {true, true, false, false, 17},
        {false, true, false, false, 17},
        // Without it the catapult's poison, which never touches a boss, serves the other levels.
        {true, false, true, true, 1},
        {false, false, true, true, 8},
        {false, false, true, false, 8},
        {true, false, true, false, 0},
        {true, false, false, true, 1},
        {false, false, false, true, 1},
        {false, false, false, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(campaignpolicy::maskToWear(c.boss, c.ownsSkill, c.ownsCatapult, c.ownsTwin), c.worn)
            << "boss " << c.boss << ", owns the skill mask " << c.ownsSkill << ", the catapult " << c.ownsCatapult
            << ", the twin balls " << c.ownsTwin;
}

} // namespace
