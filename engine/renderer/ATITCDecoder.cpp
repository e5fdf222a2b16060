/*
 * Turns ATITC blocks into 32-bit pixels. The block walk hands each block to a callback, which
 * unpacks alpha first when the format has it, then builds a four-colour palette from two stored
 * colours and picks one entry per pixel. The flag decides the block layout and must be the same
 * for sizing and decoding.
 */
#include "renderer/ATITCDecoder.h"

#include <algorithm>

#include "renderer/BlockDecoding.h"

using namespace e2d::blockdecode;

namespace {

struct AtitcColour {
    int c[3];
};

// c0: a mode bit over a 15-bit colour, the low five bits first in memory order.
AtitcColour expandFirst(uint16_t v)
{
    // The middle channel has five bits here, and its top two are added back below: 31 becomes 62 *
    // 4 + 3 = 251.
    return AtitcColour{{(v & 0x1F) * 8, ((v >> 4) & 0x3E) * 4 + ((v >> 8) & 0x3), ((v >> 10) & 0x1F) * 8}};
}

AtitcColour expandSecond(uint16_t v)
{
    int g = (v >> 5) & 0x3F;
    return AtitcColour{{(v & 0x1F) * 8, g * 4 + g / 16, ((v >> 11) & 0x1F) * 8}};
}

void decodeAtitcColourBlock(const uint8_t* p, const uint8_t* alpha, uint8_t* out)
{
    const uint16_t raw0 = le16(p), raw1 = le16(p + 2);
    const uint32_t indices = le32(p + 4);
    const AtitcColour c0 = expandFirst(raw0), c1 = expandSecond(raw1);
    AtitcColour palette[4];
    if ((raw0 & 0x8000) == 0) {
        palette[0] = c0;
        for (int ch = 0; ch < 3; ++ch) {
            // 21/64 stands in for a third, so two equal ends of 248 give 744 * 21 / 64 = 244.
            palette[1].c[ch] = (2 * c0.c[ch] + c1.c[ch]) * 21 / 64;
            palette[2].c[ch] = (c0.c[ch] + 2 * c1.c[ch]) * 21 / 64;
        }
        palette[3] = c1;
    } else {
        palette[0] = AtitcColour{{0, 0, 0}};
        for (int ch = 0; ch < 3; ++ch) palette[1].c[ch] = std::max(0, c0.c[ch] - c1.c[ch] / 4);
        palette[1].c[0] &= ~1;
        palette[2] = c0;
        palette[3] = c1;
    }
    for (int i = 0; i < 16; ++i) {
        // Two bits per pixel, lowest first: a low byte of 0xE4 gives pixels 0 to 3 the entries 0,
        // 1, 2, 3.
        const AtitcColour& c = palette[(indices >> (2 * i)) & 3];
        out[i * 4 + 0] = uint8_t(c.c[0]);
        out[i * 4 + 1] = uint8_t(c.c[1]);
        out[i * 4 + 2] = uint8_t(c.c[2]);
        out[i * 4 + 3] = alpha ? alpha[i] : 255;
    }
}

}  // namespace

uint64_t atitc_encoded_size(int width, int height, int flag) { return encodedSize(width, height, flag); }

void atitc_decode(const uint8_t* encoded, uint8_t* output, int width, int height, int flag) {
    walkBlocks(encoded, output, width, height, flag, [flag](const uint8_t* p, uint8_t* out) {
        if (flag == ATITCDecodeFlag_RGB) {
            decodeAtitcColourBlock(p, nullptr, out);
            return;
        }
        uint8_t alpha[16];
        if (flag == ATITCDecodeFlag_EXPLICIT_ALPHA)
            explicitAlpha(le64(p), alpha);
        else
            interpolatedAlpha(le64(p), true, alpha);
        // The colour half follows the eight alpha bytes.
        decodeAtitcColourBlock(p + 8, alpha, out);
    });
}
