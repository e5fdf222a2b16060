#pragma once
// Software decoding of S3TC (DXT1/3/5) blocks to 32-bit pixels, for GPUs that cannot
// sample them compressed.
#include <cstdint>

enum S3TCDecodeFlag {
    S3TCDecodeFlag_DXT1 = 1,
    S3TCDecodeFlag_DXT3 = 3,
    S3TCDecodeFlag_DXT5 = 5,
};

// Bytes the encoded level of width x height occupies: whole blocks, rounded up.
uint64_t s3tc_encoded_size(int width, int height, int flag);

// Decodes a whole level. `encoded` must hold s3tc_encoded_size() bytes; `output` holds
// width * height * 4 bytes (R, G, B, A per pixel, top row first). Only whole 4 x 4 blocks are
// written; a partial block row or column at the edge stays as the caller left it.
void s3tc_decode(const uint8_t* encoded, uint8_t* output, int width, int height, int flag);
