/*
 * Checks the labels that show the director's statistics: their first texts, their place and size,
 * the glyph texture they share, and that they follow the director's text getters once frames are
 * drawn. The labels exist as soon as a view is attached, and a change of the design size builds
 * them again, so a label pointer must be fetched anew after such a change.
 */
#include "harness/ScreenFixture.h"
#include "label/LabelAtlas.h"
#include "renderer/TextureAtlas.h"
#include "renderer/TextureCache.h"

using namespace e2d;

namespace {

class DirectorStatsLabels : public e2dtest::ScreenFixture {};

TEST_F(DirectorStatsLabels, ThreeCharacterMapLabelsOnTheGlyphTexture)
{
    attachView(1136, 640);
    Texture2D* glyphs = director->getTextureCache()->getTextureForKey("/e2d_fps_images");
    ASSERT_NE(glyphs, nullptr);
    const struct {
        Director::StatsLabel which;
        const char* text;
    } cases[] = {{Director::kStatsFPS, "00.0"}, {Director::kStatsBatches, "000"}, {Director::kStatsVertices, "00000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LabelAtlas* label = director->getStatsLabel(c.which);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->getTexture(), glyphs);
        EXPECT_EQ(label->getPosition(), director->getStatsLabelPosition(c.which));
        EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
        // A cell is 12 wide and 32 high, so the four characters of "00.0" make a label 48 wide.
        EXPECT_EQ(label->getContentSize(), Size(12.0f * strlen(c.text), 32));
        // The texture is 999 texels wide, and 999 / 12 leaves 83 whole cells.
        EXPECT_EQ(label->getItemsPerRow(), 83) << "cells counted in texels";
    }
    // '0' is cell 2 of the row of 83 cells.
    const V3F_C4B_T2F_Quad& zero = director->getStatsLabel(Director::kStatsFPS)->getTextureAtlas()->getQuads()[0];
    // Cell 2 begins at texel 2 × 12 = 24, which gives u = 24 / 999, about 0.024.
    EXPECT_NEAR(zero.tl.texCoords.u, 24.0f / 999, 1e-6);
}

TEST_F(DirectorStatsLabels, LabelsShowTheTextsAndAreDrawnWithTheFrame)
{
    attachView(1136, 640);
    director->setDisplayStats(true);
    director->startAnimation();
    director->mainLoop();
    // Four frames of 30 ms make 0.12 s, enough for the rate to be written: 4 / 0.12 = 33.3.
    for (int i = 0; i < 4; ++i) {
        advance(30000);
        director->mainLoop();
    }
    EXPECT_EQ(director->getStatsLabel(Director::kStatsFPS)->getString(), director->getFPSText());
    EXPECT_EQ(director->getFPSText(), "33.3 / 0.000");
    // The labels' own draw calls are counted by the next frame.
    EXPECT_EQ(director->getDrawnBatchesText().substr(0, 9), "GL calls:");
    EXPECT_EQ(director->getStatsLabel(Director::kStatsBatches)->getString(), director->getDrawnBatchesText());
    EXPECT_EQ(director->getStatsLabel(Director::kStatsVertices)->getString(), director->getDrawnVerticesText());
    director->setDisplayStats(false);
}

TEST_F(DirectorStatsLabels, RebuildingTheLabelsReplacesThem)
{
    GLView* view = attachView(1136, 640);
    LabelAtlas* before = director->getStatsLabel(Director::kStatsFPS);
    ASSERT_NE(before, nullptr);
    view->setDesignResolutionSize(568, 320, ResolutionPolicy::FIXED_WIDTH);
    LabelAtlas* after = director->getStatsLabel(Director::kStatsFPS);
    ASSERT_NE(after, nullptr);
    // The new label starts from the initial text again.
    EXPECT_EQ(after->getString(), "00.0");
    EXPECT_NE(director->getTextureCache()->getTextureForKey("/e2d_fps_images"), nullptr);
}

} // namespace
