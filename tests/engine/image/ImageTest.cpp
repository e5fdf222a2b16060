// Every image kind recognised by content and decoded, wrapped or not, and a bounded fuzz
// run of the recogniser.
#include <gtest/gtest.h>

#include <cstdio>
#include <png.h>
#include <random>
#include <vector>

#include "ImageFixtures.h"
#include "engine/GLFixture.h"
#include "renderer/Image.h"
#include "renderer/TiffMemorySource.h"

using namespace e2d;
using PF = Texture2D::PixelFormat;
using fixtures::Bytes;

namespace {

// Keeps the images a test makes until TearDown, so a test may hold several at once and leave early
// through a failed ASSERT without releasing them itself. `ok` is the result of the latest decode
// and has to be checked before the next one replaces it.
class ImageTest : public e2dtest::GLTest {
protected:
    // Decodes into a fresh image, which the test owns.
    Image* decode(const Bytes& bytes) {
        Image* image = new Image();
        // Listed before decoding, so an image whose decode fails is released as well.
        images.push_back(image);
        ok = image->initWithImageData(bytes.data(), ssize_t(bytes.size()));
        return image;
    }
    void TearDown() override {
        for (Image* i : images) i->release();
    }
    // Copies the whole buffer by its reported length, so comparing the copy checks that length
    // too.
    Bytes dataOf(Image* image) { return Bytes(image->getData(), image->getData() + image->getDataLen()); }
    std::vector<Image*> images;
    bool ok = false;
};

// Two pixels in one row for each colour type. Only RGBA is premultiplied: 200 at alpha 128 becomes
// (200 * 129) >> 8 = 100, while 9 at alpha 255 stays 9. Grey with alpha keeps its values as
// stored.
TEST_F(ImageTest, PngColourTypesGiveTheirFormats) {
    struct Case {
        int colourType;
        Bytes pixels;
        PF format;
        Bytes decoded;
        bool premultiplied;
    } cases[] = {
        {PNG_COLOR_TYPE_GRAY, {10, 200}, PF::I8, {10, 200}, false},
        {PNG_COLOR_TYPE_GRAY_ALPHA, {10, 20, 200, 128}, PF::AI88, {10, 20, 200, 128}, false},
        {PNG_COLOR_TYPE_RGB, {1, 2, 3, 4, 5, 6}, PF::RGB888, {1, 2, 3, 4, 5, 6}, false},
        {PNG_COLOR_TYPE_RGB_ALPHA, {200, 100, 50, 128, 9, 9, 9, 255}, PF::RGBA8888, {100, 50, 25, 128, 9, 9, 9, 255}, true},
    };
    for (const Case& c : cases) {
        Image* image = decode(fixtures::png(c.colourType, 2, 1, c.pixels));
        ASSERT_TRUE(ok) << c.colourType;
        EXPECT_EQ(image->getFileType(), Image::Format::PNG);
        EXPECT_EQ(image->getRenderFormat(), c.format);
        EXPECT_EQ(image->getWidth(), 2);
        EXPECT_EQ(image->getHeight(), 1);
        EXPECT_EQ(dataOf(image), c.decoded) << c.colourType;
        EXPECT_EQ(image->hasPremultipliedAlpha(), c.premultiplied);
        EXPECT_TRUE(image->isPremultipliedAlphaKnown());
    }
}

// Pixels go through premultiplication four at a time, the rest one by one: every width up to two
// whole groups and a part, with opaque and translucent pixels in every place of a group.
TEST_F(ImageTest, PremultiplicationScalesEveryTranslucentPixelWhateverItsPlace)
{
    // One alpha for each place: the first group of four mixes one translucent pixel with opaque
    // ones, the second holds 0, 1 and 254 beside an opaque one, and the ninth falls outside both
    // groups.
    const uint8_t alphas[] = {255, 128, 255, 255, 0, 255, 1, 254, 255};
    for (int width = 1; width <= 9; ++width) {
        Bytes pixels, expected;
        for (int x = 0; x < width; ++x) {
            const unsigned a = alphas[x];
            for (unsigned c : {200u, 100u, 50u}) {
                // Adding x makes neighbours differ, so a pixel written to the wrong place shows.
                // The largest value, 200 + 8, still fits a byte.
                pixels.push_back(uint8_t(c + x));
                // The rounding the decoder must match exactly. At x = 1 with alpha 128, 201 gives
                // (201 * 129) >> 8 = 101; adding 1 to alpha makes 255 leave a colour unchanged.
                expected.push_back(uint8_t(((c + x) * (a + 1)) >> 8));
            }
            pixels.push_back(uint8_t(a));
            expected.push_back(uint8_t(a));
        }
        Image* image = decode(fixtures::png(PNG_COLOR_TYPE_RGB_ALPHA, width, 1, pixels));
        ASSERT_TRUE(ok) << width;
        EXPECT_EQ(dataOf(image), expected) << width;
    }
}

// Writes PNG bytes under a .jpg name: the reported type must follow the bytes. A path with no file
// behind it must fail.
TEST_F(ImageTest, ContentDecidesNotTheFileName) {
    const Bytes bytes = fixtures::png(PNG_COLOR_TYPE_RGB, 1, 1, {7, 8, 9});
    const std::string path = testing::TempDir() + "e2d-png-named.jpg";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // Closed before the image opens the path, so that buffered bytes have reached the file.
    std::fclose(f);
    Image* image = new Image();
    images.push_back(image);
    ASSERT_TRUE(image->initWithImageFile(path));
    EXPECT_EQ(image->getFileType(), Image::Format::PNG);
    EXPECT_EQ(dataOf(image), (Bytes{7, 8, 9}));
    std::remove(path.c_str());
    Image* missing = new Image();
    images.push_back(missing);
    EXPECT_FALSE(missing->initWithImageFile(testing::TempDir() + "e2d-no-such-image.png"));
}

TEST_F(ImageTest, JpegGreyAndColour) {
    Image* grey = decode(fixtures::jpeg(true, 8, 8, Bytes(64, 90)));
    ASSERT_TRUE(ok);
    EXPECT_EQ(grey->getFileType(), Image::Format::JPG);
    EXPECT_EQ(grey->getRenderFormat(), PF::I8);
    // JPEG is lossy, so values are compared within a tolerance; the colour case below allows more,
    // as it also passes through a colour space conversion.
    EXPECT_NEAR(grey->getData()[10], 90, 2);
    Bytes rgb;
    for (int i = 0; i < 64; ++i) rgb.insert(rgb.end(), {200, 40, 40});
    Image* colour = decode(fixtures::jpeg(false, 8, 8, rgb));
    ASSERT_TRUE(ok);
    EXPECT_EQ(colour->getRenderFormat(), PF::RGB888);
    // Rows are packed without padding: 8 * 8 pixels of 3 bytes.
    EXPECT_EQ(colour->getDataLen(), 8 * 8 * 3);
    EXPECT_NEAR(colour->getData()[0], 200, 4);
    EXPECT_NEAR(colour->getData()[1], 40, 4);
    EXPECT_FALSE(colour->hasPremultipliedAlpha());
}

// A process that draws nothing reads a picture's header alone: what it learns is what the whole
// decode says, and a format without a header read is decoded whole.
TEST_F(ImageTest, ASizeOnlyReadAgreesWithTheDecodeAndKeepsNoPixels)
{
    Bytes rgb;
    // 24 pixels for the 6 x 4 JPEG. That size is no multiple of the 8 x 8 block, so a header read
    // that reported the padded size would be caught.
    for (int i = 0; i < 6 * 4; ++i)
        rgb.insert(rgb.end(), {200, 40, 40});
    const struct {
        const char* name;
        Bytes file;
        // True where the header alone suffices. The size-only image must then hold no data; where
        // it is false, as for TGA, the same call decodes the pixels and keeps them.
        bool headerRead;
    } cases[] = {
        {"png grey", fixtures::png(PNG_COLOR_TYPE_GRAY, 3, 2, Bytes(6, 10)), true},
        {"png rgb", fixtures::png(PNG_COLOR_TYPE_RGB, 2, 1, {1, 2, 3, 4, 5, 6}), true},
        {"png rgba", fixtures::png(PNG_COLOR_TYPE_RGB_ALPHA, 1, 2, {200, 100, 50, 128, 9, 9, 9, 255}), true},
        {"jpeg grey", fixtures::jpeg(true, 8, 8, Bytes(64, 90)), true},
        {"jpeg colour", fixtures::jpeg(false, 6, 4, rgb), true},
        {"tga", fixtures::tga(2, 2, 2, 32, Bytes(16, 7)), false},
    };
    for (const auto& c : cases) {
        // The full decode is the reference for every comparison in this round, so the expected
        // values are not written out twice.
        Image* whole = decode(c.file);
        ASSERT_TRUE(ok) << c.name;
        Image* sized = new Image();
        images.push_back(sized);
        ASSERT_TRUE(sized->initWithImageDataSizeOnly(c.file.data(), ssize_t(c.file.size()))) << c.name;
        EXPECT_EQ(sized->isSizeOnly(), c.headerRead) << c.name;
        EXPECT_EQ(sized->getData() == nullptr, c.headerRead) << c.name;
        EXPECT_EQ(sized->getWidth(), whole->getWidth()) << c.name;
        EXPECT_EQ(sized->getHeight(), whole->getHeight()) << c.name;
        EXPECT_EQ(sized->getRenderFormat(), whole->getRenderFormat()) << c.name;
        EXPECT_EQ(sized->hasPremultipliedAlpha(), whole->hasPremultipliedAlpha()) << c.name;
        // The texture of the header: the decode's size and kind, a name of its own.
        Texture2D fromWhole, fromSize;
        ASSERT_TRUE(fromWhole.initWithImage(whole)) << c.name;
        // A texture must be creatable from an image without pixels, and match in size, opacity and
        // premultiplication the one made from the full decode.
        ASSERT_TRUE(fromSize.initWithImage(sized)) << c.name;
        EXPECT_EQ(fromSize.getContentSize().width, fromWhole.getContentSize().width) << c.name;
        EXPECT_EQ(fromSize.getContentSize().height, fromWhole.getContentSize().height) << c.name;
        EXPECT_EQ(fromSize.isOpaque(), fromWhole.isOpaque()) << c.name;
        EXPECT_EQ(fromSize.hasPremultipliedAlpha(), fromWhole.hasPremultipliedAlpha()) << c.name;
        // Name 0 stands for no texture in GL, so the header's texture has to be a real object,
        // distinct from the other.
        EXPECT_NE(fromSize.getName(), 0u) << c.name;
        EXPECT_NE(fromSize.getName(), fromWhole.getName()) << c.name;
    }
    // A header that is not a picture's fails as the decode does.
    const Bytes junk = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0};
    Image* bad = new Image();
    images.push_back(bad);
    // The refusal is expected, so its output is captured and dropped.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(bad->initWithImageDataSizeOnly(junk.data(), ssize_t(junk.size())));
    testing::internal::GetCapturedStdout();
}

