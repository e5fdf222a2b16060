// Both endless modes end to end from a fixed seed: entered through the loading screen with the
// mode's game type and level record, as the entry pop-ups open it, followed by the headless
// runner, played with the cannon on auto-aim until the run ends, and booked from what the HUD
// collected.
#include <algorithm>

#include "../../battle/OverLand.h"
#include "EndlessFixture.h"
#include "maps/Chapter_3.h"
#include "screens/LoadingView.h"

namespace {

using endlesstest::kAirForce;
using endlesstest::kSnowBall;
using endlesstest::modeName;

// Takes each endless mode through the loading screen into its battle, then checks the scene that
// opened and the outcome of a full run. enter() starts the loading scene under a runner and leaves
// a stepper that drives it; playOut() works on the battle this opened, samples the HUD frame by
// frame and hands back a Run once the running state is left. The tests hold that Run against the
// saved purse, the totals and the result panel. endRun() drops the runner before the next mode
// enters.
class EndlessRouteTest : public endlesstest::EndlessFixture {
protected:
    // The loading screen of the game type, over the level record the mode's entry stores, run
    // by a runner that follows the battle it opens.
    GameScene* enter(int gameType, std::uint32_t seed)
    {
        // Stored before the loading scene is made, so the record is in place whenever the loading
        // screen reads it.
        GameConfig::getInstance()->setChoosedDto(
            gameType == kSnowBall ? battlescreens::level(9, 9, 9) : battlescreens::level(8, 9, 8));
        e2d::Scene* loading = LoadingView::scene();
        for (e2d::Node* child : loading->getChildren())
            if (auto* view = dynamic_cast<LoadingView*>(child))
                view->setGameType(gameType);
        // No game type is set here, unlike in startRun(): the type reaches the battle through the
        // loading view, which is the path under test.
        BattleRunSettings settings;
        settings.seed = seed;
        trace.str("");
        writer = std::make_unique<battletrace::Writer>(trace);
        runner = std::make_unique<BattleRunner>(settings, writer.get());
        EXPECT_TRUE(runner->startRoute(loading));
        stepper = [this] { runner->step(); };
        // The battle appears some frames into the loading. After 200 frames without one the result
        // is null, which the callers assert on.
        for (int n = 0; n < 200 && !runner->battle(); ++n)
            frame();
        return runner->battle();
    }

