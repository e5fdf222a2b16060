/*
 * Runs the director frame by frame with scenes that log their lifecycle calls, and compares the
 * order of those calls when scenes start, are replaced or end. Starting and replacing only mark a
 * scene as next; the switch happens inside a later main loop tick, before that tick draws. The
 * scenes write to one shared log, which take empties, so each check sees only what happened since
 * the last. The first tick after a start is skipped, which is why the tests run two frames before
 * the first scene counts as running.
 */
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "harness/ScreenFixture.h"
#include "base/Scheduler.h"

using namespace e2d;

namespace {

// Global so that scenes can write to it without knowing the fixture; SetUp empties it because it
// outlives each test.
std::vector<std::string> g_calls;

// A scene that logs its lifecycle calls.
class LoggingScene : public Scene {
public:
    // The result is autoreleased: a test that needs the scene after the director has dropped it
    // must retain it.
    static LoggingScene* create(const std::string& name)
    {
        auto* s = new LoggingScene(name);
        s->init();
        s->autorelease();
        return s;
    }
    void onEnter() override
    {
        // Logged before the base call, as in the other overrides, so anything the base call sets
        // off appears after it.
        g_calls.push_back(_name + ".onEnter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        g_calls.push_back(_name + ".didFinish");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override
    {
        g_calls.push_back(_name + ".didStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override
    {
        g_calls.push_back(_name + ".onExit");
        Scene::onExit();
    }
    void cleanup() override
    {
        g_calls.push_back(_name + ".cleanup");
        Scene::cleanup();
    }
    void visit(Renderer* renderer, const Mat4& transform, uint32_t flags) override
    {
        g_calls.push_back(_name + ".visit");
        Scene::visit(renderer, transform, flags);
    }

private:
    explicit LoggingScene(const std::string& name) : _name(name) {}
    std::string _name;
};

class SceneSwitch : public e2dtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        g_calls.clear();
        attachView(1136, 640);
    }
    void frame()
    {
        // 16000 microseconds, seen by the director as a delta of 0.016 s.
        advance(16000);
        director->mainLoop();
    }
    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        // Swapping hands over the calls and leaves the log empty in one step.
        out.swap(g_calls);
        return out;
    }
};

typedef std::vector<std::string> Calls;

TEST_F(SceneSwitch, TheFirstSceneRunsFromTheFirstDrawnFrame)
{
    LoggingScene* first = LoggingScene::create("A");
    director->runWithScene(first);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    frame();  // skipped: first tick after the start
    EXPECT_TRUE(take().empty());
    frame();
    EXPECT_EQ(take(), (Calls{"A.onEnter", "A.didFinish", "A.visit"}));
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_TRUE(first->isRunning());
    EXPECT_FALSE(director->isSendCleanupToScene());
}

TEST_F(SceneSwitch, ReplacingSwitchesAtTheNextFrameOldExitBeforeNewEnter)
{
    LoggingScene* a = LoggingScene::create("A");
    director->runWithScene(a);
    frame();
    frame();
    take();

    LoggingScene* b = LoggingScene::create("B");
    // Keeps A alive past the switch so its reference count can be read. A count of 1 then means
    // that both the director's and the pool's references are gone.
    a->retain();
    director->replaceScene(b);
    EXPECT_EQ(director->getRunningScene(), a) << "effective at the next frame";
    EXPECT_TRUE(take().empty());
    frame();
    EXPECT_EQ(take(), (Calls{"A.didStart", "A.onExit", "A.cleanup", "B.onEnter", "B.didFinish", "B.visit"}));
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_EQ(a->getReferenceCount(), 1u) << "the director let go of the old scene";
    a->release();
}

// Replacing a scene that is still pending cleans it up at once, inside replaceScene and not at the
// next frame. The repeated call with B must do nothing, or B.cleanup would already be logged for
// it.
TEST_F(SceneSwitch, TwoReplacementsInOneFrameRunOnlyTheSecond)
{
    LoggingScene* a = LoggingScene::create("A");
    director->runWithScene(a);
    frame();
    frame();
    take();

    LoggingScene* b = LoggingScene::create("B");
    LoggingScene* c = LoggingScene::create("C");
    director->replaceScene(b);
    director->replaceScene(b);  // already pending: nothing
    director->replaceScene(c);
    EXPECT_EQ(take(), (Calls{"B.cleanup"})) << "the pending scene is not running, so no onExit";
    frame();
    EXPECT_EQ(take(), (Calls{"A.didStart", "A.onExit", "A.cleanup", "C.onEnter", "C.didFinish", "C.visit"}));
    EXPECT_EQ(director->getRunningScene(), c);
}

TEST_F(SceneSwitch, ReplaceBeforeRunIsRefused)
{
    LoggingScene* b = LoggingScene::create("B");
    director->replaceScene(b);
    // No runWithScene has started the loop, so it is started by hand; otherwise the empty log
    // would say nothing about B being refused.
    director->startAnimation();
    frame();
    frame();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_TRUE(take().empty());
}

TEST_F(SceneSwitch, EndExitsAndCleansTheRunningScene)
{
    LoggingScene* a = LoggingScene::create("A");
    director->runWithScene(a);
    frame();
    frame();
    take();
    director->end();
    frame();
    // Unlike a replacement, ending sends no didStart.
    EXPECT_EQ(take(), (Calls{"A.onExit", "A.cleanup"}));
    // Ending is complete after that frame, so the fixture's pointer is fetched again before it is
    // used further.
    director = Director::getInstance();
}

TEST_F(SceneSwitch, TheSchedulerTicksTheActionManagerAndScaledUpdates)
{
    LoggingScene* a = LoggingScene::create("A");
    director->runWithScene(a);
    frame();
    frame();
    ASSERT_NE(director->getScheduler(), nullptr);
    ASSERT_NE(director->getActionManager(), nullptr);
    float seen = 0;
    director->getScheduler()->schedulePerFrame([&](float dt) { seen = dt; }, this, 0, false);
    director->getScheduler()->setTimeScale(2.0f);
    frame();
    // 0.016 × the time scale of 2.
    EXPECT_FLOAT_EQ(seen, 0.032f);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.016f) << "the director's delta is unscaled";
    director->pause();
    seen = 0;
    // Two frames, because the tick right after a pause can be the skipped one and would prove
    // nothing by itself.
    frame();
    frame();
    EXPECT_FLOAT_EQ(seen, 0.0f);
    director->resume();
    director->getScheduler()->setTimeScale(1.0f);
    // The callback refers to the local variable seen, so it must be gone from the scheduler before
    // the test returns.
    director->getScheduler()->unscheduleUpdate(this);
}

} // namespace