// The alphas are all 255, so premultiplying changes nothing and the output must equal the input
// byte for byte, rows in the same order from the top.
TEST_F(ImageTest, TiffDecodesToPremultipliedRGBA) {
    Image* image = decode(fixtures::tiffRGBA(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255}));
    ASSERT_TRUE(ok);
    EXPECT_EQ(image->getFileType(), Image::Format::TIFF);
    EXPECT_EQ(image->getRenderFormat(), PF::RGBA8888);
    EXPECT_TRUE(image->hasPremultipliedAlpha());
    EXPECT_EQ(dataOf(image), (Bytes{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255}));
}

TEST_F(ImageTest, WebpDecodesToRGBA) {
    const Bytes rgba{1, 2, 3, 255, 4, 5, 6, 128, 7, 8, 9, 0, 10, 11, 12, 255};
    Image* image = decode(fixtures::webpLossless(2, 2, rgba));
    ASSERT_TRUE(ok);
    EXPECT_EQ(image->getFileType(), Image::Format::WEBP);
    EXPECT_EQ(image->getRenderFormat(), PF::RGBA8888);
    // Only a few bytes are compared, because the encoder may alter the colour of the third pixel,
    // whose alpha is 0. Byte 7 is the second pixel's alpha, which must come through as 128.
    EXPECT_EQ(image->getData()[0], 1);
    EXPECT_EQ(image->getData()[7], 128);
    EXPECT_FALSE(image->hasPremultipliedAlpha());
}

