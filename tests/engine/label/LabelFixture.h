// Font files written by the tests into a temporary folder, on a current headless context
// with the director's texture cache.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "harness/HeadlessGL.h"

namespace e2dtest {

class LabelFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file into the fixture folder and returns its full path.
    std::string writeFile(const std::string& name, const std::string& bytes);
    // A white-on-clear RGBA image of the given size.
    std::string writeImage(const std::string& name, int width, int height);

    std::string dir;
    HeadlessGL* gl = nullptr;
};

// Little-endian pieces of a binary ".fnt" file.
struct BinaryFnt {
    std::string bytes = std::string("BMF\x03", 4);
    BinaryFnt& block(uint8_t type, const std::string& data);
    static std::string u16(uint16_t v);
    static std::string u32(uint32_t v);
    static std::string charRecord(uint32_t id, uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint16_t xoff,
                                  uint16_t yoff, uint16_t xadvance);
};

// The system's DejaVu Sans, the small TrueType fixture font.
extern const char* const kDejaVuSans;

}  // namespace e2dtest
