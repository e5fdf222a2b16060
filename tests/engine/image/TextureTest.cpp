// Textures from data and images, pixel-format conversions, and the texture cache with
// its loader thread.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <png.h>
#include <thread>

#include "ImageFixtures.h"
#include "engine/GLFixture.h"
#include "engine/platform/TempFolder.h"
#include "harness/Pixels.h"
#include "platform/FileUtils.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Image.h"
#include "renderer/QuadCommand.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

using namespace e2d;
using PF = Texture2D::PixelFormat;
using fixtures::Bytes;

namespace {

class TextureTest : public e2dtest::GLTest {};

// The alignment is the largest of 8, 4, 2 and 1 that divides the bytes in one row. Three RGB888
// pixels make 9 bytes and give 1, two RGBA8888 pixels make 8 and give 8, and three RGBA4444 pixels
// make 6 and give 2. Too large a value would make GL skip padding that the tightly packed rows
// don't have.
TEST_F(TextureTest, UnpackAlignmentFollowsTheRowSize) {
    struct Case {
        PF format;
        int width;
        GLint alignment;
    } cases[] = {{PF::RGB888, 3, 1}, {PF::RGBA8888, 2, 8}, {PF::RGBA4444, 3, 2}, {PF::RGBA8888, 1, 4}, {PF::A8, 5, 1}};
    const Bytes pixels(64, 0);
    for (const Case& c : cases) {
        Texture2D texture;
        ASSERT_TRUE(texture.initWithData(pixels.data(), 64, c.format, c.width, 1, Size(float(c.width), 1)));
        // The upload leaves its alignment set in the GL state, so reading it straight after
        // initWithData shows what that upload used.
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, c.alignment) << int(c.format) << " x " << c.width;
        EXPECT_EQ(texture.getPixelsWide(), c.width);
        EXPECT_FLOAT_EQ(texture.getMaxS(), 1.0f);
        EXPECT_EQ(texture.getContentSize().width, float(c.width));
    }
}

// Copies two bytes out in the machine's own byte order, so the expected values below compare as
// whole 16-bit numbers on either endianness. The memcpy also avoids reading a uint16_t through a
// byte pointer that may not be aligned for it.
uint16_t word(const unsigned char* p) {
    uint16_t w;
    std::memcpy(&w, p, 2);
    return w;
}

