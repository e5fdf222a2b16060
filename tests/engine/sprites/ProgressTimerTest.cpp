/*
 * Checks the shape a progress timer cuts from its sprite, as a radial fan or as a bar. The table
 * tests turn the vertices into fractions of the picture with alphaPoints(), (0, 0) being the lower
 * left, and expectPoints() compares them in order. Vertices are rebuilt when the percentage
 * changes, so type, midpoint and direction are set before it. The last test draws and samples
 * pixels instead.
 */
#include "SpriteTestSupport.h"

#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "renderer/Renderer.h"
#include "renderer/TextureCache.h"

using namespace e2d;

namespace {

class ProgressTimerTest : public e2dtest::SpriteFixture {
protected:
    void SetUp() override
    {
        SpriteFixture::SetUp();
        writeSolidImage("bar.png", 20, 10, e2dtest::RGBA{0, 255, 0, 255});
        texture = Director::getInstance()->getTextureCache()->addImage("bar.png");
        ASSERT_NE(texture, nullptr);
    }
    // The positions of the vertices as fractions of the 20 x 10 picture.
    static std::vector<Vec2> alphaPoints(ProgressTimer* timer)
    {
        std::vector<Vec2> points;
        for (int i = 0; i < timer->getVertexCount(); ++i) {
            const Vec2& v = timer->getVertexData()[i].vertices;
            points.emplace_back(v.x / 20, v.y / 10);
        }
        return points;
    }
    // The size check leaves the function on a mismatch, so the loop cannot index past the shorter
    // list. The name passed in tells which table row failed.
    static void expectPoints(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected, const char* what)
    {
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5) << what << " vertex " << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5) << what << " vertex " << i;
        }
    }
    Texture2D* texture = nullptr;
};

}  // namespace

TEST_F(ProgressTimerTest, RadialFanGrowsFromTwelveOClock)
{
    struct Case {
        const char* name;
        float percentage;
        bool reverse;
        std::vector<Vec2> points;
    };
    const Vec2 mid(0.5f, 0.5f), top(0.5f, 1);
    // A fan starts with the midpoint and the top centre, adds the corners already passed and ends
    // where the sweep meets the edge. A quarter turn passes (1, 1) and ends at (1, 0.5); reversed,
    // it mirrors to the left. At 0% the end is the start, so the top appears twice.
    const Case cases[] = {
        {"0%", 0, false, {mid, top, top}},
        {"25%", 25, false, {mid, top, Vec2(1, 1), Vec2(1, 0.5f)}},
        {"reverse 25%", 25, true, {mid, top, Vec2(0, 1), Vec2(0, 0.5f)}},
        {"100%", 100, false, {mid, top, Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1), top}},
    };
    for (const Case& c : cases) {
        ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(texture));
        EXPECT_EQ(timer->getType(), ProgressTimer::Type::RADIAL);
        EXPECT_EQ(timer->getContentSize(), Size(20, 10));
        timer->setReverseProgress(c.reverse);
        // Going through 50 makes the next call a real change, as setting the value a timer already
        // has leaves its vertices alone.
        timer->setPercentage(50);
        timer->setPercentage(c.percentage);
        expectPoints(alphaPoints(timer), c.points, c.name);
    }
}

TEST_F(ProgressTimerTest, BarShowsTheInsideOrOutsideOfItsRange)
{
    struct Case {
        const char* name;
        Vec2 midpoint, rate;
        bool reverse;
        std::vector<Vec2> points;
    };
    // At 50% the bar spans half the width, centred on the midpoint and pushed back inside the
    // picture: around 0.9 it would be 0.65 to 1.15, so it shifts to 0.5 to 1. Reversed, two strips
    // of four vertices show what lies outside 0 to 0.5; the first has no width.
    const Case cases[] = {
        {"left half", Vec2(0, 0.5f), Vec2(1, 0), false, {Vec2(0, 1), Vec2(0, 0), Vec2(0.5f, 1), Vec2(0.5f, 0)}},
        {"slides inside", Vec2(0.9f, 0.5f), Vec2(1, 0), false, {Vec2(0.5f, 1), Vec2(0.5f, 0), Vec2(1, 1), Vec2(1, 0)}},
        {"reverse", Vec2(0, 0.5f), Vec2(1, 0), true,
         {Vec2(0, 1), Vec2(0, 0), Vec2(0, 1), Vec2(0, 0), Vec2(0.5f, 1), Vec2(0.5f, 0), Vec2(1, 1), Vec2(1, 0)}},
    };
    for (const Case& c : cases) {
        ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(texture));
        timer->setType(ProgressTimer::Type::BAR);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setReverseProgress(c.reverse);
        timer->setPercentage(50);
        expectPoints(alphaPoints(timer), c.points, c.name);
    }

    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(texture));
    timer->setMidpoint(Vec2(-3, 7));
    EXPECT_EQ(timer->getMidpoint(), Vec2(0, 1));
    timer->setPercentage(150);
    EXPECT_EQ(timer->getPercentage(), 100);
    timer->setType(ProgressTimer::Type::BAR);  // drops the vertices until the next change
    EXPECT_EQ(timer->getVertexCount(), 0);
    // The percentage is already 100, so this is no change and builds nothing.
    timer->setPercentage(100);
    EXPECT_EQ(timer->getVertexCount(), 0);
}

TEST_F(ProgressTimerTest, RotatedFramesSwapTheAlphaAxes)
{
    // The 10 x 20 frame is stored on its side and so fills the whole 20 x 10 texture.
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(0, 0, 10, 20), true, Vec2::ZERO, Size(10, 20));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    ProgressTimer* timer = ProgressTimer::create(sprite);
    timer->setType(ProgressTimer::Type::BAR);
    timer->setMidpoint(Vec2(0, 0.5f));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(50);
    // Alpha (0.5, 1) of the picture reads the texture at (1, 0.5) of the quad's range.
    const V3F_C4B_T2F_Quad& q = sprite->getQuad();
    // The strip runs top, bottom, top, bottom, so vertex 2 is the top of the moving edge.
    const Tex2F& t = timer->getVertexData()[2].texCoords;
    EXPECT_FLOAT_EQ(t.u, q.bl.texCoords.u * 0 + q.tr.texCoords.u * 1);
    EXPECT_FLOAT_EQ(t.v, q.bl.texCoords.v * 0.5f + q.tr.texCoords.v * 0.5f);
}

TEST_F(ProgressTimerTest, DrawsOnlyTheFilledPart)
{
    director->setProjection(Director::Projection::_2D);
    Renderer* renderer = director->getRenderer();
    // Yellow times the red tint leaves pure red, so green in the result would mean the tint was
    // not applied.
    writeSolidImage("square.png", 32, 32, e2dtest::RGBA{255, 255, 0, 255});
    Sprite* sprite = Sprite::create("square.png");
    ProgressTimer* timer = ProgressTimer::create(sprite);
    timer->setPosition(32, 32);
    timer->setPercentage(25);
    timer->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(timer->getColor(), Color3B(255, 0, 0));

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    timer->visit(renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    renderer->render();
    auto pixels = e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64);
    // The top-right quarter, tinted red; the rest untouched.
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(40, 40), e2dtest::RGBA{255, 0, 0, 255}));
    // These three points are inside the square, which covers 16 to 48, so they are black because
    // their quarters are not filled, not for lack of a picture.
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(24, 40), e2dtest::RGBA{0, 0, 0, 255}));
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(40, 24), e2dtest::RGBA{0, 0, 0, 255}));
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(24, 24), e2dtest::RGBA{0, 0, 0, 255}));
}
