// The fixed-step frame: its length is given, not read from the clock, and drawing is optional.
#include <functional>
#include <string>
#include <vector>

#include "2d/EventDispatcher.h"
#include "2d/RenderTexture.h"
#include "2d/Scene.h"
#include "PoolProbe.h"
#include "base/EventListenerCustom.h"
#include "base/Scheduler.h"
#include "harness/ScreenFixture.h"
#include "renderer/Configuration.h"
#include "renderer/CustomCommand.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/QuadCommand.h"
#include "renderer/QuadPieces.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

using namespace e2d;

namespace {

// Records the frame's events and scheduler ticks in the order they happen.
class DirectorRunFrame : public e2dtest::ScreenFixture {
protected:
    // The base set-up comes first, because the director and the view are needed here. The
    // listeners and the scheduler callback write into the same list, so a test can compare the
    // order of the update and the events that follow it with one vector.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        attachView(1136, 640);
        for (const char* name :
            {Director::EVENT_AFTER_UPDATE, Director::EVENT_AFTER_VISIT, Director::EVENT_AFTER_DRAW}) {
            std::string event = name;
            auto* listener = EventListenerCustom::create(name, [this, event](EventCustom*) { steps.push_back(event); });
            director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
            listeners.push_back(listener);
        }
        // The fixture itself is the key of this callback, and TearDown() uses the same key to
        // unschedule it.
        director->getScheduler()->schedulePerFrame(
            [this](float dt) {
                ticks.push_back(dt);
                steps.push_back("tick");
                if (onTick)
                    onTick();
            },
            this, 0, false);
    }
    // The callbacks capture the fixture, so they are taken out of the scheduler and the dispatcher
    // before the base tears down. A test that ends the director must first clear the listener list
    // and fetch the new director, since both are used here.
    void TearDown() override
    {
        director->getScheduler()->unscheduleUpdate(this);
        for (EventListener* listener : listeners)
            director->getEventDispatcher()->removeEventListener(listener);
        ScreenFixture::TearDown();
    }

    std::vector<std::string> steps;
    std::vector<float> ticks;
    // Plain pointers without a reference of their own, so they are valid only as long as the
    // dispatcher keeps the listeners.
    std::vector<EventListener*> listeners;
    // Runs inside the scheduler's update, after the tick is recorded. It stands for game code that
    // queues commands or switches scenes during an update; left empty, it does nothing.
    std::function<void()> onTick;
};

TEST_F(DirectorRunFrame, RunsTheGivenLengthWithOrWithoutDrawing)
{
    struct Case {
        bool draw;
        std::vector<std::string> steps;
        // Swaps added by this case alone; the test sums them, because the surface keeps a running
        // count.
        int swaps;
    };
    const Case cases[] = {
        {false, {"tick", Director::EVENT_AFTER_UPDATE}, 0},
        {true, {"tick", Director::EVENT_AFTER_UPDATE, Director::EVENT_AFTER_VISIT, Director::EVENT_AFTER_DRAW}, 1},
    };
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    clockFails = true; // the clock is never read
    unsigned int frames = director->getTotalFrames();
    int swaps = 0;
    for (const Case& c : cases) {
        steps.clear();
        ticks.clear();
        bool destroyed = false;
        (new PoolProbe(&destroyed))->autorelease();
        // The scale reaches the scheduler's callback, which gets 1.5 / 60 = 0.025 s, but not the
        // director's own delta, which stays 1 / 60.
        director->getScheduler()->setTimeScale(1.5f);
        director->runFrame(1.0f / 60, c.draw);
        director->getScheduler()->setTimeScale(1.0f);
        EXPECT_EQ(steps, c.steps) << "draw " << c.draw;
        ASSERT_EQ(ticks.size(), 1u);
        EXPECT_FLOAT_EQ(ticks[0], 1.5f / 60) << "the scheduler scales the given length";
        EXPECT_FLOAT_EQ(director->getDeltaTime(), 1.0f / 60);
        EXPECT_EQ(director->getRunningScene(), scene) << "the pending scene is switched in either way";
        // A frame counts even when it is not drawn.
        EXPECT_EQ(director->getTotalFrames(), ++frames);
        swaps += c.swaps;
        EXPECT_EQ(surface->swaps, swaps);
        EXPECT_TRUE(destroyed) << "the pool is drained";
    }
}

