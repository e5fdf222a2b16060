/*
 * Checks three ways of drawing: a node that collects triangles in a buffer, primitives that draw
 * at the moment of the call, and a texture used as a render target. Node draws go through
 * drawNow(), which queues and runs the commands; primitives need no render() but take their
 * transform from the model-view stack, so it is loaded first. SetUp() leaves a black screen, which
 * the checks for untouched pixels rely on.
 */
#include "SpriteTestSupport.h"

#include "2d/DrawNode.h"
#include "2d/DrawPrimitives.h"
#include "2d/RenderTexture.h"
#include "2d/Sprite.h"
#include "renderer/CustomCommand.h"
#include "renderer/Renderer.h"

using namespace e2d;
using e2dtest::RGBA;

namespace {

using e2dtest::kBlack;
using e2dtest::kBlue;
using e2dtest::kRed;

class DrawingTest : public e2dtest::SpriteFixture {
protected:
    void SetUp() override
    {
        SpriteFixture::SetUp();
        director->setProjection(Director::Projection::_2D);
        renderer = director->getRenderer();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void drawNow(Node* node)
    {
        node->visit(renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        renderer->render();
    }
    // Corners run counterclockwise from the lower left. The four points live in one static array
    // that the next call overwrites, so a result has to be used before square() is called again.
    static const Vec2* square(float x, float y, float side)
    {
        static Vec2 v[4];
        v[0] = Vec2(x, y), v[1] = Vec2(x + side, y), v[2] = Vec2(x + side, y + side), v[3] = Vec2(x, y + side);
        return v;
    }
    Renderer* renderer = nullptr;
};

}  // namespace

TEST_F(DrawingTest, DrawNodePolygonsBuildFillAndEdgeTriangles)
{
    DrawNode* node = DrawNode::create();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getBufferCapacity(), 512);
    struct Case {
        const char* name;
        float width;
        Color4F border;
        float fillCorner;  // the first fill vertex: moved by half the mitre without an outline
    };
    // Without a visible outline the fill itself grows by half a unit, from 10 to 9.5 at the lower
    // left corner. A border with alpha 0 counts as no outline even though its width is 2.
    const Case cases[] = {
        {"no outline", 0, Color4F(1, 1, 1, 1), 9.5f},
        {"transparent border", 2, Color4F(1, 1, 1, 0), 9.5f},
        {"outline", 2, Color4F(1, 1, 1, 1), 10},
    };
    for (const Case& c : cases) {
        node->clear();
        node->drawPolygon(square(10, 10, 20), 4, Color4F(1, 0, 0, 1), c.width, c.border);
        // Each of the four edges takes two triangles, so the total is (2 + 8) * 3 = 30 vertices,
        // with or without an outline.
        EXPECT_EQ(node->getBufferCount(), 30) << c.name;  // 2 fill triangles, 8 edge triangles
        EXPECT_FLOAT_EQ(node->getBuffer()[0].vertices.x, c.fillCorner) << c.name;
        EXPECT_FLOAT_EQ(node->getBuffer()[0].vertices.y, c.fillCorner) << c.name;
    }
    // Two points make no polygon, so the count from the last case stays.
    node->drawPolygon(square(0, 0, 1), 2, Color4F(1, 0, 0, 1), 0, Color4F());
    EXPECT_EQ(node->getBufferCount(), 30);

    // 480 + 21 (a triangle) in use; one more square passes 512 and doubles the buffer.
    node->clear();
    for (int i = 0; i < 16; ++i) node->drawPolygon(square(0, 0, 4), 4, Color4F(1, 0, 0, 1), 0, Color4F());
    const Vec2 triangle[] = {Vec2(0, 0), Vec2(4, 0), Vec2(0, 4)};
    // One fill triangle and two for each of the three edges: 7 * 3 = 21 vertices.
    node->drawPolygon(triangle, 3, Color4F(1, 0, 0, 1), 0, Color4F());
    EXPECT_EQ(node->getBufferCount(), 501);
    EXPECT_EQ(node->getBufferCapacity(), 512);
    node->drawPolygon(square(0, 0, 4), 4, Color4F(1, 0, 0, 1), 0, Color4F());
    EXPECT_EQ(node->getBufferCapacity(), 1024);
}

TEST_F(DrawingTest, DrawNodeDrawsInOneCallAndCountsEmptyDraws)
{
    DrawNode* node = DrawNode::create();
    node->drawPolygon(square(8, 8, 24), 4, Color4F(1, 0, 0, 1), 0, Color4F());
    drawNow(node);  // the renderer counts each frame afresh
    auto pixels = e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64);
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(20, 20), kRed));
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(40, 40), kBlack));
    EXPECT_EQ(renderer->getDrawnBatches(), 1);
    EXPECT_EQ(renderer->getDrawnVertices(), 30);

    node->clear();
    drawNow(node);
    // The cleared node still issues its draw, so a batch is counted with no vertices in it. Had
    // the counters kept running, they would read 2 and 30.
    EXPECT_EQ(renderer->getDrawnBatches(), 1);
    EXPECT_EQ(renderer->getDrawnVertices(), 0);
}

