// The drawing warm-up: its steps are drawn after the scene in the first drawn frames, the
// clipping ones through the window's offscreen target, and no pixel of any frame changes.
#include "SurfaceViewFixture.h"

#include <GLES2/gl2.h>

#include <vector>

#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "harness/DrawProbe.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

using namespace e2d;

namespace {

class DrawingWarmUpTest : public e2dtest::SurfaceViewFixture {
protected:
    void SetUp() override
    {
        SurfaceViewFixture::SetUp();
        glClearColor(0, 0, 0, 1);
        surface->setCaptureFrames(true);
        // Opaque, blended and textured pixels over the whole window, the centre among them.
        scene->addChild(LayerColor::create(Color4B(40, 80, 120, 255), 1136, 640));
        auto* half = LayerColor::create(Color4B(200, 0, 0, 128), 600, 400);
        half->setPosition(300, 100);
        scene->addChild(half);
        const unsigned char pixels[16] = {255, 255, 0, 255, 0, 255, 255, 128, 10, 20, 30, 255, 0, 0, 0, 0};
        texture = new Texture2D();
        ASSERT_TRUE(texture->initWithData(pixels, 16, Texture2D::PixelFormat::RGBA8888, 2, 2, Size(2, 2)));
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setScale(100);
        sprite->setPosition(568, 320);
        scene->addChild(sprite);
        scene->addChild(e2dtest::DrawProbe::create([this] {
            GLint bound = -1;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
            framebuffer = bound;
        }));
        director->drawScene(); // the first tick draws nothing
    }
    void TearDown() override
    {
        director->setWarmsUpDrawing(false);
        if (texture)
            texture->release();
        SurfaceViewFixture::TearDown();
    }

    struct Frame {
        std::vector<unsigned char> pixels;
        ssize_t batches;
        GLint framebuffer;
    };
    Frame frame()
    {
        director->drawScene();
        return Frame{surface->getCapturedPixels(), director->getRenderer()->getDrawnBatches(), framebuffer};
    }

    Texture2D* texture = nullptr;
    GLint framebuffer = -1;
};

TEST_F(DrawingWarmUpTest, EveryStepDrawsOnceInTheFirstFramesAndNoPixelChanges)
{
    const Frame plain = frame();
    ASSERT_FALSE(plain.pixels.empty());
    EXPECT_EQ(plain.framebuffer, 0);
    EXPECT_FALSE(director->isWarmingUpDrawing());

    director->setWarmsUpDrawing(true);
    // Two steps on the window, then two that clip and so draw the frame offscreen.
    const GLint offscreen[] = {false, false, true, true};
    for (int step = 0; step < 4; ++step) {
        const Frame warm = frame();
        EXPECT_TRUE(warm.pixels == plain.pixels) << "step " << step;
        EXPECT_GT(warm.batches, plain.batches) << "step " << step;
        EXPECT_EQ(warm.framebuffer != 0, bool(offscreen[step])) << "step " << step;
    }
    // The frame after the last step notices the end and draws the scene alone.
    const Frame after = frame();
    EXPECT_FALSE(director->isWarmingUpDrawing());
    EXPECT_EQ(after.batches, plain.batches);
    EXPECT_EQ(after.framebuffer, 0);
    EXPECT_TRUE(after.pixels == plain.pixels);
}

TEST_F(DrawingWarmUpTest, AnUndrawnFrameTakesNoStep)
{
    director->setWarmsUpDrawing(true);
    for (int i = 0; i < 6; ++i)
        director->runFrame(1.0f / 60, false);
    const Frame first = frame();
    EXPECT_EQ(first.framebuffer, 0);
    EXPECT_TRUE(director->isWarmingUpDrawing()) << "the first step was drawn only now";
}

} // namespace
