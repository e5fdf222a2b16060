// The player's whole road through both endless modes, every frame stepped by the headless
// runner from a fixed seed: the real main menu, its endless-modes menu, a mode's entry pop-up,
// the 8-strength start, the iris into the loading screen, the battle it opens played to its
// end, and the result panel the run ends on, whose play-again leads to the endless-modes menu
// over a new main menu, where the other mode starts; its back button returns to the menu.
#include <algorithm>
#include <memory>
#include <sstream>

#include "../../battle/OverLand.h"
#include "OffersFixture.h"
#include "battle/BattleRunner.h"
#include "battle/BattleTrace.h"
#include "label/Label.h"
#include "screens/BattleExit.h"
#include "screens/EndLessFaildLayer.h"
#include "screens/EndlessEntryPopup.h"
#include "screens/GameScene_HitAirForceMode.h"
#include "screens/GameScene_SnowBallMode.h"
#include "screens/HitAirforceInfoLayer.h"
#include "screens/HudLayer.h"
#include "screens/SnowmanInfoLayer.h"

namespace {

class EndlessMenuRouteTest : public offerstest::OffersFixture {
protected:
    void SetUp() override
    {
        OffersFixture::SetUp();
        // Level 2-3 on easy cleared: the main menu's endless entry works.
        setCleared(231);
    }
    void TearDown() override
    {
        runner.reset();
        writer.reset();
        OffersFixture::TearDown();
    }

    // A runner over the scene that runs now, or over the main menu on a new scene, followed
    // into the battle its route opens.
    void follow(e2d::Scene* route)
    {
        runner.reset();
        BattleRunSettings settings;
        settings.seed = 17;
        writer = std::make_unique<battletrace::Writer>(trace);
        runner = std::make_unique<BattleRunner>(settings, writer.get());
        ASSERT_TRUE(runner->startRoute(route));
    }
    void step(float duration)
    {
        for (int n = static_cast<int>(duration * 60 + 0.5f); n > 0; --n)
            runner->step();
    }
    // A tap on a node's centre, then the frames a button's callback needs.
    void press(e2d::Node* node)
    {
        ASSERT_NE(node, nullptr);
        const e2d::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
        touch("begin", at.x, at.y);
        touch("end", at.x, at.y);
        step(2.0f / 60);
    }

    // The endless-modes menu standing over the running main menu.
    EndlessPointChooseLayer* endlessMenu()
    {
        MenuScene_1* onTop = runningRoot<MenuScene_1>();
        return onTop ? nodes::firstChildOf<EndlessPointChooseLayer>(onTop) : nullptr;
    }

    // What the HUD had collected when the run ended, and how it ended.
    struct Run {
        int gold = 0, diamonds = 0;
        bool timedOut = false;
        int frames = 0;
    };
    Run playOut()
    {
        Run run;
        GameScene* battle = runner->battle();
        battle->isAutoFire = true;
        battletest::autoFireOverLandOnly(battle);
        auto* hud = dynamic_cast<HudLayer*>(battle->getHud());
        while (run.frames < 60 * 240 && battle->getGameState() == GameScene::kStateRunning) {
            run.gold = hud->getAddGold();
            run.diamonds = hud->getAddDiamond();
            runner->step();
            ++run.frames;
        }
        run.timedOut = hud->modeTimeLeft < 0.0f;
        runner->step();
        return run;
    }

    std::ostringstream trace;
    std::unique_ptr<battletrace::Writer> writer;
    std::unique_ptr<BattleRunner> runner;
};

TEST_F(EndlessMenuRouteTest, BothModesRunFromTheMainMenuThroughTheirPopUpsToTheResultPanelAndBack)
{
    struct Mode {
        bool airForce;
        int levelKey;
        int gameType;
        float modeTime;
    };
    const Mode modes[] = {{false, 999, 1, 200.0f}, {true, 898, 3, 120.0f}};
    // A fully upgraded cannon: on auto-aim alone a first-level one downs nothing.
    data()->setUserSkill1Level(9);
    data()->setUserSkill2Level(9);
    data()->setUserSkill3Level(9);
    data()->setUserSkill4Level(9);
    data()->setSnowBallModeWaveLevel(6);
    data()->setHitAirForceModeWaveLevel(6);
    data()->setMoneyBySnowBallMode(500);
    data()->setDiamondBySnowBallMode(20);
    data()->setUserMoney(1000);
    data()->setUserDiamond(10);

    menu = dynamic_cast<MenuScene_1*>(screens::openScreenFile("menu_new.sbi"));
    ASSERT_NE(menu, nullptr);
    e2d::Scene* menuScene = e2d::Scene::create();
    menuScene->addChild(menu);
    buttons()->removeAllbutton();
    buttons()->changeLayer(nullptr, menu);
    follow(menuScene);
    step(0.4f);
    press(menu->openEndLessBtn);
    step(0.4f);

    int dailyRuns = 0;
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.airForce ? "air force" : "snowball");
        EndlessPointChooseLayer* endless = endlessMenu();
        ASSERT_NE(endless, nullptr);
        EXPECT_TRUE(isRegistered(endless->closeLayerBtn));
        EXPECT_NE(endless->getChildByTag(EndlessPointChooseLayer::kHandTag), nullptr) << "faded in, hand shown";

