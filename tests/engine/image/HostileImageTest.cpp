// Files that claim to be images and are not: each is refused with a line that names why,
// and nothing is allocated for what the header only claims.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <png.h>
#include <zlib.h>

#include "../platform/TempFolder.h"
#include "ImageFixtures.h"
#include "base/ZipUtils.h"
#include "engine/GLFixture.h"
#include "renderer/Image.h"

using namespace e2d;
using fixtures::Bytes;

namespace {

class HostileImageTest : public e2dtest::GLTest {
protected:
    // Decodes from memory; returns whether it succeeded, with the log lines in `lines`.
    bool decode(const Bytes& bytes)
    {
        Image* image = new Image();
        testing::internal::CaptureStdout();
        const bool ok = image->initWithImageData(bytes.data(), ssize_t(bytes.size()));
        lines = testing::internal::GetCapturedStdout();
        image->release();
        return ok;
    }
    std::string lines;
};

// A bare TGA header: RLE (type 10), 24 bits a pixel.
Bytes rleHeader(uint16_t width, uint16_t height)
{
    Bytes b(18, 0);
    b[2] = 10;
    b[12] = uint8_t(width), b[13] = uint8_t(width >> 8);
    b[14] = uint8_t(height), b[15] = uint8_t(height >> 8);
    b[16] = 24;
    return b;
}

// Offset of the first chunk of `type` in a PNG (its length field), or 0.
size_t pngChunk(const Bytes& png, const char* type)
{
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length =
            uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
        if (std::memcmp(&png[at + 4], type, 4) == 0)
            return at;
        at += 12 + length;
    }
    return 0;
}

// Writes the chunk's CRC anew after its data was changed.
void resealChunk(Bytes& png, size_t at)
{
    const uint32_t length =
        uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
    const uint32_t crc = uint32_t(crc32(0, &png[at + 4], uInt(length + 4)));
    for (int i = 0; i < 4; ++i)
        png[at + 8 + length + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
}

// Offset of the first JPEG marker of `code` (its 0xFF), or 0.
size_t jpegMarker(const Bytes& jpeg, uint8_t code)
{
    for (size_t at = 2; at + 1 < jpeg.size(); ++at)
        if (jpeg[at] == 0xFF && jpeg[at + 1] == code)
            return at;
    return 0;
}

// The reason a refusal's line gives after `prefix`, or "(no line)".
std::string reasonAfter(const std::string& lines, const std::string& prefix)
{
    const size_t at = lines.find(prefix);
    if (at == std::string::npos)
        return "(no line)";
    return lines.substr(at + prefix.size(), lines.find('\n', at) - at - prefix.size());
}

} // namespace

