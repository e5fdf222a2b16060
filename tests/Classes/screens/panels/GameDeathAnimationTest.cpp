// The defeat panel opened by a real battle's loss: no gold, the ducked music, the lose streak
// and first-defeat counters, the advice buttons that work at once, quit and restart after 3 s,
// the guide restart, and the music given back whichever way the panel is left.
#include "screens/GameDeathAnimation.h"
#include "../../ScreenChecks.h"
#include "PanelFixture.h"
#include "label/Label.h"
#include "meta/CheckPointChooseLayer.h"
#include "screens/LoadingView.h"

namespace {

// Puts a running battle into its lost state through lose(), picks the defeat panel out of the
// battle's children and then taps its buttons, steps time and reads back saved data, sounds and
// music volume. Time matters throughout: the panel ducks the music and works its advice buttons at
// once, while quit and restart are not registered for the first three seconds. The tests that loop
// over battles drop the runner and clear the step callback at the end of each pass, because that
// callback calls into the runner and startBattle() builds both anew.
class GameDeathAnimationTest : public panelstest::PanelFixture {
protected:
    GameDeathAnimation* lose()
    {
        // The battle may run at another speed, so the scale goes back to 1 and the seconds the
        // tests step are the panel's own.
        director->getScheduler()->setTimeScale(1.0f);
        battle()->setGameState(GameScene::kStateLost);
        // The battle acts on its new state while a frame runs, so the panel is looked up after
        // one.
        frame();
        GameDeathAnimation* panel = onBattle<GameDeathAnimation>();
        // A fatal assertion cannot be used in a function that returns a value, so each caller
        // asserts the pointer again before using it.
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    // Counts the buttons registered for touch. The panel adds its two timed buttons late, so this
    // tells "not there yet" (0) from "ready" (2).
    static int registered() { return static_cast<int>(buttons()->getButtonArray()->count()); }
};

TEST_F(GameDeathAnimationTest, ADefeatPaysNothingAndDucksTheMusicOnlyWhenItIsOn)
{
    for (float music : {100.0f, 0.0f}) {
        data()->setGameMusicVolume(music);
        data()->setGameBeginGuideState(5);
        data()->setUserMoney(250);
        data()->setFaceMaskID(3);
        startBattle();
        audio()->playBackgroundMusic("bgm2.mp3", true);
        // The saved setting runs from 0 to 100 and the engine's volume from 0 to 1, so 100 becomes
        // 1.0.
        audio()->setBackgroundMusicVolume(music / 100.0f);
        // Drops what the battle's start has played, so that the exact list compared below holds
        // the defeat's sounds alone.
        sounds.clear();
        GameDeathAnimation* panel = lose();
        ASSERT_NE(panel, nullptr);
        for (e2d::Label* label : {panel->checkPointLab, panel->additionGoldLab, panel->allGoldLab})
            EXPECT_EQ(label->getString(), "0");
        EXPECT_EQ(data()->getUserMoney(), 250);
        // The whole list is compared, so an extra sound or a swapped order fails as well.
        EXPECT_EQ(sounds.effects(), (std::vector<std::string>{"char1_dead.mp3", "fight_lose.mp3"}));
        // A ducked volume is 0.4. With the music off it must stay 0, since setting 0.4 there would
        // make silent music audible.
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), music ? 0.4f : 0.0f);
        EXPECT_FALSE(panel->frame1->isVisible());
        // Just past the 3.5 s step that gives the music back and after the frame has been shown.
        seconds(3.6f);
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), music ? 1.0f : 0.0f);
        EXPECT_TRUE(panel->frame1->isVisible());
        EXPECT_EQ(panel->frame1->getLocalZOrder(), 900);
        EXPECT_EQ(panel->frame1->getOpacity(), 0) << "its own picture stays clear";
        EXPECT_EQ(panel->checkPointLab->getOpacity(), 255) << "its contents fade in";
        // The word of the lost ribbon comes in with them, drawn over the ribbon.
        const e2d::Label* word = nullptr;
        for (e2d::Node* child : panel->frame1->getChildren())
            if (auto* label = dynamic_cast<e2d::Label*>(child); label && label->getString() == "失败")
                word = label;
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->getOpacity(), 255);
        // With the frame's own picture clear, its first picture is the panel behind the words:
        // it spans the frame, comes in with them and holds every word and icon on it.
        auto* backing = dynamic_cast<e2d::Sprite*>(panel->frame1->getChildren().front());
        ASSERT_NE(backing, nullptr);
        EXPECT_EQ(backing->getOpacity(), 255);
        const e2d::Rect back = backing->getBoundingBox();
        EXPECT_EQ(back.size, panel->frame1->getContentSize());
        for (e2d::Node* child : panel->frame1->getChildren()) {
            const e2d::Rect box = child->getBoundingBox();
            // The child boxes and the backing's box are both in the frame's coordinates, and two
            // opposite corners inside an upright rectangle put the whole box inside it.
            EXPECT_TRUE(back.containsPoint({box.getMinX(), box.getMinY()}) &&
                back.containsPoint({box.getMaxX(), box.getMaxY()}))
                << "a word or icon off the panel at " << box.origin.x << "," << box.origin.y;
        }
        // The runner goes first and the callback right after, with no frame between them: a frame
        // would step a runner that is gone.
        runner.reset();
        stepper = nullptr;
    }
}

