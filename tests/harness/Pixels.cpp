/*
 * Copies a rectangle of the bound GL framebuffer into memory, looks up single pixels in it, saves
 * it as a PNG and compares colours channel by channel. Rows keep GL's order, bottom first, and
 * only writePng turns them over. A pixel takes four bytes with no padding between rows, and the
 * index sums in at() and writePng depend on that.
 */
#include "harness/Pixels.h"

#include <GLES2/gl2.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>

namespace e2dtest {

PixelBuffer PixelBuffer::readFramebuffer(int x, int y, int width, int height) {
    std::vector<uint8_t> data(static_cast<size_t>(width) * height * 4);
    // With an alignment of 8 left set, an odd width would add four bytes to each row and overrun
    // the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
    return PixelBuffer(width, height, std::move(data));
}

RGBA PixelBuffer::at(int x, int y) const {
    RGBA p;
    // Outside the buffer the answer is transparent black, all four channels 0, and not an error.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return p;
    // In a buffer 64 wide, (3, 2) starts at byte (2 * 64 + 3) * 4 = 524.
    const uint8_t* s = &_data[(static_cast<size_t>(y) * _width + x) * 4];
    p.r = s[0];
    p.g = s[1];
    p.b = s[2];
    p.a = s[3];
    return p;
}

bool PixelBuffer::writePng(const std::string& path) const {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this point, so the one branch cleans up after a
    // failed creation and after a failed write further down.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, _width, _height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Written for a person to look at and compared by pixels, never by bytes: the fast level.
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (int row = _height - 1; row >= 0; --row)
        png_write_row(png, const_cast<png_bytep>(&_data[static_cast<size_t>(row) * _width * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

::testing::AssertionResult pixelNear(const RGBA& a, const RGBA& e, int tol) {
    auto within = [tol](int x, int y) { return std::abs(x - y) <= tol; };
    if (within(a.r, e.r) && within(a.g, e.g) && within(a.b, e.b) && within(a.a, e.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << int(a.r) << "," << int(a.g) << "," << int(a.b) << "," << int(a.a)
           << ") is not within " << tol << " of (" << int(e.r) << "," << int(e.g) << ","
           << int(e.b) << "," << int(e.a) << ")";
}

}  // namespace e2dtest