    // What a run showed while it ran, and how it ended.
    struct Run {
        int gold = 0, diamonds = 0;
        int highestWave = 0;
        bool savedCountMoved = false;
        bool timedOut = false;
        int frames = 0;
    };
    Run playOut(int gameType)
    {
        Run run;
        for (int n = 0; n < 600 && battle()->getGameState() != GameScene::kStateRunning; ++n)
            frame();
        EXPECT_EQ(battle()->getGameState(), GameScene::kStateRunning);
        battle()->isAutoFire = true;
        battletest::autoFireOverLandOnly(battle());
        const int saved = savedCount(gameType);
        GameConfig* config = GameConfig::getInstance();
        // The cap of 60 * 240 = 14400 frames turns a run that does not end into a failed state
        // check instead of a hang.
        while (run.frames < 60 * 240 && battle()->getGameState() == GameScene::kStateRunning) {
            // Sampled before the frame, because the booking at the run's end sets both HUD
            // counters back to 0.
            run.gold = hud()->getAddGold();
            run.diamonds = hud()->getAddDiamond();
            run.highestWave = std::max(run.highestWave, config->getEndlessWaveCount());
            frame();
            ++run.frames;
            // A time-out raises the saved count in the very step that leaves the running state, so
            // that last frame is left out; a change seen here comes from a wave.
            if (battle()->getGameState() == GameScene::kStateRunning)
                run.savedCountMoved |= savedCount(gameType) != saved;
        }
        // Strictly below 0, as in the battle's own check: a time left of exactly 0 has not run
        // out.
        run.timedOut = hud()->modeTimeLeft < 0.0f;
        // The loop stops at the lost state; this further frame does the booking and opens the
        // panel.
        frame();
        return run;
    }
};

TEST_F(EndlessRouteTest, TheLoadingScreenOpensEachModesSceneForItsGameType)
{
    for (int type : {kSnowBall, kAirForce}) {
        SCOPED_TRACE(modeName(type));
        GameScene* battle = enter(type, 3);
        ASSERT_NE(battle, nullptr);
        EXPECT_EQ(type == kSnowBall, dynamic_cast<GameScene_SnowBallMode*>(battle) != nullptr);
        EXPECT_EQ(type == kAirForce, dynamic_cast<GameScene_HitAirForceMode*>(battle) != nullptr);
        EXPECT_EQ(battle->getGameMode(), type);
        for (int n = 0; n < 600 && battle->getGameState() != GameScene::kStateRunning; ++n)
            frame();
        EXPECT_EQ(battle->getGameState(), GameScene::kStateRunning);
        const float full = type == kSnowBall ? 200.0f : 120.0f;
        EXPECT_LE(hud()->modeTimeLeft, full);
        EXPECT_GT(hud()->modeTimeLeft, full - 1.0f) << "the mode's time, just begun";
        if (type == kAirForce) {
            EXPECT_NE(dynamic_cast<Chapter_3*>(battle->getChapterBg()), nullptr) << "the shore map";
        }
        endRun();
    }
    // Nothing resets the slot between the modes: the snowball run takes it to 1, the air-force run
    // to 2.
    EXPECT_EQ(daily("dailyTask_Progress_%d"), 2) << "both modes count the same daily slot";
    EXPECT_EQ(daily("dailyTask_State_%d"), UserData::kDailyTaskClaimable) << "the second run of the day completes it";
}

TEST_F(EndlessRouteTest, EachModeRunsToItsEndFromAFixedSeedAndBooksWhatItsHudCollected)
{
    for (int type : {kSnowBall, kAirForce}) {
        SCOPED_TRACE(modeName(type));
        setSavedCount(type, 6);
        data()->setUserMoney(1000);
        data()->setUserDiamond(10);
        // A fully upgraded cannon: on auto-aim alone a first-level one downs nothing.
        data()->setUserSkill1Level(9);
        data()->setUserSkill2Level(9);
        data()->setUserSkill3Level(9);
        data()->setUserSkill4Level(9);
        // Read anew for each mode, since the air-force run adds to totals the snowball run has
        // already raised.
        const int moneyTotal = data()->getMoneyBySnowBallMode();
        const int diamondTotal = data()->getDiamondBySnowBallMode();
        ASSERT_NE(enter(type, 17), nullptr);
        const Run run = playOut(type);
        ASSERT_EQ(battle()->getGameState(), GameScene::kStateEnded) << "after " << run.frames << " frames";
        EXPECT_GT(run.highestWave, 6) << "the waves follow one another from the saved count";
        EXPECT_FALSE(run.savedCountMoved) << "a new wave leaves the saved count alone";
        // From a saved count of 6, a time-out leaves 7 and a broken line leaves 6. Either end is
        // accepted, as the seed decides which one comes.
        EXPECT_EQ(savedCount(type), run.timedOut ? 7 : 6);
        EXPECT_GT(run.gold, 0) << "money was dropped and collected";
        // Holds while no mask bonus applies; with one, the purse would gain more than the HUD
        // collected.
        EXPECT_EQ(data()->getUserMoney(), 1000 + run.gold);
        EXPECT_EQ(data()->getUserDiamond(), 10 + run.diamonds);
        EXPECT_EQ(data()->getMoneyBySnowBallMode(), moneyTotal + run.gold) << "both modes add to the same totals";
        EXPECT_EQ(data()->getDiamondBySnowBallMode(), diamondTotal + run.diamonds);
        EndLessFaildLayer* panel = onBattle<EndLessFaildLayer>();
        ASSERT_NE(panel, nullptr);
        EXPECT_FLOAT_EQ(panel->goldCount, static_cast<float>(run.gold));
        EXPECT_FLOAT_EQ(panel->diamondCount, static_cast<float>(run.diamonds));
        endRun();
    }
}

} // namespace
