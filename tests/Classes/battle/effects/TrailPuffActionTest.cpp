// The trail puff's one action against the four actions it stands for, stepped side by side on
// two nodes: every value they set, and when the puff leaves, must be the same bits.
#include <string>
#include <vector>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ActionManager.h"
#include "2d/Director.h"
#include "EffectFixture.h"
#include "battle/TrailPuffAction.h"

namespace {

using effecttest::EffectFixture;

// The state a node is given before its actions start. The two skews are separate so that a case
// can start the axes apart, as with 10 and -5, and show that each turns from its own value.
struct Start {
    float skewX, skewY, scaleX, scaleY;
    unsigned char opacity;
};

// One side-by-side run. `frames` must carry it past `lifeSeconds`, since the end of the run
// expects the leave to have happened exactly once, removing case or not.
struct Case {
    const char* name;
    float spinSeconds, spinAngle, lifeSeconds, endScale;
    Start start;
    std::vector<float> steps; // repeated until `frames` steps were made
    int frames;
    bool leaveRemoves;
};

class TrailPuffActionTest : public EffectFixture {
protected:
    e2d::Node* placed(const Start& start)
    {
        e2d::Node* node = e2d::Node::create();
        node->setCascadeOpacityEnabled(true);
        // The child gives the cascaded opacity somewhere to arrive, so the comparison also covers
        // what a fade passes down and not just the node's own value.
        node->addChild(e2d::Node::create());
        node->setRotationSkewX(start.skewX);
        node->setRotationSkewY(start.skewY);
        node->setScaleX(start.scaleX);
        node->setScaleY(start.scaleY);
        node->setOpacity(start.opacity);
        scene->addChild(node);
        return node;
    }
};

TEST_F(TrailPuffActionTest, SetsWhatTheSpinScaleFadeAndLeaveWouldSetFrameByFrame)
{
    const Start plain{0, 0, 1, 1, 255};
    const std::vector<float> steady{1.0f / 60};
    const Case cases[] = {
        {"a shell trail's puff", 1, 50, 0.6f, 0.35f, plain, steady, 60, true},
        {"a yellow fire: its last period ends as it leaves", 0.4f, -50, 0.4f, 0.1f, {17, 17, 0.4f, 0.4f, 255}, steady,
            40, true},
        {"slowed to a fifth, with many periods", 0.4f, 50, 3, 0.2f, {-12, -12, 0.5f, 0.6f, 150}, {1.0f / 300}, 1000,
            true},
        {"a skewed node turns each axis on its own", 1, 50, 0.6f, 0.3f, {10, -5, 1.3f, 0.7f, 200}, steady, 60, true},
        {"deltas of nothing and of several periods at once", 0.4f, -50, 2, 1.5f, {3, 3, 1, 1, 255},
            {0.016f, 0, 0.5f, 1.7f, 0.01f, 0, 0.9f}, 40, true},
        {"a life of nothing leaves at the second step", 1, 50, 0, 0.5f, plain, steady, 5, true},
        {"a leave that does not remove: the spin goes on, the leave runs once", 0.4f, 50, 0.6f, 0.2f, plain, steady,
            120, false},
    };
    e2d::ActionManager* manager = e2d::Director::getInstance()->getActionManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e2d::Node* four = placed(c.start);
        e2d::Node* one = placed(c.start);
        int fourLeft = 0, oneLeft = 0;
        // Counting comes before removal, so a leave that ran twice would show in the count even
        // though the node has already gone from the scene.
        auto leave = [&c](e2d::Node* node, int* count) {
            ++*count;
            if (c.leaveRemoves)
                node->removeFromParent();
        };
        four->runAction(e2d::RepeatForever::create(e2d::RotateBy::create(c.spinSeconds, c.spinAngle)));
        four->runAction(e2d::ScaleTo::create(c.lifeSeconds, c.endScale));
        four->runAction(e2d::FadeOut::create(c.lifeSeconds));
        four->runAction(e2d::Sequence::create(e2d::DelayTime::create(c.lifeSeconds),
            e2d::CallFunc::create([&, four] { leave(four, &fourLeft); }), nullptr));
        one->runAction(TrailPuffAction::create(
            c.spinSeconds, c.spinAngle, c.lifeSeconds, c.endScale, [&, one] { leave(one, &oneLeft); }));
        // A removing leave drops the scene's hold on the node in the middle of the run, and the
        // getters below go on reading it until the last step. These references keep both nodes
        // alive until then.
        e2d::RefPtr<e2d::Node> keepFour(four), keepOne(one);
        for (int n = 0; n < c.frames; ++n) {
            SCOPED_TRACE("step " + std::to_string(n));
            // The first update only starts an interval action's clock. With the list of uneven
            // deltas 0.016 is therefore not counted, and 0 + 0.5 + 1.7 = 2.2 passes the life of 2
            // at the fourth step.
            manager->update(c.steps[static_cast<size_t>(n) % c.steps.size()]);
            // Exact equality on floats is intended here: a tolerance would hide a sum or product
            // done in another order.
            ASSERT_EQ(one->getRotationSkewX(), four->getRotationSkewX());
            ASSERT_EQ(one->getRotationSkewY(), four->getRotationSkewY());
            ASSERT_EQ(one->getScaleX(), four->getScaleX());
            ASSERT_EQ(one->getScaleY(), four->getScaleY());
            ASSERT_EQ(one->getScaleZ(), four->getScaleZ());
            ASSERT_EQ(one->getOpacity(), four->getOpacity());
            ASSERT_EQ(
                one->getChildren().at(0)->getDisplayedOpacity(), four->getChildren().at(0)->getDisplayedOpacity());
            ASSERT_EQ(oneLeft, fourLeft);
            // Comparing parents at each step ties the removal to the same update on both nodes,
            // not merely to the same run.
            ASSERT_EQ(one->getParent(), four->getParent());
        }
        EXPECT_EQ(fourLeft, 1) << "the case reaches the end of the life";
        EXPECT_EQ(one->getParent() == nullptr, c.leaveRemoves);
        // The callbacks hold references to this pass's counters, and the spin of a node that was
        // not removed would run on into the next case.
        one->stopAllActions();
        four->stopAllActions();
        one->removeFromParent();
        four->removeFromParent();
    }
}

