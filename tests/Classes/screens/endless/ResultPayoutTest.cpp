// Every result's figures against what is saved after its payout: the counted gains are paid
// once, and a reward still flying to the HUD when the battle ends changes no figure on the
// screen, since it is paid by nothing.
#include "EndlessFixture.h"
#include "label/Label.h"
#include "monsters/MonsterBase.h"
#include "screens/ResultLayer.h"
#include "toolkit/GameRandom.h"

namespace {

using endlesstest::kAirForce;
using endlesstest::kSnowBall;

constexpr int kCampaign = 0;

class ResultPayoutTest : public endlesstest::EndlessFixture {
protected:
    MonsterBase* firstMonster()
    {
        for (int n = 0; n < 900 && battle()->getMonsterArray()->count() == 0; ++n)
            frame();
        return battle()->getMonsterArray()->count() > 0
            ? dynamic_cast<MonsterBase*>(battle()->getMonsterArray()->getObjectAtIndex(0))
            : nullptr;
    }
    // A reward of the kind dropped as the snowball hits drop it: 0.7 s of jump, no wait, 0.7 s
    // of flight to its counter.
    void drop(MonsterBase* from, int kind, int amount)
    {
        GameRandom::getInstance()->script({0x40000000u, 0x40000000u, 0u});
        from->snowBall_DropGold(kind, amount, battle(), from);
    }
};

TEST_F(ResultPayoutTest, AfterTheResultsPayoutTheHudAndThePanelShowWhatIsSaved)
{
    struct Case {
        const char* mode;
        int type;
        int endState;
    };
    const Case cases[] = {
        {"campaign", kCampaign, GameScene::kStateWon},
        {"snowball", kSnowBall, GameScene::kStateLost},
        {"air force", kAirForce, GameScene::kStateLost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        data()->setUserMoney(9000);
        data()->setUserDiamond(70);
        startRun(c.type);
        MonsterBase* monster = firstMonster();
        ASSERT_NE(monster, nullptr);
        e2d::RefPtr<MonsterBase> hold(monster);

        // In the endless modes two rewards land before the end (the campaign drops none); two
        // more are in the air when it comes.
        if (c.type != kCampaign) {
            drop(monster, 1, 30);
            drop(monster, 2, 1);
            frames(90);
        }
        const int countedGold = hud()->getAddGold();
        const int countedDiamonds = hud()->getAddDiamond();
        EXPECT_EQ(countedGold, c.type == kCampaign ? 0 : 30);
        EXPECT_EQ(countedDiamonds, c.type == kCampaign ? 0 : 1);
        drop(monster, 1, 30);
        drop(monster, 2, 1);
        frames(10);
        battle()->setGameState(c.endState);
        runner->step();
        ASSERT_EQ(battle()->getGameState(), GameScene::kStateEnded);
        const int paidMoney = data()->getUserMoney();
        const int paidDiamonds = data()->getUserDiamond();
        frames(120);

        EXPECT_EQ(data()->getUserMoney(), paidMoney);
        EXPECT_EQ(data()->getUserDiamond(), paidDiamonds);
        EXPECT_EQ(hud()->moneyLab->getString(), std::to_string(paidMoney)) << "the HUD's gold is the saved gold";
        EXPECT_EQ(hud()->diamondLab->getString(), std::to_string(paidDiamonds));
        if (c.type == kCampaign) {
            auto* result = onBattle<ResultLayer>();
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->allGoldLab->getString(), std::to_string(paidMoney - 9000));
            EXPECT_EQ(paidDiamonds, 70);
        } else {
            auto* result = onBattle<EndLessFaildLayer>();
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(paidMoney, 9000 + countedGold) << "what was counted before the end is paid";
            EXPECT_EQ(paidDiamonds, 70 + countedDiamonds);
            EXPECT_EQ(result->goldLab->getString(), "x " + std::to_string(paidMoney - 9000));
            EXPECT_EQ(result->diamondLab->getString(), "x " + std::to_string(paidDiamonds - 70));
        }
        endRun();
    }
}

} // namespace
