// A campaign battle end to end over the pack: the first launch's comic, the loading screen's
// logo variant and preload, battle 1-1 and its win panel; a later win's and a defeat's quit to
// the main menu, with what they booked read back from a store opened again on the same file.
// The battles are played out: won by the cannon on auto-aim through the hit pass, lost by
// holding fire until a monster reaches the death line.
#include "PanelFixture.h"
#include "battle/BattleRunner.h"
#include "meta/CheckPointChooseLayer.h"
#include "renderer/TextureCache.h"
#include "screens/GameDeathAnimation.h"
#include "screens/PauseLayer.h"
#include "screens/ResultLayer.h"
#include "shell/AppDelegate.h"
#include "shell/AppServices.h"

namespace {

class CampaignRouteTest : public panelstest::PanelFixture {
protected:
    // Frames until the running scene holds the class (the scene switch included).
    template <class T> T* until(int maxFrames)
    {
        for (int n = 0; n < maxFrames && !runningRoot<T>(); ++n)
            frame();
        return runningRoot<T>();
    }
    // Frames until the battle has set itself up and opened its iris.
    void untilStarted(GameScene* battle)
    {
        for (int n = 0; n < 300 && battle->getGameState() != GameScene::kStateDemonstrationCheck &&
             battle->getGameState() != GameScene::kStateRunning;
             ++n)
            frame();
    }
    // Opens the level through the loading screen, as the level select does.
    GameScene* loadBattle(int chapter, int checkPoint)
    {
        GameConfig::getInstance()->setChoosedDto(battlescreens::level(chapter, checkPoint, 1, 120));
        director->replaceScene(LoadingView::scene());
        GameScene* battle = until<GameScene>(120);
        EXPECT_NE(battle, nullptr);
        if (battle)
            untilStarted(battle);
        return battle;
    }
    static void reopenStore() { e2d::UserDefault::destroyInstance(); }

    // The start screens ended as the player ends them, then the battle fought (the cannon on
    // auto-aim) or left alone (no shot) until it leaves its running state; the state it ends in.
    int playOut(GameScene* battle, bool fight)
    {
        for (int n = 0; n < 600 && battle->getGameState() != GameScene::kStateRunning; ++n) {
            BattleRunner::endStartScreen(battle);
            frame();
        }
        EXPECT_EQ(battle->getGameState(), GameScene::kStateRunning) << "the battle runs";
        battle->isAutoFire = fight;
        if (!fight) {
            battle->setAutoFireTime(1e9f);
            battle->setAutoFireTimer(1e9f);
        }
        for (int n = 0; n < 60 * 600 && battle->getGameState() == GameScene::kStateRunning; ++n)
            frame();
        return battle->getGameState();
    }
    // A won battle's award steps: the box opened by a tap, and the end of the skill
    // presentation that the box opens (another item's screen) sets the win.
    void takeTheAward(GameScene* battle)
    {
        for (int n = 0; n < 600 && battle->getGameState() != GameScene::kStateSkillBoxArrived; ++n)
            frame();
        ASSERT_EQ(battle->getGameState(), GameScene::kStateSkillBoxArrived) << "the award box";
        e2d::Texture2D* closed = director->getTextureCache()->addImage("getskill_box_close.png");
        e2d::Node* box = nullptr;
        for (e2d::Node* child : battle->getChildren())
            if (auto* sprite = dynamic_cast<e2d::Sprite*>(child); sprite && sprite->getTexture() == closed)
                box = sprite;
        tap(box);
        EXPECT_EQ(battle->getGameState(), GameScene::kStateSkillBoxTouched);
        frames(60);
        // The presentation, when its screen is in the pack, opens over the HUD.
        std::vector<e2d::Node*> shown;
        for (e2d::Node* child : battle->getChildren())
            if (child != battle->getHud() && child->getLocalZOrder() == battle->overHudZ())
                shown.push_back(child);
        for (e2d::Node* screen : shown)
            screen->removeFromParentAndCleanup(true);
        battle->setGameState(GameScene::kStateWon);
        frame();
    }
};

TEST_F(CampaignRouteTest, AFirstLaunchReachesBattleOneOneThroughTheComicAndTheLoaderAndEndsInItsWinPanel)
{
    data()->setFirstTimePlayGame(1);
    AppServices services;
    director->replaceScene(services.createOpeningComicScene());
    frames(2);
    touch(true, 568, 320);
    touch(false, 568, 320);
    frames(2);
    LoadingView* logo = runningRoot<LoadingView>();
    ASSERT_NE(logo, nullptr) << "the comic's touch opens the logo variant";
    EXPECT_TRUE(logo->getIsLogoMode());

    GameScene* battle = until<GameScene>(200);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(GameScene::levelKey(), 111);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying()) << "bgm2.mp3";
    untilStarted(battle);
    ASSERT_NE(battle->getGame(), nullptr) << "the play field is set up";