TEST_F(ImageTest, PvrVersion2CutsLevelsFromTheData) {
    // A 1 x 1 RGBA8888 level counts 2 x 2 blocks (16 bytes), cut to the data left.
    Image* one = decode(fixtures::pvr2(0x12, 1, 1, 4, {1, 2, 3, 4}));
    ASSERT_TRUE(ok);
    EXPECT_EQ(one->getFileType(), Image::Format::PVR);
    EXPECT_EQ(one->getRenderFormat(), PF::RGBA8888);
    // This version's file does not settle whether colours are premultiplied, and the image must
    // say so instead of claiming an answer.
    EXPECT_FALSE(one->isPremultipliedAlphaKnown());
    ASSERT_EQ(one->getNumberOfMipmaps(), 1);
    EXPECT_EQ(one->getMipmaps()[0].len, 4);

    // RGB565 4 x 4 with two levels: 32 bytes, then 2 x 2 = 8 bytes.
    Image* two = decode(fixtures::pvr2(0x13, 4, 4, 40, Bytes(40, 0x11)));
    ASSERT_TRUE(ok);
    EXPECT_EQ(two->getRenderFormat(), PF::RGB565);
    ASSERT_EQ(two->getNumberOfMipmaps(), 2);
    EXPECT_EQ(two->getMipmaps()[0].len, 32);
    EXPECT_EQ(two->getMipmaps()[1].len, 8);
}

