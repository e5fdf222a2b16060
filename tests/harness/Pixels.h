// Reading back what was drawn and comparing it with a tolerance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace e2dtest {

struct RGBA {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// The plain colours the drawing tests paint and look for.
constexpr RGBA kBlack{0, 0, 0, 255};
constexpr RGBA kRed{255, 0, 0, 255};
constexpr RGBA kGreen{0, 255, 0, 255};
constexpr RGBA kBlue{0, 0, 255, 255};

// Pixels of the bound framebuffer, bottom row first as GL gives them.
class PixelBuffer {
public:
    static PixelBuffer readFramebuffer(int x, int y, int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    // (x, y) in GL window coordinates: origin bottom-left.
    RGBA at(int x, int y) const;
    // Writes a PNG, top row first, so a person can look at what a test saw.
    bool writePng(const std::string& path) const;

    PixelBuffer() = default;
    PixelBuffer(int w, int h, std::vector<uint8_t> data) : _width(w), _height(h), _data(std::move(data)) {}
    const std::vector<uint8_t>& data() const { return _data; }

private:
    int _width = 0, _height = 0;
    std::vector<uint8_t> _data;
};

// Each channel of `actual` within `tolerance` of `expected`.
::testing::AssertionResult pixelNear(const RGBA& actual, const RGBA& expected, int tolerance = 2);

}  // namespace e2dtest
