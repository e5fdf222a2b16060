#pragma once
// The block walk and alpha blocks the S3TC and ATITC decoders share.
#include <cstdint>

namespace e2d {
namespace blockdecode {

inline uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint64_t le64(const uint8_t* p) { return uint64_t(le32(p)) | (uint64_t(le32(p + 4)) << 32); }

// 0 when the flag names no variant; else 8 (colour only) or 16 (alpha block first).
inline int blockBytes(int flag) { return flag == 1 ? 8 : (flag == 3 || flag == 5) ? 16 : 0; }

inline uint64_t encodedSize(int width, int height, int flag) {
    if (width <= 0 || height <= 0) return 0;
    return uint64_t((width + 3) / 4) * uint64_t((height + 3) / 4) * uint64_t(blockBytes(flag));
}

// Explicit alpha: 4 bits per pixel, least significant first, times 17.
inline void explicitAlpha(uint64_t bits, uint8_t out[16]) {
    for (int i = 0; i < 16; ++i) out[i] = uint8_t(((bits >> (4 * i)) & 0xF) * 17);
}

// Interpolated alpha: two endpoints and a 3-bit index per pixel. `eightWhenEqual` picks the
// eight-value table also when both endpoints are equal.
inline void interpolatedAlpha(uint64_t bits, bool eightWhenEqual, uint8_t out[16]) {
    int a0 = int(bits & 0xFF), a1 = int((bits >> 8) & 0xFF);
    int table[8];
    table[0] = a0;
    table[1] = a1;
    if (a0 > a1 || (eightWhenEqual && a0 == a1)) {
        for (int i = 1; i <= 6; ++i) table[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    } else {
        for (int i = 1; i <= 4; ++i) table[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        table[6] = 0;
        table[7] = 255;
    }
    uint64_t idx = bits >> 16;
    for (int i = 0; i < 16; ++i) out[i] = uint8_t(table[(idx >> (3 * i)) & 7]);
}

// Walks the whole blocks of a level, row-major; each encoded row holds every block of the
// row, the partial one at the right edge included, so the walk stays aligned.
template <typename DecodeBlock>
void walkBlocks(const uint8_t* encoded, uint8_t* output, int width, int height, int flag, DecodeBlock decode) {
    const int bytes = blockBytes(flag);
    if (!encoded || !output || bytes == 0 || width < 4 || height < 4) return;
    const int storedColumns = (width + 3) / 4;
    const int rows = height / 4, columns = width / 4;
    uint8_t block[16 * 4];
    for (int by = 0; by < rows; ++by) {
        const uint8_t* rowData = encoded + uint64_t(by) * uint64_t(storedColumns) * uint64_t(bytes);
        for (int bx = 0; bx < columns; ++bx) {
            decode(rowData + uint64_t(bx) * uint64_t(bytes), block);
            for (int y = 0; y < 4; ++y) {
                uint8_t* dst = output + (uint64_t(by * 4 + y) * uint64_t(width) + uint64_t(bx * 4)) * 4;
                for (int i = 0; i < 16; ++i) dst[i] = block[y * 16 + i];
            }
        }
    }
}

}  // namespace blockdecode
}  // namespace e2d
