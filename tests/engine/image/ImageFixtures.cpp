/*
 * Turns raw pixels or ready-made blocks into the bytes of a complete file, returned by value. PNG,
 * JPEG, TIFF and WebP go through their libraries. The other containers are laid out byte by byte,
 * little-endian through put16, put32 and set32, except the PKM sizes and the EZC length, which are
 * big-endian. Hand-built headers take sizes and level counts as passed, without comparing them
 * with the data, so a caller can make a file that promises more than it holds. gzip and ezc accept
 * plain bytes and can therefore wrap another fixture's result.
 */
#include "ImageFixtures.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <webp/encode.h>
#include <zlib.h>

namespace fixtures {
namespace {

// Low byte first: 0x1234 is appended as 34 12.
void put16(Bytes& v, uint32_t x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}
void put32(Bytes& v, uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}
// Overwrites four bytes in place and does not grow the vector, so `at + 4` must lie within it.
void set32(Bytes& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (8 * i));
}

// libpng hands over its output in pieces; the io pointer is the vector given to png_set_write_fn,
// and each piece goes on its end.
void pngWrite(png_structp png, png_bytep data, png_size_t length) {
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// Given instead of null, because libpng's default flush would treat the io pointer as a FILE.
void pngFlush(png_structp) {}

}  // namespace

Bytes png(int colourType, int width, int height, const Bytes& pixels) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error callbacks given, libpng reports a failure by jumping back here, and the caller
    // gets an empty vector.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return Bytes();
    }
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The stride comes from the buffer, so no channel count is needed: 48 bytes over 4 rows make
    // 12 a row. Rows must be packed without padding and height must not be 0.
    const size_t rowBytes = pixels.size() / size_t(height);
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(pixels.data() + size_t(y) * rowBytes));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes jpeg(bool grey, int width, int height, const Bytes& pixels) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The error handler is set before the compressor is created, since creation can already report
    // through it.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    // A null buffer and a size of 0 make jpeg_mem_dest allocate and grow the memory itself; it
    // belongs to the caller and is freed below once copied.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // Reads in_color_space to choose the file's own colour space, so the input fields have to be
    // set first.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const size_t rowBytes = size_t(width) * (grey ? 1 : 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + cinfo.next_scanline * rowBytes);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Writes out what is still pending and settles `buffer` and `size`, so the copy has to come
    // after it.
    jpeg_finish_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    free(buffer);
    return out;
}

Bytes tiffRGBA(int width, int height, const Bytes& pixels) {
    char path[] = "/tmp/e2d-image-test-XXXXXX";
    // mkstemp creates the file to reserve a unique name. Its descriptor is closed at once because
    // TIFFOpen opens the path anew.
    const int fd = mkstemp(path);
    if (fd < 0) return Bytes();
    close(fd);
    TIFF* tif = TIFFOpen(path, "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    // Declares the fourth sample as alpha that the colours are not yet multiplied by.
    const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
    for (int y = 0; y < height; ++y)
        TIFFWriteScanline(tif, const_cast<uint8_t*>(pixels.data() + size_t(y) * size_t(width) * 4), uint32_t(y), 0);
    // Closing writes the directory; read back earlier, the file would be incomplete.
    TIFFClose(tif);
    Bytes out;
    FILE* f = std::fopen(path, "rb");
    int c;
    while ((c = std::fgetc(f)) != EOF) out.push_back(uint8_t(c));
    std::fclose(f);
    unlink(path);
    return out;
}

Bytes webpLossless(int width, int height, const Bytes& rgba) {
    uint8_t* output = nullptr;
    // Returns 0 on failure, which leaves the result empty. With the library's default settings,
    // the colour under fully transparent pixels may change even though the coding is lossless.
    const size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &output);
    Bytes out(output, output + size);
    WebPFree(output);
    return out;
}

Bytes pvr2(uint32_t code, uint32_t width, uint32_t height, uint32_t dataLength, const Bytes& data) {
    Bytes v;
    // The header's own length: thirteen 32-bit words, the tag being the twelfth. Height comes
    // before width.
    put32(v, 52);
    put32(v, height);
    put32(v, width);
    put32(v, 0);
    put32(v, code);
    put32(v, dataLength);
    for (int i = 0; i < 5; ++i) put32(v, 0);
    v.insert(v.end(), {'P', 'V', 'R', '!'});
    put32(v, 1);
    v.insert(v.end(), data.begin(), data.end());
    return v;
}

// Packs the letters into the low four bytes and their bit counts into the high four. "rgb" with 5,
// 6, 5, 0 gives 0x0005060500626772; a short string leaves its remaining letter bytes 0.
uint64_t pvr3Channels(const char* letters, int b0, int b1, int b2, int b3) {
    uint64_t v = 0;
    for (int i = 0; i < 4 && letters[i]; ++i) v |= uint64_t(uint8_t(letters[i])) << (8 * i);
    const int bits[4] = {b0, b1, b2, b3};
    for (int i = 0; i < 4; ++i) v |= uint64_t(uint8_t(bits[i])) << (32 + 8 * i);
    return v;
}