TEST_F(GameDeathAnimationTest, EachDefeatCountsTheStreakAndTheFirstDefeatOnceTheirLevelsAreCleared)
{
    // Each row starts from a lose streak of 4 and a win streak of 5, so 5 and 0 afterwards mean
    // the defeat was counted, and 4 and 5 mean it was not.
    struct Case {
        bool cleared231, cleared121;
        int firstLoseBefore, firstLoseAfter;
        int loseAfter, winAfter;
    };
    // The streaks change in the rows where 231 is cleared. The first-defeat state goes from 1 to 2
    // with both levels cleared, while 0, 2 and 3 stay as they are.
    const Case cases[] = {
        {false, false, 1, 1, 4, 5},
        {true, true, 1, 2, 5, 0},
        {true, true, 0, 0, 5, 0},
        {false, true, 2, 2, 4, 5},
        {false, true, 3, 3, 4, 5},
    };
    // One battle serves all rows, because each row reads a new panel from its scene file instead
    // of losing the battle again.
    startBattle();
    for (const Case& c : cases) {
        setLevelState(231, c.cleared231 ? 1 : 0);
        setLevelState(121, c.cleared121 ? 1 : 0);
        data()->setComboLoseCount(4);
        data()->setComboWinCount(5);
        data()->setFirstLoseState(c.firstLoseBefore);
        e2d::Node* panel = screens::openScreenFile("GameFailMaskLayer.sbi");
        ASSERT_NE(dynamic_cast<GameDeathAnimation*>(panel), nullptr);
        // No frame runs between this and the checks, so the counting must be done by the time the
        // panel has been added.
        battle()->addChild(panel);
        EXPECT_EQ(data()->getComboLoseCount(), c.loseAfter);
        EXPECT_EQ(data()->getComboWinCount(), c.winAfter);
        EXPECT_EQ(data()->getFirstLoseState(), c.firstLoseAfter) << c.firstLoseBefore;
        panel->removeFromParentAndCleanup(true);
    }
}

TEST_F(GameDeathAnimationTest, QuitAndRestartWaitThreeSecondsAndLeadToTheMenuAndTheLevelMap)
{
    for (bool restart : {false, true}) {
        data()->setGameBeginGuideState(5);
        startBattle();
        GameDeathAnimation* panel = lose();
        ASSERT_NE(panel, nullptr);
        // This early tap must do nothing, as the buttons are not registered yet.
        tap(restart ? panel->restartGame : panel->quitGame);
        EXPECT_TRUE(panel->isVisible()) << "nothing in the first 3 s";
        EXPECT_EQ(registered(), 0);
        seconds(3.0f);
        EXPECT_EQ(registered(), 2);
        // They fade in from clear, and a clear button takes no touch.
        seconds(0.4f);
        // The music is stopped first, so finding it playing after the tap proves that the tap
        // started it.
        audio()->stopBackgroundMusic(false);
        tap(restart ? panel->restartGame : panel->quitGame);
        EXPECT_FALSE(panel->isVisible());
        EXPECT_TRUE(audio()->isBackgroundMusicPlaying()) << "the menu music starts at once";
        EXPECT_EQ(battle()->getChildren().back()->getLocalZOrder(), 2000) << "the iris";
        // Long enough for the iris to close and the next scene to take over.
        seconds(0.9f);
        if (restart) {
            EXPECT_NE(runningRoot<CheckPointChooseLayer>(), nullptr) << "the level map, not the lost level";
        } else {
            MenuScene_1* menu = runningRoot<MenuScene_1>();
            ASSERT_NE(menu, nullptr);
            EXPECT_TRUE(enteredFromGame(menu));
        }
        runner.reset();
        stepper = nullptr;
    }
}

