/*
 * Checks how ZipUtils recognises, inflates and refuses compressed buffers, using inputs built in
 * memory instead of sample files. The helpers stack up: a repeatable byte pattern is deflated with
 * zlib, may be wrapped in a 16-byte EZC header, and may then be scrambled. The tests inflate the
 * result and compare it with the pattern, or damage it first and expect an error with no buffer.
 * The inflated size limit is state held by ZipUtils between calls, so the test that lowers it also
 * restores it. Buffers handed back on success belong to the caller and are released with free.
 */
#include "base/Xxtea.h"
#include "base/ZipUtils.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using e2d::ZipUtils;
using Bytes = std::vector<unsigned char>;

Bytes deflateBytes(const Bytes& plain, bool gzip) {
    z_stream s{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer; plain 15 gives a
    // zlib stream.
    deflateInit2(&s, 9, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
    // Sized from deflateBound so that one Z_FINISH call can end the stream; there is no loop to
    // supply more output.
    Bytes out(deflateBound(&s, plain.size()) + 32);
    s.next_in = const_cast<unsigned char*>(plain.data());
    s.avail_in = static_cast<uInt>(plain.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

Bytes pattern(size_t n) {
    Bytes b(n);
    std::mt19937 rng(7);
    // The seed is fixed, so equal sizes give equal bytes. The noise touches just the low two bits,
    // which leaves the data compressible but not trivially so.
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>((i * 31) ^ (rng() & 3));
    return b;
}

void putBE(Bytes& b, size_t at, uint32_t v, int width) {
    // Most significant byte first: value 2 with width 2 is stored as 00 02.
    for (int i = 0; i < width; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * (width - 1 - i)));
}

Bytes ezc(const Bytes& plain, char kind = '!', uint16_t compression = 0, uint16_t version = 2,
          int64_t lengthDelta = 0) {
    Bytes z = deflateBytes(plain, false);
    Bytes b(16);
    b[0] = 'E'; b[1] = 'Z'; b[2] = 'C'; b[3] = static_cast<unsigned char>(kind);
    putBE(b, 4, compression, 2);
    putBE(b, 6, version, 2);
    // Summed in 64 bits, so 9000 plus 0x7FFFFFFF becomes 2147492647 without signed overflow. A
    // delta of -1 declares 8999 bytes for a 9000-byte payload.
    putBE(b, 12, static_cast<uint32_t>(int64_t(plain.size()) + lengthDelta), 4);
    b.insert(b.end(), z.begin(), z.end());
    return b;
}

// The scrambling of a packaging step: the same XOR pattern as the reader's unscrambling.
void scramble(Bytes& b) {
    uint32_t key[1024] = {};
    const uint32_t parts[4] = {0, 0, 0, 0};
    e2d::xxtea::encryptWords(key, 1024, parts);
    // Words are counted from offset 12, so the length field is scrambled too, while signature,
    // compression and version stay readable. One to three bytes left over at the end are
    // untouched.
    size_t words = (b.size() - 12) / 4, k = 0, i = 0;
    auto x = [&](size_t w) {
        unsigned char* p = b.data() + 12 + 4 * w;
        e2d::xxtea::storeLE32(p, e2d::xxtea::loadLE32(p) ^ key[k]);
        k = (k + 1) % 1024;
    };
    for (; i < words && i < 512; ++i) x(i);
    // Past the first 512 words just one in 64 is changed, yet k moves on by one per changed word:
    // word 512 takes key[512] and word 576 takes key[513].
    for (; i < words; i += 64) x(i);
}

TEST(ZipUtils, RecognisesContainersByTheirSignature) {
    const struct {
        Bytes bytes;
        bool gzip, ezc;
    } table[] = {
        {{0x1F}, false, false},
        {{0x1F, 0x8B}, true, false},
        {{0x1F, 0x8C}, false, false},
        {Bytes{'E', 'Z', 'C', '!', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, false},  // 15 bytes
        {Bytes{'E', 'Z', 'C', '!', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, true},
        {Bytes{'E', 'Z', 'C', 'p', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, true},
        {Bytes{'E', 'Z', 'C', 'x', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, false},
    };
    for (const auto& c : table) {
        EXPECT_EQ(ZipUtils::isGZipBuffer(c.bytes.data(), c.bytes.size()), c.gzip);
        EXPECT_EQ(ZipUtils::isEZCBuffer(c.bytes.data(), c.bytes.size()), c.ezc);
    }
}

TEST(ZipUtils, InflatesGzipAndZlibBeyondTheFirstBuffer) {
    for (bool gzip : {true, false}) {
        Bytes plain = pattern(700 * 1024);  // needs two doublings of the 256 KiB start
        Bytes packed = deflateBytes(plain, gzip);
        unsigned char* out = nullptr;
        ssize_t n = ZipUtils::inflateMemory(packed.data(), packed.size(), &out);
        ASSERT_EQ(n, ssize_t(plain.size()));
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(std::memcmp(out, plain.data(), plain.size()), 0);
        std::free(out);
    }
}

TEST(ZipUtils, BrokenStreamsFailWithNoBuffer) {
    Bytes packed = deflateBytes(pattern(5000), true);
    Bytes truncated(packed.begin(), packed.begin() + packed.size() / 2);
    Bytes corrupt = packed;
    // Offsets 12 and 13 lie past the 10-byte gzip header, so the header still looks right and the
    // failure has to come from the compressed data.
    corrupt[12] ^= 0xFF;
    corrupt[13] ^= 0xFF;
    Bytes garbage = {'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'};
    for (Bytes* in : {&truncated, &corrupt, &garbage}) {
        // Starts as a non-null marker, so the null check below proves that the failing call itself
        // cleared the pointer.
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        EXPECT_EQ(ZipUtils::inflateMemory(in->data(), in->size(), &out), 0);
        EXPECT_EQ(out, nullptr);
    }
    // The five-argument form reports zlib's code.
    unsigned char* out = nullptr;
    ssize_t len = 5;
    EXPECT_EQ(ZipUtils::inflateMemoryWithHint(truncated.data(), truncated.size(), &out, &len, 16), Z_DATA_ERROR);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(len, 0);
}

TEST(ZipUtils, InflateStopsAtTheSizeLimit) {
    Bytes zeros(4 << 20, 0);
    Bytes bomb = deflateBytes(zeros, true);
    ZipUtils::setMaxInflatedSize(1 << 20);
    unsigned char* out = nullptr;
    EXPECT_EQ(ZipUtils::inflateMemory(bomb.data(), bomb.size(), &out), 0);
    EXPECT_EQ(out, nullptr);
    // The limit outlasts the call it was set for; without this reset the same 4 MiB stream would
    // be refused again below.
    ZipUtils::setMaxInflatedSize(0);  // back to the default
    EXPECT_EQ(ZipUtils::inflateMemory(bomb.data(), bomb.size(), &out), ssize_t(zeros.size()));
    std::free(out);
}

TEST(ZipUtils, EzcContainers) {
    const Bytes plain = pattern(9000);
    Bytes scrambled = ezc(plain, 'p', 0, 0);
    scramble(scrambled);
    const struct {
        const char* name;
        Bytes bytes;
        int result;
    } table[] = {
        {"plain v2", ezc(plain), int(plain.size())},
        {"plain v0", ezc(plain, '!', 0, 0), int(plain.size())},
        {"scrambled", scrambled, int(plain.size())},
        {"version 3", ezc(plain, '!', 0, 3), -1},
        {"compression 1", ezc(plain, '!', 1, 2), -1},
        {"scrambled version 1", ezc(plain, 'p', 0, 1), -1},
        {"length too small", ezc(plain, '!', 0, 2, -1), -1},
        {"length too large", ezc(plain, '!', 0, 2, +1), -1},
        {"length absurd", ezc(plain, '!', 0, 2, 0x7FFFFFFF), -1},
        {"zero length", ezc(Bytes{}, '!'), -1},
        {"bad signature", [&] { Bytes b = ezc(plain); b[3] = 'q'; return b; }(), -1},
    };
    for (const auto& c : table) {
        // Each case inflates its own copy, so the table keeps its bytes whatever the call does to
        // its input.
        Bytes buf = c.bytes;
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        int n = ZipUtils::inflateEZCBuffer(buf.data(), buf.size(), &out);
        EXPECT_EQ(n, c.result) << c.name;
        if (c.result > 0) {
            ASSERT_NE(out, nullptr) << c.name;
            EXPECT_EQ(std::memcmp(out, plain.data(), plain.size()), 0) << c.name;
            std::free(out);
        } else {
            EXPECT_EQ(out, nullptr) << c.name;
        }
    }
}

TEST(ZipUtils, FuzzedContainersNeverBreakBounds) {
    std::mt19937 rng(99);
    const Bytes seedEzc = ezc(pattern(3000));
    const Bytes seedGz = deflateBytes(pattern(3000), true);
    for (int iter = 0; iter < 3000; ++iter) {
        Bytes in = (iter & 1) ? seedEzc : seedGz;
        int edits = 1 + rng() % 4;
        for (int e = 0; e < edits; ++e) {
            size_t at = rng() % in.size();
            switch (rng() % 3) {
            case 0: in[at] = static_cast<unsigned char>(rng()); break;
            // Keeps at least one byte, so the modulo by in.size() in the next edit never divides
            // by zero.
            case 1: in.resize(at + 1); break;
            default: in[at] ^= static_cast<unsigned char>(1u << (rng() % 8)); break;
            }
        }
        unsigned char* out = nullptr;
        // Chosen by the edited bytes, not by iter, since an edit can break the signature. The two
        // calls also report failure differently, negative here and 0 below. Success is allowed, as
        // some edits leave the payload intact.
        if (ZipUtils::isEZCBuffer(in.data(), in.size())) {
            int n = ZipUtils::inflateEZCBuffer(in.data(), in.size(), &out);
            if (n < 0) {
                EXPECT_EQ(out, nullptr);
            }
        } else {
            ssize_t n = ZipUtils::inflateMemory(in.data(), in.size(), &out);
            if (n == 0) {
                EXPECT_EQ(out, nullptr);
            }
        }
        std::free(out);
    }
}

}  // namespace