Bytes pvr3(uint64_t pixelFormat, uint32_t flags, uint32_t width, uint32_t height, uint32_t mipmaps, const Bytes& data,
           uint32_t metadataLength) {
    Bytes v{'P', 'V', 'R', 3};
    put32(v, flags);
    put32(v, uint32_t(pixelFormat));
    put32(v, uint32_t(pixelFormat >> 32));
    put32(v, 0);  // colour space
    put32(v, 0);  // channel type
    put32(v, height);
    put32(v, width);
    put32(v, 1);  // depth
    put32(v, 1);  // surfaces
    put32(v, 1);  // faces
    put32(v, mipmaps);
    // This field lies at offset 48 and ends the 52-byte header; that many zero bytes follow before
    // the pixels.
    put32(v, metadataLength);
    v.resize(v.size() + metadataLength, 0);
    v.insert(v.end(), data.begin(), data.end());
    return v;
}

Bytes pkm(uint16_t width, uint16_t height, const Bytes& blocks) {
    Bytes v{'P', 'K', 'M', ' ', '1', '0', 0, 0};
    // Sizes rounded up to whole 4 x 4 blocks, written ahead of the real ones: 6 x 5 is stored as
    // 8, 8, 6, 5.
    const uint16_t pw = uint16_t((width + 3) & ~3), ph = uint16_t((height + 3) & ~3);
    for (uint16_t x : {pw, ph, width, height}) {
        v.push_back(uint8_t(x >> 8));
        v.push_back(uint8_t(x));
    }
    v.insert(v.end(), blocks.begin(), blocks.end());
    return v;
}

Bytes dds(const char* fourCC, uint32_t width, uint32_t height, uint32_t mipmaps, const Bytes& data) {
    // The 4-byte signature and a header of 124 bytes; fields not set below stay 0.
    Bytes v(128, 0);
    std::memcpy(v.data(), "DDS ", 4);
    set32(v, 4, 124);
    set32(v, 12, height);
    set32(v, 16, width);
    set32(v, 28, mipmaps);
    std::memcpy(v.data() + 84, fourCC, 4);
    v.insert(v.end(), data.begin(), data.end());
    return v;
}

Bytes ktx(uint32_t internalFormat, uint32_t width, uint32_t height, uint32_t mipmaps, const std::vector<Bytes>& levels) {
    Bytes v(64, 0);
    const uint8_t id[12] = {0xAB, 'K', 'T', 'X', ' ', '1', '1', 0xBB, '\r', '\n', 0x1A, '\n'};
    std::memcpy(v.data(), id, 12);
    set32(v, 28, internalFormat);
    set32(v, 36, width);
    set32(v, 40, height);
    set32(v, 56, mipmaps);
    // The length of the key-value block appended next, which a reader must skip to reach the first
    // level's size.
    set32(v, 60, 8);
    v.resize(v.size() + 8, 0x55);  // key-value data
    for (const Bytes& level : levels) {
        put32(v, uint32_t(level.size()));
        v.insert(v.end(), level.begin(), level.end());
    }
    return v;
}

// Pixels are stored as given: blue first for colour, and already packed into runs for type 10.
Bytes tga(uint8_t type, uint16_t width, uint16_t height, uint8_t depth, const Bytes& pixels) {
    Bytes v(18, 0);
    v[2] = type;
    v[12] = uint8_t(width);
    v[13] = uint8_t(width >> 8);
    v[14] = uint8_t(height);
    v[15] = uint8_t(height >> 8);
    v[16] = depth;
    v.insert(v.end(), pixels.begin(), pixels.end());
    return v;
}

Bytes gzip(const Bytes& content) {
    z_stream s;
    std::memset(&s, 0, sizeof(s));
    // Window bits of 31 are 15 for the largest window plus 16, which asks zlib for a gzip wrapper.
    deflateInit2(&s, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    // Room for the worst case, so that one deflate call with Z_FINISH completes the stream.
    Bytes out(deflateBound(&s, uLong(content.size())) + 32);
    s.next_in = const_cast<Bytef*>(content.data());
    s.avail_in = uInt(content.size());
    s.next_out = out.data();
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

Bytes ezc(const Bytes& content) {
    Bytes v{'E', 'Z', 'C', '!', 0, 0, 0, 2, 0, 0, 0, 0};
    const uint32_t len = uint32_t(content.size());
    // The unpacked length, high byte first, fills bytes 12 to 15; the zlib stream starts at 16.
    for (int i = 3; i >= 0; --i) v.push_back(uint8_t(len >> (8 * i)));
    uLongf size = compressBound(uLong(content.size()));
    Bytes z(size);
    compress(z.data(), &size, content.data(), uLong(content.size()));
    z.resize(size);
    v.insert(v.end(), z.begin(), z.end());
    return v;
}

Bytes dxt1Block(uint16_t colour) {
    Bytes v;
    put16(v, colour);
    put16(v, 0);
    put32(v, 0);  // every pixel index 0: the first endpoint (four-colour mode when colour > 0)
    return v;
}

}  // namespace fixtures
