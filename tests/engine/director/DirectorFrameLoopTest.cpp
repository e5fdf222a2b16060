/*
 * Drives the director's main loop tick by tick on a clock that the fixture moves by hand, and
 * checks what a tick does to the frame count, the buffer swaps, the delta time and the autorelease
 * pool. The tests attach a view, start the animation and then alternate advance() with mainLoop().
 * The first tick after a start or a resume draws nothing, so a test that wants one drawn frame
 * needs two ticks. A PoolProbe sets a flag when it is destroyed, which shows whether the tick
 * drained the pool.
 */
#include "PoolProbe.h"
#include "harness/ScreenFixture.h"
#include "platform/DirectorCaller.h"

using namespace e2d;

namespace {

class DirectorFrameLoop : public e2dtest::ScreenFixture {};

TEST_F(DirectorFrameLoop, FirstTickAfterStartIsSkippedButDrainsThePool)
{
    attachView(1136, 640);
    director->startAnimation();

    // After autorelease() the pool holds the one reference to the probe, so the flag turns true
    // exactly when the pool is drained.
    bool destroyed = false;
    (new PoolProbe(&destroyed))->autorelease();
    advance(16000);
    director->mainLoop();
    EXPECT_EQ(director->getTotalFrames(), 0u);
    EXPECT_EQ(surface->swaps, 0);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.0f);
    EXPECT_TRUE(destroyed);

    // The delta below is 0.016 and not 0.032, because the skipped tick still took its clock
    // reading.
    advance(16000);
    director->mainLoop();
    EXPECT_EQ(director->getTotalFrames(), 1u);
    EXPECT_EQ(surface->swaps, 1);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.016f);
}

TEST_F(DirectorFrameLoop, DeltaKeepsMicrosecondsAtLargeClockValues)
{
    // Adding 20 to 999990 microseconds carries into the next second and leaves 10, so the delta is
    // one second minus 999980 microseconds. Floats of this size lie 128 apart, far too coarse for
    // that.
    seconds = 1765000000;
    microseconds = 999990;
    attachView(1136, 640);
    director->startAnimation();
    director->mainLoop();
    advance(20);  // crosses a whole second
    director->mainLoop();
    EXPECT_EQ(director->getTotalFrames(), 1u);
    // Converting 1765000001 to a float first would lose the whole delta.
    EXPECT_NEAR(director->getDeltaTime(), 0.00002f, 1e-7);
}

TEST_F(DirectorFrameLoop, TicksWithoutTimeOrWithAFailedClockDrawNothing)
{
    attachView(1136, 640);
    director->startAnimation();
    director->mainLoop();

    struct Tick {
        long micros;
        bool clockFails;
        unsigned int framesAfter;
    };
    // The rows build on each other, and framesAfter is the running total. The failed tick leaves
    // the last good reading in place, so the third row measures 32 ms: 16 from the failed tick and
    // 16 of its own.
    const Tick ticks[] = {
        {0, false, 0},      // no time passed
        {16000, true, 0},   // the clock cannot be read
        {16000, false, 1},  // time since the last good reading
        {0, false, 1},
    };
    for (const auto& t : ticks) {
        bool destroyed = false;
        (new PoolProbe(&destroyed))->autorelease();
        advance(t.micros);
        clockFails = t.clockFails;
        director->mainLoop();
        EXPECT_EQ(director->getTotalFrames(), t.framesAfter);
        EXPECT_TRUE(destroyed) << "the pool is drained on every tick";
    }
    clockFails = false;
    EXPECT_EQ(surface->swaps, 1);
}

TEST_F(DirectorFrameLoop, ABackwardClockGivesZeroDelta)
{
    attachView(1136, 640);
    director->startAnimation();
    director->mainLoop();
    // The raw difference is -0.005 s. It is reported as a delta of 0, and the tick then counts as
    // one in which no time passed.
    advance(-5000);
    director->mainLoop();
    EXPECT_EQ(director->getTotalFrames(), 0u);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.0f);
}

TEST_F(DirectorFrameLoop, StoppedAnimationDoesNothingAndRestartSkipsItsFirstTick)
{
    attachView(1136, 640);
    director->startAnimation();
    director->mainLoop();
    advance(16000);
    director->mainLoop();
    ASSERT_EQ(director->getTotalFrames(), 1u);

    director->stopAnimation();
    bool destroyed = false;
    (new PoolProbe(&destroyed))->autorelease();
    advance(5000000);
    director->mainLoop();
    EXPECT_EQ(director->getTotalFrames(), 1u);
    EXPECT_FALSE(destroyed) << "a stopped loop does not drain the pool";
    // The probe is still in the pool and points at the local flag, so it has to go before the flag
    // leaves scope.
    PoolManager::getInstance()->getCurrentPool()->clear();

    director->startAnimation();
    advance(16000);
    director->mainLoop();
    EXPECT_EQ(director->getTotalFrames(), 1u) << "the time while stopped never reaches the frame";
    advance(16000);
    director->mainLoop();
    EXPECT_EQ(director->getTotalFrames(), 2u);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.016f);
}

