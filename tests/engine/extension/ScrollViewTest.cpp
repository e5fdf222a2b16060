// The scroll view inside a running scene: touches come in through the GL view's touch entry
// points (frame = design = 1136 × 640, so one pixel is one point; y runs down in the view).
#include "engine/events/DispatcherFixture.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <vector>

#include "2d/LayerColor.h"
#include "extension/ScrollView.h"
#include "harness/Pixels.h"
#include "renderer/Renderer.h"

using namespace e2d;
using e2d::extension::ScrollView;
using e2d::extension::ScrollViewDelegate;

namespace {

struct DelegateLog : ScrollViewDelegate {
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    int scrolls = 0;
    int zooms = 0;
};

// The device's dots per inch: the threshold of 0.04375 inch is 7.13 points at scale 1.
const float kThresholdPoints = 0.04375f * 163.0f;

// Offsets compared to a small tolerance: touch points go through the projection's inverse.
::testing::AssertionResult near(const Vec2& actual, const Vec2& expected)
{
    if (std::fabs(actual.x - expected.x) <= 1e-3f && std::fabs(actual.y - expected.y) <= 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

class ScrollViewTest : public e2dtest::DispatcherFixture {
protected:
    void SetUp() override
    {
        DispatcherFixture::SetUp();
        // The orthographic projection turns view pixels into scene points without rounding drift.
        director->setProjection(Director::Projection::_2D);
    }
    // A 200 × 200 view at scene (100, 100) over a container of the given size.
    ScrollView* makeView(Size content = Size(1000, 1000))
    {
        ScrollView* view = ScrollView::create();
        view->setPosition(Vec2(100, 100));
        view->setContentSize(content);
        view->setDelegate(&delegate);
        scene->addChild(view);
        return view;
    }
    // Scene point to view pixels (y down).
    void at(const char* phase, intptr_t id, float sx, float sy) { touches(phase, {id}, sx, 640 - sy); }
    void frames(int n)
    {
        for (int i = 0; i < n; i++)
            frame();
    }
    // Runs frames until a newly scheduled fling has taken its first step (the scheduler may
    // start a new timer one tick late); false if it never does.
    bool untilFirstStep(ScrollView* view)
    {
        const Vec2 start = view->getContentOffset();
        for (int i = 0; i < 3; i++) {
            frame();
            if (!near(view->getContentOffset(), start))
                return true;
        }
        return false;
    }

    DelegateLog delegate;
};

} // namespace

TEST_F(ScrollViewTest, CreateGivesTheDefaultWindowOntoAnEmptyLayer)
{
    ScrollView* view = ScrollView::create();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewSize(), Size(200, 200));
    Node* container = view->getContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getParent(), view);
    EXPECT_EQ(container->getPosition(), Vec2(0, 0));
    EXPECT_EQ(container->getAnchorPoint(), Vec2(0, 0));
    EXPECT_FALSE(container->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(view->isBounceable());
    EXPECT_TRUE(view->isClippingToBounds());
    EXPECT_EQ(view->getDirection(), ScrollView::Direction::BOTH);
    EXPECT_TRUE(view->isTouchEnabled());

    const Size containerSize = container->getContentSize();
    view->setViewSize(Size(300, 120));
    EXPECT_EQ(view->getViewSize(), Size(300, 120));
    EXPECT_EQ(container->getContentSize(), containerSize) << "the window changes, not the content";
    // The content size of a scroll view is its container's.
    view->setContentSize(Size(900, 50));
    EXPECT_EQ(view->getContentSize(), Size(900, 50));
    EXPECT_EQ(container->getContentSize(), Size(900, 50));
    EXPECT_EQ(view->getViewSize(), Size(300, 120));
}

TEST_F(ScrollViewTest, ContainerAndChildren)
{
    ScrollView* view = ScrollView::create();
    Node* item = Node::create();
    view->addChild(item, 3, 77);
    EXPECT_EQ(item->getParent(), view->getContainer());
    EXPECT_EQ(item->getLocalZOrder(), 3);
    EXPECT_EQ(item->getTag(), 77);
    Node* named = Node::create();
    view->addChild(named, -1, std::string("row"));
    EXPECT_EQ(view->getContainer()->getChildByName("row"), named);

    Node* fresh = Node::create();
    fresh->setPosition(Vec2(-30, -40));
    view->setContainer(fresh);
    EXPECT_EQ(view->getContainer(), fresh);
    EXPECT_EQ(view->getChildrenCount(), 1);
    EXPECT_EQ(fresh->getParent(), view);
    EXPECT_EQ(fresh->getPosition(), Vec2(-30, -40)) << "the position is kept";
    EXPECT_EQ(fresh->getAnchorPoint(), Vec2(0, 0));
    EXPECT_FALSE(fresh->isIgnoreAnchorPointForPosition());
    view->setContainer(nullptr);
    EXPECT_EQ(view->getContainer(), fresh);
}

TEST_F(ScrollViewTest, DragThresholdArmsThenMovesByTheFullStep)
{
    struct Case {
        const char* name;
        ScrollView::Direction direction;
        Vec2 arm;       // the first finger step past the threshold
        Vec2 step;      // each finger step after it
        bool armed;
        Vec2 expected;  // container offset after two such steps
    };
    const Case cases[] = {
        {"both", ScrollView::Direction::BOTH, Vec2(-10, 0), Vec2(-20, -10), true, Vec2(-40, -20)},
        {"horizontal ignores y", ScrollView::Direction::HORIZONTAL, Vec2(-10, 0), Vec2(-20, -10), true, Vec2(-40, 0)},
        {"vertical ignores x", ScrollView::Direction::VERTICAL, Vec2(0, -10), Vec2(-20, -10), true, Vec2(0, -20)},
        // A horizontal view measures only x, so a vertical drag never passes the threshold.
        {"vertical drag, horizontal view", ScrollView::Direction::HORIZONTAL, Vec2(0, -10), Vec2(0, -30), false,
         Vec2(0, 0)},
        // Past the left bound (x > 0) a step counts 0.35 of the finger's movement.
        {"outside the bounds", ScrollView::Direction::HORIZONTAL, Vec2(10, 0), Vec2(20, 0), true,
         Vec2(20 + 20 * 0.35f, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollView* view = makeView();
        view->setDirection(c.direction);
        Vec2 finger(200, 200);
        at("begin", 1, finger.x, finger.y);
        // Below the threshold nothing moves, and the start point stays where it was.
        at("move", 1, finger.x - (kThresholdPoints - 1), finger.y);
        EXPECT_TRUE(near(view->getContentOffset(), Vec2(0, 0)));
        EXPECT_FALSE(view->isTouchMoved());
        finger = finger + c.arm;
        at("move", 1, finger.x, finger.y);
        EXPECT_EQ(view->isTouchMoved(), c.armed);
        EXPECT_TRUE(near(view->getContentOffset(), Vec2(0, 0))) << "arming moves nothing";
        for (int i = 0; i < 2; i++) {
            finger = finger + c.step;
            at("move", 1, finger.x, finger.y);
        }
        EXPECT_NEAR(view->getContentOffset().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(view->getContentOffset().y, c.expected.y, 1e-3f);
        at("cancel", 1, finger.x, finger.y);
        EXPECT_FALSE(view->isDragging());
        EXPECT_EQ(view->getTouchCount(), 0u);
        frames(2);
        EXPECT_NEAR(view->getContentOffset().x, c.expected.x, 1e-3f) << "a cancelled drag does not fling";
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, WithoutBouncingADragStaysInsideTheBounds)
{
    ScrollView* view = makeView(Size(400, 400));  // offsets from (-200, -200) to (0, 0)
    view->setBounceable(false);
    at("begin", 1, 200, 200);
    at("move", 1, 210, 210);  // arms
    at("move", 1, 260, 260);  // wants (+50, +50)
    EXPECT_TRUE(near(view->getContentOffset(), Vec2(0, 0)));
    at("move", 1, -200, -200);  // wants far below the smallest offset
    EXPECT_TRUE(near(view->getContentOffset(), Vec2(-200, -200)));
    EXPECT_GT(delegate.scrolls, 0);
    at("end", 1, -200, -200);
    frames(3);
    EXPECT_TRUE(near(view->getContentOffset(), Vec2(-200, -200)));
}

TEST_F(ScrollViewTest, FlingSlowsByFivePercentAFrameUntilItsStepIsOnePoint)
{
    ScrollView* view = makeView(Size(5000, 200));
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    at("begin", 1, 250, 200);
    at("move", 1, 240, 200);  // arms
    at("move", 1, 200, 200);  // step of -40
    ASSERT_TRUE(near(view->getContentOffset(), Vec2(-40, 0)));
    at("end", 1, 200, 200);

    // Replay the rule: move by the step, shrink the step, stop once it is at most one point.
    std::vector<float> expected;
    float x = -40, step = -40;
    do {
        x += step;
        step *= 0.95f;
        expected.push_back(x);
    } while (std::fabs(step) > 1.0f);
    ASSERT_EQ(expected.size(), 72u);
    ASSERT_TRUE(untilFirstStep(view));
    for (size_t i = 0; i < expected.size(); i++) {
        if (i > 0)
            frame();
        ASSERT_NEAR(view->getContentOffset().x, expected[i], 0.01f) << "frame " << i;
    }
    frames(20);
    EXPECT_NEAR(view->getContentOffset().x, x, 0.01f) << "inside the bounds: no spring back";
}

TEST_F(ScrollViewTest, FlingWithZeroInsetsEndsAfterItsFirstStep)
{
    // No setContentSize since init: the fling limits are still (0, 0).
    ScrollView* view = ScrollView::create();
    view->setPosition(Vec2(100, 100));
    view->getContainer()->setContentSize(Size(5000, 200));
    scene->addChild(view);
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    at("begin", 1, 250, 200);
    at("move", 1, 240, 200);
    at("move", 1, 200, 200);
    at("end", 1, 200, 200);
    ASSERT_TRUE(untilFirstStep(view));
    EXPECT_NEAR(view->getContentOffset().x, -80, 1e-3f);
    frames(5);
    EXPECT_NEAR(view->getContentOffset().x, -80, 1e-3f);
}

TEST_F(ScrollViewTest, SpringBackSlidesIntoTheBounds)
{
    struct Case {
        const char* name;
        Size content;
        Vec2 start;
        Vec2 relocated;  // the spring back's target
        Vec2 clamped;    // where setContentOffset without bouncing puts the same start
    };
    const Case cases[] = {
        {"past the left and top", Size(400, 400), Vec2(30, 25), Vec2(0, 0), Vec2(0, 0)},
        {"past the right", Size(400, 400), Vec2(-260, -10), Vec2(-200, -10), Vec2(-200, -10)},
        // Narrower and lower than the view: the smallest offset is (100, 120).
        {"small content", Size(100, 80), Vec2(40, 40), Vec2(0, 120), Vec2(100, 120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollView* view = makeView(c.content);
        view->setContentOffset(c.start);
        view->relocateContainer(true);
        EXPECT_TRUE(near(view->getContentOffset(), c.start)) << "animated";
        frames(12);  // 0.15 s at 16 ms a frame
        EXPECT_NEAR(view->getContentOffset().x, c.relocated.x, 1e-3f);
        EXPECT_NEAR(view->getContentOffset().y, c.relocated.y, 1e-3f);
        const int told = delegate.scrolls;
        frames(2);
        EXPECT_EQ(delegate.scrolls, told) << "the animated move has ended and unscheduled itself";

        view->setBounceable(false);
        view->setContentOffset(c.start);
        EXPECT_TRUE(near(view->getContentOffset(), c.clamped));
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, ListenerDoesNotSwallowAndOffTurnsItOff)
{
    ScrollView* view = makeView();
    Node* behind = child(scene, -1);
    oneByOne(behind, "behind");
    at("begin", 1, 150, 150);
    EXPECT_EQ(takeLog(), (e2dtest::Log{"behind:began0"}));
    EXPECT_EQ(view->getTouchCount(), 1u);
    at("end", 1, 150, 150);
    takeLog();

    view->setTouchEnabled(false);
    EXPECT_FALSE(view->isTouchEnabled());
    at("begin", 2, 150, 150);
    at("move", 2, 100, 100);
    EXPECT_EQ(view->getTouchCount(), 0u);
    EXPECT_TRUE(near(view->getContentOffset(), Vec2(0, 0)));
    // A screen paging the container itself still informs the delegate.
    const int before = delegate.scrolls;
    view->setContentOffset(Vec2(-200, 0));
    EXPECT_EQ(delegate.scrolls, before + 1);
    at("end", 2, 100, 100);
}

TEST_F(ScrollViewTest, ClaimsOnlyInsideTheViewAndAtMostThreeTouches)
{
    ScrollView* view = makeView();
    at("begin", 1, 99, 150);
    EXPECT_EQ(view->getTouchCount(), 0u) << "left of the window";
    at("begin", 2, 299, 299);
    EXPECT_EQ(view->getTouchCount(), 1u) << "inside the upper-right corner";
    at("begin", 3, 150, 150);
    at("begin", 4, 160, 160);
    at("begin", 5, 170, 170);
    EXPECT_EQ(view->getTouchCount(), 3u);
    view->setVisible(false);
    at("begin", 6, 150, 150);
    EXPECT_EQ(view->getTouchCount(), 3u) << "an invisible view claims nothing";
    at("end", 2, 299, 299);
    EXPECT_EQ(view->getTouchCount(), 2u) << "but lets an ended touch go";
    view->setVisible(true);
    for (intptr_t id : {3, 4, 5, 6})
        at("end", id, 0, 0);
    EXPECT_EQ(view->getTouchCount(), 0u);
    at("end", 1, 0, 0);
}

TEST_F(ScrollViewTest, PinchScalesAboutTheTouchesWithinTheRange)
{
    ScrollView* view = makeView();
    at("begin", 1, 150, 200);
    at("begin", 2, 250, 200);  // 100 apart
    at("move", 2, 350, 200);   // 200 apart
    EXPECT_EQ(view->getZoomScale(), 1.0f) << "the range is [1, 1] after init";
    at("end", 1, 0, 0);
    at("end", 2, 0, 0);

    view->setMinScale(0.5f);
    view->setMaxScale(3.0f);
    delegate.zooms = 0;
    at("begin", 1, 150, 200);
    at("begin", 2, 250, 200);
    at("move", 2, 350, 200);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2.0f);
    EXPECT_EQ(delegate.zooms, 1);
    at("move", 2, 1150, 200);  // 10 times the start distance, limited to 3
    EXPECT_FLOAT_EQ(view->getZoomScale(), 3.0f);
    at("end", 1, 0, 0);
    at("end", 2, 0, 0);
}

TEST_F(ScrollViewTest, ViewRectFoldsInMirroredParents)
{
    Node* parent = Node::create();
    parent->setPosition(Vec2(600, 100));
    parent->setScaleX(-1);
    scene->addChild(parent);
    ScrollView* view = ScrollView::create();
    view->setPosition(Vec2(100, 0));
    parent->addChild(view);
    const Rect rect = view->getViewRect();
    EXPECT_EQ(rect.origin, Vec2(300, 100));
    EXPECT_EQ(rect.size, Size(200, 200));
    at("begin", 1, 350, 150);
    EXPECT_EQ(view->getTouchCount(), 1u);
    at("end", 1, 350, 150);
}

// Drawing: an inner scroll view inside an outer one draws only where both windows overlap, and
// the outer window is in force again after it.
class ScrollViewClipTest : public e2dtest::ScreenFixture {};

TEST_F(ScrollViewClipTest, NestedViewsClipToTheIntersection)
{
    attachView(64, 64, false);
    Renderer* renderer = new Renderer();
    renderer->initGLView();
    glViewport(0, 0, 64, 64);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    director->loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    Mat4 worldToClip;
    Mat4::createOrthographicOffCenter(0, 64, 0, 64, -1, 1, &worldToClip);

    Node* root = Node::create();
    ScrollView* outer = ScrollView::create();
    outer->setViewSize(Size(40, 40));
    outer->setPosition(Vec2(8, 8));  // world 8..48
    root->addChild(outer);
    outer->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 64, 64), 0);
    ScrollView* inner = ScrollView::create();
    inner->setViewSize(Size(40, 40));
    inner->setPosition(Vec2(24, 24));  // world 32..72
    outer->addChild(inner, 1);
    inner->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 64, 64));
    LayerColor* after = LayerColor::create(Color4B(0, 0, 255, 255), 12, 64);  // world x 8..20
    outer->addChild(after, 2);

    root->visit(renderer, worldToClip, Node::FLAGS_TRANSFORM_DIRTY);
    renderer->render();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << "the outermost view switches the test off again";

    const e2dtest::PixelBuffer px = e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64);
    const e2dtest::RGBA black{0, 0, 0, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    struct Probe {
        int x, y;
        e2dtest::RGBA colour;
        const char* what;
    } probes[] = {
        {4, 4, black, "outside both"},          {28, 28, red, "outer only"},
        {40, 40, green, "both windows"},        {40, 56, black, "inner window beyond the outer"},
        {56, 40, black, "inner window right of the outer"}, {14, 30, blue, "drawn after the inner view"},
        {14, 54, black, "after the inner view, above the outer window"},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(e2dtest::pixelNear(px.at(p.x, p.y), p.colour)) << p.what;
    delete renderer;
}
