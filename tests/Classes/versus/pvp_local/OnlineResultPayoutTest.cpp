// The online result pays nothing and its screens show no gold or diamond count: after it the
// saved gold and diamonds are what they were, a reward dropped on the field included.
#include <gtest/gtest.h>

#include "PvpLocalFixture.h"
#include "data/UserData.h"
#include "versus/PVPResultLayer.h"

namespace {

using pvplocal::PvpLocalFixture;

class OnlineResultPayoutTest : public PvpLocalFixture { };

TEST_F(OnlineResultPayoutTest, EveryResultLeavesTheSavedGoldAndDiamondsAsTheyWere)
{
    struct Case {
        const char* name;
        int opponentReport;
        int panel;
    };
    const Case cases[] = {{"won", 2, 1}, {"lost", 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameConfig::getInstance()->resetGameData();
        GameConfig_Opponent::getInstance()->resetGameData();
        senders()->clear();
        UserData::getInstance()->setUserMoney(9786);
        UserData::getInstance()->setUserDiamond(78);
        startField();
        MonsterBase* monster = placeMonster(700.0f);
        monster->snowBall_DropGold(1, 30, field(), monster);
        if (c.opponentReport == 2) {
            session()->receiveResult(2);
        } else {
            placeMonster(deathLine() - 20.0f);
            frames(2);
            session()->receiveResult(1);
        }
        for (int n = 0; n < 10 && field()->getGameState() != GameScene::kStateEnded; ++n)
            frame();
        auto* panel = fieldChild<PVPResultLayer>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->resultType, c.panel);
        frames(120);
        EXPECT_EQ(UserData::getInstance()->getUserMoney(), 9786);
        EXPECT_EQ(UserData::getInstance()->getUserDiamond(), 78);
        runner.reset();
        stepper = nullptr;
        frame();
    }
}

} // namespace