// Narrow channels keep their top bits, without rounding. For RGBA4444, 200, 100, 50 and 128 shift
// right by 4 to C, 6, 3 and 8, hence 0xC638. For RGB565 they become 25, 25 and 6, which pack to
// 0xCB26. The grey value 124 fits the usual luma weights: 0.299 x 200 + 0.587 x 100 + 0.114 x 50 =
// 124.2.
TEST(TextureConversion, PixelRules) {
    const unsigned char rgba[4] = {200, 100, 50, 128};
    struct Case {
        PF target;
        ssize_t length;
        Bytes bytes;  // for 8/24/32-bit results
        uint16_t word;  // for 16-bit results
    } cases[] = {
        {PF::RGBA4444, 2, {}, 0xC638}, {PF::RGB5A1, 2, {}, 0xCB0D}, {PF::RGB565, 2, {}, 0xCB26},
        {PF::I8, 1, {124}, 0},         {PF::AI88, 2, {124, 128}, 0}, {PF::A8, 1, {128}, 0},
        {PF::RGB888, 3, {200, 100, 50}, 0},
    };
    for (const Case& c : cases) {
        unsigned char* out = nullptr;
        ssize_t outLen = 0;
        EXPECT_EQ(Texture2D::convertDataToFormat(rgba, 4, PF::RGBA8888, c.target, &out, &outLen), c.target);
        ASSERT_EQ(outLen, c.length) << int(c.target);
        // An empty byte list marks a 16-bit target, whose result is compared as one word; the
        // other targets are compared byte by byte.
        if (c.bytes.empty())
            EXPECT_EQ(word(out), c.word) << int(c.target);
        else
            EXPECT_EQ(Bytes(out, out + outLen), c.bytes) << int(c.target);
        // A real conversion returns a new buffer that belongs to the caller, so each round frees
        // its own.
        free(out);
    }
    // These sources lack colour, alpha or both, and the gap is filled: grey is copied to the three
    // colour channels, and missing alpha counts as opaque. Black I8 therefore becomes 0x0001 in
    // RGB5A1, with just the alpha bit set, while white AI88 with alpha 0 becomes 0xFFFE, with just
    // that bit clear.
    struct Single {
        PF source;
        Bytes in;
        PF target;
        uint16_t word;
    } singles[] = {{PF::I8, {255}, PF::RGBA4444, 0xFFFF}, {PF::I8, {0}, PF::RGB5A1, 0x0001},
                   {PF::RGB888, {255, 255, 255}, PF::RGBA4444, 0xFFFF}, {PF::AI88, {255, 0}, PF::RGB5A1, 0xFFFE}};
    for (const Single& s : singles) {
        unsigned char* out = nullptr;
        ssize_t outLen = 0;
        Texture2D::convertDataToFormat(s.in.data(), ssize_t(s.in.size()), s.source, s.target, &out, &outLen);
        EXPECT_EQ(word(out), s.word) << int(s.source) << "->" << int(s.target);
        free(out);
    }
    // Unconvertible pairs hand back the input itself with its own format.
    const unsigned char rgb[3] = {1, 2, 3};
    // Here out ends up pointing at the array on the stack, so it must not be freed. A caller has
    // to compare the returned pointer with its input before freeing it.
    unsigned char* out = nullptr;
    ssize_t outLen = 0;
    EXPECT_EQ(Texture2D::convertDataToFormat(rgb, 3, PF::RGB888, PF::A8, &out, &outLen), PF::RGB888);
    EXPECT_EQ(out, rgb);
    EXPECT_EQ(Texture2D::convertDataToFormat(rgb, 3, PF::RGB888, PF::AUTO, &out, &outLen), PF::RGB888);
    // Two bytes are one RGB565 pixel. A packed 16-bit source isn't expanded, even to RGBA8888.
    EXPECT_EQ(Texture2D::convertDataToFormat(rgb, 2, PF::RGB565, PF::RGBA8888, &out, &outLen), PF::RGB565);
    EXPECT_EQ(out, rgb);
}

// An image whose size can be set freely, to pass the texture limits.
class SizedImage : public Image {
public:
    // Only four bytes stand behind the claimed size, so the size has to be refused before any
    // pixel is read; a conversion or upload of the claimed area would run past the buffer.
    SizedImage(int width, int height) {
        _width = width;
        _height = height;
        _renderFormat = PF::RGBA8888;
        _dataLen = 4;
        _data = static_cast<unsigned char*>(calloc(1, 4));
    }
};

