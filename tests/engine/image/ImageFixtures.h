// Image files made in memory for the decoding tests: real encoders for PNG, JPEG, TIFF
// and WebP, hand-built headers for PVR, PKM, DDS, KTX and TGA.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

using Bytes = std::vector<uint8_t>;

// colourType: PNG_COLOR_TYPE_*; pixels row by row, 8 bits per channel.
Bytes png(int colourType, int width, int height, const Bytes& pixels);
Bytes jpeg(bool grey, int width, int height, const Bytes& pixels);
Bytes tiffRGBA(int width, int height, const Bytes& pixels);
Bytes webpLossless(int width, int height, const Bytes& rgba);
Bytes pvr2(uint32_t code, uint32_t width, uint32_t height, uint32_t dataLength, const Bytes& data);
Bytes pvr3(uint64_t pixelFormat, uint32_t flags, uint32_t width, uint32_t height, uint32_t mipmaps, const Bytes& data,
           uint32_t metadataLength = 0);
uint64_t pvr3Channels(const char* letters, int b0, int b1, int b2, int b3);
Bytes pkm(uint16_t width, uint16_t height, const Bytes& blocks);
Bytes dds(const char* fourCC, uint32_t width, uint32_t height, uint32_t mipmaps, const Bytes& data);
Bytes ktx(uint32_t internalFormat, uint32_t width, uint32_t height, uint32_t mipmaps, const std::vector<Bytes>& levels);
Bytes tga(uint8_t type, uint16_t width, uint16_t height, uint8_t depth, const Bytes& pixels);
Bytes gzip(const Bytes& content);
Bytes ezc(const Bytes& content);

// One DXT1 block of a single 565 colour.
Bytes dxt1Block(uint16_t colour);

}  // namespace fixtures
