// The pause panel over a real battle: its switches shown and saved, continue and back giving
// the battle back at its speed, the choice present when "fadeout" ends, quit to the menu and
// restart through the loading screen by the battle's mode.
#include "screens/PauseLayer.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "PanelFixture.h"
#include "renderer/TextureCache.h"
#include "screens/LoadingView.h"

namespace {

// Opens the pause panel over a running battle by tapping the HUD's button, then taps the panel's
// own controls and checks what reaches the battle, the saved settings and the next scene. The
// switches apply at once, while continue, back, quit and restart first play the fade-out and are
// carried out at its end. The tests therefore step about 0.4 s for the fade, and 0.9 s more where
// an iris and a new scene follow.
class PauseLayerTest : public panelstest::PanelFixture {
protected:
    // The battle paused from the HUD's pause button, as a player does it.
    PauseLayer* pause()
    {
        data()->setGameBeginGuideState(3);
        // The HUD's pause button goes by the name quitGame, as does the panel's own quit button;
        // here it is the HUD's.
        tap(hud()->quitGame);
        PauseLayer* panel = onBattle<PauseLayer>();
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    bool shows(e2d::Sprite* sprite, const char* picture)
    {
        // Pictures are compared by texture pointer, which relies on the cache handing back the
        // texture it already holds for a name.
        return sprite->getTexture() == director->getTextureCache()->addImage(picture);
    }
    // "on" / "off" / "file": the pair's pictures.
    std::string pair(e2d::Sprite* open, e2d::Sprite* close)
    {
        // The selected half wears its "_1" picture and the other half its "_2" picture. Both
        // halves on "_2" means that the panel has changed neither.
        if (shows(open, "on_1.png") && shows(close, "off_2.png"))
            return "on";
        if (shows(open, "on_2.png") && shows(close, "off_1.png"))
            return "off";
        if (shows(open, "on_2.png") && shows(close, "off_2.png"))
            return "file";
        return "?";
    }
};

TEST_F(PauseLayerTest, TheSwitchesShowTheSavedSettingsAndAValueNeverWrittenLeavesTheFilesPictures)
{
    const struct {
        float music, effects;
        int guideLine;
        const char *musicPair, *effectPair, *guidePair;
    } cases[] = {{100, 0, 1, "on", "off", "on"}, {0, 100, 2, "off", "on", "off"}, {50, 7, 3, "file", "file", "file"}};
    startBattle();
    for (const auto& c : cases) {
        data()->setGameMusicVolume(c.music);
        data()->setGameEFTVolume(c.effects);
        data()->setGuideLineState(c.guideLine);
        PauseLayer* panel = pause();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(battle()->getGameState(), GameScene::kStatePaused);
        // The panel's own fades run at normal speed, whatever speed the battle had.
        EXPECT_FLOAT_EQ(director->getScheduler()->getTimeScale(), 1.0f);
        EXPECT_EQ(pair(panel->btn1_open, panel->btn1_close), c.musicPair) << c.music;
        EXPECT_EQ(pair(panel->btn2_open, panel->btn2_close), c.effectPair) << c.effects;
        EXPECT_EQ(pair(panel->btn3_open, panel->btn3_close), c.guidePair) << c.guideLine;
        EXPECT_EQ(panel->bg_mask->getOpacity(), 0) << "fades in";
        seconds(0.25f);
        EXPECT_EQ(panel->bg_mask->getOpacity(), 255);
        tap(panel->resumeGame);
        // The panel must be gone before the next row, because pause() takes the first panel it
        // finds and would return the old one.
        seconds(0.4f);
        ASSERT_EQ(onBattle<PauseLayer>(), nullptr);
    }
}

TEST_F(PauseLayerTest, ATouchedHalfClicksThenAppliesAndSavesItsSetting)
{
    startBattle();
    // Each setting starts opposite to the half touched below, so the tap has something to change.
    data()->setGameMusicVolume(0);
    data()->setGameEFTVolume(100);
    PauseLayer* panel = pause();
    ASSERT_NE(panel, nullptr);
    // Forgets the sounds made up to here, so that the clicks counted below are the switches' own.
    sounds.clear();

    tap(panel->btn2_close);
    EXPECT_EQ(sounds.effects(), std::vector<std::string>{"UI_click.mp3"});
    EXPECT_FLOAT_EQ(data()->getGameEFTVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.0f);
    EXPECT_EQ(pair(panel->btn2_open, panel->btn2_close), "off");

    tap(panel->btn1_open);
    EXPECT_FLOAT_EQ(data()->getGameMusicVolume(), 100.0f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 1.0f) << "full at once";
    EXPECT_EQ(pair(panel->btn1_open, panel->btn1_close), "on");

    tap(panel->btn3_close);
    EXPECT_EQ(data()->getGuideLineState(), 2);
    tap(panel->btn3_close);
    EXPECT_EQ(data()->getGuideLineState(), 2) << "the selected half writes the same again";
    // Four touches give four clicks, the repeated one on the selected half included.
    EXPECT_EQ(sounds.effects().size(), 4u);
    EXPECT_EQ(battle()->getGameState(), GameScene::kStatePaused) << "the switches leave the battle paused";
}

TEST_F(PauseLayerTest, ContinueAndBackGiveTheBattleBackAtItsSpeedWithItsButtons)
{
    startBattle();
    for (bool back : {false, true}) {
        // The two factors multiply: 0.5 * 2.2 gives the time scale of 1.1 expected after the panel
        // has closed.
        battle()->setSlowActionScale(0.5f);
        battle()->setGameSpeedScale(2.2f);
        e2d::Node* monster = e2d::Node::create();
        battle()->addChild(monster);
        battle()->getMonsterArray()->addObject(monster);
        // Moves 10 units a second at normal speed, for far longer than the test runs, so a
        // standstill can come from the pause alone.
        monster->runAction(e2d::MoveBy::create(100.0f, e2d::Vec2(1000, 0)));
        hud()->isAutoFireBought = back;
        // Two old hints are planted in both passes. Without an auto-fire use spent both must go,
        // and with one spent a single new hint takes their place.
        hud()->addChild(e2d::Node::create(), 0, HudLayer::kHintTag);
        hud()->addChild(e2d::Node::create(), 0, HudLayer::kHintTag);

        PauseLayer* panel = pause();
        ASSERT_NE(panel, nullptr);
        const float x = monster->getPositionX();
        seconds(0.2f);
        EXPECT_FLOAT_EQ(monster->getPositionX(), x) << "paused";
        tap(back ? panel->closeOptionLayer : panel->resumeGame);
        EXPECT_NE(onBattle<PauseLayer>(), nullptr) << "waits for fadeout";
        seconds(0.4f);
        EXPECT_EQ(onBattle<PauseLayer>(), nullptr);
        EXPECT_EQ(battle()->getGameState(), GameScene::kStateRunning);
        // The pause had set the scale to 1, so the battle's own speed has to be put back on
        // leaving.
        EXPECT_FLOAT_EQ(director->getScheduler()->getTimeScale(), 1.1f);
        seconds(0.1f);
        EXPECT_GT(monster->getPositionX(), x) << "moves again";
        bool hudButton = false;
        // Looks for the HUD's pause button among the registered ones; if it were left out, the
        // battle could not be paused a second time.
        for (e2d::Ref* entry : *buttons()->getButtonArray())
            hudButton = hudButton || static_cast<ButtonConfigDTO*>(entry)->getButton() == hud()->quitGame;
        EXPECT_TRUE(hudButton);
        EXPECT_FALSE(battle()->isAutoFire) << "auto-fire stays off";

        // With an auto-fire use spent, one hint beside the auto-fire button replaces the others.
        int hints = 0;
        e2d::Node* hint = nullptr;
        for (e2d::Node* child : hud()->getChildren())
            if (child->getTag() == HudLayer::kHintTag) {
                ++hints;
                hint = child;
            }
        EXPECT_EQ(hints, back ? 1 : 0);
        if (back && hint) {
            // The hint is a child of the HUD but the auto-fire button may hang under another node,
            // so its position goes through world space into the HUD's.
            const e2d::Vec2 at = hud()->convertToNodeSpace(
                hud()->autoFireBtn->getParent()->convertToWorldSpace(hud()->autoFireBtn->getPosition()));
            EXPECT_FLOAT_EQ(hint->getPositionX(), at.x - 20.0f);
            // The drop below the button is taken from the speed button's height, not from the
            // auto-fire button's own.
            EXPECT_FLOAT_EQ(hint->getPositionY(), at.y - 0.45f * hud()->gameSpeedBtn->getContentSize().height);
        }
        // The lookup by tag gives one child at a time, so it is repeated until none is left and
        // the next pass starts without hints.
        while (e2d::Node* old = hud()->getChildByTag(HudLayer::kHintTag))
            old->removeFromParentAndCleanup(true);
        // The monster is in the battle's array as well as among its children, so it is taken out
        // of both.
        battle()->getMonsterArray()->removeObject(monster, true);
        monster->removeFromParentAndCleanup(true);
    }
}

TEST_F(PauseLayerTest, OnlyTheChoicePresentWhenFadeoutEndsIsCarriedOut)
{
    startBattle();
    PauseLayer* panel = pause();
    ASSERT_NE(panel, nullptr);
    tap(panel->resumeGame);
    EXPECT_EQ(panel->getMoveoutType(), PauseLayer::kResume);
    // This second tap lands while the fade-out is still playing and replaces the choice of the
    // first.
    tap(panel->quitGame);
    EXPECT_EQ(panel->getMoveoutType(), PauseLayer::kQuit);
    seconds(0.4f);
    EXPECT_EQ(battle()->getGameState(), GameScene::kStatePaused) << "no continue";
    EXPECT_FALSE(panel->isVisible()) << "quit hides the panel and closes the iris";
    seconds(0.9f);
    EXPECT_NE(runningRoot<MenuScene_1>(), nullptr);
}

TEST_F(PauseLayerTest, QuitEndsTheChallengeReportsAndOpensTheMenuWithItsMusic)
{
    GameConfig::getInstance()->setIsChallengeEpicMode(true);
    startBattle(2, 3, 2);
    // Raised again after the start, so that the flag is known to be up when quit is chosen and its
    // fall can be put down to the quit.
    GameConfig::getInstance()->setIsChallengeEpicMode(true);
    const int strength = data()->getStrength();
    PauseLayer* panel = pause();
    ASSERT_NE(panel, nullptr);
    tap(panel->quitGame);
    // The fade-out has ended and the iris has been added, but the battle is still the running
    // scene and can be looked at.
    seconds(0.35f);
    EXPECT_FALSE(GameConfig::getInstance()->getIsChallengeEpicMode());
    EXPECT_TRUE(saysLast(analytics(), "\"mission\":\"关卡第2章第3关第2难度\",\"cause\":\"退出游戏\"")) << analytics();
    e2d::Node* iris = battle()->getChildren().back();
    EXPECT_EQ(iris->getLocalZOrder(), 2000);
    seconds(0.9f);
    MenuScene_1* menu = runningRoot<MenuScene_1>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(enteredFromGame(menu));
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(data()->getStrength(), strength);
}

TEST_F(PauseLayerTest, RestartKeepsTheChallengeAndReloadsTheBattleOfItsMode)
{
    struct Case {
        int mode, side, gameType;
        // The level record the battle was opened with: the special modes carry their own.
        int chapter, level, difficulty;
    };
    // The loader's game type is 2 when the side is 1; in the rows with side 0 it equals the mode:
    // 0, 1 or 3.
    for (const Case& c :
        {Case{0, 0, 0, 1, 1, 1}, Case{1, 0, 1, 9, 9, 9}, Case{0, 1, 2, 1, 1, 1}, Case{3, 0, 3, 8, 9, 8}}) {
        // The battle starts as an ordinary level and the flag goes up afterwards, so finding it
        // still up at the end shows that the restart kept it.
        GameConfig::getInstance()->setIsChallengeEpicMode(false);
        startBattle();
        GameConfig::getInstance()->setIsChallengeEpicMode(true);
        // Replaces the level that startBattle() chose, so the report must name this record: the
        // last row expects chapter 8, level 9, difficulty 8.
        GameConfig::getInstance()->setChoosedDto(battlescreens::level(c.chapter, c.level, c.difficulty));
        battle()->setGameMode(c.mode);
        battle()->setGameVSState(c.side);
        const int strength = data()->getStrength();
        PauseLayer* panel = pause();
        ASSERT_NE(panel, nullptr);
        tap(panel->restartGame);
        // Covers the fade-out and the iris together, up to the loading screen.
        seconds(1.3f);
        const std::string mission = "关卡第" + std::to_string(c.chapter) + "章第" + std::to_string(c.level) + "关第" +
            std::to_string(c.difficulty) + "难度";
        EXPECT_TRUE(saysLast(analytics(), "\"mission\":\"" + mission + "\",\"cause\":\"重开游戏\"")) << analytics();
        EXPECT_TRUE(GameConfig::getInstance()->getIsChallengeEpicMode());
        LoadingView* loader = runningRoot<LoadingView>();
        ASSERT_NE(loader, nullptr) << c.gameType;
        EXPECT_EQ(loader->getGameType(), c.gameType);
        EXPECT_EQ(data()->getStrength(), strength) << "a restart costs nothing";
        runner.reset();
        stepper = nullptr;
    }
}

} // namespace
