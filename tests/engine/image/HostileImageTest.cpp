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
#include "LargestAllocation.h"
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
    EXPECT_NE(after.find("cannot decode 5 bytes of image data from memory: of no format known"), std::string::npos)
        << after;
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

namespace {

// No hostile file below may make any request larger than this, whatever its header claims.
const size_t kSmallAllocation = size_t(4) << 20;

void putBE32(Bytes& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(value >> (24 - 8 * i));
}

// A PNG with its header's size replaced (the header's CRC written anew).
Bytes pngClaiming(uint32_t width, uint32_t height)
{
    Bytes png = fixtures::png(PNG_COLOR_TYPE_RGB, 4, 4, Bytes(4 * 4 * 3, 7));
    const size_t header = pngChunk(png, "IHDR");
    putBE32(png, header + 8, width);
    putBE32(png, header + 12, height);
    resealChunk(png, header);
    return png;
}

// A PNG with a chunk after its header whose length field says `claimed`; `data` follows it.
Bytes pngWithChunk(const char* type, uint32_t claimed, const Bytes& data)
{
    Bytes png = fixtures::png(PNG_COLOR_TYPE_RGB, 16, 16, Bytes(16 * 16 * 3, 7));
    const size_t after = pngChunk(png, "IHDR") + 12 + 13;
    Bytes chunk(8, 0);
    putBE32(chunk, 0, claimed);
    std::memcpy(&chunk[4], type, 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    chunk.insert(chunk.end(), 4, 0);
    png.insert(png.begin() + long(after), chunk.begin(), chunk.end());
    if (claimed == data.size())
        resealChunk(png, after);
    return png;
}

Bytes deflated(const Bytes& content)
{
    uLongf size = compressBound(uLong(content.size()));
    Bytes out(size);
    compress2(out.data(), &size, content.data(), uLong(content.size()), 9);
    out.resize(size);
    return out;
}

// A JPEG whose frame header says another size.
Bytes jpegClaiming(uint16_t width, uint16_t height)
{
    Bytes jpeg = fixtures::jpeg(false, 8, 8, Bytes(8 * 8 * 3, 90));
    const size_t frame = jpegMarker(jpeg, 0xC0);
    jpeg[frame + 5] = uint8_t(height >> 8), jpeg[frame + 6] = uint8_t(height);
    jpeg[frame + 7] = uint8_t(width >> 8), jpeg[frame + 8] = uint8_t(width);
    return jpeg;
}

// A lossless WebP whose header says another size (14 bits each, less one, after the signature).
Bytes webpClaiming(uint32_t width, uint32_t height)
{
    Bytes webp = fixtures::webpLossless(4, 4, Bytes(4 * 4 * 4, 200));
    uint32_t bits = uint32_t(webp[21]) | uint32_t(webp[22]) << 8 | uint32_t(webp[23]) << 16 | uint32_t(webp[24]) << 24;
    bits = (bits & ~((1u << 28) - 1)) | (width - 1) | (height - 1) << 14;
    for (int i = 0; i < 4; ++i)
        webp[21 + size_t(i)] = uint8_t(bits >> (8 * i));
    return webp;
}

// A little-endian TIFF with one tag of its first directory given another value.
void setTiffTag(Bytes& tiff, uint16_t tag, uint32_t value)
{
    const auto le16 = [&](size_t at) { return uint32_t(tiff[at]) | uint32_t(tiff[at + 1]) << 8; };
    const size_t directory = le16(4) | le16(6) << 16;
    for (size_t entry = directory + 2, n = le16(directory); n > 0; --n, entry += 12) {
        if (le16(entry) != tag)
            continue;
        const int bytes = le16(entry + 2) == 3 ? 2 : 4; // SHORT or LONG
        for (int i = 0; i < bytes; ++i)
            tiff[entry + 8 + size_t(i)] = uint8_t(value >> (8 * i));
    }
}

Bytes tiffClaiming(uint32_t width, uint32_t height)
{
    Bytes tiff = fixtures::tiffRGBA(4, 4, Bytes(4 * 4 * 4, 200));
    setTiffTag(tiff, 256, width);
    setTiffTag(tiff, 257, height);
    return tiff;
}

} // namespace

// A header's claims are believed only as far as the file could hold them: each of these few
// hundred bytes is decoded or refused without ever asking for more than a few MiB.
TEST_F(HostileImageTest, NoDecoderAllocatesForWhatItsInputCannotHold)
{
    Bytes talk(8 << 20, 'a');
    const Bytes text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'};
    Bytes ztxt = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    const Bytes packedTalk = deflated(talk);
    ztxt.insert(ztxt.end(), packedTalk.begin(), packedTalk.end());
    const struct {
        const char* what;
        Bytes bytes;
        bool decodes;
        const char* reason;
    } cases[] = {
        {"PNG whose text chunk claims 2 GiB", pngWithChunk("tEXt", 0x7FFFFFF0u, text), false, "data ends"},
        {"PNG whose colour profile claims 2 GiB", pngWithChunk("iCCP", 0x7FFFFFF0u, text), false, "data ends"},
        {"PNG with 8 MiB of compressed text", pngWithChunk("zTXt", uint32_t(ztxt.size()), ztxt), true, ""},
        {"PNG header claiming 8192 x 8192", pngClaiming(8192, 8192), false, "a 8192 x 8192 picture is more than"},
        {"JPEG frame claiming 8000 x 8000", jpegClaiming(8000, 8000), false, "a 8000 x 8000 picture is more than"},
        {"WebP header claiming 8000 x 8000", webpClaiming(8000, 8000), false, "a 8000 x 8000 picture is more than"},
        {"TIFF directory claiming 8000 x 8000", tiffClaiming(8000, 8000), false, "a 8000 x 8000 picture is more than"},
        {"TGA header claiming 8192 x 8192 stored pixels", fixtures::tga(2, 8192, 8192, 32, Bytes(64, 1)), false,
            "fewer pixels than its 8192 x 8192 header"},
    };
    for (const auto& c : cases) {
        e2dtest::resetLargestAllocation();
        EXPECT_EQ(decode(c.bytes), c.decodes) << c.what << ": " << lines;
        EXPECT_LT(e2dtest::largestAllocation(), kSmallAllocation) << c.what << " (" << c.bytes.size() << " bytes)";
        EXPECT_NE(lines.find(c.reason), std::string::npos) << c.what << ": " << lines;
    }
}

// The bounds are what a file can hold, not what files usually hold: pictures of one flat colour,
// the densest an encoder makes, still decode.
TEST_F(HostileImageTest, FlatPicturesCompressedToTheirDensestStillDecode)
{
    const struct {
        const char* what;
        Bytes bytes;
        int side;
    } cases[] = {
        {"PNG", fixtures::png(PNG_COLOR_TYPE_RGB_ALPHA, 2048, 2048, Bytes(2048 * 2048 * 4, 255)), 2048},
        {"JPEG", fixtures::jpeg(false, 2048, 2048, Bytes(2048 * 2048 * 3, 128)), 2048},
        {"lossless WebP", fixtures::webpLossless(4096, 4096, Bytes(size_t(4096) * 4096 * 4, 255)), 4096},
        {"TIFF", fixtures::tiffRGBA(512, 512, Bytes(512 * 512 * 4, 255)), 512},
    };
    for (const auto& c : cases) {
        Image* image = new Image();
        testing::internal::CaptureStdout();
        e2dtest::resetLargestAllocation();
        EXPECT_TRUE(image->initWithImageData(c.bytes.data(), ssize_t(c.bytes.size()))) << c.what;
        // The watch the hostile files are measured by sees the pixels' buffer.
        EXPECT_GE(e2dtest::largestAllocation(), size_t(image->getDataLen())) << c.what;
        lines = testing::internal::GetCapturedStdout();
        EXPECT_EQ(image->getWidth(), c.side) << c.what << " of " << c.bytes.size() << " bytes: " << lines;
        image->release();
    }
}

// Every kind of refusal says why after the line's colon, a file of no known kind too.
TEST_F(HostileImageTest, RefusalsOfEveryFormatGiveAReason)
{
    const Bytes tiff = fixtures::tiffRGBA(8, 8, Bytes(8 * 8 * 4, 200));
    Bytes tiffNoDirectory = {'I', 'I', 42, 0, 0xF0, 0xFF, 0, 0, 0, 0, 0, 0};
    const Bytes webp = fixtures::webpLossless(8, 8, Bytes(8 * 8 * 4, 200));
    Bytes webpBadSignature = webp;
    webpBadSignature[20] = 0x00;
    Bytes typeSeven = fixtures::tga(7, 4, 4, 32, Bytes(64, 1));
    Bytes sevenBits = fixtures::tga(2, 4, 4, 7, Bytes(64, 1));
    const struct {
        const char* what;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"TIFF whose directory lies past its end", tiffNoDirectory, "irectory"},
        {"TIFF cut before its pixels end", Bytes(tiff.begin(), tiff.begin() + 40), ""},
        {"WebP cut after its header", Bytes(webp.begin(), webp.begin() + 16), "the data ends before the image does"},
        {"WebP with a damaged signature", webpBadSignature, "the bitstream is damaged"},
        {"five bytes of no kind", Bytes{1, 2, 3, 4, 5}, "of no format known by its first bytes"},
        {"TGA of image type 7", typeSeven, "nor a TGA of type 2, 3 or 10 (type 7)"},
        {"TGA of 7 bits a pixel", sevenBits, "nor a TGA of whole bytes a pixel"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(decode(c.bytes)) << c.what;
        const std::string reason = reasonAfter(
            lines, "cannot decode " + std::to_string(c.bytes.size()) + " bytes of image data from memory: ");
        EXPECT_NE(reason, "(no line)") << c.what << ": " << lines;
        EXPECT_FALSE(reason.empty()) << c.what;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    }
}