// Formats the test's GL environment does not support, codes nobody defines and data too short for
// its header must all fail. The short first level declares 4 * 4 * 4 = 64 bytes but only 20
// follow.
TEST_F(ImageTest, PvrFilesThatCannotLoadFail) {
    struct Case {
        const char* what;
        Bytes file;
    } cases[] = {
        {"PVRTC 2 bpp without PVRTC support", fixtures::pvr2(0x18, 8, 8, 32, Bytes(32, 0))},
        {"PVRTC 4 bpp without PVRTC support", fixtures::pvr2(0x19, 8, 8, 32, Bytes(32, 0))},
        {"BGRA8888 without BGRA support", fixtures::pvr2(0x1A, 1, 1, 4, Bytes(4, 0))},
        {"unknown code", fixtures::pvr2(0x30, 1, 1, 4, Bytes(4, 0))},
        {"first level longer than the file", fixtures::pvr2(0x12, 4, 4, 64, Bytes(20, 0))},
        {"version 3 PVRTC", fixtures::pvr3(2, 0, 8, 8, 1, Bytes(32, 0))},
        {"version 3 unknown channels", fixtures::pvr3(fixtures::pvr3Channels("rgba", 3, 3, 3, 3), 0, 1, 1, 1, Bytes(4, 0))},
        {"version 3 metadata past the end", fixtures::pvr3(fixtures::pvr3Channels("a", 8, 0, 0, 0), 0, 1, 1, 1, Bytes(), 0)},
    };
    for (const Case& c : cases) {
        decode(c.file);
        EXPECT_FALSE(ok) << c.what;
    }
    // Metadata length larger than the file.
    Bytes bad = fixtures::pvr3(fixtures::pvr3Channels("a", 8, 0, 0, 0), 0, 1, 1, 1, Bytes(4, 0));
    // Offsets 48 and 49 are the low bytes of the metadata length, which becomes 65535 in a file of
    // 56 bytes.
    bad[48] = 0xFF;
    bad[49] = 0xFF;
    decode(bad);
    EXPECT_FALSE(ok);
}

