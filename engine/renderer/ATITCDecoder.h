#pragma once
// Software decoding of ATITC blocks to 32-bit pixels.
#include <cstdint>

enum ATITCDecodeFlag {
    ATITCDecodeFlag_RGB = 1,
    ATITCDecodeFlag_EXPLICIT_ALPHA = 3,
    ATITCDecodeFlag_INTERPOLATED_ALPHA = 5,
};

uint64_t atitc_encoded_size(int width, int height, int flag);

// As s3tc_decode: `encoded` holds atitc_encoded_size() bytes, `output` width * height * 4.
void atitc_decode(const uint8_t* encoded, uint8_t* output, int width, int height, int flag);
