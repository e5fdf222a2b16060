// Every way out of an online battle leaves the game's shared state as the game keeps it between
// scenes: the battle's 1.5 × speed above all, which the lost connection's button once carried
// into the menus and every wait after them. The scene-state watch finds each kind of leftover.
#include <string>

#include <gtest/gtest.h>

#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "PvpLocalFixture.h"
#include "base/Scheduler.h"
#include "toolkit/HeldTime.h"
#include "toolkit/SceneStateWatch.h"
#include "toolkit/ZBButton.h"
#include "versus/LostConnectLayer.h"
#include "versus/PVPResultLayer.h"

namespace {

using pvplocal::PvpLocalFixture;

// Adds to the fixture the clean-up of the director's own state, its time scale and its pause,
// which these tests change and which would outlive a test that stops early at a failed assertion.
class WaysOutTest : public PvpLocalFixture {
protected:
    void TearDown() override
    {
        // Speed and pause are put right before the base class's TearDown, because that one still
        // runs a frame.
        director->getScheduler()->setTimeScale(1.0f);
        if (director->isPaused())
            director->resume();
        PvpLocalFixture::TearDown();
    }
    static float timeScale() { return e2d::Director::getInstance()->getScheduler()->getTimeScale(); }
    // Puts each entry on an indented line of its own for the failure messages. An empty list gives
    // an empty text.
    static std::string joined(const std::vector<std::string>& lines)
    {
        std::string out;
        for (const std::string& line : lines)
            out += "\n  " + line;
        return out;
    }
    // Looks at direct children only and returns the first of the type, or null. The caller must
    // therefore name the right parent: the lost connection's notice hangs on the scene, the result
    // panel on the field.
    template <class T> T* shownOn(e2d::Node* parent)
    {
        for (e2d::Node* child : parent->getChildren())
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        return nullptr;
    }
};

TEST_F(WaysOutTest, EveryWayOutOfTheOnlineBattleLeavesTheSharedStateAsItWas)
{
    enum class Way { LostConnection, ResultQuit, ResultContinue };
    const struct {
        const char* name;
        Way way;
    } cases[] = {
        {"the lost connection's button", Way::LostConnection},
        {"the result panel's quit", Way::ResultQuit},
        {"the result panel's continue", Way::ResultContinue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp ran once for the whole test, so each round repeats its resets. The connection
        // state is set as well, because the first case leaves the game with a lost connection.
        GameConfig::getInstance()->resetGameData();
        GameConfig::getInstance()->setGameReadyState(GameConfig::kOpponentLevels);
        GameConfig::getInstance()->setGameLostConnectState(GameConfig::kConnected);
        GameConfig_Opponent::getInstance()->resetGameData();
        // The first case drops the connection, and the cases after it need it back before their
        // field opens.
        if (!session()->isConnected())
            session()->connect();
        startField();
        // Without this check the 1.0 expected at the end would prove nothing, since the battle
        // might never have changed the speed.
        ASSERT_FLOAT_EQ(timeScale(), 1.5f) << "the running battle plays at its speed";
        e2d::Scene* battleScene = director->getRunningScene();
        // The watch is shown the battle scene first, so that the next scene it meets counts as a
        // change and is examined.
        scenestate::Watch watch;
        EXPECT_TRUE(watch.atFrame(battleScene, true).empty()) << "the first scene is no change";
        switch (c.way) {
        case Way::LostConnection: {
            session()->dropConnection();
            frame();
            auto* notice = shownOn<LostConnectLayer>(battleScene);
            ASSERT_NE(notice, nullptr);
            tap(notice->btn2);
            break;
        }
        case Way::ResultQuit:
        case Way::ResultContinue: {
            // The won state is set directly, with no battle played out, and the next frame puts up
            // the result panel.
            field()->setGameState(GameScene::kStateOnlineWon);
            frame();
            auto* panel = shownOn<PVPResultLayer>(field());
            ASSERT_NE(panel, nullptr);
            seconds(1.2f);
            tap(c.way == Way::ResultQuit ? panel->quitGame : panel->nextGame);
            break;
        }
        }
        std::vector<std::string> found;
        // The watch runs after every frame, including the one in which the scene changes, where
        // leftovers are reported. 300 frames are the limit, and the assertion after the loop tells
        // a way out that never left from one that left cleanly.
        for (int n = 0; n < 300 && director->getRunningScene() == battleScene; ++n) {
            frame();
            for (std::string& fault : watch.atFrame(director->getRunningScene(), true))
                found.push_back(std::move(fault));
        }
        ASSERT_NE(director->getRunningScene(), battleScene) << "the way out leaves the battle";
        EXPECT_TRUE(found.empty()) << "left over:" << joined(found);
        EXPECT_FLOAT_EQ(timeScale(), 1.0f);
        // The old runner goes before the next round starts a field, and the stepper with it,
        // because it steps through that runner.
        runner.reset();
        stepper = nullptr;
        frame();
    }
}

// Each kind of leftover put back over a new scene is found, and only at the change of scene.
TEST_F(WaysOutTest, TheWatchFindsEachKindOfLeftoverAtTheChangeOfScene)
{
    // OwnHeldTime and DimUnderDialog are the permitted twins of HeldTime and StandingDim: a hold
    // by the new scene's own node, and a dim with a dialog over it. The watch must stay silent for
    // both.
    enum class Leftover {
        None,
        TimeScale,
        Paused,
        StrayButton,
        DuckedMusic,
        HeldTime,
        OwnHeldTime,
        StandingDim,
        DimUnderDialog
    };
    // found is a part of the report's text that must appear, or null where nothing may be
    // reported.
    const struct {
        const char* name;
        Leftover leftover;
        const char* found;
    } cases[] = {
        {"nothing left", Leftover::None, nullptr},
        {"a battle's speed", Leftover::TimeScale, "time runs at a scale"},
        {"a slow motion's", Leftover::TimeScale, "time runs at a scale"},
        {"the director paused", Leftover::Paused, "director is still paused"},
        {"a gone screen's button", Leftover::StrayButton, "buttons of a screen that is gone"},
        {"a result's duck of the music", Leftover::DuckedMusic, "music plays at a volume"},
        {"a cover's hold of the screen beneath", Leftover::HeldTime, "time is still held"},
        {"the new scene's own hold", Leftover::OwnHeldTime, nullptr},
        {"a dim whose dialog is gone", Leftover::StandingDim, "a dim stands"},
        {"a dim under its dialog", Leftover::DimUnderDialog, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scenestate::Watch watch;
        // The saved volume and the playing volume start out equal at 100, so the music is reported
        // only in the case that turns the playing volume down.
        UserData::getInstance()->setGameMusicVolume(100.0f);
        audio()->playBackgroundMusic("bgm1.mp3", true);
        audio()->setBackgroundMusicVolume(100.0f);
        e2d::Scene* before = e2d::Scene::create();
        director->replaceScene(before);
        // replaceScene takes effect in a later frame, so frames are run until the new scene is the
        // running one, 60 at the most.
        for (int n = 0; n < 60 && director->getRunningScene() != before; ++n)
            frame();
        ASSERT_EQ(director->getRunningScene(), before);
        EXPECT_TRUE(watch.atFrame(director->getRunningScene(), true).empty());
        // This node belongs to the scene about to go. A button or a hold of time tied to it is
        // what a gone screen leaves behind.
        e2d::Sprite* button = e2d::Sprite::create();
        before->addChild(button);
        ZBButton::getInstance()->removeAllbutton();
        e2d::Scene* after = e2d::Scene::create();
        HeldTime hold;
        const auto addDim = [after] {
            after->addChild(e2d::LayerColor::create(e2d::Color4B(0, 0, 0, 150), 1136, 640));
            return after->getChildren().back();
        };
        switch (c.leftover) {
        case Leftover::None: break;
        case Leftover::TimeScale:
            // Two cases share this kind and are told apart by name: 1.5 is faster than normal and
            // 0.2 slower, and both must be reported.
            director->getScheduler()->setTimeScale(std::string(c.name) == "a battle's speed" ? 1.5f : 0.2f);
            break;
        case Leftover::Paused: director->pause(); break;
        case Leftover::StrayButton:
            ZBButton::getInstance()->addButton(button, nullptr, nullptr, nullptr, nullptr, nullptr);
            break;
        case Leftover::DuckedMusic: audio()->setBackgroundMusicVolume(0.4f); break;
        case Leftover::HeldTime: hold.hold(button, nullptr); break;
        case Leftover::OwnHeldTime: {
            e2d::Node* screen = e2d::Node::create();
            after->addChild(screen);
            // The holding node is a child of the new scene, unlike the button in the case above,
            // so this hold is no leftover.
            hold.hold(screen, nullptr);
            break;
        }
        case Leftover::StandingDim: addDim(); break;
        case Leftover::DimUnderDialog: {
            addDim();
            e2d::Sprite* dialog = e2d::Sprite::create();
            // The dialog is 400 x 200 around the middle of the 1136 x 640 dim, so it spans x from
            // 368 to 768 and y from 220 to 420. It is added after the dim and so lies over it.
            dialog->setContentSize(e2d::Size(400, 200));
            dialog->setPosition(e2d::Vec2(568, 320));
            after->addChild(dialog);
            break;
        }
        }
        EXPECT_TRUE(watch.atFrame(director->getRunningScene(), true).empty()) << "no change of scene yet";
        director->replaceScene(after);
        // A paused director still changes its scene, at its slower pace.
        std::vector<std::string> found;
        for (int n = 0; n < 60 && director->getRunningScene() == before; ++n) {
            frame();
            // The list is replaced in each frame, not added to. The loop ends with the change of
            // scene, so what remains is the report of that very frame.
            found = watch.atFrame(director->getRunningScene(), true);
        }
        ASSERT_NE(director->getRunningScene(), before);
        if (!c.found) {
            EXPECT_TRUE(found.empty()) << joined(found);
        } else {
            // Exactly one report is wanted: a leftover must be found, and must not set off the
            // check for another kind.
            ASSERT_EQ(found.size(), 1u) << joined(found);
            EXPECT_NE(found[0].find(c.found), std::string::npos) << found[0];
        }
        // Everything a case may have changed is undone without asking which case it was, so the
        // next one starts with no hold, no buttons, no music, normal speed and a running director.
        hold.release();
        ZBButton::getInstance()->removeAllbutton();
        audio()->stopBackgroundMusic(false);
        director->getScheduler()->setTimeScale(1.0f);
        if (director->isPaused())
            director->resume();
    }
}

} // namespace
