// The bit-level primitives of the scene-file reader against hand-written bytes.
#include "base/AutoreleasePool.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "scenebuilder/SBReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using scenebuilder::NodeLoaderLibrary;
using scenebuilder::SBReader;

namespace {

// Feeds short byte sequences straight into an SBReader and checks the values it decodes, where its
// position ends up and whether it reports failure. Bytes go through bytesOf() into a Data object
// and through feed() into the one reader that the fixture keeps for the test. Integers, floats,
// strings and single bytes are covered, first with valid input and then with input that ends too
// early. The path helpers at the end are static and need no reader.
std::shared_ptr<e2d::Data> bytesOf(const std::vector<unsigned char>& bytes)
{
    auto data = std::make_shared<e2d::Data>();
    // Copies the bytes, so the Data object does not depend on the caller's vector, which is often
    // a temporary.
    data->copy(bytes.data(), static_cast<ssize_t>(bytes.size()));
    return data;
}

class PrimitiveReadTest : public ::testing::Test {
protected:
    void SetUp() override { reader = new SBReader(NodeLoaderLibrary::library()); }
    void TearDown() override
    {
        // Gives up the reference from new first, then empties the pool of whatever the test left
        // there.
        reader->release();
        e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    // Replaces the data and starts again at its first byte, which lets one reader run through a
    // whole table of cases.
    void feed(const std::vector<unsigned char>& bytes) { reader->setDocumentData(bytesOf(bytes)); }

    SBReader* reader = nullptr;
};

TEST_F(PrimitiveReadTest, BitCodedIntegers)
{
    struct Case {
        std::vector<unsigned char> bytes;
        bool isSigned;
        int value;
    };
    // Bits are taken from the lowest upwards: n zero bits, a one bit, then n value bits, highest
    // first, which together form v. Unsigned values are v - 1. Signed values are v / 2 for odd v
    // and -(v / 2) for even v. For 0x0C the bits are 0, 0, 1, 1, 0, so v is binary 110, or 6, and
    // the unsigned result is 5.
    const Case cases[] = {
        {{0x01}, false, 0},
        {{0x02}, false, 1},
        {{0x0C}, false, 5},
        {{0x01}, true, 0},
        {{0x02}, true, -1},
        {{0x06}, true, 1},
        {{0x04}, true, -2},
        {{0x14}, true, 2},
        // v = 2^8 + 0: eight zero bits, the one bit, eight zero bits.
        {{0x00, 0x01, 0x00}, false, 255},
        // Values whose bits run across bytes, as screen coordinates and large counts do.
        {{0x80, 0x49}, false, 200},
        {{0x00, 0xC4, 0x01}, false, 1135},
        {{0x00, 0x88, 0x03}, true, -1136},
        {{0x00, 0x14, 0x10}, true, 640},
        {{0x00, 0x00, 0x00, 0x3D, 0x86, 0x72, 0x01}, true, 12345678},
        {{0x00, 0x00, 0x00, 0x90, 0x58, 0xD4, 0x3C, 0x00}, false, 0x12345677},
        {{0x00, 0x00, 0x00, 0xC0, 0xFF, 0xFF, 0xFF, 0x1F}, false, 2147483646},
    };
    // Alone, and with eight more bytes after it, where the reader takes the code from one load;
    // the byte after the code is read next either way.
    for (const Case& c : cases) {
        for (bool followed : {false, true}) {
            std::vector<unsigned char> bytes = c.bytes;
            if (followed)
                bytes.insert(bytes.end(), {0x5A, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
            feed(bytes);
            EXPECT_EQ(reader->readInt(c.isSigned), c.value)
                << "first byte " << int(c.bytes[0]) << ", followed " << followed;
            EXPECT_FALSE(reader->isReadFailed());
            if (followed) {
                // Only checked with trailing bytes present; alone, the code uses up the data and a
                // further read would fail.
                EXPECT_EQ(reader->readByte(), 0x5A) << "first byte " << int(c.bytes[0]);
            }
        }
    }
}

TEST_F(PrimitiveReadTest, IntegerEndsOnAByteBoundary)
{
    // The code for 5 takes five bits of 0x0C. The other three are dropped, and the next read
    // starts at 0x07.
    feed({0x0C, 0x07});
    EXPECT_EQ(reader->readInt(false), 5);
    EXPECT_EQ(reader->readByte(), 7);
}

TEST_F(PrimitiveReadTest, FloatsByTypeByte)
{
    float oneAndHalf = 1.5f;
    unsigned char raw[4];
    std::memcpy(raw, &oneAndHalf, 4);
    struct Case {
        std::vector<unsigned char> bytes;
        float value;
    };
    // Types 0 to 3 stand for fixed values without further bytes. Type 4 is followed by a signed
    // integer: 0x0C gives v = 6, hence -3. The values 9 and 200 show that other type bytes are
    // followed by the four raw bytes of a float.
    const Case cases[] = {
        {{0}, 0.0f},
        {{1}, 1.0f},
        {{2}, -1.0f},
        {{3}, 0.5f},
        {{4, 0x0C}, -3.0f},
        {{9, raw[0], raw[1], raw[2], raw[3]}, 1.5f},
        {{200, 0x00, 0x00, 0x20, 0x41}, 10.0f},
    };
    for (const Case& c : cases) {
        feed(c.bytes);
        EXPECT_FLOAT_EQ(reader->readFloat(), c.value) << "type byte " << int(c.bytes[0]);
        EXPECT_FALSE(reader->isReadFailed());
    }
}

TEST_F(PrimitiveReadTest, StringsStopAtZeroButSkipAllTheirBytes)
{
    // Lengths are two bytes, high byte first. The first string has length 0. The second has length
    // 3 and ends at its inner zero as "a", but 'b' is skipped too, so the next byte read is 7.
    feed({0x00, 0x00, 0x00, 0x03, 'a', 0x00, 'b', 0x07});
    EXPECT_EQ(reader->readUTF8(), "");
    EXPECT_EQ(reader->readUTF8(), "a");
    EXPECT_EQ(reader->readByte(), 7);
    EXPECT_FALSE(reader->isReadFailed());
}

TEST_F(PrimitiveReadTest, ReadsPastTheEndFailWithZeroValues)
{
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        int field; // 0 int, 1 float, 2 string, 3 byte
    };
    // In the row 0x00, 0xC4 there are ten zero bits before the one bit, so ten value bits are due
    // and only five are left.
    const Case cases[] = {
        {"empty integer", {}, 0},
        {"integer of zero bits only", {0x00, 0x00, 0x00}, 0},
        {"integer cut in its value bits", {0x00, 0x01}, 0},
        {"integer cut in its value bits past a byte", {0x00, 0xC4}, 0},
        {"integer of 64 zero bits before its one bit", {0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0xFF}, 0},
        {"float without its four bytes", {9, 0x00, 0x00}, 1},
        {"float without its integer", {4}, 1},
        {"string without its length", {0x00}, 2},
        {"string longer than the data", {0x00, 0x05, 'a', 'b'}, 2},
        {"byte after the end", {}, 3},
    };
    for (const Case& c : cases) {
        feed(c.bytes);
        switch (c.field) {
        case 0: EXPECT_EQ(reader->readInt(false), 0) << c.what; break;
        case 1: EXPECT_EQ(reader->readFloat(), 0.0f) << c.what; break;
        case 2: EXPECT_EQ(reader->readUTF8(), "") << c.what; break;
        default: EXPECT_EQ(reader->readByte(), 0) << c.what; break;
        }
        // Zero is also a valid result, as 0x01 decodes to 0, so the flag is what tells a failed
        // read from a real zero.
        EXPECT_TRUE(reader->isReadFailed()) << c.what;
        // Once failed, further reads stay failed and read nothing.
        EXPECT_EQ(reader->readInt(true), 0) << c.what;
    }
}

TEST_F(PrimitiveReadTest, CachedStringIndexOutsideTheCacheFails)
{
    // The byte decodes to index 1, and this test has read no string cache that could hold it.
    feed({0x02});
    EXPECT_EQ(reader->readCachedString(), "");
    EXPECT_TRUE(reader->isReadFailed());
}

TEST(SBReaderPathTest, PathHelpers)
{
    EXPECT_TRUE(SBReader::endsWith("menu_new.sbi", ".sbi"));
    EXPECT_FALSE(SBReader::endsWith("menu_new.SBI", ".sbi"));
    // The text is shorter than the suffix, so the comparison must not start before its beginning.
    EXPECT_FALSE(SBReader::endsWith("sbi", ".sbi"));
    EXPECT_EQ(SBReader::lastPathComponent("anims/hero.plist"), "hero.plist");
    EXPECT_EQ(SBReader::lastPathComponent("hero"), "hero");
    EXPECT_EQ(SBReader::deletePathExtension("ui/panel.sb"), "ui/panel");
    EXPECT_EQ(SBReader::deletePathExtension("panel"), "panel");
}

} // namespace
