#include "renderer/TGAReader.h"

#include <cstdlib>
#include <cstring>

namespace {

using ulong = unsigned long;
const ulong kHeaderSize = 18;

void swapRedBlue(uint8_t* px) {
    uint8_t t = px[0];
    px[0] = px[2];
    px[2] = t;
}

// Where the pixels begin: after the image-ID field, whose length is the header's first byte. Read
// from byte 18 whatever that length, a file with an ID would have its ID bytes taken for its first
// pixels and every pixel after them shifted. (No colour map is skipped: the types read here have none.)
unsigned long pixelStart(const sImageTGA* info) { return kHeaderSize + ulong(info->idLength); }

}  // namespace

bool tgaLoadHeader(const uint8_t* buffer, unsigned long size, sImageTGA* info) {
    if (size < 3) return false;
    info->idLength = buffer[0];
    info->type = buffer[2];
    if (size < 17) return false;
    info->width = int16_t(buffer[12] | (buffer[13] << 8));
    info->height = int16_t(buffer[14] | (buffer[15] << 8));
    info->pixelDepth = buffer[16];
    if (size < kHeaderSize) return false;
    info->flipped = (buffer[17] & 0x20) ? 1 : 0;
    return true;
}

bool tgaLoadImageData(const uint8_t* buffer, unsigned long size, sImageTGA* info) {
    const int bytesPerPixel = info->pixelDepth / 8;
    const unsigned long total = ulong(info->width) * ulong(info->height) * ulong(bytesPerPixel);
    const unsigned long start = pixelStart(info);
    if (size < start || size - start < total) return false;
    std::memcpy(info->imageData, buffer + start, total);
    if (bytesPerPixel >= 3)
        for (unsigned long i = 0; i < total; i += ulong(bytesPerPixel)) swapRedBlue(info->imageData + i);
    return true;
}

bool tgaLoadRLEImageData(const uint8_t* buffer, unsigned long size, sImageTGA* info) {
    const unsigned long bytesPerPixel = info->pixelDepth / 8;
    const unsigned long pixels = ulong(info->width) * ulong(info->height);
    unsigned long pos = pixelStart(info);
    uint8_t pixel[4] = {0, 0, 0, 0};
    int left = 0;
    bool run = false;
    for (unsigned long i = 0; i < pixels; ++i) {
        if (left == 0) {
            if (pos >= size) break;
            const uint8_t packet = buffer[pos++];
            run = (packet & 0x80) != 0;
            left = (packet & 0x7F) + 1;
            if (run) {
                if (size - pos < bytesPerPixel) break;
                std::memcpy(pixel, buffer + pos, bytesPerPixel);
                pos += bytesPerPixel;
                if (bytesPerPixel >= 3) swapRedBlue(pixel);
            }
        }
        if (!run) {
            if (size - pos < bytesPerPixel) break;
            std::memcpy(pixel, buffer + pos, bytesPerPixel);
            pos += bytesPerPixel;
            if (bytesPerPixel >= 3) swapRedBlue(pixel);
        }
        std::memcpy(info->imageData + i * bytesPerPixel, pixel, bytesPerPixel);
        --left;
    }
    return true;
}

void tgaFlipImage(sImageTGA* info) {
    const unsigned long rowSize = ulong(info->width) * ulong(info->pixelDepth / 8);
    uint8_t* row = static_cast<uint8_t*>(std::malloc(rowSize ? rowSize : 1));
    if (!row) {
        info->status = TGA_ERROR_MEMORY;
        return;
    }
    for (int y = 0; y < info->height / 2; ++y) {
        uint8_t* a = info->imageData + ulong(y) * rowSize;
        uint8_t* b = info->imageData + ulong(info->height - 1 - y) * rowSize;
        std::memcpy(row, a, rowSize);
        std::memcpy(a, b, rowSize);
        std::memcpy(b, row, rowSize);
    }
    std::free(row);
    info->flipped = 0;
}

sImageTGA* tgaLoadBuffer(const uint8_t* buffer, long size) {
    if (!buffer) return nullptr;
    sImageTGA* info = new sImageTGA();
    const unsigned long length = size > 0 ? ulong(size) : 0;
    if (!tgaLoadHeader(buffer, length, info)) {
        info->status = TGA_ERROR_MEMORY;
        return info;
    }
    if (info->type == 1) {
        info->status = TGA_ERROR_INDEXED_COLOR;
        return info;
    }
    if (info->type != 2 && info->type != 3 && info->type != 10) {
        info->status = TGA_ERROR_COMPRESSED_FILE;
        return info;
    }
    // Sizes are signed in the record; a negative or empty image, or a depth that is not whole
    // bytes, has no pixel buffer to make.
    if (info->width <= 0 || info->height <= 0 || info->pixelDepth == 0 || info->pixelDepth % 8 != 0 ||
        info->pixelDepth > 32) {
        info->status = TGA_ERROR_MEMORY;
        return info;
    }
    const unsigned long total = ulong(info->width) * ulong(info->height) * (info->pixelDepth / 8);
    // A header claiming more pixels than the bytes after it could give is no image, and nothing is
    // allocated for it: stored pixels take their size each, and a packet of one byte and one pixel
    // stands for at most 128. (RLE packets that end a little early still leave the rest unset.)
    const unsigned long start = pixelStart(info);
    const unsigned long left = length > start ? length - start : 0;
    if (info->type == 10) {
        const unsigned long packets = (left + info->pixelDepth / 8) / (1 + info->pixelDepth / 8);
        if (ulong(info->width) * ulong(info->height) > packets * 128) {
            info->status = TGA_ERROR_READING_FILE;
            return info;
        }
    } else if (total > left) {
        info->status = TGA_ERROR_READING_FILE;
        return info;
    }
    info->imageData = static_cast<uint8_t*>(std::calloc(total, 1));
    if (!info->imageData) {
        info->status = TGA_ERROR_MEMORY;
        return info;
    }
    if (info->type == 10) {
        tgaLoadRLEImageData(buffer, length, info);
    } else if (!tgaLoadImageData(buffer, length, info)) {
        info->status = TGA_ERROR_READING_FILE;
        return info;
    }
    info->status = TGA_OK;
    if (info->flipped) tgaFlipImage(info);
    return info;
}

void tgaDestroy(sImageTGA* info) {
    if (!info) return;
    std::free(info->imageData);
    delete info;
}