// Each way of failing must return false or null instead of a half-made texture, and the cache must
// not keep an entry for an image it couldn't turn into one.
TEST_F(TextureTest, TooLargeImagesAndFailedUploadsGiveNoTexture) {
    const int max = Configuration::getInstance()->getMaxTextureSize();
    // One pixel over the limit in width alone is enough to be refused. The image is reference
    // counted, so it is created with new and given up with release() below.
    SizedImage* wide = new SizedImage(max + 1, 16);
    Texture2D texture;
    EXPECT_FALSE(texture.initWithImage(wide));
    TextureCache cache;
    EXPECT_EQ(cache.addImage(wide, "wide"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("wide"), nullptr);
    wide->release();

    // A format the table lacks, and an upload the GL refuses, fail as well.
    Bytes pixels(16, 0);
    EXPECT_FALSE(texture.initWithData(pixels.data(), 16, PF::ETC1, 4, 4, Size(4, 4)));
    // The width is twice what GL accepts, so the upload itself reports an error, which
    // initWithData has to notice and pass on.
    EXPECT_FALSE(texture.initWithData(pixels.data(), 16, PF::RGBA8888, max * 2, 1, Size(1, 1)));
    EXPECT_FALSE(texture.initWithMipmaps(nullptr, 0, PF::RGBA8888, 1, 1));
}

TEST_F(TextureTest, FilterParametersFollowTheAntialiasFlag) {
    // Level 0 is 2 x 2 texels of 4 bytes, 16 in all, and level 1 is a single texel of 4. The
    // levels may share the same start because their content doesn't matter here.
    const Bytes pixels(4 * 4 + 4, 0);
    MipmapInfo levels[3] = {{const_cast<unsigned char*>(pixels.data()), 16},
                            {const_cast<unsigned char*>(pixels.data()), 4},
                            {const_cast<unsigned char*>(pixels.data()), 4}};
    Texture2D texture;
    ASSERT_TRUE(texture.initWithMipmaps(levels, 2, PF::RGBA8888, 2, 2));
    EXPECT_TRUE(texture.hasMipmaps());
    // Asks GL itself, not the texture object, for the filter. The texture is bound first because
    // the query answers for whatever is bound to GL_TEXTURE_2D.
    auto minFilter = [&] {
        GLint v = 0;
        glBindTexture(GL_TEXTURE_2D, texture.getName());
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &v);
        return v;
    };
    EXPECT_EQ(minFilter(), GL_LINEAR_MIPMAP_NEAREST);
    // With mipmaps present, the switch changes filtering within a level from linear to nearest,
    // while the choice of level stays NEAREST. A plain GL_NEAREST here would mean the mipmaps were
    // being ignored.
    texture.setAliasTexParameters();
    EXPECT_EQ(minFilter(), GL_NEAREST_MIPMAP_NEAREST);
    texture.setAntiAliasTexParameters();
    EXPECT_EQ(minFilter(), GL_LINEAR_MIPMAP_NEAREST);
    EXPECT_NE(texture.getDescription().find("Dimensions = 2 x 2"), std::string::npos);
    EXPECT_EQ(texture.getBitsPerPixelForFormat(), 32u);
    GL::bindTexture2D(0);
}

TEST_F(TextureTest, DefaultFormatConvertsImagesButNotCompressedOnes) {
    // The default is static and outlives the textures made here, so it is set back to AUTO once
    // both uploads are done; otherwise later tests would get their images converted to RGBA4444.
    Texture2D::setDefaultAlphaPixelFormat(PF::RGBA4444);
    const Bytes pngBytes = fixtures::png(PNG_COLOR_TYPE_RGB_ALPHA, 1, 1, {255, 255, 255, 255});
    const Bytes ddsBytes = fixtures::dds("DXT1", 4, 4, 1, fixtures::dxt1Block(0xF800));
    Image png, dds;
    ASSERT_TRUE(png.initWithImageData(pngBytes.data(), ssize_t(pngBytes.size())));
    ASSERT_TRUE(dds.initWithImageData(ddsBytes.data(), ssize_t(ddsBytes.size())));
    Texture2D a, b;
    EXPECT_TRUE(a.initWithImage(&png));
    EXPECT_TRUE(b.initWithImage(&dds));
    Texture2D::setDefaultAlphaPixelFormat(PF::AUTO);
    EXPECT_EQ(a.getPixelFormat(), PF::RGBA4444);
    EXPECT_TRUE(a.hasPremultipliedAlpha());
    // Compressed blocks can't be repacked pixel by pixel, so the DDS keeps DXT1 despite the
    // default, and its colours are not premultiplied, unlike the PNG's.
    EXPECT_EQ(b.getPixelFormat(), PF::DXT1);
    EXPECT_FALSE(b.hasPremultipliedAlpha());
}

