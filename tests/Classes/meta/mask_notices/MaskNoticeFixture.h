#pragma once
// The face-mask notices over the pack's own screens: the battle fixture's store, pack and seed,
// with every screen class real (no stand-ins), the battle's sounds recorded, and the helpers the
// notice tests share: taps through the view, the menu and map opened as their openers open them,
// and the battle on the headless runner.
#include <functional>
#include <memory>
#include <string>

#include "../../ScreenChecks.h"
#include "../../battle/BattleFixture.h"
#include "2d/Director.h"
#include "base/Scheduler.h"
#include "battle/BattleRunner.h"
#include "data/GameConfig.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/MenuScene_1.h"
#include "platform/GLView.h"
#include "toolkit/BattleSound.h"
#include "toolkit/NodeSupport.h"

namespace masknotices {

class MaskNoticeFixture : public battletest::BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        battlesound::setEngine(&sounds);
        ZBButton::setClickPlayer([](const char*) {});
        ZBButton::getInstance()->touchesCancel(e2d::Vec2::ZERO);
        // No login rewards are due: the menu opens no pop-up of its own.
        data()->setRewardDayCount(31);
        data()->setGameBeginGuideState(5);
        GameConfig::getInstance()->setTryFaceMaskID(0);
        GameConfig::getInstance()->setTryFaceMaskState(GameConfig::kTryOutNone);
    }
    void TearDown() override
    {
        stepper = nullptr;
        if (runner) {
            runner.reset();
            BattleFixture::frame(); // the battle's scene leaves with the fixture's
        }
        ZBButton::getInstance()->touchesEnd(e2d::Vec2::ZERO);
        ZBButton::setClickPlayer(nullptr);
        GameConfig::getInstance()->setTryFaceMaskID(0);
        GameConfig::getInstance()->setTryFaceMaskState(GameConfig::kTryOutNone);
        battlesound::setEngine(nullptr);
        BattleFixture::TearDown();
    }

    static ZBButton* buttons() { return ZBButton::getInstance(); }
    static bool isRegistered(e2d::Sprite* sprite) { return sprite && screenchecks::isRegistered(sprite); }
    static bool shows(e2d::Sprite* sprite, const char* picture) { return screenchecks::shows(sprite, picture); }

    // One frame: the runner's fixed step while a battle runs on it, else a sixtieth of a second.
    void frame()
    {
        if (stepper)
            stepper();
        else
            BattleFixture::frame();
    }
    void frames(int count)
    {
        for (int n = 0; n < count; ++n)
            frame();
    }
    void seconds(float length) { frames(static_cast<int>(length * 60.0f + 0.5f)); }

    // The campaign level on the headless runner, which leaves the start screens to themselves;
    // frames until the battle waits for one of its screens or runs (at most ten seconds).
    GameScene* startOnRunner(int levelKey)
    {
        BattleRunSettings settings;
        settings.levelKey = levelKey;
        settings.seed = 5;
        settings.closeStartScreens = false;
        runner = std::make_unique<BattleRunner>(settings);
        EXPECT_TRUE(runner->start());
        battlesound::setEngine(&sounds);
        stepper = [this] { runner->step(); };
        battle = runner->battle();
        runUntil({2, 6, 9, 15}, 600);
        return battle;
    }
    // Frames until the battle is in one of the states; false after `limit` frames.
    bool runUntil(std::initializer_list<int> states, int limit)
    {
        for (int n = 0; n <= limit; ++n) {
            for (int s : states)
                if (battle && battle->getGameState() == s)
                    return true;
            if (n < limit)
                frame();
        }
        return false;
    }

    // A tap at a design point (the view shows the design space 1 : 1), then the frames a
    // button's callback needs.
    void tapAt(e2d::Vec2 at)
    {
        e2d::GLView* view = director->getOpenGLView();
        float xs[] = {at.x * view->getScaleX()};
        float ys[] = {(view->getDesignResolutionSize().height - at.y) * view->getScaleY()};
        intptr_t ids[] = {3};
        view->handleTouchesBegin(1, ids, xs, ys);
        view->handleTouchesEnd(1, ids, xs, ys);
        frames(2);
    }
    void tap(e2d::Node* node)
    {
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->getParent(), nullptr);
        tapAt(node->getParent()->convertToWorldSpace(node->getPosition()));
    }

    // The scene in front: the running one, or the fixture's before its first drawn frame.
    e2d::Scene* currentScene() const
    {
        e2d::Scene* running = director->getRunningScene();
        return running ? running : scene;
    }
    // The first root of the running scene of the class, else null.
    template <class T> T* runningRoot() const { return nodes::firstChildOf<T>(director->getRunningScene()); }

    // The main menu and the level map as their openers show them; the frame that enters them
    // has run.
    MenuScene_1* openMenu()
    {
        MenuScene_1* menu = screenchecks::openMainMenu();
        frame();
        return menu;
    }
    CheckPointChooseLayer* openMap()
    {
        CheckPointChooseLayer* map = screenchecks::openLevelMap();
        frame();
        return map;
    }

    battlesound::RecordingEngine sounds;
    std::unique_ptr<BattleRunner> runner;
    std::function<void()> stepper;
};

} // namespace masknotices
