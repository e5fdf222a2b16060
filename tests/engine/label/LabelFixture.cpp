/*
 * Gives label tests a current GL context, an empty temporary folder and helpers that put font
 * files and images into it. SetUp must run before the writers, because they build their paths from
 * the folder it makes. TearDown releases objects first, then textures, then the file lookup cache,
 * and deletes the folder last.
 */
#include "LabelFixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "2d/Director.h"
#include "2d/EventDispatcher.h"
#include "base/AutoreleasePool.h"
#include "harness/Pixels.h"
#include "platform/FileUtils.h"
#include "renderer/Configuration.h"
#include "renderer/TextureCache.h"

namespace e2dtest {

const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void LabelFixture::SetUp()
{
    gl = HeadlessGL::shared();
    ASSERT_NE(gl, nullptr) << HeadlessGL::lastError();
    ASSERT_TRUE(gl->bindTarget(64, 64));
    // Static, so the GPU query runs once per process; it follows bindTarget because it needs a
    // current context.
    static bool gathered = false;
    if (!gathered) {
        e2d::Configuration::getInstance()->gatherGPUInfo();
        gathered = true;
    }
    // A writable array, since mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/e2d-label-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    ASSERT_NE(e2d::Director::getInstance()->getTextureCache(), nullptr);
    // The dispatcher starts working once a view is attached; these tests have none.
    e2d::Director::getInstance()->getEventDispatcher()->setEnabled(true);
}

void LabelFixture::TearDown()
{
    // Autoreleased labels go first, while the textures they use are still cached.
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    e2d::Director::getInstance()->getTextureCache()->removeAllTextures();
    e2d::FileUtils::getInstance()->purgeCachedEntries();
    std::string command = "rm -rf '" + dir + "'";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << "could not remove " << dir;
}

std::string LabelFixture::writeFile(const std::string& name, const std::string& bytes)
{
    const std::string path = dir + "/" + name;
    // The stream closes on return, so the caller finds the bytes on disk.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string LabelFixture::writeImage(const std::string& name, int width, int height)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 255);
    const std::string path = dir + "/" + name;
    EXPECT_TRUE(PixelBuffer(width, height, pixels).writePng(path));
    return path;
}

// A type byte, a four-byte length that counts only the data, then the data; returning *this allows
// chaining.
BinaryFnt& BinaryFnt::block(uint8_t type, const std::string& data)
{
    bytes += static_cast<char>(type);
    bytes += u32(static_cast<uint32_t>(data.size()));
    bytes += data;
    return *this;
}

std::string BinaryFnt::u16(uint16_t v)
{
    // Low byte first: 0x1234 becomes 34 12.
    return std::string{static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
}

std::string BinaryFnt::u32(uint32_t v) { return u16(static_cast<uint16_t>(v & 0xffff)) + u16(static_cast<uint16_t>(v >> 16)); }

std::string BinaryFnt::charRecord(uint32_t id, uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint16_t xoff,
                                  uint16_t yoff, uint16_t xadvance)
{
    // 4 + 7 × 2 + 2 = 20 bytes, the BMFont record size; the two zeros are page and channel.
    return u32(id) + u16(x) + u16(y) + u16(w) + u16(h) + u16(xoff) + u16(yoff) + u16(xadvance) + std::string(2, '\0');
}

}  // namespace e2dtest
