#pragma once
// The two compressed containers an image file may come in: gzip (or a bare zlib
// stream) and EZC, one zlib stream behind a 16-byte big-endian header.
#include <cstddef>
#include <sys/types.h>

namespace e2d {

class ZipUtils {
public:
    // Output buffers are malloc'ed; the caller frees them.
    static ssize_t inflateMemory(unsigned char* in, ssize_t inLength, unsigned char** out);
    static ssize_t inflateMemoryWithHint(unsigned char* in, ssize_t inLength, unsigned char** out,
                                         ssize_t outLengthHint);
    // Returns zlib's result code (0 on success).
    static int inflateMemoryWithHint(unsigned char* in, ssize_t inLength, unsigned char** out,
                                     ssize_t* outLength, ssize_t outLengthHint);

    static bool isGZipBuffer(const unsigned char* buffer, ssize_t length);
    static bool isEZCBuffer(const unsigned char* buffer, ssize_t length);
    // Unscrambles a scrambled container in place. Returns the uncompressed length, or -1.
    static int inflateEZCBuffer(unsigned char* buffer, ssize_t length, unsigned char** out);

    // Safety limit on any inflated size (no image is larger); a stream that would grow
    // beyond it is refused as corrupt.
    static size_t maxInflatedSize();
    static void setMaxInflatedSize(size_t bytes);

private:
    static void decodeEncodedPvr(unsigned int* data, ssize_t len);
};

}  // namespace e2d
