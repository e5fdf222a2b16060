/*
 * Decodes ETC1 images on the CPU into RGB888 or RGB565 and reads the big-endian fields of a PKM
 * header. etc1_decode_image goes through the blocks row by row, has decodeBlock expand each one
 * into a 4 x 4 scratch array and copies out the pixels that lie inside the image. It expects the
 * address of the first block, so a caller holding a whole PKM file must skip the 16 header bytes
 * itself.
 */
#include "renderer/ETC1Decoder.h"

#include <cstring>

namespace {

// The row is a half-block's 3-bit table number, the column a pixel's 2-bit index: its high bit
// picks the sign, its low bit the larger step. Row 0 with index 3 gives -8.
const int kModifiers[8][4] = {
    {2, 8, -2, -8},     {5, 17, -5, -17},   {9, 29, -9, -29},     {13, 42, -13, -42},
    {18, 60, -18, -60}, {24, 80, -24, -80}, {33, 106, -33, -106}, {47, 183, -47, -183},
};

uint32_t be16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | p[1]; }

int clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }
// Repeating the top bits in the low ones stretches the range to a full 0 to 255: 15 becomes 255
// here, and in extend5 16 becomes 132 and 31 becomes 255.
int extend4(int v) { return (v << 4) | v; }
int extend5(int v) { return (v << 3) | (v >> 2); }

// Decodes one block into 16 RGB triples, row-major.
void decodeBlock(const uint8_t* b, uint8_t out[16][3]) {
    const uint32_t high = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
    const uint32_t low = (uint32_t(b[4]) << 24) | (uint32_t(b[5]) << 16) | (uint32_t(b[6]) << 8) | b[7];
    const bool differential = (high & 2) != 0;
    const bool flip = (high & 1) != 0;
    int base[2][3];
    for (int ch = 0; ch < 3; ++ch) {
        const int byte = int(high >> (24 - 8 * ch)) & 0xFF;
        if (differential) {
            const int first = byte >> 3;
            int delta = byte & 7;
            // The delta is 3-bit two's complement, from -4 to 3: a stored 5 means -3.
            if (delta >= 4) delta -= 8;
            base[0][ch] = extend5(first);
            base[1][ch] = extend5((first + delta) & 0x1F);
        } else {
            base[0][ch] = extend4(byte >> 4);
            base[1][ch] = extend4(byte & 0xF);
        }
    }
    const int table[2] = {int(high >> 5) & 7, int(high >> 2) & 7};
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            // Index bits are stored column by column while the output is row-major: pixel x = 1, y
            // = 2 reads bits 6 and 22 and lands in out[9].
            const int k = x * 4 + y;
            const int index = int(((low >> (k + 16)) & 1) << 1 | ((low >> k) & 1));
            // With flip the halves are top and bottom, without it left and right.
            const int sub = flip ? (y >= 2) : (x >= 2);
            const int modifier = kModifiers[table[sub]][index];
            for (int ch = 0; ch < 3; ++ch) out[y * 4 + x][ch] = uint8_t(clamp255(base[sub][ch] + modifier));
        }
    }
}

}  // namespace

bool etc1_pkm_is_valid(const uint8_t* header) {
    if (!header || std::memcmp(header, "PKM 10", 6) != 0) return false;
    const uint32_t format = be16(header + 6);
    const uint32_t paddedWidth = be16(header + 8), paddedHeight = be16(header + 10);
    const uint32_t width = be16(header + 12), height = be16(header + 14);
    // The >= tests come first because the unsigned subtraction would wrap. Width 5 passes with a
    // padded width of 8 but not 9.
    return format == 0 && paddedWidth >= width && paddedWidth - width < 4 && paddedHeight >= height &&
           paddedHeight - height < 4;
}

uint32_t etc1_pkm_get_width(const uint8_t* header) { return be16(header + 12); }
uint32_t etc1_pkm_get_height(const uint8_t* header) { return be16(header + 14); }

uint64_t etc1_get_encoded_data_size(uint32_t width, uint32_t height) {
    return uint64_t((width + 3) / 4) * uint64_t((height + 3) / 4) * 8;
}

int etc1_decode_image(const uint8_t* encoded, uint8_t* output, uint32_t width, uint32_t height,
                      uint32_t pixelSize, uint32_t stride) {
    if (pixelSize != 2 && pixelSize != 3) return -1;
    const uint32_t columns = (width + 3) / 4, rows = (height + 3) / 4;
    uint8_t block[16][3];
    for (uint32_t by = 0; by < rows; ++by) {
        for (uint32_t bx = 0; bx < columns; ++bx) {
            decodeBlock(encoded, block);
            encoded += 8;
            // The bounds crop blocks that overhang the right or bottom edge, while encoded has
            // already moved past the whole block.
            for (uint32_t y = 0; y < 4 && by * 4 + y < height; ++y) {
                uint8_t* row = output + uint64_t(by * 4 + y) * stride;
                for (uint32_t x = 0; x < 4 && bx * 4 + x < width; ++x) {
                    const uint8_t* px = block[y * 4 + x];
                    uint8_t* dst = row + uint64_t(bx * 4 + x) * pixelSize;
                    if (pixelSize == 3) {
                        dst[0] = px[0];
                        dst[1] = px[1];
                        dst[2] = px[2];
                    } else {
                        // Keeps the top 5, 6 and 5 bits: (255, 128, 0) packs to 0xFC00. It is
                        // copied in native byte order with memcpy, since dst may be unaligned.
                        const uint16_t v = uint16_t(((px[0] >> 3) << 11) | ((px[1] >> 2) << 5) | (px[2] >> 3));
                        std::memcpy(dst, &v, 2);
                    }
                }
            }
        }
    }
    return 0;
}
