#pragma once
// ETC1 blocks (8 bytes per 4 x 4 pixels) and the 16-byte PKM header around them.
#include <cstdint>

#define ETC_PKM_HEADER_SIZE 16

// Magic "PKM 10", format 0, and padded sizes at most 3 pixels above the real ones.
bool etc1_pkm_is_valid(const uint8_t* header);
uint32_t etc1_pkm_get_width(const uint8_t* header);
uint32_t etc1_pkm_get_height(const uint8_t* header);

// Bytes of encoded blocks an image of width x height needs.
uint64_t etc1_get_encoded_data_size(uint32_t width, uint32_t height);

// Decodes (width + 3) / 4 by (height + 3) / 4 blocks; writes only the pixels inside
// width x height, `stride` bytes per output row. Pixel size 3 writes R, G, B; 2 writes RGB565.
// Returns 0, or -1 for another pixel size.
int etc1_decode_image(const uint8_t* encoded, uint8_t* output, uint32_t width, uint32_t height,
                      uint32_t pixelSize, uint32_t stride);
