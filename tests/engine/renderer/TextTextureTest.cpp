// Textures drawn from system-font text, read back from the GPU.
#include <gtest/gtest.h>

#include <vector>

#include "2d/Director.h"
#include "2d/FontDefinition.h"
#include "engine/GLFixture.h"
#include "platform/Device.h"
#include "renderer/Texture2D.h"

using namespace e2d;

namespace {

// Draws text into textures through Texture2D::initWithString and checks the result against the
// bitmap that Device::getTextureDataForText returns for the same font definition. The fixture
// supplies a definition with a fixed box and reads a texture's pixels back through a temporary
// framebuffer. The tests cover the nine alignment pairs, conversion to a different default pixel
// format, and texts that must be refused. The default pixel format is static state shared between
// tests, so the fixture resets it after each one.
class TextTextureTest : public e2dtest::GLTest {
protected:
    // Without this, the RGBA4444 set by one test would carry over to a later one that expects
    // RGBA8888.
    void TearDown() override { Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::AUTO); }

    // The texture's level 0 as RGBA rows, first uploaded row first.
    static std::vector<unsigned char> readBack(const Texture2D& texture)
    {
        const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
        // The framebuffer bound on entry need not be 0, so it is remembered and bound again at the
        // end.
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        // A texture's pixels are read by making it the colour attachment and reading the
        // framebuffer.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.getName(), 0);
        std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            // The buffer has room for exactly w * h * 4 bytes, so rows must be packed without
            // padding. The setting stays in force after the call.
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        } else {
            // An empty result cannot equal a real bitmap, so a framebuffer that cannot be read
            // fails the comparison rather than passing as zeros.
            pixels.clear();
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glDeleteFramebuffers(1, &fbo);
        return pixels;
    }

    // The box is fixed at 120 x 60, so the texture size does not depend on the text, and the spare
    // room lets each alignment place it differently.
    static FontDefinition boxed(TextHAlignment h, TextVAlignment v)
    {
        FontDefinition def;
        def._fontName = "Arial";
        def._fontSize = 18;
        def._dimensions = Size(120, 60);
        def._alignment = h;
        def._vertAlignment = v;
        def._fontFillColor = Color3B(255, 128, 0);
        return def;
    }
};

} // namespace

// Each label alignment reaches the device as its own code, and the texture holds exactly
// the device's bitmap.
TEST_F(TextTextureTest, TextureHoldsTheDevicesBitmapForEachAlignment)
{
    // Pairs the two label alignments with the single code the device takes. The texture is given
    // only the pair, the expected bitmap only the code, so a wrong mapping shows up as different
    // pixels.
    const struct {
        TextHAlignment h;
        TextVAlignment v;
        Device::TextAlign code;
    } cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, Device::TextAlign::TOP_LEFT},
        {TextHAlignment::CENTER, TextVAlignment::TOP, Device::TextAlign::TOP},
        {TextHAlignment::RIGHT, TextVAlignment::TOP, Device::TextAlign::TOP_RIGHT},
        {TextHAlignment::LEFT, TextVAlignment::CENTER, Device::TextAlign::LEFT},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, Device::TextAlign::CENTER},
        {TextHAlignment::RIGHT, TextVAlignment::CENTER, Device::TextAlign::RIGHT},
        {TextHAlignment::LEFT, TextVAlignment::BOTTOM, Device::TextAlign::BOTTOM_LEFT},
        {TextHAlignment::CENTER, TextVAlignment::BOTTOM, Device::TextAlign::BOTTOM},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, Device::TextAlign::BOTTOM_RIGHT},
    };
    std::vector<std::vector<unsigned char>> seen;
    for (const auto& c : cases) {
        const FontDefinition def = boxed(c.h, c.v);
        int w = 0, h = 0;
        bool premultiplied = false;
        // The width, height and premultiplied flag are outputs of this call.
        Data expected = Device::getTextureDataForText("Play", def, c.code, w, h, premultiplied);
        ASSERT_FALSE(expected.isNull());

        auto* texture = new Texture2D();
        ASSERT_TRUE(texture->initWithString("Play", def));
        EXPECT_EQ(texture->getPixelsWide(), 120);
        EXPECT_EQ(texture->getPixelsHigh(), 60);
        EXPECT_EQ(texture->getContentSizeInPixels().width, 120);
        EXPECT_EQ(texture->getPixelFormat(), Texture2D::PixelFormat::RGBA8888);
        EXPECT_TRUE(texture->hasPremultipliedAlpha());
        const std::vector<unsigned char> pixels = readBack(*texture);
        // Compares all bytes including alpha, and the length too: 120 * 60 * 4 = 28800.
        EXPECT_EQ(pixels, std::vector<unsigned char>(expected.getBytes(), expected.getBytes() + expected.getSize()))
            << static_cast<int>(c.code);
        // Kept for the check after the loop. If two alignments drew the same picture, mixing up
        // their codes would go unnoticed in the comparison above.
        seen.push_back(pixels);
        texture->release();
    }
    // Nine placements, nine different pictures.
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j) EXPECT_NE(seen[i], seen[j]) << i << " " << j;
}

TEST_F(TextTextureTest, DefaultFormatConvertsTheBitmap)
{
    // The director sets the default format when it is made: it exists before the test sets it.
    Director::getInstance();
    // Must come before initWithString, which picks up the default when it creates the texture.
    Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA4444);
    auto* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithString("Play", boxed(TextHAlignment::LEFT, TextVAlignment::TOP)));
    EXPECT_EQ(texture->getPixelFormat(), Texture2D::PixelFormat::RGBA4444);
    // The conversion to four bits per channel must keep the premultiplied flag.
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    texture->release();
}

// Each case breaks one thing in an otherwise drawable request, so a refusal can be traced to that
// one cause.
TEST_F(TextTextureTest, TextsThatCannotBeDrawnGiveNoTexture)
{
    FontDefinition noSize = boxed(TextHAlignment::LEFT, TextVAlignment::TOP);
    noSize._fontSize = 0;
    const struct {
        const char* name;
        const char* text;
        FontDefinition def;
    } cases[] = {
        {"null", nullptr, boxed(TextHAlignment::LEFT, TextVAlignment::TOP)},
        {"empty", "", boxed(TextHAlignment::LEFT, TextVAlignment::TOP)},
        {"vertical alignment 3", "Play", boxed(TextHAlignment::LEFT, static_cast<TextVAlignment>(3))},
        {"font size 0", "Play", noSize},
    };
    for (const auto& c : cases) {
        auto* texture = new Texture2D();
        EXPECT_FALSE(texture->initWithString(c.text, c.def)) << c.name;
        // Name 0 means that no GL texture is left attached to the object.
        EXPECT_EQ(texture->getName(), 0u) << c.name;
        // A failed init does not free the object; the reference from new is still the test's to
        // release.
        texture->release();
    }
}
