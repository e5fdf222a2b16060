/*
 * Checks what lies behind the statistics display: the layout of the built-in glyph image, the
 * averaging of the frame rate, the places of the labels, and how a purge treats the texture cache.
 * The clock is moved by hand, so the averages can be worked out exactly. The cache tests turn on
 * ownership: a purge drops a texture that the cache alone holds and keeps one that something else
 * has retained.
 */
#include "base/DirectorStatsImage.h"
#include "base/LogLevel.h"
#include "harness/ScreenFixture.h"
#include "renderer/Image.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

using namespace e2d;

namespace {

class DirectorStats : public e2dtest::ScreenFixture {};

TEST(DirectorStatsImage, TheBuiltInGlyphImageHasTheCellLayout)
{
    Image* image = new Image();
    ASSERT_TRUE(image->initWithImageData(e2d_fps_images_png, static_cast<ssize_t>(e2d_fps_images_len)));
    EXPECT_EQ(image->getWidth(), 999);
    EXPECT_EQ(image->getHeight(), 54);
    // 83 cells take 996 pixels, and the integer division drops the 3 left over.
    EXPECT_EQ(image->getWidth() / 12, 83) << "one row of 83 cells of 12 pixels";
    image->release();
}

TEST_F(DirectorStats, TheFrameRateIsAnAverageOverATenthOfASecond)
{
    attachView(1136, 640);
    director->setDisplayStats(true);
    director->startAnimation();
    director->mainLoop();
    EXPECT_EQ(director->getFPSText(), "00.0");
    EXPECT_EQ(director->getDrawnBatchesText(), "000");
    EXPECT_EQ(director->getDrawnVerticesText(), "00000");

    for (int i = 0; i < 3; ++i) {
        advance(30000);
        director->mainLoop();
    }
    EXPECT_EQ(director->getFPSText(), "00.0") << "0.09 s is not enough";
    // The fourth frame brings the sum to 0.12 s, so the text becomes 4 / 0.12 = 33.3 and the count
    // starts again.
    advance(30000);
    director->mainLoop();
    EXPECT_EQ(director->getFPSText(), "33.3 / 0.000");
    EXPECT_NEAR(director->getFrameRate(), 4 / 0.12f, 1e-3);

    // The text keeps its value until the next tenth of a second has passed.
    advance(50000);
    director->mainLoop();
    EXPECT_EQ(director->getFPSText(), "33.3 / 0.000");
    // Two frames in 0.05 + 0.06 = 0.11 s give 18.18, shown as 18.2. The first four frames no
    // longer take part.
    advance(60000);
    director->mainLoop();
    EXPECT_EQ(director->getFPSText(), "18.2 / 0.000");
    // Only the statistics labels were drawn, as one batch: the text was written once, when
    // the counter first changed, and kept since.
    EXPECT_EQ(director->getDrawnBatchesText(), "GL calls:     1");
    director->setDisplayStats(false);
}

TEST_F(DirectorStats, LabelsStackUpFromTheVisibleOrigin)
{
    GLView* view = attachView(960, 640, false);
    // Covering the frame takes the larger of 960 / 1136 and 640 / 640, a scale of 1. Of the 1136
    // design units 960 are visible, so the visible area starts at (1136 - 960) / 2 = 88. The
    // labels are then 22 apart.
    view->setDesignResolutionSize(1136, 640, ResolutionPolicy::COVER);
    EXPECT_EQ(director->getStatsLabelPosition(Director::kStatsFPS), Vec2(88, 0));
    EXPECT_EQ(director->getStatsLabelPosition(Director::kStatsBatches), Vec2(88, 22));
    EXPECT_EQ(director->getStatsLabelPosition(Director::kStatsVertices), Vec2(88, 44));
}

} // namespace

namespace {

class DirectorCaches : public e2dtest::ScreenFixture {};

TEST_F(DirectorCaches, TheGlyphTextureIsCachedAndAPurgeDropsUnusedTextures)
{
    attachView(1136, 640);
    TextureCache* cache = director->getTextureCache();
    ASSERT_NE(cache, nullptr);
    Texture2D* glyphs = cache->getTextureForKey("/e2d_fps_images");
    ASSERT_NE(glyphs, nullptr);
    EXPECT_EQ(glyphs->getPixelsWide(), 999);

    glyphs->retain();  // what a label holding the texture does
    Image* image = new Image();
    ASSERT_TRUE(image->initWithImageData(e2d_fps_images_png, static_cast<ssize_t>(e2d_fps_images_len)));
    // Nothing but the cache holds this texture, which makes it the one the purge has to drop.
    cache->addImage(image, "unused");
    image->release();
    director->purgeCachedData();
    EXPECT_EQ(cache->getTextureForKey("unused"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("/e2d_fps_images"), glyphs);
    glyphs->release();
}

TEST_F(DirectorCaches, ThePurgesTextureListingIsADebugListing)
{
    attachView(1136, 640);
    const struct {
        LogLevel level;
        bool listed;
    } cases[] = {{LogLevel::Info, false}, {LogLevel::Debug, true}};
    for (const auto& c : cases) {
        setLogLevel(c.level);
        // The capture starts after the level is set and ends right after the purge, so the text
        // searched comes from the purge alone.
        testing::internal::CaptureStdout();
        director->purgeCachedData();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("TextureCache dumpDebugInfo:") != std::string::npos, c.listed)
            << static_cast<int>(c.level) << ":\n"
            << out;
    }
    // The level is global, so it is put back for the tests that run later.
    setLogLevel(LogLevel::Info);
}

} // namespace
