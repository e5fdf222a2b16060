/*
 * Checks how a label atlas turns text into textured quads, using a one-row strip of cells that the
 * fixture writes to disk as a PNG. A helper loads the strip through the director's texture cache
 * and initialises a label with '.' as the first character. The tests then change text or colour
 * and read the quads back from the label's texture atlas, so no frame is rendered. The last test
 * skips the helper and shows a label that has no atlas yet.
 */
#include "label/LabelAtlas.h"
#include "2d/Director.h"
#include "LabelFixture.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"
#include "renderer/TextureCache.h"

using namespace e2d;

namespace {

class LabelAtlasTest : public e2dtest::LabelFixture {
protected:
    // Ten cells of 12 × 32 per row, one row.
    LabelAtlas* make(const std::string& text)
    {
        // The image holds 120 / 12 = 10 columns and 32 / 32 = 1 row, so one cell spans 0.1 of the
        // width and the whole height in texture coordinates.
        Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(writeImage("digits.png", 120, 32));
        EXPECT_NE(texture, nullptr);
        LabelAtlas* label = LabelAtlas::create();
        label->setIgnoreContentScaleFactor(true);
        EXPECT_TRUE(label->initWithString(text, texture, 12, 32, '.'));
        return label;
    }
};

TEST_F(LabelAtlasTest, EachByteSelectsItsCellCountedFromTheFirstCharacter)
{
    LabelAtlas* label = make("12.5 ");
    ASSERT_EQ(label->getTextureAtlas()->getTotalQuads(), 5);
    const V3F_C4B_T2F_Quad* quads = label->getTextureAtlas()->getQuads();
    // '1' '2' '.' '5' are cells 3, 4, 0 and 7; a space wraps to cell 242 (column 2 of row 24).
    const struct {
        float left, top;
    } expected[] = {{0.3f, 0}, {0.4f, 0}, {0, 0}, {0.7f, 0}, {0.2f, 24}};
    // The u value is column × 0.1 and v is the row: '5' is 53 − 46 = 7, hence 0.7 and 0. The
    // space's row 24 puts v far outside the image.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(quads[i].tl.texCoords.u, expected[i].left, 1e-6);
        EXPECT_NEAR(quads[i].tl.texCoords.v, expected[i].top, 1e-6);
        EXPECT_NEAR(quads[i].br.texCoords.u, expected[i].left + 0.1f, 1e-6);
        EXPECT_NEAR(quads[i].br.texCoords.v, expected[i].top + 1, 1e-6);
        EXPECT_EQ(quads[i].bl.vertices, Vec3(12.0f * i, 0, 0));
        EXPECT_EQ(quads[i].tr.vertices, Vec3(12.0f * (i + 1), 32, 0));
    }
    EXPECT_EQ(label->getContentSize(), Size(60, 32));
    EXPECT_EQ(label->getQuadsToDraw(), 5);
    EXPECT_EQ(label->getString(), "12.5 ");
    EXPECT_EQ(label->getDescription(), "<LabelAtlas | Tag = -1, Label = '12.5 '>");
}

TEST_F(LabelAtlasTest, TextsGrowTheAtlasAndShorterOnesDrawOnlyTheirLength)
{
    LabelAtlas* label = make("00");
    label->setString("0123456789");
    EXPECT_GE(label->getTextureAtlas()->getCapacity(), 10);
    EXPECT_EQ(label->getQuadsToDraw(), 10);
    // '9' is cell 11: column 1 of the second row.
    EXPECT_NEAR(label->getTextureAtlas()->getQuads()[9].tl.texCoords.u, 0.1f, 1e-6);
    // '9' is 57 − 46 = 11, one past the ten columns, so u is 1 × 0.1 and v is 1.
    EXPECT_NEAR(label->getTextureAtlas()->getQuads()[9].tl.texCoords.v, 1.0f, 1e-6);

    label->setString("7");
    EXPECT_EQ(label->getQuadsToDraw(), 1);
    EXPECT_EQ(label->getContentSize(), Size(12, 32));
    EXPECT_GE(label->getTextureAtlas()->getCapacity(), 10) << "the atlas keeps its room";
    label->setString("");
    EXPECT_EQ(label->getQuadsToDraw(), 0);
    EXPECT_EQ(label->getContentSize(), Size(0, 32));
}

TEST_F(LabelAtlasTest, ColourChangesReachEveryQuad)
{
    LabelAtlas* label = make("123");
    // With this off, the corners are expected to hold 10, 20 and 30 unscaled, although the opacity
    // is 128.
    label->setOpacityModifyRGB(false);
    label->setColor(Color3B(10, 20, 30));
    label->setOpacity(128);
    const V3F_C4B_T2F_Quad* quads = label->getTextureAtlas()->getQuads();
    for (int i = 0; i < 3; ++i) {
        for (const V3F_C4B_T2F* corner : {&quads[i].tl, &quads[i].bl, &quads[i].tr, &quads[i].br}) {
            EXPECT_EQ(corner->colors.r, 10);
            EXPECT_EQ(corner->colors.g, 20);
            EXPECT_EQ(corner->colors.b, 30);
            EXPECT_EQ(corner->colors.a, 128);
        }
    }
}

TEST_F(LabelAtlasTest, AnUninitialisedLabelTakesTextsWithoutDrawing)
{
    LabelAtlas* label = LabelAtlas::create();
    // No initWithString has run, so there is no atlas to fill; only the string is stored.
    label->setString("123");
    EXPECT_EQ(label->getString(), "123");
    EXPECT_EQ(label->getTextureAtlas(), nullptr);
}

} // namespace
