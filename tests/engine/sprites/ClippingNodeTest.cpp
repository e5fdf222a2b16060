/*
 * Checks in pixels that a clipping node lets its children show only where its stencil sprite marks
 * the screen, or only elsewhere when inverted. The first four tests pass a node to render() and
 * sample the 64 x 64 result: green where a child got through, black where the clear colour stayed.
 * The last one runs a scene through frame() instead, since its stencil is animated.
 */
#include "SpriteTestSupport.h"

#include "2d/ActionInterval.h"
#include "2d/ActionManager.h"
#include "2d/ClippingNode.h"
#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "renderer/Renderer.h"

using namespace e2d;
using e2dtest::RGBA;

namespace {

using e2dtest::kBlack;
using e2dtest::kGreen;

class ClippingNodeTest : public e2dtest::SpriteFixture {
protected:
    void SetUp() override
    {
        SpriteFixture::SetUp();
        writeSolidImage("green.png", 64, 64, kGreen);
        // Left half alpha 100 (0.39), right half alpha 200 (0.78).
        writeImage("halves.png", 32, 32, [](int x, int) { return RGBA{255, 255, 255, uint8_t(x < 16 ? 100 : 200)}; });
        writeSolidImage("square.png", 32, 32);
        // One unit is one pixel in this projection, so a sprite 32 wide at x = 32 covers 16 to 48
        // in the pixels read back.
        director->setProjection(Director::Projection::_2D);
    }
    // A clipping node at the origin whose child covers the screen in green.
    ClippingNode* clipping(Sprite* stencil, bool inverted, float threshold)
    {
        ClippingNode* node = ClippingNode::create();
        node->setStencil(stencil);
        node->setInverted(inverted);
        node->setAlphaThreshold(threshold);
        Sprite* content = Sprite::create("green.png");
        content->setPosition(32, 32);
        node->addChild(content);
        return node;
    }
    static Sprite* stencilAt(const char* file, float x, float y)
    {
        Sprite* s = Sprite::create(file);
        s->setPosition(x, y);
        return s;
    }
    // visit() queues the commands and render() carries them out, so the pixels are read after
    // both. The two checks in between require that the clip is closed again: no layer left open
    // and the stencil test off.
    e2dtest::PixelBuffer render(Node* node)
    {
        glClearColor(0, 0, 0, 1);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        node->visit(director->getRenderer(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        director->getRenderer()->render();
        EXPECT_EQ(ClippingNode::currentStencilLayer(), -1);
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
        return e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64);
    }
};

}  // namespace

TEST_F(ClippingNodeTest, ChildrenShowInsideOrOutsideTheStencil)
{
    struct Case {
        bool inverted;
        RGBA inside, outside;
    };
    // The square covers 16 to 48 on both axes; (60, 40) is outside on the x axis alone.
    for (const Case& c : {Case{false, kGreen, kBlack}, Case{true, kBlack, kGreen}}) {
        ClippingNode* node = clipping(stencilAt("square.png", 32, 32), c.inverted, 1);
        // A child behind the node's own draw is clipped as well.
        Sprite* behind = Sprite::create("green.png");
        behind->setPosition(32, 32);
        // This sprite is as large and as green as the other child, so if it escaped the clip it
        // would turn an expected black point green.
        node->addChild(behind, -1);
        auto pixels = render(node);
        EXPECT_TRUE(e2dtest::pixelNear(pixels.at(32, 32), c.inside)) << c.inverted;
        EXPECT_TRUE(e2dtest::pixelNear(pixels.at(4, 4), c.outside)) << c.inverted;
        EXPECT_TRUE(e2dtest::pixelNear(pixels.at(60, 40), c.outside)) << c.inverted;
    }
}

TEST_F(ClippingNodeTest, AlphaThresholdDecidesWhichStencilPixelsCount)
{
    struct Case {
        float threshold;
        bool inverted;
        RGBA left, right;
    };
    // The halves meet at x = 32, so x = 24 samples alpha 100 / 255 = 0.39 and x = 40 samples 200 /
    // 255 = 0.78. Pixels with alpha above the threshold count as stencil: 0.5 keeps just the right
    // half, 0.3 keeps both.
    const Case cases[] = {
        {1, true, kBlack, kBlack},    // no alpha test: every drawn pixel cuts
        {0.5f, true, kGreen, kBlack},  // alpha 0.39 does not cut the hole
        {0.5f, false, kBlack, kGreen},
        {0.3f, false, kGreen, kGreen},
    };
    for (const Case& c : cases) {
        auto pixels = render(clipping(stencilAt("halves.png", 32, 32), c.inverted, c.threshold));
        EXPECT_TRUE(e2dtest::pixelNear(pixels.at(24, 32), c.left)) << c.threshold << " " << c.inverted;
        EXPECT_TRUE(e2dtest::pixelNear(pixels.at(40, 32), c.right)) << c.threshold << " " << c.inverted;
    }
}

TEST_F(ClippingNodeTest, SiblingsInOneFrameEachUseTheirOwnThreshold)
{
    Node* root = Node::create();
    // Both nodes are drawn by one render() call. If they shared a threshold, 0.3 for both would
    // turn x = 36 green and 0.6 for both would turn x = 4 black.
    ClippingNode* lenient = clipping(stencilAt("halves.png", 16, 32), false, 0.3f);
    ClippingNode* strict = clipping(stencilAt("halves.png", 48, 32), false, 0.6f);
    root->addChild(lenient);
    root->addChild(strict);
    auto pixels = render(root);
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(4, 32), kGreen));    // lenient, alpha 0.39
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(28, 32), kGreen));   // lenient, alpha 0.78
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(36, 32), kBlack));   // strict, alpha 0.39
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(60, 32), kGreen));   // strict, alpha 0.78
}