TEST_F(GameDeathAnimationTest, TheAdviceButtonsWorkAtOnceAndTheMusicComesBackWhenThePanelLeaves)
{
    struct Case {
        bool skill;
        const char* screen;
    };
    // The second value is the name under which the opened screen is counted: the skill button
    // leads to "MainMenu" and the mask button to "MaskChooseLayer".
    for (const Case& c : {Case{true, "MainMenu"}, Case{false, "MaskChooseLayer"}}) {
        data()->setGameBeginGuideState(5);
        data()->setGameMusicVolume(100);
        startBattle();
        GameDeathAnimation* panel = lose();
        ASSERT_NE(panel, nullptr);
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.4f);
        sounds.clear();
        // Tapped with no wait after the defeat, unlike quit and restart.
        tap(c.skill ? panel->gotoSkillBtn : panel->gotoMaskBtn);
        EXPECT_EQ(sounds.effects(), std::vector<std::string>{"UI_click.mp3"});
        EXPECT_FALSE(panel->isVisible());
        seconds(1.0f);
        MenuScene_1* menu = runningRoot<MenuScene_1>();
        ASSERT_NE(menu, nullptr) << c.screen;
        EXPECT_FALSE(menu->getIsAddBanner());
        EXPECT_EQ(opened(c.screen), 1);
        // The screen must be a child of the menu at z-order 10, and not merely have been opened
        // somewhere.
        bool onMenu = false;
        for (e2d::Node* child : menu->getChildren())
            onMenu = onMenu || (dynamic_cast<battlescreens::RouteFixture*>(child) && child->getLocalZOrder() == 10);
        EXPECT_TRUE(onMenu) << c.screen;
        // Left 1.8 s after the defeat: the 3.5 s step never came, the music is full again.
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 1.0f);
        runner.reset();
        stepper = nullptr;
        // The list of opened screens is static and outlives the battle, so it is emptied for the
        // next pass to count from zero.
        battlescreens::RouteFixture::opened().clear();
    }
}

TEST_F(GameDeathAnimationTest, WithTheOpeningGuideUnfinishedBothButtonsRestartLevelOneWithTheGuide)
{
    for (bool restart : {false, true}) {
        data()->setGameBeginGuideState(1);
        startBattle(1, 2, 1);
        // Progress is written after the battle has started, with values the guide restart must
        // undo: skill 2 goes from 3 to 0 and the level from 3 to 1.
        data()->setUserSkill2Level(3);
        data()->setUserChapter(1);
        data()->setUserCheckPoint(3);
        data()->setUserDifficulty(1);
        GameDeathAnimation* panel = lose();
        ASSERT_NE(panel, nullptr);
        seconds(3.1f);
        audio()->stopBackgroundMusic(false);
        tap(restart ? panel->restartGame : panel->quitGame);
        seconds(0.9f);
        EXPECT_NE(runningRoot<LoadingView>(), nullptr);
        // The key is chapter * 100 + level * 10 + difficulty, so 111 is level 1-1 on easy,
        // although the lost battle was 1-2.
        EXPECT_EQ(GameConfig::getInstance()->chosenLevelKey("test"), 111);
        EXPECT_EQ(data()->getGameBeginGuideState(), 1);
        EXPECT_EQ(data()->getUserSkill2Level(), 0);
        EXPECT_EQ(data()->getUserCheckPoint(), 1);
        // The music was stopped before the tap and must still be silent, the opposite of leaving
        // for the menu or the map.
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying()) << "the music is left alone";
        runner.reset();
        stepper = nullptr;
    }
}

TEST_F(GameDeathAnimationTest, EachButtonSaysWhatItDoesAlsoDuringTheOpeningGuide)
{
    struct Case {
        const char* name;
        int guideState;
        const char* restartFace;
        const char* quitFace;
        // The faces held under a finger: the same words as the rest faces.
        const char* restartHeld;
        const char* quitHeld;
    };
    // With the guide unfinished both buttons lead to the same restart, so they must carry the same
    // faces.
    const Case cases[] = {
        {"guide done: the level map and the main menu", 5, "fail_to_map.png", "quit_1.png", "fail_to_map_2.png",
            "quit_2.png"},
        {"opening guide: both play 1-1 again", 1, "restart_1.png", "restart_1.png", "restart_2.png", "restart_2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data()->setGameBeginGuideState(c.guideState);
        startBattle();
        GameDeathAnimation* panel = lose();
        ASSERT_NE(panel, nullptr);
        seconds(3.1f);
        ASSERT_EQ(registered(), 2);
        EXPECT_TRUE(screenchecks::shows(panel->restartGame, c.restartFace));
        EXPECT_TRUE(screenchecks::shows(panel->quitGame, c.quitFace));
        // A press let go off the button shows its rest face again, the same one.
        for (e2d::Sprite* button : {panel->restartGame, panel->quitGame}) {
            // A node's position is in its parent's space and a touch is in world space, so the
            // point is converted through the parent.
            const e2d::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
            touch(true, at.x, at.y);
            EXPECT_TRUE(screenchecks::shows(button, button == panel->restartGame ? c.restartHeld : c.quitHeld))
                << button->getName() << " held";
            // The finger lifts near the window's corner, away from the button, so the press ends
            // without choosing anything and the panel is still there for the next button.
            touch(false, 5.0f, 5.0f);
            frame();
        }
        EXPECT_TRUE(screenchecks::shows(panel->restartGame, c.restartFace));
        EXPECT_TRUE(screenchecks::shows(panel->quitGame, c.quitFace));
        runner.reset();
        stepper = nullptr;
    }
}

} // namespace
