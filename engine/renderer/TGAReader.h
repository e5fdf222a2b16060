#pragma once
// The reader of uncompressed and run-length-encoded TGA files.
#include <cstdint>

enum {
    TGA_OK = 0,
    TGA_ERROR_READING_FILE = 2,
    TGA_ERROR_INDEXED_COLOR = 3,
    TGA_ERROR_MEMORY = 4,
    TGA_ERROR_COMPRESSED_FILE = 5,
};

struct sImageTGA {
    int status = TGA_OK;
    uint8_t type = 0;
    uint8_t pixelDepth = 0;
    int16_t width = 0;
    int16_t height = 0;
    uint8_t* imageData = nullptr;  // malloc'ed; the image takes it over on success
    int flipped = 0;
    int idLength = 0; // bytes of the image-ID field, skipped before the pixels
};

// Reads the header: type, size, depth and the descriptor's top-to-bottom bit.
bool tgaLoadHeader(const uint8_t* buffer, unsigned long size, sImageTGA* info);
// Uncompressed pixels (types 2 and 3); BGR(A) becomes RGB(A).
bool tgaLoadImageData(const uint8_t* buffer, unsigned long size, sImageTGA* info);
// Run-length-encoded pixels (type 10); stops quietly where the data ends.
bool tgaLoadRLEImageData(const uint8_t* buffer, unsigned long size, sImageTGA* info);
// Reverses the rows and clears `flipped`.
void tgaFlipImage(sImageTGA* info);

// A new record whose status tells the result, or null for null bytes. Free it with tgaDestroy.
sImageTGA* tgaLoadBuffer(const uint8_t* buffer, long size);
void tgaDestroy(sImageTGA* info);
