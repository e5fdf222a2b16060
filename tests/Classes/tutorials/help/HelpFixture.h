#pragma once
// The demonstration host and the help screens over the resource pack on a 1136 x 640 view:
// a real campaign battle on the battle runner (which leaves the start screens to the test),
// or a screen on a scene of its own; frames are a sixtieth of a second, and taps go through
// the director's view.
#include <memory>
#include <string>
#include <vector>

#include "../../battle/BattleFixture.h"
#include "base/LegacyArray.h"
#include "base/Scheduler.h"
#include "battle/BattleRunner.h"
#include "platform/GLView.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"
#include "tutorials/GuideLayer_BG.h"
#include "tutorials/Guide_Base.h"

namespace helptest {

class HelpFixture : public battletest::BattleFixture {
protected:
    void TearDown() override
    {
        runner.reset();
        frame(); // the runner's scene leaves with the fixture's
        BattleFixture::TearDown();
    }

    // The level on the runner, which leaves every start screen to the test.
    void play(int levelKey, std::uint32_t seed = 5)
    {
        BattleRunSettings settings;
        settings.levelKey = levelKey;
        settings.seed = seed;
        settings.closeStartScreens = false;
        runner = std::make_unique<BattleRunner>(settings);
        ASSERT_TRUE(runner->start());
        battle = runner->battle();
    }
    // A scene of the runner's own, for a screen without a battle.
    void runScene(e2d::Scene* own)
    {
        runner = std::make_unique<BattleRunner>(BattleRunSettings());
        ASSERT_TRUE(runner->startScene(own));
        step();
    }
    void step() { runner->step(); }
    void steps(int count) { runner->run(count); }
    // Frames until the predicate holds, at most `limit`; whether it held.
    template <class F> bool stepUntil(F done, int limit = 3000)
    {
        for (int n = 0; n < limit; ++n) {
            if (done())
                return true;
            step();
        }
        return done();
    }
    bool stepUntilState(int state, int limit = 3000)
    {
        return stepUntil([this, state] { return battle->getGameState() == state; }, limit);
    }

    // The host over the battle, or null.
    GuideLayer_BG* host() const { return nodes::firstChildOf<GuideLayer_BG>(battle); }

    // A tap at a world point through the director's view; the button's callback runs a
    // frame later.
    void tap(e2d::Vec2 at)
    {
        e2d::GLView* view = director->getOpenGLView();
        float xs[] = {at.x * view->getScaleX()};
        float ys[] = {(view->getDesignResolutionSize().height - at.y) * view->getScaleY()};
        intptr_t ids[] = {3};
        view->handleTouchesBegin(1, ids, xs, ys);
        view->handleTouchesEnd(1, ids, xs, ys);
    }
    // A tap on the middle of a node, then the frames that run the button's callback.
    void tapOn(e2d::Node* node, int frames = 3)
    {
        tap(node->getParent()->convertToWorldSpace(node->getPosition()));
        steps(frames);
    }

    static bool isRegistered(e2d::Sprite* button)
    {
        e2d::__Array* entries = ZBButton::getInstance()->getButtonArray();
        for (ssize_t i = 0; entries && i < entries->count(); ++i)
            if (static_cast<ButtonConfigDTO*>(entries->getObjectAtIndex(i))->getButton() == button)
                return true;
        return false;
    }
    static ssize_t registeredCount()
    {
        e2d::__Array* entries = ZBButton::getInstance()->getButtonArray();
        return entries ? entries->count() : 0;
    }

    float timeScale() const { return director->getScheduler()->getTimeScale(); }
    void setTimeScale(float scale) { director->getScheduler()->setTimeScale(scale); }

    static Guide_Base* shown(GuideHost* h) { return dynamic_cast<Guide_Base*>(h->guideLayer); }

    std::unique_ptr<BattleRunner> runner;
};

} // namespace helptest
