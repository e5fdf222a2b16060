// A demonstration's drag plays the battle's aim: the press (the hand pressed, a mark under its
// finger, the battle's hint to hold), the hold in slow motion while the hand moves, and the
// release (the hand lifting off, the marks gone, full speed), for each drag of demonstration 1.
#include "2d/Sprite.h"
#include "DemoFixture.h"
#include "tutorials/Guide_1.h"

namespace {

using demotest::DemoFixture;

class PressAndHoldTest : public DemoFixture {
protected:
    // The hand.png sprites of the layer other than its own hand: the ones lifting off.
    static int liftingHands(Guide_Base* guide)
    {
        int n = 0;
        for (e2d::Node* child : guide->getChildren())
            if (child != guide->handSpr && dynamic_cast<e2d::Sprite*>(child) &&
                static_cast<e2d::Sprite*>(child)->getTexture() == guide->handSpr->getTexture())
                ++n;
        return n;
    }
};

TEST_F(PressAndHoldTest, EachDragIsAPressAHoldInSlowMotionAndARelease)
{
    Guide_1* g = open<Guide_1>(1);
    frames(1);
    for (int drag : {1, 3}) {
        SCOPED_TRACE(drag);
        while (g->guideStep != drag)
            frames(1);
        frames(2); // the drag's first tick presses
        ASSERT_NE(g->pressMark(), nullptr);
        ASSERT_NE(g->holdHint(), nullptr);
        for (int held = 0; held < 30 && g->guideStep == drag; ++held, frames(1)) {
            EXPECT_TRUE(g->handSpr->isVisible());
            EXPECT_LT(g->handSpr->getScale(), 1.0f) << "the hand presses";
            EXPECT_TRUE(g->pressMark()->isVisible());
            EXPECT_TRUE(g->holdHint()->isVisible());
            EXPECT_FLOAT_EQ(timeScale(), 0.2f);
            // The mark stays under the finger as the hand moves.
            const e2d::Vec2 fromHand = g->pressMark()->getPosition() - g->handSpr->getPosition();
            EXPECT_LT(fromHand.length(), 0.6f * g->handSpr->getContentSize().height);
            EXPECT_GT(fromHand.y, 0.0f) << "at the finger, above the palm";
        }
        framesUntilStepLeaves(g);
        EXPECT_FALSE(g->handSpr->isVisible());
        EXPECT_FLOAT_EQ(g->handSpr->getScale(), 1.0f);
        EXPECT_FALSE(g->pressMark()->isVisible()) << "released";
        EXPECT_FALSE(g->holdHint()->isVisible());
        EXPECT_FLOAT_EQ(timeScale(), 1.0f);
        EXPECT_EQ(liftingHands(g), 1) << "the hand lifts off";
        frames(30);
        EXPECT_EQ(liftingHands(g), 0) << "and is gone";
    }
}

} // namespace
