#include "base/ZipUtils.h"

#include "base/Log.h"
#include "base/Xxtea.h"

#include <zlib.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace e2d {

namespace {

constexpr size_t kDefaultMaxInflated = size_t(256) << 20;
// Set when the last inflate on this thread stopped at the size limit: its Z_MEM_ERROR is
// no shortage of memory, and the limit's own line has said why.
thread_local bool t_refusedAtLimit = false;
std::atomic<size_t> s_maxInflated{kDefaultMaxInflated};

// Deflate cannot expand data by more than about 1032:1; a header claiming more than
// that for the bytes present is corrupt and must not size an allocation.
constexpr uint64_t kMaxDeflateRatio = 1032;

// Key stream of scrambled containers: 1024 zero words encrypted under the key parts.
// Nothing sets the key parts, so they stay zero.
uint32_t s_uEncryptedPvrKeyParts[4] = {0, 0, 0, 0};
uint32_t s_uEncryptionKey[1024];
bool s_bEncryptionKeyIsValid = false;
std::mutex s_keyMutex;

uint32_t loadBE32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint16_t loadBE16(const unsigned char* p) { return uint16_t((p[0] << 8) | p[1]); }

}  // namespace

size_t ZipUtils::maxInflatedSize() { return s_maxInflated.load(); }
void ZipUtils::setMaxInflatedSize(size_t bytes) { s_maxInflated.store(bytes ? bytes : kDefaultMaxInflated); }

bool ZipUtils::isGZipBuffer(const unsigned char* buffer, ssize_t length) {
    return buffer && length >= 2 && buffer[0] == 0x1F && buffer[1] == 0x8B;
}

bool ZipUtils::isEZCBuffer(const unsigned char* buffer, ssize_t length) {
    return buffer && length >= 16 && buffer[0] == 'E' && buffer[1] == 'Z' && buffer[2] == 'C' &&
           (buffer[3] == '!' || buffer[3] == 'p');
}

int ZipUtils::inflateMemoryWithHint(unsigned char* in, ssize_t inLength, unsigned char** out,
                                    ssize_t* outLength, ssize_t outLengthHint) {
    *out = nullptr;
    *outLength = 0;
    if (!in || inLength <= 0 || outLengthHint <= 0) return Z_DATA_ERROR;
    const size_t limit = maxInflatedSize();
    size_t bufferSize = size_t(outLengthHint) < limit ? size_t(outLengthHint) : limit;

    unsigned char* buffer = static_cast<unsigned char*>(std::malloc(bufferSize));
    if (!buffer) return Z_MEM_ERROR;

    z_stream d{};
    d.next_in = in;
    d.avail_in = static_cast<uInt>(inLength > ssize_t(UINT32_MAX) ? UINT32_MAX : inLength);
    d.next_out = buffer;
    d.avail_out = static_cast<uInt>(bufferSize);
    int err = inflateInit2(&d, 15 + 32);
    if (err != Z_OK) {
        std::free(buffer);
        return err;
    }
    for (;;) {
        err = inflate(&d, Z_NO_FLUSH);
        if (err == Z_STREAM_END) break;
        if (err == Z_NEED_DICT) err = Z_DATA_ERROR;
        if (err == Z_BUF_ERROR && d.avail_out != 0) err = Z_DATA_ERROR;  // input ended early
        if (err != Z_OK && err != Z_BUF_ERROR) {
            inflateEnd(&d);
            std::free(buffer);
            return err;
        }
        if (d.avail_out == 0) {
            if (bufferSize >= limit) {
                log("inflate: output exceeds the size limit, stream refused");
                t_refusedAtLimit = true;
                inflateEnd(&d);
                std::free(buffer);
                return Z_MEM_ERROR;
            }
            size_t grown = bufferSize * 2 < limit ? bufferSize * 2 : limit;
            unsigned char* tmp = static_cast<unsigned char*>(std::realloc(buffer, grown));
            if (!tmp) {
                inflateEnd(&d);
                std::free(buffer);
                return Z_MEM_ERROR;
            }
            buffer = tmp;
            d.next_out = buffer + bufferSize;
            d.avail_out = static_cast<uInt>(grown - bufferSize);
            bufferSize = grown;
        } else if (err == Z_OK && d.avail_in == 0) {
            // All input consumed, output space left, stream not finished: truncated.
            inflateEnd(&d);
            std::free(buffer);
            return Z_DATA_ERROR;
        }
    }
    *outLength = static_cast<ssize_t>(bufferSize - d.avail_out);
    *out = buffer;
    err = inflateEnd(&d);
    if (err != Z_OK) {
        std::free(buffer);
        *out = nullptr;
        *outLength = 0;
    }
    return err;
}