TEST_F(HostileImageTest, BadPngsSayWhatTheDecoderFound)
{
    const Bytes good = fixtures::png(PNG_COLOR_TYPE_RGB, 4, 4, Bytes(4 * 4 * 3, 7));
    ASSERT_TRUE(decode(good)) << lines;
    const size_t header = pngChunk(good, "IHDR");
    const size_t pixels = pngChunk(good, "IDAT");
    ASSERT_TRUE(header > 0 && pixels > 0);

    Bytes badCrc = good;
    badCrc[header + 8 + 13] ^= 0xFF; // the header's CRC
    Bytes badStream = good;
    badStream[pixels + 8] = 0x79; // the zlib stream's first byte: a method zlib does not know
    resealChunk(badStream, pixels);
    Bytes cut(good.begin(), good.begin() + long(pixels + 10));

    std::vector<std::string> refusals;
    for (const Bytes* bytes : {&badCrc, &badStream, &cut}) {
        EXPECT_FALSE(decode(*bytes));
        const std::string prefix =
            "cannot decode " + std::to_string(bytes->size()) + " bytes of image data from memory: ";
        const size_t at = lines.find(prefix);
        ASSERT_NE(at, std::string::npos) << lines;
        const std::string reason = lines.substr(at + prefix.size(), lines.find('\n', at) - at - prefix.size());
        EXPECT_FALSE(reason.empty()) << lines;
        for (const std::string& earlier : refusals)
            EXPECT_NE(reason, earlier);
        refusals.push_back(reason);
    }
    EXPECT_NE(refusals[0].find("CRC"), std::string::npos) << refusals[0];

    // A refusal's reason does not stay for the next image.
    EXPECT_FALSE(decode(Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(lines.find(refusals[0]), std::string::npos) << lines;
}

TEST_F(HostileImageTest, BadJpegsSayWhatTheDecoderFound)
{
    const Bytes good = fixtures::jpeg(false, 8, 8, Bytes(8 * 8 * 3, 90));
    ASSERT_TRUE(decode(good)) << lines;
    const size_t frame = jpegMarker(good, 0xC0);
    const size_t tables = jpegMarker(good, 0xDB);
    ASSERT_TRUE(frame > 0 && tables > 0);
    Bytes precision = good;
    precision[frame + 4] = 9; // the samples' bits
    Bytes tableIndex = good;
    tableIndex[tables + 4] = 0x0F; // a quantisation table slot past the four there are

    const struct {
        const char* what;
        Bytes bytes;
        const char* reason; // a part of libjpeg's message
    } cases[] = {
        {"samples of 9 bits", precision, "precision 9"},
        {"a table in no slot", tableIndex, "DQT index 15"},
        {"a start and nothing after it", Bytes{0xFF, 0xD8, 0, 0, 0}, "no image"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(decode(c.bytes)) << c.what;
        const std::string reason = reasonAfter(
            lines, "cannot decode " + std::to_string(c.bytes.size()) + " bytes of image data from memory: ");
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << lines;
    }
}

// A file's refusal names the file with the reason; the next images the same object reads from
// memory keep none of that refusal's reason, nor its file's name.
TEST_F(HostileImageTest, AFilesRefusalNamesItAndLeavesNoReasonBehind)
{
    Bytes badCrc = fixtures::png(PNG_COLOR_TYPE_RGB, 4, 4, Bytes(4 * 4 * 3, 7));
    const size_t header = pngChunk(badCrc, "IHDR");
    ASSERT_GT(header, 0u);
    badCrc[header + 8 + 13] ^= 0xFF;
    e2dtest::TempFolder folder;
    const std::string path = folder.write("damaged.png", badCrc);

    Image* image = new Image();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(image->initWithImageFile(path));
    const std::string fromFile = testing::internal::GetCapturedStdout();
    EXPECT_NE(reasonAfter(fromFile, "Image: cannot decode \"" + path + "\": ").find("CRC"), std::string::npos)
        << fromFile;

    testing::internal::CaptureStdout();
    EXPECT_FALSE(image->initWithImageData(badCrc.data(), ssize_t(badCrc.size())));
    EXPECT_FALSE(image->initWithImageData(Bytes{0xFF, 0xD8, 0, 0, 0}.data(), 5));
    EXPECT_FALSE(image->initWithImageData(Bytes{1, 2, 3, 4, 5}.data(), 5));
    std::string after = testing::internal::GetCapturedStdout();
    image->release();
    ASSERT_NE(after.find("CRC"), std::string::npos) << after;
    EXPECT_EQ(after.find("damaged.png"), std::string::npos) << after;
    after.erase(0, after.find('\n') + 1);
    EXPECT_NE(after.find("data from memory: JPEG datastream contains no image\n"), std::string::npos) << after;
    EXPECT_NE(after.find("cannot decode 5 bytes of image data from memory\n"), std::string::npos) << after;
    EXPECT_EQ(after.find("CRC"), std::string::npos) << after;
}

TEST_F(HostileImageTest, ImpostorsAreRefusedWithTheReason)
{
    Bytes rleShort = rleHeader(200, 200);
    rleShort.insert(rleShort.end(), {0xFF, 1, 2, 3}); // one run of 128 pixels for 40,000
    const struct {
        const char* what;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"DDS of an unknown format code", fixtures::dds("ABCD", 4, 4, 1, Bytes(64, 0)), "none of DXT1, DXT3, DXT5"},
        {"KTX of an unknown format", fixtures::ktx(0x1234, 4, 4, 1, {Bytes(16, 0)}), "none of the ATC formats"},
        {"RLE TGA header claiming 8192 x 8192", rleHeader(8192, 8192), "fewer pixels than its 8192 x 8192 header"},
        {"RLE TGA whose bytes cannot fill its size", rleShort, "fewer pixels than its 200 x 200 header"},
        {"PVR claiming 2^32 - 1 levels of a 4 x 4 image",
            fixtures::pvr3(fixtures::pvr3Channels("rgba", 8, 8, 8, 8), 0, 4, 4, 0xFFFFFFFFu, Bytes(4096, 0)),
            "claims 4294967295 mipmap levels; a 4 x 4 image has at most 3"},
        {"bytes of no kind", Bytes{1, 2, 3, 4, 5}, "cannot decode 5 bytes of image data from memory"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(decode(c.bytes)) << c.what;
        EXPECT_NE(lines.find(c.reason), std::string::npos) << c.what << ": " << lines;
    }
}

TEST_F(HostileImageTest, FullMipmapChainsStillDecode)
{
    Bytes chain(16 * 4 + 4 * 4 + 4, 1); // 4 x 4, 2 x 2, 1 x 1 of RGBA8888
    EXPECT_TRUE(decode(fixtures::pvr3(fixtures::pvr3Channels("rgba", 8, 8, 8, 8), 0, 4, 4, 3, chain))) << lines;
    Bytes rle = rleHeader(2, 2);
    rle.insert(rle.end(), {0x83, 1, 2, 3}); // one run of four pixels
    EXPECT_TRUE(decode(rle)) << lines;
}

TEST_F(HostileImageTest, AGzipBombIsRefusedAtTheLimitNotAsOutOfMemory)
{
    const size_t limit = ZipUtils::maxInflatedSize();
    ZipUtils::setMaxInflatedSize(1 << 20);
    EXPECT_FALSE(decode(fixtures::gzip(Bytes(4 << 20, 0))));
    ZipUtils::setMaxInflatedSize(limit);
    EXPECT_NE(lines.find("exceeds the size limit"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("out of memory"), std::string::npos) << lines;
}
