/*
 * Feeds samples to the shared accelerometer dispatcher and notices to the controller connection
 * handler, and checks what comes out. Both are process-wide instances, so each test puts its
 * changes back: the accelerometer fixture switches the dispatcher off and resets the orientation,
 * and the controller test destroys the handler.
 */
#include <gtest/gtest.h>

#include "2d/AccelerometerDispatcher.h"
#include "base/Controller.h"

using namespace e2d;

namespace {

class Accelerometer : public ::testing::Test {
protected:
    // Samples are dropped while the dispatcher is off, so it has to be on before a test sends one.
    void SetUp() override { dispatcher()->setAccelerometerEnabled(true); }
    void TearDown() override
    {
        dispatcher()->setAccelerometerEnabled(false);
        dispatcher()->setInterfaceOrientation(AccelerometerDispatcher::ORIENTATION_LANDSCAPE_RIGHT);
    }
    static AccelerometerDispatcher* dispatcher() { return AccelerometerDispatcher::sharedAccelerometerDispatcher(); }
};

TEST_F(Accelerometer, SamplesAreRotatedByTheInterfaceOrientation)
{
    struct Case {
        int orientation;
        double x, y;
    };
    // x and y differ so that a swap or a changed sign shows. Landscape right maps (x, y) to (−y,
    // x): (0.5, 0.25) becomes (−0.25, 0.5). The last two rows, an unknown orientation and the
    // out-of-range 9, must give that same result.
    const Case cases[] = {
        {AccelerometerDispatcher::ORIENTATION_PORTRAIT, 0.5, 0.25},
        {AccelerometerDispatcher::ORIENTATION_PORTRAIT_UPSIDE_DOWN, -0.25, -0.5},
        {AccelerometerDispatcher::ORIENTATION_LANDSCAPE_RIGHT, -0.25, 0.5},
        {AccelerometerDispatcher::ORIENTATION_LANDSCAPE_LEFT, 0.25, -0.5},
        // An undetermined orientation is logged and taken as landscape.
        {AccelerometerDispatcher::ORIENTATION_UNKNOWN, -0.25, 0.5},
        {9, -0.25, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        dispatcher()->setInterfaceOrientation(c.orientation);
        dispatcher()->accelerometer({0.5, 0.25, -0.8, 42.25});
        const Acceleration& acc = dispatcher()->getLastAcceleration();
        EXPECT_DOUBLE_EQ(acc.x, c.x);
        EXPECT_DOUBLE_EQ(acc.y, c.y);
        // Turning the screen affects only x and y; z and the timestamp pass through.
        EXPECT_DOUBLE_EQ(acc.z, -0.8);
        EXPECT_DOUBLE_EQ(acc.timestamp, 42.25);
    }
}

// The timestamps tell the samples apart: 1 arrives while the dispatcher is on, 2 while it is off,
// so a last timestamp of 1 means the second was dropped and the first kept.
TEST_F(Accelerometer, SwitchingOffDropsSamplesAndKeepsTheInstance)
{
    AccelerometerDispatcher* first = dispatcher();
    dispatcher()->accelerometer({0.1, 0.2, 0.3, 1});
    dispatcher()->setAccelerometerEnabled(false);
    dispatcher()->accelerometer({0.9, 0.9, 0.9, 2});
    EXPECT_DOUBLE_EQ(dispatcher()->getLastAcceleration().timestamp, 1);
    dispatcher()->setAccelerometerEnabled(true);
    dispatcher()->setAccelerometerInterval(0.05f);
    EXPECT_EQ(AccelerometerDispatcher::sharedAccelerometerDispatcher(), first);
    EXPECT_FLOAT_EQ(dispatcher()->getAccelerometerInterval(), 0.05f);
}

TEST(ControllerConnection, NoticesReachTheCallbacksOnlyWhileObserved)
{
    EXPECT_TRUE(Controller::s_allController.empty());
    auto* handler = ControllerConnectionEventHandler::getInstance();
    // Only its address matters: the handler passes the pointer on untouched, so any object can
    // stand for a controller.
    int pad = 0;
    std::vector<std::pair<char, void*>> seen;
    handler->onControllerConnected(&pad);  // not observed yet
    handler->observerConnection([&](void* c) { seen.push_back({'+', c}); }, [&](void* c) { seen.push_back({'-', c}); });
    handler->onControllerConnected(&pad);
    handler->onControllerDisconnected(&pad);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair('+', static_cast<void*>(&pad)));
    EXPECT_EQ(seen[1], std::make_pair('-', static_cast<void*>(&pad)));

    // Empty callbacks are skipped rather than called.
    handler->observerConnection(nullptr, nullptr);
    handler->onControllerConnected(&pad);
    handler->onControllerDisconnected(&pad);
    EXPECT_EQ(seen.size(), 2u);

    // The handler pointer is dead from here on. The next getInstance makes a new instance with no
    // observers, and the second destroy removes that one again.
    ControllerConnectionEventHandler::destroyInstance();
    EXPECT_FALSE(ControllerConnectionEventHandler::getInstance()->isObserving());
    ControllerConnectionEventHandler::destroyInstance();
}

} // namespace