TEST_F(ImageTest, PvrVersion3FormatsAndPremultipliedFlag) {
    struct Case {
        uint64_t code;
        PF format;
        // Data for a 2 x 2 level: four pixels times the format's bytes per pixel, such as 4 * 2 =
        // 8 for RGB565.
        size_t bytes;
    } cases[] = {
        {fixtures::pvr3Channels("rgba", 8, 8, 8, 8), PF::RGBA8888, 16}, {fixtures::pvr3Channels("rgba", 4, 4, 4, 4), PF::RGBA4444, 8},
        {fixtures::pvr3Channels("rgba", 5, 5, 5, 1), PF::RGB5A1, 8},    {fixtures::pvr3Channels("rgb", 5, 6, 5, 0), PF::RGB565, 8},
        {fixtures::pvr3Channels("rgb", 8, 8, 8, 0), PF::RGB888, 12},    {fixtures::pvr3Channels("a", 8, 0, 0, 0), PF::A8, 4},
        {fixtures::pvr3Channels("l", 8, 0, 0, 0), PF::I8, 4},           {fixtures::pvr3Channels("la", 8, 8, 0, 0), PF::AI88, 8},
    };
    for (const Case& c : cases) {
        // Flag 2 marks the colours as premultiplied. The five metadata bytes are zeros and the
        // pixels are 7, so a reader that did not skip the metadata would find 0 first.
        Image* image = decode(fixtures::pvr3(c.code, 2, 2, 2, 1, Bytes(c.bytes, 7), 5));
        ASSERT_TRUE(ok) << int(c.format);
        EXPECT_EQ(image->getRenderFormat(), c.format);
        EXPECT_TRUE(image->hasPremultipliedAlpha());
        EXPECT_TRUE(image->isPremultipliedAlphaKnown());
        EXPECT_EQ(image->getNumberOfMipmaps(), 1);
        EXPECT_EQ(image->getData()[0], 7);  // the metadata is skipped
    }
}

TEST_F(ImageTest, PkmDecodesInSoftwareToRGB) {
    // In ETC1 the high nibble 8 gives the first half-block a base of 0x88; modifier table 0 with
    // index 0 adds 2, hence the 0x8A expected below.
    const Bytes block{0x82, 0x82, 0x82, 0x00, 0, 0, 0, 0};
    Image* image = decode(fixtures::pkm(4, 4, block));
    ASSERT_TRUE(ok);
    EXPECT_EQ(image->getFileType(), Image::Format::ETC);
    EXPECT_EQ(image->getRenderFormat(), PF::RGB888);
    EXPECT_EQ(image->getDataLen(), 4 * 4 * 3);
    EXPECT_EQ(image->getData()[0], 0x8A);
    // An 8 x 4 picture needs 16 bytes and has 8, so it must be refused rather than decoded in
    // part.
    decode(fixtures::pkm(8, 4, block));  // two blocks promised, one present
    EXPECT_FALSE(ok);
}

TEST_F(ImageTest, DdsStaysCompressedWhereTheGpuTakesS3TC) {
    Bytes levels = fixtures::dxt1Block(0xF800);
    Image* image = decode(fixtures::dds("DXT1", 4, 4, 0, levels));
    ASSERT_TRUE(ok);
    EXPECT_EQ(image->getFileType(), Image::Format::S3TC);
    EXPECT_EQ(image->getRenderFormat(), PF::DXT1);
    ASSERT_EQ(image->getNumberOfMipmaps(), 1);  // a mipmap count of 0 is one level
    EXPECT_EQ(image->getMipmaps()[0].len, 8);
    EXPECT_TRUE(image->isCompressed());

    // 8 x 8 DXT5 with three levels (64, 16, 16 bytes); the file holds only the first two.
    Image* cut = decode(fixtures::dds("DXT5", 8, 8, 3, Bytes(64 + 16, 0)));
    ASSERT_TRUE(ok);
    EXPECT_EQ(cut->getNumberOfMipmaps(), 2);
    EXPECT_EQ(cut->getMipmaps()[1].len, 16);

    decode(fixtures::dds("DXT3", 8, 8, 1, Bytes(10, 0)));
    EXPECT_FALSE(ok);
}

