/*
 * Decodes S3TC textures into four bytes per pixel. s3tc_decode lets walkBlocks step through the
 * image and expands each block by flag: DXT1 holds colour alone, the others put 8 bytes of alpha
 * ahead of it.
 */
#include "renderer/S3TCDecoder.h"

#include "renderer/BlockDecoding.h"

using namespace e2d::blockdecode;

namespace {

struct Colour {
    int c[4];
};

// Full green gives 252 + 3 = 255, full red or blue 31 * 8 = 248.
Colour expand565(uint16_t v) {
    int r = (v >> 11) & 0x1F, g = (v >> 5) & 0x3F, b = v & 0x1F;
    return Colour{{r * 8, g * 4 + g / 16, b * 8, 255}};
}

void decodeColourBlock(const uint8_t* p, bool forceFourColours, const uint8_t* alpha, uint8_t* out) {
    const uint16_t c0 = le16(p), c1 = le16(p + 2);
    const uint32_t indices = le32(p + 4);
    Colour palette[4];
    palette[0] = expand565(c0);
    palette[1] = expand565(c1);
    // In DXT1 the order of the two end colours selects the mode; blocks with separate alpha use
    // four colours whatever the order.
    if (forceFourColours || c0 > c1) {
        for (int ch = 0; ch < 3; ++ch) {
            // 21/64 stands in for a third: two ends of 255 give 765 * 21 / 64 = 251.
            palette[2].c[ch] = (2 * palette[0].c[ch] + palette[1].c[ch]) * 21 / 64;
            palette[3].c[ch] = (palette[0].c[ch] + 2 * palette[1].c[ch]) * 21 / 64;
        }
        palette[2].c[3] = palette[3].c[3] = 255;
    } else {
        for (int ch = 0; ch < 3; ++ch) palette[2].c[ch] = (palette[0].c[ch] + palette[1].c[ch]) / 2;
        palette[2].c[3] = 255;
        palette[3] = Colour{{0, 0, 0, 0}};
    }
    for (int i = 0; i < 16; ++i) {
        // Two bits per pixel, lowest first: pixel 5 reads bits 10 and 11.
        const Colour& c = palette[(indices >> (2 * i)) & 3];
        out[i * 4 + 0] = uint8_t(c.c[0]);
        out[i * 4 + 1] = uint8_t(c.c[1]);
        out[i * 4 + 2] = uint8_t(c.c[2]);
        out[i * 4 + 3] = alpha ? alpha[i] : uint8_t(c.c[3]);
    }
}

}  // namespace

uint64_t s3tc_encoded_size(int width, int height, int flag) { return encodedSize(width, height, flag); }

void s3tc_decode(const uint8_t* encoded, uint8_t* output, int width, int height, int flag) {
    walkBlocks(encoded, output, width, height, flag, [flag](const uint8_t* p, uint8_t* out) {
        if (flag == S3TCDecodeFlag_DXT1) {
            decodeColourBlock(p, false, nullptr, out);
            return;
        }
        uint8_t alpha[16];
        if (flag == S3TCDecodeFlag_DXT3)
            explicitAlpha(le64(p), alpha);
        else
            interpolatedAlpha(le64(p), false, alpha);
        decodeColourBlock(p + 8, true, alpha, out);
    });
}