TEST_F(DirectorFrameLoop, PauseDrawsAtFourFramesASecondAndResumeSkipsOneTick)
{
    attachView(1136, 640);
    director->startAnimation();
    EXPECT_EQ(DirectorCaller::sharedDirectorCaller()->getInterval(), 1);

    director->pause();
    EXPECT_TRUE(director->isPaused());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 0.25);
    // The caller counts display refreshes per tick: 0.25 s at 60 refreshes a second is 15.
    EXPECT_EQ(DirectorCaller::sharedDirectorCaller()->getInterval(), 15);
    // This is the skipped first tick; the next one sees 0.25 s and gives the single frame counted
    // below.
    director->mainLoop();
    advance(250000);
    director->mainLoop();
    EXPECT_EQ(director->getTotalFrames(), 1u) << "a paused director still draws";

    director->resume();
    EXPECT_FALSE(director->isPaused());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(DirectorCaller::sharedDirectorCaller()->getInterval(), 1);
    advance(16000);
    director->mainLoop();
    EXPECT_EQ(director->getTotalFrames(), 1u);
    advance(16000);
    director->mainLoop();
    EXPECT_EQ(director->getTotalFrames(), 2u);
}

TEST_F(DirectorFrameLoop, IntervalWhileStoppedIsOnlyStored)
{
    attachView(1136, 640);
    director->startAnimation();
    director->stopAnimation();
    // The caller keeps its old interval until startAnimation() hands over the new one, where 1/30
    // s becomes 2 refreshes.
    director->setAnimationInterval(1.0 / 30);
    EXPECT_EQ(DirectorCaller::sharedDirectorCaller()->getInterval(), 1);
    director->startAnimation();
    EXPECT_EQ(DirectorCaller::sharedDirectorCaller()->getInterval(), 2);
}

TEST_F(DirectorFrameLoop, DisplayRefreshesDriveOneFramePerInterval)
{
    attachView(1136, 640);
    director->setAnimationInterval(1.0 / 30);
    director->startAnimation();
    DirectorCaller* caller = DirectorCaller::sharedDirectorCaller();
    // At 2 refreshes per tick, six refreshes give three calls of the main loop.
    for (int i = 0; i < 6; ++i) {
        advance(16667);
        caller->displayRefresh();
    }
    // Three frames: the first is skipped as the first after start.
    EXPECT_EQ(surface->contextCalls, 3);
    EXPECT_EQ(director->getTotalFrames(), 2u);
}

TEST_F(DirectorFrameLoop, EndPurgesAtTheNextTickAndDetachesTheView)
{
    attachView(1136, 640);
    director->startAnimation();
    director->end();
    Director* old = director;
    EXPECT_EQ(Director::getInstance(), old) << "the purge waits for the main loop";
    director->mainLoop();
    EXPECT_TRUE(surface->removed);
    EXPECT_FALSE(DirectorCaller::sharedDirectorCaller()->isMainLoopRunning());
    // The fixture's pointer still names the purged director, so it must be replaced before
    // anything else uses it.
    director = Director::getInstance();  // a fresh director for the fixture's end
    EXPECT_EQ(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getWinSize(), Size::ZERO);
}

TEST_F(DirectorFrameLoop, AttachingTheViewTakesItsDesignSize)
{
    // With false as the last argument the design size stays that of the frame, until the test sets
    // another below.
    GLView* view = attachView(960, 640, false);
    EXPECT_EQ(director->getOpenGLView(), view);
    EXPECT_EQ(director->getWinSize(), Size(960, 640));
    view->setDesignResolutionSize(1136, 640, ResolutionPolicy::FIXED_WIDTH);
    // The width is fixed at 1136, so the height is 640 × 1136 / 960 = 757.33, rounded up to 758.
    EXPECT_EQ(director->getWinSize(), Size(1136, 758));
    EXPECT_EQ(director->getVisibleSize(), Size(1136, 758));
    EXPECT_EQ(director->getWinSizeInPixels(), Size(1136, 758));
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 1.0f);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(director->getProjection(), Director::Projection::_3D);
    EXPECT_FALSE(director->isDisplayStats());
}

} // namespace