TEST_F(ImageTest, KtxWithoutAtcSupportDecodesToOpaqueRGBA) {
    // The expectations below hold for decoding in software; with GPU support for the format the
    // image could stay compressed.
    ASSERT_FALSE(Configuration::getInstance()->supportsATITC());
    Image* image = decode(fixtures::ktx(0x8C92, 4, 4, 2, {fixtures::dxt1Block(0x001F), fixtures::dxt1Block(0)}));
    ASSERT_TRUE(ok);
    EXPECT_EQ(image->getFileType(), Image::Format::ATITC);
    EXPECT_EQ(image->getRenderFormat(), PF::RGBA8888);
    ASSERT_EQ(image->getNumberOfMipmaps(), 2);
    // Both levels lie in one buffer: 64 bytes for 4 x 4 and 16 for 2 x 2, although each came from
    // a full 8-byte block.
    EXPECT_EQ(image->getDataLen(), 4 * 4 * 4 + 2 * 2 * 4);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(image->getData()[i * 4 + 3], 255);
    // 248 is 31 << 3: the five set bits of 0x001F are shifted up, without being repeated to reach
    // 255.
    EXPECT_EQ(image->getData()[0], 248);
    // An 8 x 8 level needs four blocks and only one is there.
    decode(fixtures::ktx(0x8C92, 8, 8, 1, {fixtures::dxt1Block(0)}));
    EXPECT_FALSE(ok);
}

// One pixel of each type and depth. In the type 10 case the byte 0x80 opens a run whose length is
// its low seven bits plus one, so a single pixel follows.
TEST_F(ImageTest, TgaDepthsAndTypes) {
    struct Case {
        uint8_t type, depth;
        Bytes pixels;
        bool ok;
        PF format;
    } cases[] = {
        {2, 24, {10, 20, 30}, true, PF::RGB888},
        {2, 32, {10, 20, 30, 40}, true, PF::RGBA8888},
        {2, 16, {1, 2}, true, PF::RGB5A1},
        {3, 8, {77}, true, PF::I8},
        {3, 16, {1, 2}, false, PF::NONE},
        {10, 24, {0x80, 10, 20, 30}, true, PF::RGB888},
    };
    for (const Case& c : cases) {
        Image* image = decode(fixtures::tga(c.type, 1, 1, c.depth, c.pixels));
        ASSERT_EQ(ok, c.ok) << int(c.type) << "/" << int(c.depth);
        // A refused file has no format to compare; PF::NONE only fills the table.
        if (!c.ok) continue;
        EXPECT_EQ(image->getFileType(), Image::Format::TGA);
        EXPECT_EQ(image->getRenderFormat(), c.format);
        EXPECT_EQ(image->getDataLen(), c.depth / 8);
    }
    // TGA stores blue first, so 10, 20, 30 must come out reversed as red, green, blue.
    Image* rgb = decode(fixtures::tga(2, 1, 1, 24, {10, 20, 30}));
    EXPECT_EQ(dataOf(rgb), (Bytes{30, 20, 10}));
}

// The type reported must be that of the inner file, with its pixels processed as usual: the PNG's
// 200, 100, 50 at alpha 128 still become 100, 50, 25, and the PVR's bytes stay as they are.
TEST_F(ImageTest, WrappedFilesDecodeAsIfUnwrapped) {
    const Bytes png = fixtures::png(PNG_COLOR_TYPE_RGB_ALPHA, 1, 1, {200, 100, 50, 128});
    const Bytes pvr = fixtures::pvr2(0x12, 1, 1, 4, {1, 2, 3, 4});
    for (const Bytes& wrapped : {fixtures::gzip(png), fixtures::ezc(png)}) {
        Image* image = decode(wrapped);
        ASSERT_TRUE(ok);
        EXPECT_EQ(image->getFileType(), Image::Format::PNG);
        EXPECT_EQ(dataOf(image), (Bytes{100, 50, 25, 128}));
    }
    for (const Bytes& wrapped : {fixtures::gzip(pvr), fixtures::ezc(pvr)}) {
        Image* image = decode(wrapped);
        ASSERT_TRUE(ok);
        EXPECT_EQ(image->getFileType(), Image::Format::PVR);
        EXPECT_EQ(dataOf(image), (Bytes{1, 2, 3, 4}));
    }
    // Further kinds that have to be recognised after unwrapping, among them TGA, which has no
    // signature at its start. Here only success is checked.
    const Bytes others[] = {fixtures::tga(3, 1, 1, 8, {5}), fixtures::dds("DXT1", 4, 4, 1, fixtures::dxt1Block(1)),
                            fixtures::pkm(4, 4, Bytes(8, 0)), fixtures::webpLossless(1, 1, {1, 2, 3, 4})};
    for (const Bytes& inner : others) {
        decode(fixtures::gzip(inner));
        EXPECT_TRUE(ok);
        decode(fixtures::ezc(inner));
        EXPECT_TRUE(ok);
    }
    Bytes broken = fixtures::gzip(png);
    // Half a gzip stream cannot be unpacked to its end, and the part that does unpack must not
    // pass for an image.
    broken.resize(broken.size() / 2);
    decode(broken);
    EXPECT_FALSE(ok);
}