TEST_F(DrawingTest, PrimitivesDrawAtOnceWithTheModelViewStack)
{
    DrawPrimitives::setDrawColor4B(255, 0, 0, 128);
    EXPECT_NEAR(DrawPrimitives::drawColor().a, 0.50196f, 1e-5);
    EXPECT_EQ(DrawPrimitives::drawColor().r, 1.0f);
    DrawPrimitives::setPointSize(3);
    EXPECT_EQ(DrawPrimitives::pointSize(), 3.0f);

    // The counters still hold what came before, so the test compares differences: the rectangle
    // adds one batch of 4 vertices without a render() call.
    ssize_t batches = renderer->getDrawnBatches(), vertices = renderer->getDrawnVertices();
    director->loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    DrawPrimitives::drawSolidRect(Vec2(0, 0), Vec2(10, 5), Color4F(0, 0, 1, 1));
    EXPECT_EQ(renderer->getDrawnBatches(), batches + 1);
    EXPECT_EQ(renderer->getDrawnVertices(), vertices + 4);
    DrawPrimitives::setDrawColor4B(255, 0, 0, 255);
    // The halves aim at pixel centres: x = 20.5 is the middle of column 20, while a whole number
    // would lie on the border of two columns.
    DrawPrimitives::drawLine(Vec2(20.5f, 0), Vec2(20.5f, 40));
    DrawPrimitives::drawPoint(Vec2(40.5f, 40.5f));
    auto pixels = e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64);
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(5, 2), kBlue));
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(12, 2), kBlack));
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(5, 7), kBlack));
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(20, 30), kRed));
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(40, 40), kRed));

    // After the director's purge the program is taken again on the next use.
    DrawPrimitives::free();
    DrawPrimitives::drawSolidRect(Vec2(50, 50), Vec2(60, 60), Color4F(0, 0, 1, 1));
    EXPECT_TRUE(e2dtest::pixelNear(e2dtest::PixelBuffer::readFramebuffer(55, 55, 1, 1).at(0, 0), kBlue));
}

TEST_F(DrawingTest, RenderTextureSnapshotIsUpright)
{
    // Top half red, bottom half blue.
    writeImage("halves.png", 32, 32, [](int, int y) { return y < 16 ? kRed : kBlue; });
    Sprite* picture = Sprite::create("halves.png");
    picture->setPosition(32, 32);

    RenderTexture* target = RenderTexture::create(64, 64);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getSprite()->getTexture()->getContentSizeInPixels(), Size(64, 64));
    // A colour unlike the one passed to beginWithClear() makes a missing restore visible: the
    // green read back would be 0, not 0.5.
    glClearColor(0.25f, 0.5f, 0.75f, 1);
    target->beginWithClear(0, 0, 0, 0);
    picture->visit(renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    target->end();
    renderer->render();
    // The clear colour of the screen is put back.
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[1], 0.5f);
    // Nothing was drawn on the screen itself.
    glClearColor(0, 0, 0, 1);
    EXPECT_TRUE(e2dtest::pixelNear(e2dtest::PixelBuffer::readFramebuffer(32, 40, 1, 1).at(0, 0), kBlack));

    glClear(GL_COLOR_BUFFER_BIT);
    target->setPosition(32, 32);
    drawNow(target);
    auto pixels = e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64);
    // The picture spans 16 to 48, so y = 40 is in its upper, red half and y = 24 in its lower,
    // blue one. An upside-down snapshot would swap them.
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(32, 40), kRed));
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(32, 24), kBlue));
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(4, 4), RGBA{0, 0, 0, 0}, 2) ||
                e2dtest::pixelNear(pixels.at(4, 4), kBlack));

    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

TEST_F(DrawingTest, ClearStencilActsAtOnce)
{
    RenderTexture* target = RenderTexture::create(8, 8);
    glClearStencil(3);
    glClear(GL_STENCIL_BUFFER_BIT);
    target->clearStencil(1);  // on the screen's buffer, now
    GLint value = -1;
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &value);
    // The buffer now holds 1, yet the clear value set above still reads 3, so the call leaves GL's
    // own setting as it found it.
    EXPECT_EQ(value, 3);

    director->loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 3, 0xFF);
    // Passes only where the stencil is still 3. The point staying black shows that the old value
    // is gone there; the same rectangle tested against 1 then gets through.
    DrawPrimitives::drawSolidRect(Vec2(0, 0), Vec2(64, 64), Color4F(0, 0, 1, 1));
    EXPECT_TRUE(e2dtest::pixelNear(e2dtest::PixelBuffer::readFramebuffer(4, 4, 1, 1).at(0, 0), kBlack));
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    DrawPrimitives::drawSolidRect(Vec2(0, 0), Vec2(64, 64), Color4F(0, 0, 1, 1));
    EXPECT_TRUE(e2dtest::pixelNear(e2dtest::PixelBuffer::readFramebuffer(4, 4, 1, 1).at(0, 0), kBlue));
    // Stencil settings are global GL state and would otherwise affect later draws in the same
    // context.
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glDisable(GL_STENCIL_TEST);
}
