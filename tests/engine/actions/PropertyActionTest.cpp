/*
 * Checks what the property actions write into a node, mostly without a running clock: an action is
 * started on a node, given one progress value between 0 (its start) and 1 (its end), and the
 * property is read back. Tests that need actions side by side or in sequence hand them to the node
 * and advance time with tick instead. Where a test reuses a node, later expectations build on the
 * values that the earlier steps left in it.
 */
#include "ActionTestSupport.h"

#include "2d/ActionEase.h"

using namespace e2d;

class PropertyActionTest : public e2dtest::ActionFixture {
protected:
    // Starts the action on the node and applies one progress value.
    void apply(FiniteTimeAction* action, Node* node, float t)
    {
        // Starting comes first because the action takes its start values from the node here;
        // update then interpolates from them.
        action->startWithTarget(node);
        action->update(t);
    }
};

TEST_F(PropertyActionTest, MovesStackWithEachOtherAndWithOutsideMoves)
{
    Node* node = makeNode();
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    node->runAction(MoveBy::create(1, Vec2(0, 100)));
    tick(0.1f);
    // Halfway through, the two moves have brought the node to (50, 50). The outside move makes
    // that (100, 50), and the second half adds another (50, 50). A move that wrote start plus
    // progress without noticing outside changes would end at (100, 100).
    tick(0.5f);
    node->setPosition(node->getPosition() + Vec2(50, 0));  // game code moves it meanwhile
    tick(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(150, 100));
}

TEST_F(PropertyActionTest, MoveToAndItsReverse)
{
    Node* node = makeNode();
    MoveTo* move = MoveTo::create(1, Vec2(100, 100));
    apply(move, node, 0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(50, 50));
    // The reverse carries the negated distance of the started move, (-100, -100), and applies it
    // from wherever the node stands. It begins at (50, 50), so it ends at (-50, -50) and not at
    // the origin.
    MoveBy* back = move->reverse();
    back->startWithTarget(node);
    back->update(1);
    EXPECT_EQ(node->getPosition(), Vec2(-50, -50));
}

TEST_F(PropertyActionTest, JumpByTracesParabolasAboveTheLine)
{
    Node* node = makeNode();
    JumpBy* jump = JumpBy::create(1, Vec2(100, 0), 50, 2);
    // Two jumps split the progress into halves, so 0.25 is the middle of the first jump: x is a
    // quarter of 100 and y is the full height of 50. At 0.5 the first jump has landed and y is
    // back to 0.
    apply(jump, node, 0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(25, 50));
    jump->update(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(50, 0));

    Node* still = makeNode();
    // With a negative jump count the node is expected to stay put, without even the movement along
    // x.
    apply(JumpBy::create(1, Vec2(100, 0), 50, -1), still, 0.7f);
    EXPECT_EQ(still->getPosition(), Vec2(0, 0));
}

TEST_F(PropertyActionTest, BezierByEndsAtItsEndAndReversesBack)
{
    Node* node = makeNode();
    // The first point is the end of the curve, the other two are its control points.
    e2dBezierConfig c{Vec2(100, 0), Vec2(0, 50), Vec2(100, 50)};
    BezierBy* bezier = BezierBy::create(1, c);
    apply(bezier, node, 1);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    apply(bezier->reverse(), node, 1);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-4f);
    // An absolute curve has no reverse and answers null, so callers must check before using the
    // result.
    EXPECT_EQ(BezierTo::create(1, c)->reverse(), nullptr);

    Node* other = makeNode();
    other->setPosition(10, 10);
    // BezierTo takes its points as absolute positions: from (10, 10) it ends at (100, 0), where
    // BezierBy would end at (110, 10).
    apply(BezierTo::create(1, c), other, 1);
    EXPECT_EQ(other->getPosition(), Vec2(100, 0));
}