// Opacity is what the source held: a picture without alpha stays opaque whatever format it was
// uploaded in, and an alpha-only one is never opaque.
TEST_F(TextureTest, OpaqueMeansTheSourceHadNoAlphaChannel)
{
    // Both the source and the upload format count. An RGBA PNG is not opaque even when each alpha
    // is 255, since the texels aren't inspected, but uploading it as RGB565 drops the channel and
    // makes it opaque. An RGB PNG stays opaque in RGBA8888, because the added alpha carries no
    // transparency.
    struct Case {
        const char* name;
        Bytes file;
        PF uploadAs;
        bool opaque;
    };
    const Bytes rgb = {200, 10, 10, 10, 200, 10, 10, 10, 200, 90, 90, 90};
    const Bytes rgba = {200, 10, 10, 255, 10, 200, 10, 255, 10, 10, 200, 255, 90, 90, 90, 255};
    const Case cases[] = {
        {"RGB PNG", fixtures::png(PNG_COLOR_TYPE_RGB, 2, 2, rgb), PF::AUTO, true},
        {"RGB PNG uploaded with alpha", fixtures::png(PNG_COLOR_TYPE_RGB, 2, 2, rgb), PF::RGBA8888, true},
        {"RGBA PNG, every texel opaque", fixtures::png(PNG_COLOR_TYPE_RGB_ALPHA, 2, 2, rgba), PF::AUTO, false},
        {"RGBA PNG uploaded without alpha", fixtures::png(PNG_COLOR_TYPE_RGB_ALPHA, 2, 2, rgba), PF::RGB565, true},
        {"colour JPEG", fixtures::jpeg(false, 2, 2, rgb), PF::AUTO, true},
        {"grey JPEG", fixtures::jpeg(true, 2, 2, {0, 80, 160, 240}), PF::AUTO, true},
    };
    for (const Case& c : cases) {
        Image image;
        ASSERT_TRUE(image.initWithImageData(c.file.data(), ssize_t(c.file.size()))) << c.name;
        Texture2D texture;
        ASSERT_TRUE(texture.initWithImage(&image, c.uploadAs)) << c.name;
        EXPECT_EQ(texture.isOpaque(), c.opaque) << c.name;
    }
    // Sixteen bytes fill 2 x 2 texels of the widest format below, RGBA8888; the narrower ones need
    // fewer. Raw data has no source image, so the format alone decides, and an alpha of 255
    // throughout changes nothing.
    const Bytes bytes(16, 255);
    const struct {
        PF format;
        bool opaque;
    } raw[] = {{PF::RGB888, true}, {PF::RGB565, true}, {PF::I8, true}, {PF::RGBA8888, false}, {PF::A8, false},
        {PF::AI88, false}};
    for (const auto& r : raw) {
        Texture2D texture;
        ASSERT_TRUE(texture.initWithData(bytes.data(), ssize_t(bytes.size()), r.format, 2, 2, Size(2, 2)));
        EXPECT_EQ(texture.isOpaque(), r.opaque) << int(r.format);
    }
}

