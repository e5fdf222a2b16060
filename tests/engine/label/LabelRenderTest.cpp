// Labels drawn on the headless context, compared loosely by pixels.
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

class LabelRender : public e2dtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        attachView(64, 64, false);
        director->setProjection(Director::Projection::_2D);
        char pattern[] = "/tmp/e2d-label-render-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        PoolManager::getInstance()->getCurrentPool()->clear();
        FontFNT::purgeCachedData();
        ScreenFixture::TearDown();
        std::system(("rm -rf '" + dir + "'").c_str());
    }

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
    std::ofstream(dir + "/font.fnt") << "common lineHeight=20\npage id=0 file=\"font.png\"\n"
                                        "char id=97 x=0 y=0 width=8 height=16 xoffset=1 yoffset=2 xadvance=10\n"
                                        "char id=98 x=8 y=0 width=8 height=16 xoffset=1 yoffset=2 xadvance=10\n";
    Label* label = Label::createWithBMFont(dir + "/font.fnt", "ab");
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(Vec2::ZERO);
    label->setColor(Color3B(255, 0, 0));

    auto pixels = draw(label);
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
            if (p.g > 128 && p.r < 40 && p.b < 40) {
                ++green;
                EXPECT_LE(x, 4 + size.width + 1);
                EXPECT_LE(y, 4 + size.height + 1);
            } else if (p.r > 40 || p.b > 40) {
                ++other;
            }
        }
    EXPECT_GT(green, 50) << "the glyph's strokes";
    EXPECT_EQ(other, 0);
}

} // namespace
