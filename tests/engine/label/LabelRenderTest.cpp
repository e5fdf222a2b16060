// Labels drawn on the headless context, compared loosely by pixels.
#include <algorithm>
#include <fstream>

#include "harness/ScreenFixture.h"
#include "base/AutoreleasePool.h"
#include "harness/Pixels.h"
#include "label/FontAtlasCache.h"
#include "label/FontFNT.h"
#include "label/Label.h"
#include "renderer/Renderer.h"

using namespace e2d;

namespace {

// Draws one label at a time into a 64 × 64 view and reads the pixels back. Positions in the tests
// are pixels counted from the lower left corner, so a larger y is higher up.
class LabelRender : public e2dtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        attachView(64, 64, false);
        // The flat projection maps one point to one pixel, which lets the tests compare layout
        // coordinates with pixel positions directly.
        director->setProjection(Director::Projection::_2D);
        char pattern[] = "/tmp/e2d-label-render-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        // Labels are released while the context and the font data they use still exist; the folder
        // goes last.
        PoolManager::getInstance()->getCurrentPool()->clear();
        FontFNT::purgeCachedData();
        ScreenFixture::TearDown();
        std::system(("rm -rf '" + dir + "'").c_str());
    }

    // Clears to opaque black, so whatever is not black was drawn by the node. The visit only
    // queues draw commands; render() must run before the read, or the frame would still be empty.
    e2dtest::PixelBuffer draw(Node* node)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        node->visit(director->getRenderer(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        director->getRenderer()->render();
        return e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64);
    }

    std::string dir;
};

TEST_F(LabelRender, BitmapLettersAreDrawnWhereTheLayoutPutsThem)
{
    std::vector<uint8_t> white(32 * 32 * 4, 255);
    ASSERT_TRUE(e2dtest::PixelBuffer(32, 32, white).writePng(dir + "/font.png"));
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // the label loads it.
    std::ofstream(dir + "/font.fnt") << "common lineHeight=20\npage id=0 file=\"font.png\"\n"
                                        "char id=97 x=0 y=0 width=8 height=16 xoffset=1 yoffset=2 xadvance=10\n"
                                        "char id=98 x=8 y=0 width=8 height=16 xoffset=1 yoffset=2 xadvance=10\n";
    Label* label = Label::createWithBMFont(dir + "/font.fnt", "ab");
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(Vec2::ZERO);
    // The font image is plain white, so tinting it gives exactly the label's colour.
    label->setColor(Color3B(255, 0, 0));

    auto pixels = draw(label);
    // With the corner at the origin, 'a' covers x 1 to 9 and 'b' x 11 to 19, both from y 2 to 18.
    // The samples lie in the middle of each glyph, in the gap at 10, above 18 and right of 19.
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(5, 10), {255, 0, 0, 255}, 8)) << "inside 'a'";
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(15, 10), {255, 0, 0, 255}, 8)) << "inside 'b'";
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(10, 10), {0, 0, 0, 255}, 8)) << "the gap between them";
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(5, 19), {0, 0, 0, 255}, 8)) << "above the glyphs";
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(30, 10), {0, 0, 0, 255}, 8)) << "right of the text";

    label->setString("");
    pixels = draw(label);
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(5, 10), {0, 0, 0, 255}, 8)) << "an empty text draws nothing";
}

