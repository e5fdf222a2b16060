// The drawing warm-up: its steps are drawn before the scene in the first drawn frames, one a
// frame and more while the frame's budget lasts, the clipping ones last (into the window's
// offscreen target, the scene staying on the window), none in a frame that enters a new
// scene, and no pixel of any frame changes.
#include "SurfaceViewFixture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

#include "2d/DrawingWarmUp.h"
#include "2d/LayerColor.h"
#include "2d/Scene.h"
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
        director->setWarmUpBudget(Director::kWarmUpBudget);
        director->setWarmUpHold(nullptr);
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

TEST_F(DrawingWarmUpTest, WithNoBudgetEachFrameTakesOneStepAndNoPixelChanges)
{
    const Frame plain = frame();
    ASSERT_FALSE(plain.pixels.empty());
    EXPECT_EQ(plain.framebuffer, 0);
    EXPECT_FALSE(director->isWarmingUpDrawing());

    // The steps, their order: every one that clips after every one that does not.
    DrawingWarmUp steps;
    std::vector<bool> clips;
    for (bool next = steps.nextStepClips(); steps.nextStep(); next = steps.nextStepClips())
        clips.push_back(next);
    ASSERT_GT(clips.size(), 2u);
    EXPECT_FALSE(clips.front());
    EXPECT_TRUE(clips.back());
    EXPECT_TRUE(std::is_sorted(clips.begin(), clips.end())) << "a step that clips comes before one that does not";

    director->setWarmUpBudget(0);
    director->setWarmsUpDrawing(true);
    for (size_t step = 0; step < clips.size(); ++step) {
        const Frame warm = frame();
        EXPECT_TRUE(warm.pixels == plain.pixels) << "step " << step;
        EXPECT_GT(warm.batches, plain.batches) << "step " << step;
        // The scene itself stays on the window, also while the steps that clip are drawn.
        EXPECT_EQ(warm.framebuffer, 0) << "step " << step;
        ASSERT_TRUE(director->isWarmingUpDrawing()) << "ended after " << step + 1 << " of " << clips.size();
    }
    // The frame after the last step notices the end and draws the scene alone.
    const Frame after = frame();
    EXPECT_FALSE(director->isWarmingUpDrawing());
    EXPECT_EQ(after.batches, plain.batches);
    EXPECT_EQ(after.framebuffer, 0);
    EXPECT_TRUE(after.pixels == plain.pixels);
}

TEST_F(DrawingWarmUpTest, SharesOfTheStepsTakeEveryStepOnceInItsPlace)
{
    auto clipsOf = [](DrawingWarmUp& steps) {
        std::vector<bool> clips;
        for (bool next = steps.nextStepClips(); steps.nextStep(); next = steps.nextStepClips())
            clips.push_back(next);
        return clips;
    };
    DrawingWarmUp whole;
    const std::vector<bool> all = clipsOf(whole);
    ASSERT_GT(all.size(), 4u);
    for (size_t parts : {1u, 2u, 3u}) {
        std::vector<bool> dealt(all.size());
        size_t count = 0;
        for (size_t part = 0; part < parts; ++part) {
            DrawingWarmUp share(part, parts);
            const std::vector<bool> clips = clipsOf(share);
            count += clips.size();
            // Step i of the share is step part + i * parts of the whole.
            for (size_t i = 0; i < clips.size(); ++i) {
                const size_t at = part + i * parts;
                ASSERT_LT(at, all.size()) << parts << " parts, part " << part;
                EXPECT_EQ(clips[i], all[at]) << parts << " parts, part " << part << ", step " << i;
                dealt[at] = true;
            }
        }
        EXPECT_EQ(count, all.size()) << parts << " parts";
        EXPECT_TRUE(std::all_of(dealt.begin(), dealt.end(), [](bool d) { return d; })) << parts << " parts";
    }
}

TEST_F(DrawingWarmUpTest, AShareOfTheStepsIsWhatTheDirectorDraws)
{
    const Frame plain = frame();
    DrawingWarmUp share(1, 3);
    size_t steps = 0;
    while (share.nextStep())
        ++steps;
    director->setWarmUpShare(1, 3);
    director->setWarmUpBudget(0);
    director->setWarmsUpDrawing(true);
    size_t drawn = 0;
    while (drawn <= steps && frame().batches > plain.batches)
        ++drawn;
    director->setWarmUpShare(0, 1);
    EXPECT_EQ(drawn, steps);
    EXPECT_FALSE(director->isWarmingUpDrawing());
}

TEST_F(DrawingWarmUpTest, ABudgetThatCoversEveryStepTakesThemAllInOneFrame)
{
    const Frame plain = frame();
    director->setWarmUpBudget(3600);
    director->setWarmsUpDrawing(true);
    const Frame warm = frame();
    EXPECT_TRUE(warm.pixels == plain.pixels);
    EXPECT_GT(warm.batches, plain.batches);
    EXPECT_TRUE(director->isWarmingUpDrawing());
    const Frame after = frame();
    EXPECT_FALSE(director->isWarmingUpDrawing());
    EXPECT_EQ(after.batches, plain.batches);
    EXPECT_TRUE(after.pixels == plain.pixels);
}

TEST_F(DrawingWarmUpTest, AHeldWarmUpTakesNoStepUntilItsHoldEndsAndIsNotAskedAgain)
{
    const Frame plain = frame();
    director->setWarmUpBudget(0);
    director->setWarmsUpDrawing(true);
    int asked = 0;
    bool held = true;
    director->setWarmUpHold([&] {
        ++asked;
        return held;
    });
    for (int i = 1; i <= 3; ++i) {
        const Frame waiting = frame();
        EXPECT_EQ(waiting.batches, plain.batches) << "held frame " << i;
        EXPECT_EQ(asked, i) << "asked once a drawn frame";
    }
    // Undrawn frames neither ask nor draw.
    director->runFrame(1.0f / 60, false);
    EXPECT_EQ(asked, 3);
    held = false;
    EXPECT_GT(frame().batches, plain.batches) << "the frame that finds the hold ended takes a step";
    held = true;
    EXPECT_GT(frame().batches, plain.batches) << "a hold that ended is not asked again";
    EXPECT_EQ(asked, 4);
    EXPECT_TRUE(director->isWarmingUpDrawing());
}

TEST_F(DrawingWarmUpTest, TheFrameThatEntersANewSceneTakesNoStep)
{
    frame();
    director->setWarmUpBudget(0);
    director->setWarmsUpDrawing(true);
    EXPECT_GT(frame().batches, 0);
    // An empty scene draws nothing of its own: a frame's batches are the warm-up's.
    director->replaceScene(Scene::create());
    EXPECT_EQ(frame().batches, 0) << "the entering frame";
    EXPECT_TRUE(director->isWarmingUpDrawing());
    EXPECT_GT(frame().batches, 0) << "the next frame takes the next step";
    // Entered in an undrawn frame, the scene's first drawn frame is not its first frame.
    director->replaceScene(Scene::create());
    director->runFrame(1.0f / 60, false);
    EXPECT_GT(frame().batches, 0);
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
