// Effects drawn on the headless context: a burst, a star burst and the target frame show on
// the screen where they were placed, and the screen is clear of the self-removing ones once
// they have left.
#include "2d/Scene.h"
#include "battle/BaseGameEffect.h"
#include "battle/GameEffectFactory.h"
#include "harness/Pixels.h"
#include "harness/ScreenFixture.h"
#include "toolkit/GameRandom.h"

namespace {

// The 1136 x 640 design on a 284 x 160 frame: a design point is four pixels to a side.
constexpr int kWidth = 284, kHeight = 160;

class DrawnEffects : public e2dtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        ASSERT_TRUE(e2dtest::HeadlessGL::shared()->bindTarget(kWidth, kHeight));
        attachView(kWidth, kHeight);
        GameRandom::getInstance()->seed(3);
        scene = e2d::Scene::create();
        director->runWithScene(scene);
    }

    void drawFrames(int count)
    {
        for (int n = 0; n < count; ++n)
            director->runFrame(1.0f / 60.0f, true);
    }

    // Lit pixels (a channel above 40) in the square of the given half side about the design
    // point.
    static int litAround(const e2dtest::PixelBuffer& pixels, e2d::Vec2 at, int half)
    {
        const int cx = static_cast<int>(at.x / 4), cy = static_cast<int>(at.y / 4);
        int lit = 0;
        for (int y = std::max(0, cy - half); y < std::min(pixels.height(), cy + half); ++y)
            for (int x = std::max(0, cx - half); x < std::min(pixels.width(), cx + half); ++x) {
                const e2dtest::RGBA p = pixels.at(x, y);
                if (p.r > 40 || p.g > 40 || p.b > 40)
                    ++lit;
            }
        return lit;
    }

    e2d::Scene* scene = nullptr;
};

TEST_F(DrawnEffects, EffectsShowWhereTheyArePlacedAndTheSelfRemovingOnesLeaveAClearScreen)
{
    const e2d::Vec2 boom(200, 320), stars(560, 320), target(900, 320), corner(40, 600);
    for (const auto& [number, at] : {std::pair<int, e2d::Vec2>{11, boom}, {1, stars}, {26, target}}) {
        BaseGameEffect* effect = GameEffectFactory::shareInstance()->createEfectObject(number);
        ASSERT_NE(effect, nullptr);
        effect->setPosition(at);
        scene->addChild(effect);
    }
    drawFrames(12);
    const e2dtest::PixelBuffer shown = e2dtest::PixelBuffer::readFramebuffer(0, 0, kWidth, kHeight);
    // The burst's four quarters lie round its centre, which they leave clear.
    EXPECT_EQ(litAround(shown, boom, 2), 0);
    EXPECT_GT(litAround(shown, boom, 16), 0);
    EXPECT_GT(litAround(shown, stars, 6), 0);
    EXPECT_GT(litAround(shown, target, 6), 0);
    EXPECT_EQ(litAround(shown, corner, 6), 0) << "nothing where no effect is";

    // The burst and the stars are gone after a second; the target frame stays.
    drawFrames(60);
    const e2dtest::PixelBuffer later = e2dtest::PixelBuffer::readFramebuffer(0, 0, kWidth, kHeight);
    EXPECT_EQ(litAround(later, boom, 16), 0);
    EXPECT_EQ(litAround(later, stars, 6), 0);
    EXPECT_GT(litAround(later, target, 6), 0);
}

} // namespace