TEST_F(DirectorRunFrame, AnUndrawnFrameDropsWhatItsUpdateQueued)
{
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Renderer* renderer = director->getRenderer();
    bool ran = false;
    // The renderer is given the address of this command, so it lives in the test's scope and
    // outlasts both frames.
    CustomCommand queued;
    queued.func = [&ran] { ran = true; };
    bool textureGone = false;
    // The update draws into a render texture that is freed with the frame's pool, and queues
    // a command of its own.
    onTick = [&] {
        RenderTexture* target = RenderTexture::create(8, 8);
        ASSERT_NE(target, nullptr);
        // The release that follows drops the creator's reference and leaves the render texture as
        // the probe's owner, so the flag tells when the texture is freed.
        target->setUserObject(new PoolProbe(&textureGone));
        target->getUserObject()->release();
        target->begin();
        target->end();
        queued.init(0);
        renderer->addCommand(&queued);
    };
    director->runFrame(1.0f / 60, false);
    // The second frame must queue nothing of its own, so that whatever ran in it could only come
    // from the first.
    onTick = nullptr;
    // If the texture were still alive, the drawn frame below would prove nothing about commands
    // whose owner is gone.
    ASSERT_TRUE(textureGone) << "the render texture is freed with the undrawn frame";

    // Under the sanitizers, a freed command left in the queue is a use after free here.
    director->runFrame(1.0f / 60, true);
    EXPECT_FALSE(ran) << "the next drawn frame runs nothing of the undrawn one";
    EXPECT_EQ(renderer->getDrawnBatches(), 0);
}