// Between its ends the curve weighs each control point by its own term: the control points lie
// apart, so one taken for the other moves the node elsewhere.
TEST_F(PropertyActionTest, BezierCurvesPassTheirInteriorPoints)
{
    const e2dBezierConfig c{Vec2(100, 10), Vec2(20, 80), Vec2(60, 30)};
    // At t = 0.25 the weights are 0.421875 for the first control point, 0.140625 for the second
    // and 0.015625 for the end. So x = 8.4375 + 8.4375 + 1.5625 = 18.4375. BezierTo also weighs
    // its start by 0.421875, which adds 4.21875 and gives 22.65625.
    const struct {
        float t;
        Vec2 by;
        Vec2 to; // from (10, 10) to the config's points
    } cases[] = {
        {0.25f, Vec2(18.4375f, 38.125f), Vec2(22.65625f, 42.34375f)},
        {0.6f, Vec2(53.28f, 38.16f), Vec2(53.92f, 38.8f)},
    };
    for (const auto& p : cases) {
        SCOPED_TRACE(p.t);
        Node* node = makeNode();
        apply(BezierBy::create(1, c), node, p.t);
        EXPECT_NEAR(node->getPositionX(), p.by.x, 1e-4f);
        EXPECT_NEAR(node->getPositionY(), p.by.y, 1e-4f);
        Node* other = makeNode();
        other->setPosition(10, 10);
        apply(BezierTo::create(1, c), other, p.t);
        EXPECT_NEAR(other->getPositionX(), p.to.x, 1e-4f);
        EXPECT_NEAR(other->getPositionY(), p.to.y, 1e-4f);
    }
}

TEST_F(PropertyActionTest, RotateToTurnsTheShortWay)
{
    struct Case {
        const char* name;
        float from;
        float to;
        float expectedEnd;
    };
    // The start is first reduced to within one turn, then a difference beyond 180 degrees is
    // corrected by a single turn. From 350 to 0 the difference -350 becomes 10, ending at 360.
    // From 0 to 720 it becomes 360, as one turn is taken off just once. A start of 370 becomes 10,
    // hence the end at 20 and not 380.
    const Case cases[] = {
        {"350 to 0 turns forward", 350, 0, 360},
        {"-270 to 90 stays", -270, 90, -270},
        {"0 to 720 turns a full circle", 0, 720, 360},
        {"370 reduces to 10", 370, 20, 20},
    };
    for (const Case& c : cases) {
        Node* node = makeNode();
        node->setRotation(c.from);
        apply(RotateTo::create(1, c.to), node, 1);
        EXPECT_FLOAT_EQ(node->getRotation(), c.expectedEnd) << c.name;
    }

    Node* skewed = makeNode();
    skewed->setRotationSkewX(10);
    skewed->setRotationSkewY(20);
    // One angle drives both skew rotations, each from its own start, so unequal starts of 10 and
    // 20 still meet at 90.
    apply(RotateTo::create(1, 90), skewed, 1);
    EXPECT_FLOAT_EQ(skewed->getRotationSkewX(), 90);
    EXPECT_FLOAT_EQ(skewed->getRotationSkewY(), 90);
}

TEST_F(PropertyActionTest, RotateByForms)
{
    Node* node = makeNode();
    apply(RotateBy::create(1, 90), node, 0.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), 45);
    // The turns add up on the same node: 45 + 10 = 55 on one axis and 45 + 20 = 65 on the other.
    apply(RotateBy::create(1, 10, 20), node, 1);
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), 55);
    EXPECT_FLOAT_EQ(node->getRotationSkewY(), 65);
    apply(RotateBy::create(1, Vec3(10, 20, 30))->reverse(), node, 1);
    EXPECT_FLOAT_EQ(node->getRotation3D().x, -10);
    EXPECT_FLOAT_EQ(node->getRotation3D().y, -20);
}

TEST_F(PropertyActionTest, ScaleToAndScaleBy)
{
    Node* node = makeNode();
    node->setScaleZ(3);
    // The form with two factors also drives z, to 1, which is why z is set to 3 beforehand.
    apply(ScaleTo::create(1, 2, 3), node, 1);
    EXPECT_EQ(node->getScaleX(), 2);
    EXPECT_EQ(node->getScaleY(), 3);
    EXPECT_EQ(node->getScaleZ(), 1);
    EXPECT_EQ(ScaleTo::create(1, 2)->reverse(), nullptr);

    ScaleBy* by = ScaleBy::create(1, 2, 4, 0.5f);
    // ScaleBy multiplies the current scale: 2 * 2, 3 * 4 and 1 * 0.5. Reversing twice restores the
    // factor, so the next run takes x from 4 to 8.
    apply(by, node, 1);
    EXPECT_EQ(node->getScaleX(), 4);
    EXPECT_EQ(node->getScaleY(), 12);
    EXPECT_EQ(node->getScaleZ(), 0.5f);
    apply(by->reverse()->reverse(), node, 1);
    EXPECT_EQ(node->getScaleX(), 8);
}