TEST_F(LabelRender, TrueTypeTextTakesTheTextColour)
{
    Label* label = Label::create();
    ASSERT_TRUE(label->setTTFConfig(TTFConfig("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 40)));
    label->setString("H");
    label->setTextColor(Color4B(0, 255, 0, 255));
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(4, 4);
    const Size size = label->getContentSize();
    ASSERT_GT(size.width, 10);

    auto pixels = draw(label);
    int green = 0, other = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const e2dtest::RGBA p = pixels.at(x, y);
            // Darker green on smoothed edges falls into neither count. Only a clear amount of red
            // or blue counts as another colour.
            if (p.g > 128 && p.r < 40 && p.b < 40) {
                ++green;
                // The box starts at 4 and ends at 4 + size; one more pixel is allowed for
                // smoothing.
                EXPECT_LE(x, 4 + size.width + 1);
                EXPECT_LE(y, 4 + size.height + 1);
            } else if (p.r > 40 || p.b > 40) {
                ++other;
            }
        }
    EXPECT_GT(green, 50) << "the glyph's strokes";
    EXPECT_EQ(other, 0);
}

// Where the pixels of one kind lie on a drawn frame.
struct Census {
    int count = 0;
    // The start values lie outside the frame, so the first match replaces them. With no match the
    // minimum stays above the maximum.
    int minX = 64, minY = 64, maxX = -1, maxY = -1;
};

// Visits the 64 × 64 pixels and widens the box around those the predicate accepts, so one frame
// can be measured for several colours.
template <typename Pred> Census census(const e2dtest::PixelBuffer& pixels, Pred pred)
{
    Census c;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            if (!pred(pixels.at(x, y)))
                continue;
            ++c.count;
            c.minX = std::min(c.minX, x);
            c.maxX = std::max(c.maxX, x);
            c.minY = std::min(c.minY, y);
            c.maxY = std::max(c.maxY, y);
        }
    return c;
}

// The limit of 200 leaves out smoothed edge pixels, so the box covers the solid part of a letter.
// The colour tests below accept weaker strokes but demand that the other channels stay low.
bool isWhite(const e2dtest::RGBA& p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool isRed(const e2dtest::RGBA& p) { return p.r > 128 && p.g < 40 && p.b < 40; }
bool isBlue(const e2dtest::RGBA& p) { return p.b > 128 && p.r < 60 && p.g < 60; }
// The glow's halo: yellow at partial strength over the black clear colour.
bool isYellowish(const e2dtest::RGBA& p) { return p.r > 30 && p.g > 30 && p.b * 2 < p.r && p.b * 2 < p.g; }

// Gives null if the font cannot be loaded, so callers assert on it first. The position (12, 14)
// leaves room on the left and below for a shadow, outline or halo.
Label* trueTypeH(const Color4B& textColour)
{
    Label* label = Label::create();
    if (!label->setTTFConfig(TTFConfig("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 40)))
        return nullptr;
    label->setString("H");
    label->setTextColor(textColour);
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(12, 14);
    return label;
}

TEST_F(LabelRender, ShadowIsACopyInTheShadowColourAtTheOffsetAndGoesWithDisableEffect)
{
    Label* label = trueTypeH(Color4B(255, 255, 255, 255));
    ASSERT_NE(label, nullptr);
    // y points up, so the offset (6, −6) moves the shadow right and down. The blur of 0 keeps it a
    // sharp copy.
    label->enableShadow(Color4B(255, 0, 0, 255), Size(6, -6), 0);

    auto pixels = draw(label);
    const Census text = census(pixels, isWhite), shadow = census(pixels, isRed);
    ASSERT_GT(text.count, 50);
    EXPECT_GT(shadow.count, 30) << "the shadow shows beside the letter";
    // Asks for 4 of the 6 pixels, since smoothed edges may fall short of a colour's limit on one
    // copy and not on the other.
    EXPECT_GE(shadow.maxX, text.maxX + 4) << "moved right by the offset";
    EXPECT_LE(shadow.minY, text.minY - 4) << "moved down by the offset";
    EXPECT_LE(shadow.maxY, text.maxY - 4);
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(text.minX, text.maxY - 2), {255, 255, 255, 255}, 40))
        << "the letter is drawn over its shadow, in its own colour";
    EXPECT_EQ(label->getColor(), Color3B::WHITE) << "the shadow pass gives the node its colour back";

    label->disableEffect();
    pixels = draw(label);
    EXPECT_EQ(census(pixels, isRed).count, 0);
    // The same glyph at the same place must cover exactly as many pixels as it did with the shadow
    // behind it.
    EXPECT_EQ(census(pixels, isWhite).count, text.count);
}

TEST_F(LabelRender, OutlineRingsTheLetterInTheOutlineColourAndGoesWithDisableEffect)
{
    Label* label = trueTypeH(Color4B(255, 255, 255, 255));
    ASSERT_NE(label, nullptr);
    // Measured before the outline is turned on, as the baseline for how much of the letter must
    // stay white.
    const Census plain = census(draw(label), isWhite);
    ASSERT_GT(plain.count, 50);

    label->enableOutline(Color4B(0, 0, 255, 255), 2);
    auto pixels = draw(label);
    const Census text = census(pixels, isWhite), ring = census(pixels, isBlue);
    EXPECT_GT(text.count, plain.count / 2) << "the letter keeps the text colour inside";
    EXPECT_GT(ring.count, 40);
    // The ring has to reach past the letter on its four sides; a copy that was merely shifted
    // would fail one of these checks.
    EXPECT_LT(ring.minX, text.minX);
    EXPECT_GT(ring.maxX, text.maxX);
    EXPECT_LT(ring.minY, text.minY);
    EXPECT_GT(ring.maxY, text.maxY);
    // Left of the first stem, on the stem's middle row: outline, not background.
    const int row = (text.minY + text.maxY) / 2;
    EXPECT_TRUE(isBlue(pixels.at(text.minX - 1, row))) << "the ring hugs the stem";

    label->disableEffect();
    pixels = draw(label);
    EXPECT_EQ(census(pixels, isBlue).count, 0);
    // Only a minimum is asked for here, not the exact count of the plain letter.
    EXPECT_GT(census(pixels, isWhite).count, 50);
}

TEST_F(LabelRender, GlowHaloesTheLetterInTheGlowColourAndGoesWithDisableEffect)
{
    Label* label = trueTypeH(Color4B(0, 0, 255, 255));
    ASSERT_NE(label, nullptr);
    label->enableGlow(Color4B(255, 255, 0, 255));

    auto pixels = draw(label);
    // The two kinds cannot overlap: blue needs b above 128, and yellowish would then need r above
    // 256.
    const Census text = census(pixels, isBlue), halo = census(pixels, isYellowish);
    ASSERT_GT(text.count, 30) << "the letter in the text colour";
    EXPECT_GT(halo.count, 30) << "a halo in the glow colour";
    EXPECT_LT(halo.minX, text.minX);
    EXPECT_GT(halo.maxX, text.maxX);
    EXPECT_LT(halo.minY, text.minY);
    EXPECT_GT(halo.maxY, text.maxY);

    label->disableEffect();
    pixels = draw(label);
    // Turning the effect off must remove the halo completely, while the blue letter stays.
    EXPECT_EQ(census(pixels, isYellowish).count, 0);
    EXPECT_GT(census(pixels, isBlue).count, 30) << "the distance-field letter alone";
}

} // namespace