TEST_F(ImageTest, ShortOrUnknownBytesFail) {
    // Signatures with little or nothing after them, three unknown bytes, and a run of zeros long
    // enough to hold a TGA header.
    const Bytes cases[] = {{0xFF, 0xD8, 0xFF, 0xE0}, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, {'D', 'D', 'S', ' '},
                           {1, 2, 3}, Bytes(60, 0)};
    for (const Bytes& c : cases) {
        decode(c);
        EXPECT_FALSE(ok) << c.size();
    }
    // Null with a length and a pointer with length 0 are each refused, so neither argument is
    // trusted on the strength of the other.
    Image image;
    EXPECT_FALSE(image.initWithImageData(nullptr, 10));
    const unsigned char one = 0;
    EXPECT_FALSE(image.initWithImageData(&one, 0));
}

TEST_F(ImageTest, RawDataIsCopiedAsRGBA) {
    const Bytes pixels(2 * 3 * 4, 9);
    Image image;
    // A zero width is refused, and so is a buffer one byte short of 2 * 3 * 4 = 24. The same
    // object then accepts correct data, so a refusal does not spoil it for later use.
    EXPECT_FALSE(image.initWithRawData(pixels.data(), ssize_t(pixels.size()), 0, 3, 8));
    EXPECT_FALSE(image.initWithRawData(pixels.data(), ssize_t(pixels.size()) - 1, 2, 3, 8));
    ASSERT_TRUE(image.initWithRawData(pixels.data(), ssize_t(pixels.size()), 2, 3, 8, true));
    EXPECT_EQ(image.getRenderFormat(), PF::RGBA8888);
    EXPECT_EQ(image.getDataLen(), 24);
    EXPECT_TRUE(image.hasPremultipliedAlpha());
}

// Seeded mutations of every kind of fixture: decoding may fail but never reads or writes
// outside its buffers (the sanitizer build checks) and never crashes.
TEST_F(ImageTest, FuzzedFilesNeverCrash) {
    const std::vector<Bytes> seeds = {
        fixtures::png(PNG_COLOR_TYPE_RGB_ALPHA, 3, 2, Bytes(24, 100)),
        fixtures::jpeg(false, 8, 8, Bytes(192, 50)),
        fixtures::tiffRGBA(2, 2, Bytes(16, 60)),
        fixtures::webpLossless(2, 2, Bytes(16, 70)),
        fixtures::pvr2(0x13, 4, 4, 40, Bytes(40, 1)),
        fixtures::pvr3(fixtures::pvr3Channels("rgba", 8, 8, 8, 8), 2, 2, 2, 2, Bytes(20, 3), 4),
        fixtures::pkm(8, 4, Bytes(16, 0x5A)),
        fixtures::dds("DXT5", 8, 8, 2, Bytes(80, 0x33)),
        fixtures::ktx(0x87EE, 4, 4, 1, {Bytes(16, 0x44)}),
        fixtures::tga(10, 3, 2, 32, {0x85, 1, 2, 3, 4}),
        fixtures::gzip(fixtures::tga(2, 2, 1, 24, Bytes(6, 8))),
    };
    // A fixed seed, so that a failing round comes up again on the next run.
    std::mt19937 rng(20240611);
    int decoded = 0;
    for (int i = 0; i < 3300; ++i) {
        // The seeds take turns: 3300 rounds over 11 of them give each 300, starting from an
        // undamaged copy.
        Bytes bytes = seeds[size_t(i) % seeds.size()];
        const int edits = 1 + int(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            // One edit replaces a byte, flips a bit, shortens the file or inserts a byte, which
            // shifts the fields behind it. Edits add up within a round.
            switch (rng() % 4) {
                case 0: bytes[rng() % bytes.size()] = uint8_t(rng()); break;
                case 1: bytes[rng() % bytes.size()] ^= uint8_t(1u << (rng() % 8)); break;
                // The new length runs from 1 to the current one. The vector is thus never empty,
                // which the remainders by its size in later edits depend on.
                case 2: bytes.resize(1 + rng() % bytes.size()); break;
                default: bytes.insert(bytes.begin() + long(rng() % bytes.size()), uint8_t(rng())); break;
            }
        }
        Image image;
        if (image.initWithImageData(bytes.data(), ssize_t(bytes.size()))) {
            ++decoded;
            // A decode that reports success must leave a usable image, with positive sizes and
            // data present.
            ASSERT_GT(image.getWidth(), 0);
            ASSERT_GT(image.getHeight(), 0);
            ASSERT_NE(image.getData(), nullptr);
        }
    }
    // Guards against an empty pass: if every mutation were refused, the checks inside the loop
    // would never run.
    EXPECT_GT(decoded, 0);
}

}  // namespace