// One colour throughout is read off the pixels as uploaded: premultiplied, in the two formats of
// whole bytes a channel; any other texel, another format or a later update makes it a picture.
TEST_F(TextureTest, FlatColourIsEveryTexelTheSame)
{
    // The texel field is compared just where flat is true. It holds the uploaded value: 200, 100,
    // 50 at alpha 128 are scaled by about one half to 100, 50, 25, and an RGB texture reports
    // alpha 255 although it stores none.
    struct Case {
        const char* name;
        Bytes file;
        PF uploadAs;
        bool flat;
        Color4B texel;
    };
    const Bytes rgbFlat = {200, 10, 30, 200, 10, 30, 200, 10, 30, 200, 10, 30};
    const Bytes rgbaFlat = {200, 100, 50, 128, 200, 100, 50, 128, 200, 100, 50, 128, 200, 100, 50, 128};
    Bytes rgbaLastDiffers = rgbaFlat;
    // This is the alpha of the fourth texel, the very last byte, so a scan that stops early or
    // compares just the colours would wrongly call the picture flat.
    rgbaLastDiffers.back() = 127;
    Bytes rgbMiddleDiffers = rgbFlat;
    rgbMiddleDiffers[4] = 11; // the second texel's green
    const Case cases[] = {
        {"RGB PNG of one colour", fixtures::png(PNG_COLOR_TYPE_RGB, 2, 2, rgbFlat), PF::AUTO, true, {200, 10, 30, 255}},
        {"RGBA PNG of one colour, premultiplied", fixtures::png(PNG_COLOR_TYPE_RGB_ALPHA, 2, 2, rgbaFlat), PF::AUTO,
            true, {100, 50, 25, 128}},
        {"RGBA PNG whose last alpha differs", fixtures::png(PNG_COLOR_TYPE_RGB_ALPHA, 2, 2, rgbaLastDiffers), PF::AUTO,
            false, {}},
        {"RGB PNG whose second texel differs", fixtures::png(PNG_COLOR_TYPE_RGB, 2, 2, rgbMiddleDiffers), PF::AUTO,
            false, {}},
        {"RGBA PNG of one texel", fixtures::png(PNG_COLOR_TYPE_RGB_ALPHA, 1, 1, {200, 100, 50, 128}), PF::AUTO, true,
            {100, 50, 25, 128}},
        {"one colour uploaded as RGB565", fixtures::png(PNG_COLOR_TYPE_RGB, 2, 2, rgbFlat), PF::RGB565, false, {}},
        {"grey JPEG, one byte a texel", fixtures::jpeg(true, 2, 2, {80, 80, 80, 80}), PF::AUTO, false, {}},
    };
    for (const Case& c : cases) {
        Image image;
        ASSERT_TRUE(image.initWithImageData(c.file.data(), ssize_t(c.file.size()))) << c.name;
        Texture2D texture;
        ASSERT_TRUE(texture.initWithImage(&image, c.uploadAs)) << c.name;
        // Stops the test on a mismatch, so that getFlatColour() is read just for textures that do
        // report one colour.
        ASSERT_EQ(texture.isFlatColour(), c.flat) << c.name;
        if (c.flat) {
            const Color4B& t = texture.getFlatColour();
            EXPECT_EQ(
                (std::vector<int>{t.r, t.g, t.b, t.a}), (std::vector<int>{c.texel.r, c.texel.g, c.texel.b, c.texel.a}))
                << c.name;
        }
    }

    Image image;
    const Bytes png = fixtures::png(PNG_COLOR_TYPE_RGB, 2, 2, rgbFlat);
    ASSERT_TRUE(image.initWithImageData(png.data(), ssize_t(png.size())));
    Texture2D updated;
    ASSERT_TRUE(updated.initWithImage(&image));
    ASSERT_TRUE(updated.isFlatColour());
    // One RGB888 texel, written at the corner of the 2 x 2 texture. Any update has to clear the
    // flat state, or a reader of the stored colour would get one that the texture no longer shows
    // throughout.
    const Bytes one = {1, 2, 3};
    ASSERT_TRUE(updated.updateWithData(one.data(), 0, 0, 1, 1));
    EXPECT_FALSE(updated.isFlatColour());

    // Raw data (glyph pages, render targets) may be redrawn later: never taken for one colour.
    Texture2D raw;
    ASSERT_TRUE(raw.initWithData(rgbFlat.data(), ssize_t(rgbFlat.size()), PF::RGB888, 2, 2, Size(2, 2)));
    EXPECT_FALSE(raw.isFlatColour());
}

// A 4 x 4 DXT1 level is one block of 8 bytes, so the five added bytes make the data longer than
// the size implies. They must be ignored, and the block must still draw as pure green, 0x07E0 in
// RGB565.
TEST_F(TextureTest, CompressedDdsTextureDraws) {
    Bytes level = fixtures::dxt1Block(0x07E0);
    level.resize(level.size() + 5, 0);  // bytes after the only level
    const Bytes ddsBytes = fixtures::dds("DXT1", 4, 4, 1, level);
    Image dds;
    ASSERT_TRUE(dds.initWithImageData(ddsBytes.data(), ssize_t(ddsBytes.size())));
    Texture2D texture;
    ASSERT_TRUE(texture.initWithImage(&dds));
    Renderer renderer;
    renderer.initGLView();
    V3F_C4B_T2F_Quad q;
    const Color4B white(255, 255, 255, 255);
    // The shader applies no matrix, so these are clip coordinates and the quad from -1 to 1 covers
    // the whole viewport. The pixel read at (32, 32) is then surely inside it.
    q.tl = {Vec3(-1, 1, 0), white, Tex2F(0, 0)};
    q.bl = {Vec3(-1, -1, 0), white, Tex2F(0, 1)};
    q.tr = {Vec3(1, 1, 0), white, Tex2F(1, 0)};
    q.br = {Vec3(1, -1, 0), white, Tex2F(1, 1)};
    QuadCommand command;
    command.init(0, texture.getName(),
                 GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP),
                 BlendFunc::DISABLE, &q, 1, Mat4::IDENTITY);
    // The command and its quad are handed over by pointer and live on the stack, so render() has
    // to run before this scope ends.
    renderer.addCommand(&command);
    renderer.render();
    EXPECT_TRUE(e2dtest::pixelNear(e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64).at(32, 32),
                                   e2dtest::RGBA{0, 255, 0, 255}, 4));
}

