// The game's window has no depth or stencil buffer of its own: a frame whose nodes clip with
// the stencil is drawn offscreen where there is one and copied onto the window; every other
// frame is drawn on the window itself.
#include "SurfaceViewFixture.h"

#include <GLES2/gl2.h>

#include "2d/ClippingNode.h"
#include "2d/LayerColor.h"
#include "harness/DrawProbe.h"

using namespace e2d;

namespace {

// The framebuffer and stencil a draw in a probe's place has.
struct TargetSeen {
    GLint framebuffer = -1;
    GLint stencilBits = -1;
};

e2dtest::DrawProbe* targetProbe(TargetSeen* seen)
{
    return e2dtest::DrawProbe::create([seen]() {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &seen->framebuffer);
        glGetIntegerv(GL_STENCIL_BITS, &seen->stencilBits);
    });
}

class DepthStencilFrame : public e2dtest::SurfaceViewFixture {
protected:
    void SetUp() override
    {
        SurfaceViewFixture::SetUp();
        glClearColor(0, 0, 0, 1);
        surface->setCaptureFrames(true);
    }

    // Red over the whole design, clipped to the design rectangle `area` (or to all but it).
    ClippingNode* clippedRed(const Rect& area, bool inverted)
    {
        auto* shape = LayerColor::create(Color4B(255, 255, 255, 255), area.size.width, area.size.height);
        shape->setPosition(area.origin);
        ClippingNode* clip = ClippingNode::create(shape);
        clip->setInverted(inverted);
        clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 1136, 640));
        scene->addChild(clip);
        return clip;
    }

    void drawFrame()
    {
        director->drawScene();
        if (!surface->hasCapturedFrame())
            director->drawScene(); // the first tick draws nothing
    }

    // The presented frame's pixel from the top left is the colour (r, 0, 0).
    bool redLevelAt(int x, int y, unsigned char r) const
    {
        const unsigned char* p =
            &surface->getCapturedPixels()[(static_cast<size_t>(y) * surface->getCapturedWidth() + x) * 4];
        return p[0] == r && p[1] == 0 && p[2] == 0;
    }
    bool redAt(int x, int y) const { return redLevelAt(x, y, 255); }
    bool blackAt(int x, int y) const { return redLevelAt(x, y, 0); }
};

TEST_F(DepthStencilFrame, AFrameThatClipsIsDrawnOffscreenWithAStencilAndShownOnTheWindow)
{
    ASSERT_TRUE(surface->drawsDepthStencilOffscreen());
    // The design's (100, 100, 200, 100) is the window's x 100..299, y 440..539 from the top.
    ClippingNode* clip = clippedRed(Rect(100, 100, 200, 100), false);
    TargetSeen inside;
    clip->addChild(targetProbe(&inside));
    drawFrame();
    EXPECT_NE(inside.framebuffer, 0);
    EXPECT_EQ(inside.stencilBits, 8);
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0) << "the window is bound again after the frame";
    ASSERT_EQ(surface->getCapturedWidth(), 1136);
    // (Points a pixel or two from the edges, which the projection may round either way.)
    EXPECT_TRUE(redAt(150, 480));
    EXPECT_TRUE(redAt(102, 537));
    EXPECT_TRUE(blackAt(97, 480));
    EXPECT_TRUE(blackAt(302, 480));
    EXPECT_TRUE(blackAt(150, 437));
    EXPECT_TRUE(blackAt(600, 100));

    // Without the clipping node the frame draws on the window, which has no stencil.
    clip->removeFromParent();
    TargetSeen plain;
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 1136, 640));
    scene->addChild(targetProbe(&plain));
    drawFrame();
    EXPECT_EQ(plain.framebuffer, 0);
    EXPECT_EQ(plain.stencilBits, 0);
    EXPECT_TRUE(redAt(600, 100));
    EXPECT_TRUE(redAt(97, 480));
}

TEST_F(DepthStencilFrame, TheTargetFollowsTheWindowsSize)
{
    clippedRed(Rect(100, 100, 200, 100), true);
    drawFrame();
    EXPECT_TRUE(blackAt(150, 480));
    EXPECT_TRUE(redAt(600, 100));

    // A window of half the size shows the same picture at half the scale.
    SDL_SetWindowSize(SDL_GetWindowFromID(surface->getWindowId()), 568, 320);
    pump();
    ASSERT_EQ(surface->getCapturedWidth(), 568);
    ASSERT_EQ(surface->getCapturedHeight(), 320);
    EXPECT_TRUE(blackAt(75, 240));
    EXPECT_TRUE(redAt(47, 240));
    EXPECT_TRUE(redAt(300, 50));
    EXPECT_TRUE(redAt(75, 300));
}

} // namespace