TEST(TiffMemorySource, SeeksFromTheEndAndTheCurrentPlaceTakeNegativeDistances)
{
    // Each byte holds its own index, so a value read back tells the offset it came from.
    std::vector<unsigned char> bytes(100);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i);
    struct Case {
        int whence;
        int64_t distance;
        int64_t expected; // -1: refused, the place unchanged
    };
    // Seeks start at offset 40 of 100. Offset 100, just past the last byte, is a valid place while
    // 101 is not; backwards, 40 - 40 = 0 is the limit and -41 is refused.
    const Case cases[] = {
        {SEEK_END, -10, 90},
        {SEEK_END, 0, 100},
        {SEEK_END, -100, 0},
        {SEEK_END, -101, -1},
        {SEEK_END, 1, -1},
        {SEEK_CUR, -40, 0},
        {SEEK_CUR, -41, -1},
        {SEEK_CUR, 60, 100},
        {SEEK_CUR, 61, -1},
        {SEEK_SET, 100, 100},
        {SEEK_SET, 101, -1},
        {SEEK_SET, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "whence " << c.whence << " distance " << c.distance);
        // A new source for each case, so one seek's result cannot affect the next.
        e2d::TiffSource source{bytes.data(), toff_t(bytes.size()), 40};
        // toff_t is unsigned, so -10 arrives as a huge number; the seek must read it as a signed
        // distance to reach 100 - 10 = 90.
        const toff_t got = e2d::tiffSeek(&source, toff_t(c.distance), c.whence);
        if (c.expected < 0) {
            EXPECT_EQ(got, toff_t(-1));
            // A refused seek must leave the offset alone, so that a later read continues from
            // where it was.
            EXPECT_EQ(source.offset, 40u);
        } else {
            EXPECT_EQ(got, toff_t(c.expected));
            EXPECT_EQ(source.offset, toff_t(c.expected));
        }
    }

    // The last bytes are read from a seek back from the end, and nothing beyond them.
    e2d::TiffSource source{bytes.data(), toff_t(bytes.size()), 0};
    // Four back from the end of 100 is 96, so the read yields the values 96 to 99 and moves the
    // place to the end.
    ASSERT_EQ(e2d::tiffSeek(&source, toff_t(int64_t(-4)), SEEK_END), 96u);
    unsigned char tail[8] = {};
    EXPECT_EQ(e2d::tiffRead(&source, tail, 4), 4);
    EXPECT_EQ(tail[0], 96);
    EXPECT_EQ(tail[3], 99);
    // At the end a read returns 0 bytes rather than an error.
    EXPECT_EQ(e2d::tiffRead(&source, tail, 1), 0);
}