ssize_t ZipUtils::inflateMemoryWithHint(unsigned char* in, ssize_t inLength, unsigned char** out,
                                        ssize_t outLengthHint) {
    ssize_t outLength = 0;
    t_refusedAtLimit = false;
    int err = inflateMemoryWithHint(in, inLength, out, &outLength, outLengthHint);
    if (err != Z_OK || *out == nullptr) {
        if (err == Z_MEM_ERROR && t_refusedAtLimit) {
            // the limit's line has said why
        } else if (err == Z_MEM_ERROR)
            log("inflate: out of memory");
        else if (err == Z_VERSION_ERROR) log("inflate: invalid zlib version");
        else if (err == Z_DATA_ERROR || err == Z_BUF_ERROR) log("inflate: incomplete or corrupt data");
        else log("inflate: unknown error");
        std::free(*out);
        *out = nullptr;
        outLength = 0;
    }
    return outLength;
}

ssize_t ZipUtils::inflateMemory(unsigned char* in, ssize_t inLength, unsigned char** out) {
    return inflateMemoryWithHint(in, inLength, out, 256 * 1024);
}

void ZipUtils::decodeEncodedPvr(unsigned int* data, ssize_t len) {
    const ssize_t enclen = len / 4;
    const ssize_t securelen = 512;
    const ssize_t distance = 64;
    {
        std::lock_guard<std::mutex> lock(s_keyMutex);
        if (!s_bEncryptionKeyIsValid) {
            std::memset(s_uEncryptionKey, 0, sizeof(s_uEncryptionKey));
            // 1024 words give 6 + 52/1024 = 6 cycles.
            xxtea::encryptWords(s_uEncryptionKey, 1024, s_uEncryptedPvrKeyParts);
            s_bEncryptionKeyIsValid = true;
        }
    }
    unsigned char* bytes = reinterpret_cast<unsigned char*>(data);
    size_t b = 0;
    ssize_t i = 0;
    auto xorWord = [&](ssize_t idx) {
        uint32_t w = xxtea::loadLE32(bytes + 4 * idx) ^ s_uEncryptionKey[b++];
        xxtea::storeLE32(bytes + 4 * idx, w);
        if (b >= 1024) b = 0;
    };
    for (; i < enclen && i < securelen; ++i) xorWord(i);
    for (; i < enclen; i += distance) xorWord(i);
}

// Its lines name no file: it has only the bytes, and the image load that called it names the
// file in its own line when the container cannot be unpacked.
int ZipUtils::inflateEZCBuffer(unsigned char* buffer, ssize_t length, unsigned char** out) {
    *out = nullptr;
    if (!isEZCBuffer(buffer, length)) {
        log("EZC: not a container");
        return -1;
    }
    const uint16_t compression = loadBE16(buffer + 4);
    const uint16_t version = loadBE16(buffer + 6);
    if (buffer[3] == '!') {
        if (version > 2) {
            log("EZC: unsupported version");
            return -1;
        }
    } else {
        if (version != 0) {
            log("EZC: unsupported version");
            return -1;
        }
    }
    if (compression != 0) {
        log("EZC: unsupported compression format");
        return -1;
    }
    if (buffer[3] == 'p') decodeEncodedPvr(reinterpret_cast<unsigned int*>(buffer + 12), length - 12);

    // The stated length sizes the allocation, so it is checked before it is believed: an empty
    // content is no image either, and the 64 bytes spare allow for a small stream's own framing,
    // which the ratio does not cover.
    const uint32_t len = loadBE32(buffer + 12);
    const uint64_t compressed = uint64_t(length) - 16;
    if (len == 0 || uint64_t(len) > maxInflatedSize() || uint64_t(len) > compressed * kMaxDeflateRatio + 64) {
        log("EZC: uncompressed length out of range");
        return -1;
    }
    unsigned char* result = static_cast<unsigned char*>(std::malloc(len));
    if (!result) {
        log("EZC: out of memory");
        return -1;
    }
    uLongf destLen = len;
    int ret = uncompress(result, &destLen, buffer + 16, static_cast<uLong>(compressed));
    if (ret != Z_OK || destLen != len) {
        log("EZC: failed to uncompress data");
        std::free(result);
        return -1;
    }
    *out = result;
    return static_cast<int>(len);
}

}  // namespace e2d