    EXPECT_EQ(playOut(battle, true), 17) << "the plan is cleared";
    takeTheAward(battle);
    director->getScheduler()->setTimeScale(1.0f);
    ResultLayer* panel = nodes::firstChildOf<ResultLayer>(battle);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->disabledButton, 1) << "the first battle offers only the way on";
    seconds(4.2f);
    EXPECT_EQ(data()->getGameBeginGuideState(), 2);
    EXPECT_EQ(levelState(111), 1);
    tap(panel->nextGame);
    seconds(0.9f);
    EXPECT_NE(runningRoot<CheckPointChooseLayer>(), nullptr) << "the level map";
}

TEST_F(CampaignRouteTest, AWinsAndADefeatsQuitReachTheMenuAndWhatTheyBookedSurvivesANewStore)
{
    data()->setGameBeginGuideState(5);
    data()->setUserMoney(40);
    GameScene* battle = loadBattle(1, 1);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(playOut(battle, true), 17);
    takeTheAward(battle);
    director->getScheduler()->setTimeScale(1.0f);
    ResultLayer* won = nodes::firstChildOf<ResultLayer>(battle);
    ASSERT_NE(won, nullptr);
    seconds(4.2f);
    tap(won->quitGame);
    ASSERT_NE(until<MenuScene_1>(60), nullptr);

    reopenStore();
    EXPECT_EQ(levelState(111), 1);
    EXPECT_EQ(data()->getUserMoney(), 160);
    EXPECT_EQ(data()->getUserCheckPoint(), 2) << "the frontier moved on";
    EXPECT_EQ(store()->getIntegerForKey("dailyTask_Progress_4"), 1);

    setLevelState(231, 1);
    data()->setComboWinCount(3);
    battle = loadBattle(1, 2);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(playOut(battle, false), 21) << "a monster reached the death line";
    frame();
    director->getScheduler()->setTimeScale(1.0f);
    GameDeathAnimation* lost = nodes::firstChildOf<GameDeathAnimation>(battle);
    ASSERT_NE(lost, nullptr);
    seconds(3.1f);
    tap(lost->quitGame);
    ASSERT_NE(until<MenuScene_1>(60), nullptr);

    reopenStore();
    EXPECT_EQ(data()->getComboLoseCount(), 1);
    EXPECT_EQ(data()->getComboWinCount(), 0);
    EXPECT_EQ(data()->getUserMoney(), 160) << "a defeat pays nothing";
}

// The application sent to the background and back: a campaign battle on its start screens
// is left as it is; once it runs, the pause screen opens over it and it stays paused.
TEST_F(CampaignRouteTest, GoingToTheBackgroundPausesTheCampaignBattleOnlyWhileItRuns)
{
    data()->setGameBeginGuideState(5);
    GameScene* battle = loadBattle(1, 2);
    ASSERT_NE(battle, nullptr);
    AppDelegate app;
    const int before = battle->getGameState();
    ASSERT_NE(before, GameScene::kStateRunning);
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    frame();
    EXPECT_EQ(battle->getGameState(), before);
    EXPECT_EQ(nodes::firstChildOf<PauseLayer>(battle), nullptr);

    for (int n = 0; n < 600 && battle->getGameState() != GameScene::kStateRunning; ++n) {
        BattleRunner::endStartScreen(battle);
        frame();
    }
    ASSERT_EQ(battle->getGameState(), GameScene::kStateRunning);
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    frames(30);
    EXPECT_EQ(battle->getGameState(), GameScene::kStatePaused);
    EXPECT_NE(nodes::firstChildOf<PauseLayer>(battle), nullptr) << "the pause screen";
}

} // namespace