// --- Texture cache ---

class TextureCacheTest : public e2dtest::GLTest {
protected:
    // The trailing slash in dir lets write() and the tests append a bare file name. The broken
    // file has the full 8-byte PNG signature and then 3 bytes, so it is recognisable as a PNG but
    // ends before its first chunk is complete.
    void SetUp() override {
        GLTest::SetUp();
        dir = folder.path() + "/";
        write("red.png", fixtures::png(PNG_COLOR_TYPE_RGB, 1, 1, {255, 0, 0}));
        write("blue.png", fixtures::png(PNG_COLOR_TYPE_RGB, 2, 2, Bytes(12, 9)));
        write("broken.png", Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0});
        FileUtils::getInstance()->setSearchPaths({dir});
    }
    // FileUtils is a shared instance, so the search path is cleared here to keep later tests from
    // looking in this test's folder.
    void TearDown() override { FileUtils::getInstance()->setSearchPaths({}); }
    // A failed ASSERT returns from this helper alone, not from the SetUp() that called it, and
    // needs the helper to return void.
    void write(const std::string& name, const Bytes& bytes) {
        FILE* f = std::fopen((dir + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    e2dtest::TempFolder folder;
    std::string dir;
};

// A bare name and the full path must lead to the same entry, so loading or looking up by either
// gives the same pointer. Files that are missing or can't be decoded return null and add no entry,
// which is why the count stays at 1.
TEST_F(TextureCacheTest, FilesAreLoadedOnceAndFoundByNameOrFullPath) {
    TextureCache cache;
    EXPECT_EQ(cache.getDescription(), "<TextureCache | Number of textures = 0>");
    Texture2D* red = cache.addImage("red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(cache.addImage("red.png"), red);
    EXPECT_EQ(cache.getTextureForKey("red.png"), red);
    EXPECT_EQ(cache.getTextureForKey(dir + "red.png"), red);
    EXPECT_EQ(cache.addImage("missing.png"), nullptr);
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    EXPECT_EQ(cache.getDescription(), "<TextureCache | Number of textures = 1>");
    const std::string info = cache.getCachedTextureInfo();
    // rc=1 shows that the cache holds the sole reference: the repeated addImage and the lookups
    // above took none for the caller. The size is 1 x 1 x 24 bits, 3 bytes, which rounds down to 0
    // KB.
    EXPECT_NE(info.find("red.png\" rc=1 id="), std::string::npos) << info;
    EXPECT_NE(info.find("1 x 1 @ 24 bpp => 0 KB"), std::string::npos) << info;
    EXPECT_NE(info.find("TextureCache dumpDebugInfo: 1 textures"), std::string::npos);
    cache.removeTextureForKey("red.png");
    EXPECT_EQ(cache.getTextureForKey("red.png"), nullptr);
    // Removing a key that is already gone must do nothing.
    cache.removeTextureForKey("red.png");
}

TEST_F(TextureCacheTest, UnusedTexturesGoAndHeldOnesStay) {
    TextureCache cache;
    Texture2D* red = cache.addImage("red.png");
    Texture2D* blue = cache.addImage("blue.png");
    ASSERT_TRUE(red && blue);
    blue->retain();  // a sprite holds it
    // A texture counts as unused when the cache's own reference is the last one. Red has just that
    // one and goes; blue has two and stays until the release below. The red pointer must not be
    // followed after this call.
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("red.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("blue.png"), blue);
    blue->release();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("blue.png"), nullptr);
    cache.addImage("red.png");
    cache.removeAllTextures();
    EXPECT_EQ(cache.getDescription(), "<TextureCache | Number of textures = 0>");
}

// Exposes the number of decoded results waiting for delivery.
class ObservedCache : public TextureCache {
public:
    // The loader thread fills this queue, so its size is read under the same mutex. A queue that
    // doesn't exist counts as empty.
    size_t queuedResults() {
        std::lock_guard<std::mutex> lock(_imageInfoMutex);
        return _imageInfoQueue ? _imageInfoQueue->size() : 0;
    }
    // Bounded wait for the loader thread, without sleeping or timing.
    bool waitForResults(size_t count) {
        // Yields between checks so the loader thread can run, and gives up with false instead of
        // hanging the test if a result never comes. The lock is taken anew in each round, which
        // leaves the loader free to add results.
        for (long i = 0; i < 50000000; ++i) {
            if (queuedResults() >= count) return true;
            std::this_thread::yield();
        }
        return false;
    }
};

// Requests go out here, the loader thread decodes, and each addImageAsyncCallBack() call on this
// thread delivers one result in request order. The second request for blue.png is made before the
// first is delivered, and both must end with the same texture.
TEST_F(TextureCacheTest, AsynchronousRequestsDecodeOnceAndAlwaysComplete) {
    ObservedCache cache;
    std::vector<Texture2D*> delivered;
    auto record = [&delivered](Texture2D* t) { delivered.push_back(t); };
    cache.addImageAsync("blue.png", record);
    cache.addImageAsync("blue.png", record);
    cache.addImageAsync("broken.png", record);
    // A request stays pending until it is delivered, not merely decoded, so this is 3 however fast
    // the loader runs.
    EXPECT_EQ(cache.getPendingRequestCount(), 3);
    ASSERT_TRUE(cache.waitForResults(3));
    for (int i = 0; i < 3; ++i) cache.addImageAsyncCallBack(0);
    ASSERT_EQ(delivered.size(), 3u);
    ASSERT_NE(delivered[0], nullptr);
    EXPECT_EQ(delivered[1], delivered[0]);
    EXPECT_EQ(delivered[2], nullptr);  // undecodable, yet its request ends
    EXPECT_EQ(cache.getPendingRequestCount(), 0);
    // Two requests for one file still leave a single reference, the cache's own; a second one
    // would keep the texture from ever counting as unused.
    EXPECT_EQ(delivered[0]->getReferenceCount(), 1u);
    EXPECT_EQ(cache.getTextureForKey("blue.png"), delivered[0]);

    // A cached file is handed over at once.
    cache.addImageAsync("blue.png", record);
    // The callback has already run inside addImageAsync(), with no wait or delivery call in
    // between.
    EXPECT_EQ(delivered.size(), 4u);
    // Stops the loader thread before the cache and the captured vector go out of scope.
    cache.waitForQuit();
}

// Unbinding after the decode must not cancel the load: delivery still creates and caches the
// texture and ends the pending request, but the callback is skipped. The callbacks capture a local
// counter, so a stray call would show in it.
TEST_F(TextureCacheTest, UnbindingAQueuedResultDropsOnlyTheCallback) {
    ObservedCache cache;
    int calls = 0;
    cache.addImageAsync("red.png", [&calls](Texture2D*) { ++calls; });
    ASSERT_TRUE(cache.waitForResults(1));
    cache.unbindImageAsync("red.png");
    cache.addImageAsyncCallBack(0);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(cache.getTextureForKey("red.png"), nullptr);
    EXPECT_EQ(cache.getPendingRequestCount(), 0);

    cache.addImageAsync("blue.png", [&calls](Texture2D*) { ++calls; });
    ASSERT_TRUE(cache.waitForResults(1));
    // The same rule for all requests at once, without naming a file.
    cache.unbindAllImageAsync();
    cache.addImageAsyncCallBack(0);
    EXPECT_EQ(calls, 0);
    cache.waitForQuit();
    // Shutting down with requests outstanding frees them.
    cache.addImageAsync("missing.png", [&calls](Texture2D*) { ++calls; });
    // This request was made after an earlier waitForQuit() and is never delivered by the test, so
    // its callback must not run during the shutdown either.
    cache.waitForQuit();
    EXPECT_EQ(calls, 0);
}

}  // namespace
