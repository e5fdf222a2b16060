/*
 * Checks colour layers in two ways: by reading the colours computed for the four corners, and by
 * drawing one layer into a framebuffer and reading pixels back. The fixture's 1136 x 640 view
 * supplies the default layer size. Corner colours are floats from 0 to 1, so the byte values given
 * at creation are compared after division by 255.
 */
#include "harness/ScreenFixture.h"

#include "2d/LayerColor.h"

#include <cmath>

using namespace e2d;

namespace {

class LayerColorTest : public e2dtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        attachView(1136, 640);
    }
};

void expectColor(const Color4F& actual, float r, float g, float b, float a, const char* what)
{
    EXPECT_NEAR(actual.r, r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, a, 1e-5f) << what;
}

} // namespace

TEST_F(LayerColorTest, ColourLayerTakesItsColourSizeAndBlend)
{
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 128), 100, 50);
    EXPECT_EQ(layer->getContentSize(), Size(100, 50));
    for (int i = 0; i < 4; ++i)
        expectColor(layer->getSquareColors()[i], 1, 0, 0, 128 / 255.0f, "corner");
    EXPECT_EQ(layer->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // A change of opacity must reach the corner colours straight away, without a visit or a draw.
    layer->setOpacity(0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(layer->getSquareColors()[i].a, 0.0f);
    EXPECT_EQ(layer->getDescription(), "<LayerColor | Tag = -1>");

    LayerColor* plain = LayerColor::create();
    EXPECT_EQ(plain->getContentSize(), Size(1136, 640));
    // A layer made without a colour fills the window but is fully transparent.
    EXPECT_EQ(plain->getOpacity(), 0);
}

TEST_F(LayerColorTest, GradientCornersFollowTheVector)
{
    struct Case {
        const char* name;
        Vec2 vector;
        bool whiteCorners[4];
    };
    // The corners run bottom left, bottom right, top left, top right. The start colour, white,
    // lies on the side the vector points away from: a downward vector whitens the top corners 2
    // and 3, and a rightward one the left corners 0 and 2.
    const Case cases[] = {
        {"down", Vec2(0, -1), {false, false, true, true}},
        {"right", Vec2(1, 0), {true, false, true, false}},
    };
    for (const Case& c : cases) {
        LayerGradient* layer = LayerGradient::create();
        layer->initWithColor(Color4B(255, 255, 255, 255), Color4B(0, 0, 0, 255), c.vector);
        for (int i = 0; i < 4; ++i) {
            float v = c.whiteCorners[i] ? 1.0f : 0.0f;
            expectColor(layer->getSquareColors()[i], v, v, v, 1, c.name);
        }
    }

    // A zero vector has no direction to blend along, so all four corners take the start colour and
    // the end colour is unused.
    LayerGradient* flat = LayerGradient::create();
    flat->initWithColor(Color4B(10, 20, 30, 255), Color4B(200, 200, 200, 255), Vec2(0, 0));
    for (int i = 0; i < 4; ++i)
        expectColor(flat->getSquareColors()[i], 10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1, "no direction");
}

#include "harness/Pixels.h"
#include "renderer/Renderer.h"

TEST_F(LayerColorTest, DrawsItsRectangleThroughTheRenderer)
{
    Renderer* renderer = new Renderer();
    renderer->initGLView();
    glViewport(0, 0, 64, 64);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    // World points to clip space in the model-view, with an identity projection.
    director->loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    Mat4 worldToClip;
    // World 0 to 64 maps to clip -1 to 1, one unit per pixel of the viewport. The layer, 32 wide,
    // covers the left half, so x = 8 reads red and x = 56 still shows the black clear colour.
    Mat4::createOrthographicOffCenter(0, 64, 0, 64, -1, 1, &worldToClip);
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 255), 32, 64);
    layer->visit(renderer, worldToClip, 0);
    // The visit only queues the drawing, so the pixels can be read back only after this call.
    renderer->render();

    e2dtest::PixelBuffer pixels = e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64);
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(8, 32), e2dtest::RGBA{255, 0, 0, 255}));
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(56, 32), e2dtest::RGBA{0, 0, 0, 255}));
    delete renderer;
}