        press(mode.airForce ? endless->startHitAirForceGameBtn : endless->startSnowmanGameBtn);
        auto* popup = nodes::firstChildOf<EndlessEntryPopup>(endless);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(dynamic_cast<HitAirforceInfoLayer*>(popup) != nullptr, mode.airForce);
        EXPECT_EQ(dynamic_cast<SnowmanInfoLayer*>(popup) != nullptr, !mode.airForce);
        step(0.3f);
        const int moneyTotal = data()->getMoneyBySnowBallMode();
        const int diamondTotal = data()->getDiamondBySnowBallMode();
        EXPECT_EQ(popup->getMoneyCountLab->getString(), std::to_string(moneyTotal));
        EXPECT_EQ(popup->getDiamondCountLab->getString(), std::to_string(diamondTotal));

        setStrength(15);
        press(popup->startSnowmanGameBtn);
        EXPECT_EQ(data()->getStrength(), 7);
        EXPECT_EQ(data()->getStrengthFullTime(), now() + 2400);
        ASSERT_NE(GameConfig::getInstance()->getChoosedDto(), nullptr);
        EXPECT_EQ(GameConfig::getInstance()->getChoosedDto()->levelKey(), mode.levelKey);

        // The iris shuts; the loading screen of the mode's game type opens the mode's battle.
        int loaderType = -1;
        for (int n = 0; n < 300 && !runner->battle(); ++n) {
            runner->step();
            if (LoadingView* view = loader())
                loaderType = view->getGameType();
        }
        EXPECT_EQ(loaderType, mode.gameType);
        GameScene* battle = runner->battle();
        ASSERT_NE(battle, nullptr);
        EXPECT_EQ(dynamic_cast<GameScene_HitAirForceMode*>(battle) != nullptr, mode.airForce);
        EXPECT_EQ(dynamic_cast<GameScene_SnowBallMode*>(battle) != nullptr, !mode.airForce);
        EXPECT_EQ(battle->getGameMode(), mode.gameType);
        EXPECT_EQ(GameConfig::getInstance()->getEndlessWaveCount(), 6) << "seeded from the saved count";
        ++dailyRuns;

        const int money = data()->getUserMoney();
        const int diamonds = data()->getUserDiamond();
        for (int n = 0; n < 600 && battle->getGameState() != GameScene::kStateRunning; ++n)
            runner->step();
        ASSERT_EQ(battle->getGameState(), GameScene::kStateRunning);
        auto* hud = dynamic_cast<HudLayer*>(battle->getHud());
        ASSERT_NE(hud, nullptr);
        EXPECT_LE(hud->modeTimeLeft, mode.modeTime);
        EXPECT_GT(hud->modeTimeLeft, mode.modeTime - 1.0f) << "the mode's time, just begun";
        const Run run = playOut();
        ASSERT_EQ(battle->getGameState(), GameScene::kStateEnded) << "after " << run.frames << " frames";
        EXPECT_GT(run.gold, 0) << "money was dropped and collected";
        EXPECT_EQ(data()->getUserMoney(), money + run.gold) << "no mask worn: no bonus";
        EXPECT_EQ(data()->getUserDiamond(), diamonds + run.diamonds);
        EXPECT_EQ(data()->getMoneyBySnowBallMode(), moneyTotal + run.gold);
        EXPECT_EQ(data()->getDiamondBySnowBallMode(), diamondTotal + run.diamonds);
        const int saved = mode.airForce ? data()->getHitAirForceModeWaveLevel() : data()->getSnowBallModeWaveLevel();
        EXPECT_EQ(saved, run.timedOut ? 7 : 6);

        EndLessFaildLayer* panel = nodes::firstChildOf<EndLessFaildLayer>(battle);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getLocalZOrder(), 998);
        step(0.3f);
        EXPECT_EQ(panel->goldLab->getString(), "x " + std::to_string(run.gold));
        EXPECT_EQ(panel->additionGoldLab->getString(), "x 0");
        EXPECT_EQ(panel->diamondLab->getString(), "x " + std::to_string(run.diamonds));
        EXPECT_TRUE(isRegistered(panel->backToMenuBtn)) << "the HUD handed the panel the buttons";
        EXPECT_TRUE(isRegistered(panel->openRankBtn));
        EXPECT_FALSE(isRegistered(hud->quitGame));

        if (mode.airForce) {
            press(panel->backToMenuBtn);
            step(1.5f);
            menu = runningRoot<MenuScene_1>();
            ASSERT_NE(menu, nullptr) << "back on the main menu";
            EXPECT_EQ(endlessMenu(), nullptr);
            EXPECT_TRUE(isRegistered(menu->openEndLessBtn));
        } else {
            // Play again: the endless-modes menu over a new main menu, where the next mode
            // starts. The runner goes on from that scene.
            press(panel->openRankBtn);
            step(1.5f);
            ASSERT_NE(endlessMenu(), nullptr);
            EXPECT_EQ(endlessMenu()->getLocalZOrder(), battleexit::kEndlessMenuZ);
            follow(director->getRunningScene());
            step(0.1f);
            ASSERT_NE(endlessMenu(), nullptr);
            auto* hand = dynamic_cast<e2d::Sprite*>(endlessMenu()->getChildByTag(EndlessPointChooseLayer::kHandTag));
            ASSERT_NE(hand, nullptr);
            // One round of the hand's frames, fades and wait is shorter than 3 s.
            const e2d::Texture2D* picture = hand->getTexture();
            const GLubyte opacity = hand->getOpacity();
            bool moved = false;
            for (int n = 0; n < 180 && !moved; ++n) {
                runner->step();
                moved = hand->getTexture() != picture || hand->getOpacity() != opacity;
            }
            EXPECT_TRUE(moved) << "the running scene runs on as it was, its hand still playing";
        }
    }
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_Progress_5"), dailyRuns);
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_State_5"), UserData::kDailyTaskClaimable)
        << "the second run of the day completes slot 5";
}

} // namespace
