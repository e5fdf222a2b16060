/*
 * Checks how finger IDs are mapped to touch slots, and what a touch reports about its position and
 * lifetime. Listeners sit on the scene itself, and touches() drives them with raw IDs. The digits
 * in the log are slot numbers in the order in which the fingers were reported.
 */
#include "DispatcherFixture.h"

using namespace e2d;
using e2dtest::Log;

namespace {

class TouchSlots : public e2dtest::DispatcherFixture {};

TEST_F(TouchSlots, FingersTakeTheLowestFreeSlot)
{
    // Fingers 100, 200 and 300 take slots 0, 1 and 2. Ending 200 frees slot 1, which 400 then
    // takes, so ending 100, 300, 400 logs "ended021".
    allAtOnce(scene, "M");
    touches("begin", {100, 200, 300});
    touches("end", {200});
    touches("begin", {400});
    touches("end", {100, 300, 400});
    EXPECT_EQ(takeLog(), (Log{"M:began012", "M:ended1", "M:began1", "M:ended021"}));
}

TEST_F(TouchSlots, ASixthFingerIsNeverDeliveredAndTheOthersKeepWorking)
{
    allAtOnce(scene, "M");
    // Five fingers fill slots 0 to 4, so finger 6 gets none and its move and end are dropped as
    // well. Moving fingers 5 and 1 logs "moved40".
    touches("begin", {1, 2, 3, 4, 5});
    touches("begin", {6});
    touches("move", {6});
    touches("end", {6});
    touches("move", {5, 1});
    touches("cancel", {1, 2, 3, 4, 5});
    EXPECT_EQ(takeLog(), (Log{"M:began01234", "M:moved40", "M:cancelled01234"}));
    // Every slot is free again.
    touches("begin", {7});
    EXPECT_EQ(takeLog(), (Log{"M:began0"}));
    touches("end", {7});
}

TEST_F(TouchSlots, ABeginForALiveFingerIsIgnored)
{
    std::vector<Vec2> starts;
    auto* l = EventListenerTouchAllAtOnce::create();
    l->onTouchesBegan = [&](const std::vector<Touch*>& ts, Event*) { starts.push_back(ts[0]->getStartLocationInView()); };
    l->onTouchesEnded = [&](const std::vector<Touch*>& ts, Event*) { starts.push_back(ts[0]->getStartLocationInView()); };
    dispatcher->addEventListenerWithSceneGraphPriority(l, scene);
    touches("begin", {1}, 10, 20);
    // The finger is already down, so this begin neither calls the listener nor moves the start
    // point. That leaves two entries, both (10, 20).
    touches("begin", {1}, 500, 500);
    touches("end", {1}, 30, 40);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0], Vec2(10, 20));
    EXPECT_EQ(starts[1], Vec2(10, 20));
}

TEST_F(TouchSlots, PositionsAreConvertedIntoDesignUnits)
{
    glView->setFrameSize(960, 640);
    // The width fits exactly, so x is 480 × 1136 / 960 = 568. The design height, 640 × 1136 / 960
    // = 757.33, is rounded up to 758, which puts the middle at y = 379.
    glView->setDesignResolutionSize(1136, 640, ResolutionPolicy::FIXED_WIDTH);
    Vec2 seen, previous;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen = t->getLocationInView();
        previous = t->getPreviousLocationInView();
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, scene);
    touches("begin", {1}, 480, 320);
    EXPECT_NEAR(seen.x, 568, 1e-3);
    EXPECT_NEAR(seen.y, 379.0, 1e-3);
    EXPECT_EQ(previous, Vec2::ZERO);
    touches("end", {1});
}

TEST_F(TouchSlots, AnEndedTouchLivesOnlyIfAListenerRetainedIt)
{
    Touch* kept = nullptr;
    Touch* dropped = nullptr;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchEnded = [&](Touch* t, Event*) {
        if (!kept) {
            kept = t;
            t->retain();
        } else {
            dropped = t;
        }
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, scene);
    touches("begin", {1}, 50, 60);
    touches("end", {1}, 70, 80);
    ASSERT_NE(kept, nullptr);
    // The count left is the test's own: the touch has already been let go after its end event, yet
    // its last two positions can still be read.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(kept->getLocationInView(), Vec2(70, 80));
    EXPECT_EQ(kept->getPreviousLocationInView(), Vec2(50, 60));
    kept->release();
    touches("begin", {2});
    touches("end", {2});
    EXPECT_NE(dropped, nullptr);  // destroyed right after the event; only the pointer is compared
}

} // namespace