TEST_F(PropertyActionTest, SkewToReducesXBy180AndYBy360)
{
    Node* node = makeNode();
    node->setSkewX(190);
    node->setSkewY(190);
    SkewTo* skew = SkewTo::create(1, 20, 200);
    // Progress 0 already writes the reduced start: 190 becomes 10 on x, while on y it is less than
    // a full turn and stays.
    apply(skew, node, 0);
    EXPECT_FLOAT_EQ(node->getSkewX(), 10);
    EXPECT_FLOAT_EQ(node->getSkewY(), 190);
    skew->update(1);
    EXPECT_FLOAT_EQ(node->getSkewX(), 20);
    EXPECT_FLOAT_EQ(node->getSkewY(), 200);
}

TEST_F(PropertyActionTest, FadeTruncatesAndFadeInReverseReturnsToItsStart)
{
    Node* node = makeNode();
    node->setOpacity(0);
    // Half of 255 is 127.5, and the fraction is dropped rather than rounded.
    apply(FadeTo::create(1, 255), node, 0.5f);
    EXPECT_EQ(node->getOpacity(), 127);

    node->setOpacity(40);
    FadeIn* in = FadeIn::create(1);
    // The reverse is made before the fade-in has run, so it must pick up the starting opacity of
    // 40 later, when its own turn comes.
    node->runAction(Sequence::create(in, in->reverse(), nullptr));
    // The first tick adds no time to the sequence. If its 0.016 s counted, the next reading would
    // already lie in the fade back, at about 251 instead of 255.
    tick(0.016f);
    tick(1.0f);
    EXPECT_EQ(node->getOpacity(), 255);
    tick(1.0f);
    EXPECT_EQ(node->getOpacity(), 40);

    Node* fresh = makeNode();
    fresh->setOpacity(100);
    apply(FadeOut::create(1)->reverse(), fresh, 1);  // partner never started: its default 255
    EXPECT_EQ(fresh->getOpacity(), 255);
}

TEST_F(PropertyActionTest, OvershootingEasesClampOpacityAndColour)
{
    Node* node = makeNode();
    node->setOpacity(0);
    node->setColor(Color3B(250, 5, 128));
    // Back-out overshoots above 1 near its end; back-in dips below 0 near its start.
    EaseBackOut* fade = EaseBackOut::create(FadeTo::create(1, 255));
    // At 0.8 the eased progress is about 1.046, which makes the opacity about 266. Without the
    // clamp that would wrap in eight bits to about 10, a nearly invisible node.
    apply(fade, node, 0.8f);
    EXPECT_EQ(node->getOpacity(), 255);

    apply(EaseBackOut::create(TintTo::create(1, 255, 0, 128)), node, 0.8f);
    EXPECT_EQ(node->getColor(), Color3B(255, 0, 128));

    node->setOpacity(255);
    // At 0.3 the eased progress is about -0.08, so a fade from 255 to 0 first aims at about 275
    // and has to be held at 255.
    apply(EaseBackIn::create(FadeTo::create(1, 0)), node, 0.3f);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(PropertyActionTest, TintToTruncatesEachChannel)
{
    Node* node = makeNode();
    node->setColor(Color3B(0, 255, 100));
    apply(TintTo::create(1, 255, 0, 100), node, 0.5f);
    EXPECT_EQ(node->getColor(), Color3B(127, 127, 100));
    EXPECT_EQ(TintTo::create(1, 1, 2, 3)->reverse(), nullptr);
    EXPECT_EQ(FadeTo::create(1, 3)->reverse(), nullptr);
}

TEST_F(PropertyActionTest, ClonesKeepParametersButNoRunState)
{
    Node* node = makeNode();
    MoveTo* move = MoveTo::create(2, Vec2(10, 20));
    apply(move, node, 1);
    // The copy is taken from an action in mid-life, yet it has no target. It reads its start from
    // the new node at (5, 5) when it is started.
    MoveTo* copy = move->clone();
    EXPECT_FLOAT_EQ(copy->getDuration(), 2);
    EXPECT_EQ(copy->getTarget(), nullptr);
    Node* other = makeNode();
    other->setPosition(5, 5);
    apply(copy, other, 1);
    EXPECT_EQ(other->getPosition(), Vec2(10, 20));
}