TEST_F(ClippingNodeTest, NestedNodesDrawWhereBothStencilsAllow)
{
    // Outer: the left half of the screen; inner: the bottom half.
    Sprite* left = Sprite::create("green.png");
    // Half of 64 around x = 16 covers 0 to 32 at full height; the inner stencil does the same for
    // y. A clip that ignored the inner stencil would show green at (8, 56), one that ignored the
    // outer at (56, 8).
    left->setScaleX(0.5f);
    left->setPosition(16, 32);
    ClippingNode* outer = ClippingNode::create();
    outer->setStencil(left);
    Sprite* bottom = Sprite::create("green.png");
    bottom->setScaleY(0.5f);
    bottom->setPosition(32, 16);
    ClippingNode* inner = clipping(bottom, false, 1);
    outer->addChild(inner);
    auto pixels = render(outer);
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(8, 8), kGreen));
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(8, 56), kBlack));
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(56, 8), kBlack));
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(56, 56), kBlack));
}

TEST_F(ClippingNodeTest, IrisBetweenScreensClosesOverTheOverlay)
{
    // The game's screen change: an inverted node, threshold 0.5, whose stencil
    // "person_loading.png" shrinks to nothing over 0.8 s above a full-screen overlay.
    writeImage("person_loading.png", 24, 24, [](int x, int y) {
        int dx = x - 12, dy = y - 12;
        return RGBA{255, 255, 255, uint8_t(dx * dx + dy * dy < 100 ? 255 : 0)};
    });
    Scene* scene = runScene();
    director->setProjection(Director::Projection::_2D);
    Sprite* background = Sprite::create("green.png");
    background->setPosition(32, 32);
    scene->addChild(background);

    Sprite* person = Sprite::create("person_loading.png");
    person->setPosition(32, 32);
    ClippingNode* iris = ClippingNode::create();
    iris->setStencil(person);
    iris->setAlphaThreshold(0.5f);
    iris->setInverted(true);
    iris->addChild(LayerColor::create(Color4B(0, 0, 0, 255), 64, 64));
    scene->addChild(iris);
    EXPECT_TRUE(person->isRunning());
    person->runAction(ScaleTo::create(0.8f, 0));

    frame();
    auto open = e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64);
    EXPECT_TRUE(e2dtest::pixelNear(open.at(32, 32), kGreen));  // the hole shows the screen below
    // Row 20 is still inside the picture, which spans 20 to 44 at full size, but 11 pixels from
    // its middle: 121 is not below 100, so alpha is 0.
    EXPECT_TRUE(e2dtest::pixelNear(open.at(32, 20), kBlack));  // transparent stencil pixels do not cut
    EXPECT_TRUE(e2dtest::pixelNear(open.at(2, 2), kBlack));

    for (int i = 0; i < 60; ++i) frame();  // about 0.96 s
    auto closed = e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64);
    EXPECT_TRUE(e2dtest::pixelNear(closed.at(32, 32), kBlack));
    EXPECT_FLOAT_EQ(person->getScale(), 0);

    // Removing the node lets go of its stencil, so this reference keeps the sprite alive for the
    // checks that follow, and release() balances it. The first action has finished, so a new
    // tagged one gives the removal something to stop.
    person->retain();
    person->runAction(ScaleTo::create(1, 1))->setTag(5);
    scene->removeChild(iris, true);  // the last reference: the node goes, its stencil stops
    EXPECT_FALSE(person->isRunning());
    EXPECT_EQ(director->getActionManager()->getActionByTag(5, person), nullptr);
    person->release();
}
