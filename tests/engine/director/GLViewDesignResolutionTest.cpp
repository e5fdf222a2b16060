/*
 * Checks how a GL view turns a surface size, a design size and a resolution policy into scales, a
 * viewport and a visible area, and how the surface's frame is fitted to a given shape. A fake
 * surface supplies the window size, so most cases are plain arithmetic; the viewport and scissor
 * case also needs a real headless GL context to read state back. The fixture owns a reference to
 * the views it makes and drops it in TearDown. Setting the design size is what applies a policy,
 * so the tests do that before reading scales or rectangles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "2d/Director.h"
#include "base/AutoreleasePool.h"
#include "harness/FakeSurfaceView.h"
#include "harness/HeadlessGL.h"
#include "platform/GLSurfaceView.h"
#include "platform/GLView.h"

using namespace e2d;

namespace {

// One row: a frame in pixels and a policy, then what the view must report for a 1136 × 640 design.
// The viewport is in frame pixels; the visible size and origin are in design points.
struct PolicyCase {
    float frameW, frameH;
    ResolutionPolicy policy;
    float scaleX, scaleY;
    float designW, designH;
    // The origin goes negative when the scaled design is larger than the frame, because the
    // overflow is split evenly between both sides.
    Rect viewport;
    Size visibleSize;
    Vec2 visibleOrigin;
};

class GLViewTest : public ::testing::Test {
protected:
    // The test gives up its own surface reference once the view exists, leaving the view to keep
    // the surface alive. The view is retained because the pool may drop its own reference before
    // the test is done; TearDown balances that retain.
    GLView* makeView(int w, int h)
    {
        auto* surface = new e2dtest::FakeSurfaceView(w, h);
        GLView* view = GLView::createWithEAGLView(surface);
        surface->release();
        view->retain();
        _views.push_back(view);
        return view;
    }
    void TearDown() override
    {
        // Releasing comes before clearing the pool, so a view's last reference goes with the pool
        // and nothing autoreleased here reaches the next test.
        for (GLView* v : _views) v->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    std::vector<GLView*> _views;
};

TEST_F(GLViewTest, PoliciesGiveTheScalesViewportAndVisibleArea)
{
    // First row: 960 / 1136 = 0.84507 fixes the width, and 640 / 0.84507 = 757.33 rounds up to
    // 758. That is 640.5634 pixels tall, so the viewport starts at (640 − 640.5634) / 2 = −0.2817.
    // COVER takes the larger ratio, 1, and loses (1136 − 960) / 2 = 88 points on each side, hence
    // the visible origin of 88. CONTAIN takes the smaller one and leaves bars of (640 − 540.845) /
    // 2 = 49.577 pixels.
    const PolicyCase cases[] = {
        {960, 640, ResolutionPolicy::FIXED_WIDTH, 0.8450704f, 0.8450704f, 1136, 758,
            Rect(0, -0.2816901f, 960, 640.5634f), Size(1136, 758), Vec2(0, 0)},
        {1136, 640, ResolutionPolicy::FIXED_WIDTH, 1, 1, 1136, 640, Rect(0, 0, 1136, 640), Size(1136, 640), Vec2(0, 0)},
        {2048, 1536, ResolutionPolicy::FIXED_WIDTH, 1.8028169f, 1.8028169f, 1136, 852, Rect(0, 0, 2048, 1536),
            Size(1136, 852), Vec2(0, 0)},
        {960, 640, ResolutionPolicy::COVER, 1, 1, 1136, 640, Rect(-88, 0, 1136, 640), Size(960, 640), Vec2(88, 0)},
        {960, 640, ResolutionPolicy::CONTAIN, 0.8450704f, 0.8450704f, 1136, 640, Rect(0, 49.577465f, 960, 540.84509f),
            Size(1136, 640), Vec2(0, 0)},
        {960, 640, ResolutionPolicy::FILL, 0.8450704f, 1, 1136, 640, Rect(0, 0, 960, 640), Size(1136, 640), Vec2(0, 0)},
        {960, 640, ResolutionPolicy::FIXED_HEIGHT, 1, 1, 960, 640, Rect(0, 0, 960, 640), Size(960, 640), Vec2(0, 0)},
        // A fixed side whose other side falls between whole points is rounded up, so the design
        // covers the window: 1000 / 0.9375 = 1066.67 and 600 / 0.8802817 = 681.6.
        {1000, 600, ResolutionPolicy::FIXED_HEIGHT, 0.9375f, 0.9375f, 1067, 640, Rect(-0.15625f, 0, 1000.3125f, 600),
            Size(1067, 640), Vec2(0, 0)},
        {1000, 600, ResolutionPolicy::FIXED_WIDTH, 0.8802817f, 0.8802817f, 1136, 682,
            Rect(0, -0.1760563f, 1000, 600.3521f), Size(1136, 682), Vec2(0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameW << "x" << c.frameH << " policy " << static_cast<int>(c.policy));
        // A fresh view for each row, so no scale or policy carries over from the row before.
        GLView* view = makeView(static_cast<int>(c.frameW), static_cast<int>(c.frameH));
        view->setDesignResolutionSize(1136, 640, c.policy);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scaleY);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, c.designW);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, c.designH);
        // The table holds shortened decimals and these values come from several float steps, so
        // they are compared within a thousandth rather than to the last bits.
        EXPECT_NEAR(view->getViewPortRect().origin.x, c.viewport.origin.x, 1e-3);
        EXPECT_NEAR(view->getViewPortRect().origin.y, c.viewport.origin.y, 1e-3);
        EXPECT_NEAR(view->getViewPortRect().size.width, c.viewport.size.width, 1e-3);
        EXPECT_NEAR(view->getViewPortRect().size.height, c.viewport.size.height, 1e-3);
        EXPECT_NEAR(view->getVisibleSize().width, c.visibleSize.width, 1e-3);
        EXPECT_NEAR(view->getVisibleSize().height, c.visibleSize.height, 1e-3);
        EXPECT_NEAR(view->getVisibleOrigin().x, c.visibleOrigin.x, 1e-3);
        EXPECT_NEAR(view->getVisibleOrigin().y, c.visibleOrigin.y, 1e-3);
        const Rect visible = view->getVisibleRect();
        EXPECT_NEAR(visible.origin.x, c.visibleOrigin.x, 1e-3);
        EXPECT_NEAR(visible.size.width, c.visibleSize.width, 1e-3);
    }
}

// The valid call comes first so that there is something to lose. The refused calls use another
// policy, and an accepted one would show both in the policy and in the height, which is 758 only
// after the fixed-width rounding.
TEST_F(GLViewTest, ZeroDesignSizeChangesNothing)
{
    GLView* view = makeView(960, 640);
    view->setDesignResolutionSize(1136, 640, ResolutionPolicy::FIXED_WIDTH);
    view->setDesignResolutionSize(0, 640, ResolutionPolicy::COVER);
    view->setDesignResolutionSize(1136, 0, ResolutionPolicy::COVER);
    EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::FIXED_WIDTH);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 758);
}

// Before any policy is set the design size equals the frame. A later setFrameSize writes the new
// frame over the design size without working out the policy again: for a frame 1136 wide the scale
// would be 1, yet it stays at 960 / 1136.
TEST_F(GLViewTest, SetFrameSizeOverwritesDesignSizeAndKeepsScales)
{
    GLView* view = makeView(960, 640);
    EXPECT_EQ(view->getFrameSize(), Size(960, 640));
    EXPECT_EQ(view->getDesignResolutionSize(), Size(960, 640));
    view->setDesignResolutionSize(1136, 640, ResolutionPolicy::FIXED_WIDTH);
    view->setFrameSize(1136, 640);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(1136, 640));
    EXPECT_FLOAT_EQ(view->getScaleX(), 960.0f / 1136.0f);
}

// Points become pixels by scaling and adding the viewport origin, here −0.2817 in y, and then
// cutting the fraction. Reading a scissor box back starts from the cut integers, so it does not
// return the exact points that were set: 100 comes back as 84 / 0.84507 = 99.4.
TEST_F(GLViewTest, ViewportAndScissorInPointsAreTruncatedPixels)
{
    // The checks read the viewport and scissor back from GL itself, so a context and a bound
    // target must exist before the view issues any call.
    auto* gl = e2dtest::HeadlessGL::shared();
    ASSERT_NE(gl, nullptr) << e2dtest::HeadlessGL::lastError();
    ASSERT_TRUE(gl->bindTarget(960, 640));

    GLView* view = makeView(960, 640);
    view->setDesignResolutionSize(1136, 640, ResolutionPolicy::FIXED_WIDTH);

    view->setViewPortInPoints(0, 0, 1136, 758);
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[0], 0);
    // −0.2817 is cut towards zero; rounding down would give −1. The height likewise goes from
    // 640.56 to 640.
    EXPECT_EQ(vp[1], 0);
    EXPECT_EQ(vp[2], 960);
    EXPECT_EQ(vp[3], 640);

    // Switched on directly in GL, which shows that the view reports the GL state and not a flag of
    // its own.
    glEnable(GL_SCISSOR_TEST);
    EXPECT_TRUE(view->isScissorEnabled());
    view->setScissorInPoints(100, 200, 300, 400);
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 84);   // 100 × 0.84507
    EXPECT_EQ(box[1], 168);  // 200 × 0.84507 − 0.28
    // 300 × 0.84507 = 253.52 and 400 × 0.84507 = 338.03, both cut. The origin is added to
    // positions only, not to sizes.
    EXPECT_EQ(box[2], 253);
    EXPECT_EQ(box[3], 338);
    const Rect scissor = view->getScissorRect();
    EXPECT_NEAR(scissor.origin.x, 84 / view->getScaleX(), 1e-3);
    EXPECT_NEAR(scissor.origin.y, (168 + 0.2816901f) / view->getScaleY(), 1e-3);
    EXPECT_NEAR(scissor.size.width, 253 / view->getScaleX(), 1e-3);
    // The context is shared, so the scissor test must not stay on for whatever draws next.
    glDisable(GL_SCISSOR_TEST);
    EXPECT_FALSE(view->isScissorEnabled());
}

// The surface is built by hand instead of through makeView, because the test must keep its own
// reference to read the fake's fields after the view has let go.
TEST_F(GLViewTest, ForwardsPresentationKeyboardAndEndToTheSurface)
{
    auto* surface = new e2dtest::FakeSurfaceView(568 * 2, 320 * 2, 2.0f);
    GLView* view = GLView::createWithEAGLView(surface);
    view->retain();
    EXPECT_TRUE(view->isOpenGLReady());
    EXPECT_FLOAT_EQ(view->getContentScaleFactor(), 2.0f);
    view->swapBuffers();
    EXPECT_EQ(surface->swaps, 1);
    view->setIMEKeyboardState(true);
    EXPECT_TRUE(surface->keyboardOpen);
    view->setIMEKeyboardState(false);
    EXPECT_FALSE(surface->keyboardOpen);
    view->end();
    EXPECT_TRUE(surface->removed);
    EXPECT_FALSE(view->isOpenGLReady());
    // Only the test's reference is left, so end has made the view give up its own.
    EXPECT_EQ(surface->getReferenceCount(), 1u);
    surface->release();
    view->release();
}

} // namespace

// A desktop window of any shape frames the picture to the design's shape, centred: the
// fixed-width policy then lays out the whole design height, and the viewport starts at the
// frame's place in the window.
TEST_F(GLViewTest, AFramedSurfaceGivesTheWholeDesignCentredInTheWindow)
{
    // For 800 × 600 the frame is 799 wide and not 800: with 800 × 450 the design height would be
    // 450 × 1136 / 800 = 639, and with 800 × 451 it would round up to 641. 799 × 450 gives 639.8,
    // which rounds up to 640. Half-pixel origins come from centring a frame whose leftover is odd.
    const struct {
        int width, height;
        Rect frame;
    } cases[] = {
        {1136, 640, Rect(0, 0, 1136, 640)},
        {1200, 560, Rect(103, 0, 994, 560)},
        {800, 600, Rect(0.5f, 75, 799, 450)},
        {1280, 800, Rect(0, 39.5f, 1280, 721)},
        {568, 320, Rect(0, 0, 568, 320)},
        {1920, 1080, Rect(1.5f, 0, 1917, 1080)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        auto* surface = new e2dtest::FakeSurfaceView(c.width, c.height);
        // The shape has to be set before the view is created, since the frame size and origin are
        // read straight afterwards.
        surface->setFrameShape(Size(1136, 640));
        GLView* view = GLView::createWithEAGLView(surface);
        surface->release();
        view->retain();
        _views.push_back(view);
        EXPECT_EQ(view->getFrameSize(), c.frame.size);
        EXPECT_EQ(view->getFrameOrigin(), c.frame.origin);
        view->setDesignResolutionSize(1136, 640, ResolutionPolicy::FIXED_WIDTH);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 640);
        const float scale = c.frame.size.width / 1136;
        EXPECT_NEAR(view->getViewPortRect().origin.x, c.frame.origin.x, 1e-3);
        // The small rounding excess is still centred, now inside the frame: for 800 × 600 it is 75
        // + (450 − 450.14) / 2 = 74.93.
        EXPECT_NEAR(view->getViewPortRect().origin.y, c.frame.origin.y + (c.frame.size.height - 640 * scale) / 2, 1e-3);
    }
    // No shape, or no surface: the whole surface, as on a phone.
    EXPECT_EQ(GLSurfaceView::frameOfShape(1200, 560, Size::ZERO), Rect(0, 0, 1200, 560));
    EXPECT_EQ(GLSurfaceView::frameOfShape(0, 560, Size(1136, 640)), Rect(0, 0, 0, 560));
    auto* plain = new e2dtest::FakeSurfaceView(1200, 560);
    GLView* view = GLView::createWithEAGLView(plain);
    plain->release();
    view->retain();
    _views.push_back(view);
    EXPECT_EQ(view->getFrameSize(), Size(1200, 560));
    EXPECT_EQ(view->getFrameOrigin(), Vec2::ZERO);
}

TEST_F(GLViewTest, EveryWindowSizeGetsACentredFrameAsLargeAsFitsWithTheFullDesignHeight)
{
    // The odd steps make widths and heights alternate between even and odd, so both whole and
    // half-pixel origins occur.
    for (int w = 568; w <= 2600; w += 13)
        for (int h = 320; h <= 1700; h += 17) {
            const Rect f = GLSurfaceView::frameOfShape(w, h, Size(1136, 640));
            SCOPED_TRACE(testing::Message() << w << "x" << h << " gives " << f.size.width << "x" << f.size.height);
            // Sides must be whole pixels; only the origin may fall on a half. ASSERT ends the
            // sweep at the first bad size instead of repeating the failure for thousands of them.
            ASSERT_EQ(f.size.width, std::floor(f.size.width));
            ASSERT_EQ(f.size.height, std::floor(f.size.height));
            ASSERT_LE(f.size.width, w);
            ASSERT_LE(f.size.height, h);
            ASSERT_FLOAT_EQ(f.origin.x * 2 + f.size.width, static_cast<float>(w));
            ASSERT_FLOAT_EQ(f.origin.y * 2 + f.size.height, static_cast<float>(h));
            // As large as fits: a few pixels short of the window on one side at most.
            ASSERT_LE(std::min(w - f.size.width, h - f.size.height), 4.0f);
            // The fixed-width policy's design height (frame height over frame width / 1136,
            // rounded up, in floats) is the design's own.
            const float scale = f.size.width / 1136.0f;
            ASSERT_EQ(std::ceil(f.size.height / scale), 640.0f);
        }
}
