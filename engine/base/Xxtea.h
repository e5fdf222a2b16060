#pragma once
// XXTEA (corrected block TEA) over little-endian 32-bit words. Shared by the resource
// decoder and the scrambled image container, which both need the same rounds.
#include <cstddef>
#include <cstdint>

namespace e2d {
namespace xxtea {

constexpr uint32_t kDelta = 0x9E3779B9u;

inline uint32_t mix(uint32_t sum, uint32_t y, uint32_t z, size_t p, uint32_t e, const uint32_t k[4]) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

// Encrypts n words in place (n < 2 leaves them unchanged).
inline void encryptWords(uint32_t* v, size_t n, const uint32_t k[4]) {
    if (n < 2) return;
    uint32_t rounds = 6 + static_cast<uint32_t>(52 / n);
    uint32_t sum = 0, z = v[n - 1], y;
    while (rounds-- > 0) {
        sum += kDelta;
        uint32_t e = (sum >> 2) & 3;
        size_t p;
        for (p = 0; p < n - 1; ++p) {
            y = v[p + 1];
            z = v[p] += mix(sum, y, z, p, e, k);
        }
        y = v[0];
        z = v[n - 1] += mix(sum, y, z, p, e, k);
    }
}

// Decrypts n words in place (n < 2 leaves them unchanged).
inline void decryptWords(uint32_t* v, size_t n, const uint32_t k[4]) {
    if (n < 2) return;
    uint32_t rounds = 6 + static_cast<uint32_t>(52 / n);
    uint32_t sum = rounds * kDelta, y = v[0], z;
    while (rounds-- > 0) {
        uint32_t e = (sum >> 2) & 3;
        size_t p;
        for (p = n - 1; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= mix(sum, y, z, p, e, k);
        }
        z = v[n - 1];
        y = v[0] -= mix(sum, y, z, p, e, k);
        sum -= kDelta;
    }
}

inline uint32_t loadLE32(const unsigned char* b) {
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

inline void storeLE32(unsigned char* b, uint32_t w) {
    b[0] = static_cast<unsigned char>(w);
    b[1] = static_cast<unsigned char>(w >> 8);
    b[2] = static_cast<unsigned char>(w >> 16);
    b[3] = static_cast<unsigned char>(w >> 24);
}

}  // namespace xxtea
}  // namespace e2d