TEST_F(DirectorRunFrame, TheSoftwareFlushCountStartsAgainAtEveryTargetBound)
{
    // Quads drawn on the window, then a render texture bound and left: binding a framebuffer
    // flushes what the last one binned, so each target counts from its bind.
    Configuration* configuration = Configuration::getInstance();
    // The setting is shared by the whole process. It is forced on so that the result does not
    // depend on the machine, and the detected value is put back at the end.
    const bool detected = configuration->rasterisesInSoftware();
    configuration->setRasterisesInSoftware(true);
    director->runWithScene(Scene::create());
    director->runFrame(1.0f / 60, true); // the scene comes in: what an update queues then is dropped
    Renderer* renderer = director->getRenderer();
    const unsigned char pixel[4] = {255, 255, 255, 255};
    Texture2D texture;
    ASSERT_TRUE(texture.initWithData(pixel, 4, Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
    GLProgramState* state =
        GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    // Only their number matters: it is the count expected before the bind.
    std::vector<V3F_C4B_T2F_Quad> quads(5);
    QuadCommand onWindow;
    CustomCommand beforeBind, inTarget;
    // No count can be -1, so a command that never ran is not mistaken for a reading of 0.
    long seenBefore = -1, seenInTarget = -1;
    // The count is read when the renderer reaches the command, not when it is queued, so it covers
    // what was drawn up to that point.
    beforeBind.func = [&seenBefore] { seenBefore = quadsSinceSoftwareFlush(); };
    inTarget.func = [&seenInTarget] { seenInTarget = quadsSinceSoftwareFlush(); };
    // The commands share order 0 and run as they are queued: five quads on the window, a reading
    // of 5, the bind of the render texture, a reading of 0, and the return to the window.
    onTick = [&] {
        onWindow.init(0, texture.getName(), state, BlendFunc::DISABLE, quads.data(), 5, Mat4::IDENTITY);
        renderer->addCommand(&onWindow);
        beforeBind.init(0);
        renderer->addCommand(&beforeBind);
        RenderTexture* target = RenderTexture::create(8, 8);
        ASSERT_NE(target, nullptr);
        target->begin();
        inTarget.init(0);
        renderer->addCommand(&inTarget);
        target->end();
    };
    director->runFrame(1.0f / 60, true);
    onTick = nullptr;
    EXPECT_EQ(seenBefore, 5);
    EXPECT_EQ(seenInTarget, 0);
    EXPECT_EQ(quadsSinceSoftwareFlush(), 0) << "the window bound again counts from there";
    configuration->setRasterisesInSoftware(detected);
}

TEST_F(DirectorRunFrame, ADrawnFrameThatSwitchesScenesRunsNothingTheLeavingSceneQueued)
{
    struct Loop {
        const char* name;
        std::function<void()> frame;
    };
    // The same scenario runs through both ways of making a frame. The second needs the clock moved
    // first, or its tick would count as one without time.
    const Loop loops[] = {{"fixed step", [this] { director->runFrame(1.0f / 60, true); }}, {"clock", [this] {
                                                                                                advance(16667);
                                                                                                director->mainLoop();
                                                                                            }}};
    for (const Loop& loop : loops) {
        SCOPED_TRACE(loop.name);
        Scene* leaving = Scene::create();
        // The second round finds the first round's next scene still running, so it has to replace
        // it.
        if (director->getRunningScene())
            director->replaceScene(leaving);
        else
            director->runWithScene(leaving);
        // The clock's first tick after the start measures no time and does nothing.
        for (int n = 0; n < 2 && director->getRunningScene() != leaving; ++n)
            loop.frame();
        ASSERT_EQ(director->getRunningScene(), leaving);

        // A node of the leaving scene draws during the update (as an afterimage drawn into a
        // render texture does) and the same update switches to the next scene.
        bool ownerGone = false;
        // The scene's child carries the probe, so the flag turns true when the leaving scene has
        // let go of its nodes.
        Node* owner = Node::create();
        owner->setUserObject(new PoolProbe(&ownerGone));
        owner->getUserObject()->release();
        leaving->addChild(owner);
        bool ranAfterOwnerGone = false;
        CustomCommand queued;
        // Running while the owner still lives is allowed. The result latches once the command runs
        // after the owner is gone, and a later run cannot reset it.
        queued.func = [&] { ranAfterOwnerGone = ranAfterOwnerGone || ownerGone; };
        Scene* next = Scene::create();
        // Acts in one update only: it clears itself as its last step, after which the captures
        // must not be used.
        onTick = [&] {
            queued.init(0);
            director->getRenderer()->addCommand(&queued);
            director->replaceScene(next);
            onTick = nullptr;
        };
        loop.frame();
        EXPECT_EQ(director->getRunningScene(), next);
        EXPECT_TRUE(ownerGone) << "the leaving scene is released in the frame";
        EXPECT_FALSE(ranAfterOwnerGone);
        // A command left over in the queue would run in this frame, when its owner is long gone.
        loop.frame();
        EXPECT_FALSE(ranAfterOwnerGone);
    }
}

TEST_F(DirectorRunFrame, PausedOrEmptyFramesStillSwitchScenesOrDrainThePool)
{
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->pause();
    // Pausing stops the scheduler's tick but not the switch to the pending scene.
    director->runFrame(1.0f / 60, false);
    EXPECT_TRUE(ticks.empty()) << "a paused director does not tick";
    EXPECT_EQ(director->getRunningScene(), scene);
    director->resume();

    // Taken after the paused frame, so that the comparison covers the empty frames alone.
    const unsigned int frames = director->getTotalFrames();
    // Zero, negative and positive but too short to count: these lengths give no tick, no frame and
    // no swap, yet the pool is still drained.
    for (float dt : {0.0f, -1.0f, 1e-8f}) {
        bool destroyed = false;
        (new PoolProbe(&destroyed))->autorelease();
        director->runFrame(dt, true);
        EXPECT_TRUE(destroyed) << dt;
        EXPECT_TRUE(ticks.empty()) << dt;
    }
    EXPECT_EQ(director->getTotalFrames(), frames);
    EXPECT_EQ(surface->swaps, 0);
}

TEST_F(DirectorRunFrame, EndPurgesInsteadOfAFrame)
{
    // The request waits for the next frame of either loop; here runFrame() carries it out and
    // returns without ticking.
    director->end();
    director->runFrame(1.0f / 60, true);
    EXPECT_TRUE(ticks.empty());
    EXPECT_TRUE(surface->removed);
    listeners.clear(); // they went with the old director
    // TearDown() goes through this pointer, which would otherwise still name the purged director.
    director = Director::getInstance();
}

} // namespace
