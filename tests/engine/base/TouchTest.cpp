#include <gtest/gtest.h>

#include "base/Touch.h"

using namespace e2d;

namespace {

// Stands for the director's conversion: a 640-point-high view with y downwards, shifted so a
// getter that skipped it would answer a point it could not be mistaken for.
Vec2 flipInto640(const Vec2& viewPoint) { return Vec2(viewPoint.x + 1000, 640 - viewPoint.y); }

class TouchConversion : public testing::Test {
protected:
    // A director made by another test of this binary would have set its own.
    void SetUp() override { Touch::setSceneConversion(nullptr); }
    void TearDown() override { Touch::setSceneConversion(nullptr); }
};

} // namespace

TEST_F(TouchConversion, EveryScenePositionGoesThroughTheConversion)
{
    Touch::setSceneConversion(&flipInto640);
    Touch touch;
    touch.setTouchInfo(2, 10, 20);
    touch.setTouchInfo(2, 15, 60);

    EXPECT_EQ(touch.getLocation(), Vec2(1015, 580));
    EXPECT_EQ(touch.getPreviousLocation(), Vec2(1010, 620));
    EXPECT_EQ(touch.getStartLocation(), Vec2(1010, 620));
    EXPECT_EQ(touch.getDelta(), Vec2(5, -40));
    // The view positions stay as stored.
    EXPECT_EQ(touch.getLocationInView(), Vec2(15, 60));
    EXPECT_EQ(touch.getPreviousLocationInView(), Vec2(10, 20));
    EXPECT_EQ(touch.getID(), 2);
}

TEST_F(TouchConversion, WithoutAConversionTheViewPointIsAnswered)
{
    Touch touch;
    touch.setTouchInfo(0, 30, 40);
    EXPECT_EQ(touch.getLocation(), Vec2(30, 40));
    // A new touch's previous point is the origin after its first update.
    EXPECT_EQ(touch.getPreviousLocation(), Vec2(0, 0));
    EXPECT_EQ(touch.getStartLocation(), Vec2(30, 40));
}