TEST_F(TrailPuffActionTest, AClonePlaysTheSameFromItsOwnStart)
{
    int left = 0;
    e2d::RefPtr<TrailPuffAction> original(TrailPuffAction::create(1, 50, 0.5f, 0.25f, [&left] { ++left; }));
    e2d::Node* first = placed({0, 0, 1, 1, 255});
    e2d::Node* second = placed({20, 20, 2, 2, 100});
    first->runAction(original.get());
    // The clone is taken after the original has started on the first node, so it must read the
    // second node's state afresh: scale 2 and opacity 100, not 1 and 255.
    second->runAction(original->clone());
    for (int n = 0; n < 40; ++n)
        e2d::Director::getInstance()->getActionManager()->update(1.0f / 60);
    EXPECT_EQ(left, 2);
    EXPECT_FLOAT_EQ(first->getScale(), 0.25f);
    EXPECT_FLOAT_EQ(second->getScale(), 0.25f);
    EXPECT_EQ(second->getOpacity(), 0);
    // 39 steps of a sixtieth after the first: 0.65 of a period each way round from its start.
    EXPECT_NEAR(first->getRotation(), 50 * 39.0f / 60, 1e-3f);
    // 39/60 of a second is past the life of 0.5, and this leave removes nothing, so the spin has
    // gone on: 20 + 32.5 = 52.5 here, and 32.5 for the first node.
    EXPECT_NEAR(second->getRotation(), 20 + 50 * 39.0f / 60, 1e-3f);
    first->stopAllActions();
    second->stopAllActions();
}

} // namespace
