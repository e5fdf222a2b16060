/*
 * Tests the decoding of packaged resources: untagged data comes back as it is, tagged data is
 * decrypted with XXTEA, and tagged data that does not decrypt reads as null with length zero.
 * Inputs come from packResource or are built word by word where one check has to decide alone. The
 * decoder takes a malloc'd buffer and whatever it returns is released with free, so the helpers
 * here copy each input first.
 */
#include "base/ResourcesDecode.h"
#include "base/Xxtea.h"
#include "PackResource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using e2d::ResourcesDecode;

unsigned char* mallocCopy(const std::vector<unsigned char>& bytes) {
    // At least one byte is asked for, because malloc(0) may return null and an empty file would
    // then look like a missing one. The copy is skipped for an empty vector, whose data() may be
    // null.
    unsigned char* p = static_cast<unsigned char*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
    if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
    return p;
}

struct Decoded {
    bool null = true;
    std::string bytes;
    // Starts at a value no test expects, so a decoder that fails without writing the length is
    // noticed.
    unsigned long long length = 99;
    bool terminated = false;
};

Decoded decode(const std::vector<unsigned char>& in) {
    Decoded d;
    // The copy is handed over to the decoder; only the pointer that comes back is freed here.
    unsigned char* out = ResourcesDecode::decodeData(mallocCopy(in), in.size(), &d.length);
    if (out) {
        d.null = false;
        d.bytes.assign(reinterpret_cast<char*>(out), d.length);
        d.terminated = true;
        std::free(out);
    }
    return d;
}

std::vector<unsigned char> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

TEST(ResourcesDecode, KeyAndTagComeFromTheBuildSetting) {
    ResourcesDecode* d = ResourcesDecode::sharedDecode();
    ASSERT_EQ(d, ResourcesDecode::sharedDecode());
    EXPECT_TRUE(d->isEnabled());
    EXPECT_EQ(d->keyLength(), 8u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d->tag()), d->tagLength()), "BASE64");
    std::string setting = E2D_RESOURCE_KEY;
    // The key is exactly 8 bytes: a longer setting is cut and a shorter one filled with zeros,
    // just as packResource does it.
    setting.resize(8, '\0');
    EXPECT_EQ(std::memcmp(d->key(), setting.data(), 8), 0);
}

TEST(ResourcesDecode, PlainFilesPassThroughUnchanged) {
    // Near misses of the tag: nothing at all, too short, a different sixth character, lower case,
    // and a foreign file header.
    for (const std::string s : {"", "B", "BASE6", "BASE6x and more", "base64-lower", "\x89PNG\r\n\x1a\n"}) {
        std::vector<unsigned char> in = bytesOf(s);
        unsigned long long len = 0;
        unsigned char* buf = mallocCopy(in);
        unsigned char* out = ResourcesDecode::decodeData(buf, in.size(), &len);
        // The very same buffer comes back, not a copy, so it is freed once, through out.
        EXPECT_EQ(out, buf) << s;
        EXPECT_EQ(len, in.size()) << s;
        std::free(out);
    }
    unsigned long long len = 5;
    EXPECT_EQ(ResourcesDecode::decodeData(nullptr, 0, &len), nullptr);
    EXPECT_EQ(len, 0u);
}

TEST(ResourcesDecode, EncryptedFilesRoundTripForEveryPadding) {
    // Plain lengths 1..13 cover every padding (m = 4n-4 .. 4n-7); an empty plain text
    // packs into one word, which never decrypts (see TaggedFilesThatCannotDecryptReadAsEmpty).
    for (size_t m = 1; m < 14; ++m) {
        std::string plain;
        for (size_t i = 0; i < m; ++i) plain += static_cast<char>('a' + i);
        // For m = 5 the packed form has (5 + 3) / 4 + 1 = 3 words, two of text and one for the
        // length, making 18 bytes with the tag.
        Decoded d = decode(e2dtest::packResource(plain));
        ASSERT_FALSE(d.null) << m;
        EXPECT_EQ(d.length, m);
        EXPECT_EQ(d.bytes, plain);
    }
}

TEST(ResourcesDecode, DecryptedBufferIsZeroTerminated) {
    std::vector<unsigned char> in = e2dtest::packResource("text!");
    unsigned long long len = 0;
    unsigned char* out = ResourcesDecode::decodeData(mallocCopy(in), in.size(), &len);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(len, 5u);
    // The five characters occupy two words, so this byte lies in the padding and not in the text.
    EXPECT_EQ(out[5], 0);
    EXPECT_STREQ(reinterpret_cast<char*>(out), "text!");
    std::free(out);
}

TEST(ResourcesDecode, TaggedFilesThatCannotDecryptReadAsEmpty) {
    std::vector<unsigned char> tagOnly = bytesOf("BASE64");
    std::vector<unsigned char> wrongKey = e2dtest::packResource("some secret text", "otherkey");
    std::vector<unsigned char> badLength = e2dtest::packResource("abcdefgh");
    badLength.back() ^= 0x40;  // scrambles the decrypted words, the length word with them
    // The first four carry 0, 1, 4 and 4 bytes after the tag, less than the two words XXTEA needs.
    // The fifth carries 23, not a whole number of words. The last two have a valid size but
    // decrypt to a length word that does not fit.
    const std::vector<std::vector<unsigned char>> cases = {
        tagOnly, bytesOf("BASE64a"), bytesOf("BASE64abcd"), [] { return e2dtest::packResource(""); }(), bytesOf("BASE64 plain text, not cipher"),
        wrongKey, badLength};
    for (size_t i = 0; i < cases.size(); ++i) {
        Decoded d = decode(cases[i]);
        EXPECT_TRUE(d.null) << "case " << i;
        EXPECT_EQ(d.length, 0u) << "case " << i;
    }
}

TEST(ResourcesDecode, LengthWordBoundsAreChecked) {
    // Build raw word sets with a chosen length word and encrypt them, so that the check
    // alone decides: with n = 3 words m must lie in 5..8.
    unsigned char k16[16] = {};
    std::memcpy(k16, E2D_RESOURCE_KEY, std::strlen(E2D_RESOURCE_KEY) < 8 ? std::strlen(E2D_RESOURCE_KEY) : 8);
    uint32_t k[4];
    for (int i = 0; i < 4; ++i) k[i] = e2d::xxtea::loadLE32(k16 + 4 * i);
    const struct {
        uint32_t m;
        // Two text words hold 5 to 8 bytes: 4 would have fitted in one, and 9 needs a third. The
        // largest value catches a check that rounds up in 32 bits, where adding 3 wraps it to 2.
        bool ok;
    } table[] = {{4, false}, {5, true}, {8, true}, {9, false}, {0xFFFFFFFFu, false}};
    for (const auto& c : table) {
        // Stored little-endian, the first two words spell "abcd" and "efgh", so m = 5 must give
        // "abcde".
        uint32_t v[3] = {0x64636261u, 0x68676665u, c.m};
        e2d::xxtea::encryptWords(v, 3, k);
        std::vector<unsigned char> in = bytesOf("BASE64");
        in.resize(6 + 12);
        for (int i = 0; i < 3; ++i) e2d::xxtea::storeLE32(in.data() + 6 + 4 * i, v[i]);
        Decoded d = decode(in);
        EXPECT_EQ(!d.null, c.ok) << c.m;
        if (c.ok) {
            EXPECT_EQ(d.bytes, std::string("abcdefgh").substr(0, c.m));
        }
    }
}

TEST(ResourcesDecode, XxteaDecryptRejectsShortInput) {
    uint32_t len = 77;
    const unsigned char key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const unsigned char four[4] = {0, 0, 0, 0};
    // Four bytes are a single word, one short of the smallest block, and the length is still reset
    // from 77 to 0.
    EXPECT_EQ(e2d::xxtea_decrypt(four, 4, key, 8, &len), nullptr);
    EXPECT_EQ(len, 0u);
    EXPECT_EQ(e2d::xxtea_decrypt(four, 0, key, 8, &len), nullptr);
}

TEST(ResourcesDecode, WordRoundsAreTheStandardCipher) {
    // Pinned output of the cipher for a fixed key and block, so that a change of the
    // rounds shows up even though encryption and decryption share the mixing function.
    const uint32_t k[4] = {0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u};
    uint32_t v[2] = {0, 0};
    e2d::xxtea::encryptWords(v, 2, k);
    // Decrypts a copy, because v is still needed for the pinned values below.
    uint32_t back[2] = {v[0], v[1]};
    e2d::xxtea::decryptWords(back, 2, k);
    EXPECT_EQ(back[0], 0u);
    EXPECT_EQ(back[1], 0u);
    EXPECT_NE(v[0], 0u);
    EXPECT_EQ(v[0], 0x005625C2u);
    EXPECT_EQ(v[1], 0xF8F85ECDu);
}

TEST(ResourcesDecode, FuzzedInputNeverBreaksBounds) {
    // The fixed seed repeats the same inputs on each run, so a failure can be reproduced.
    std::mt19937 rng(1234);
    const std::vector<unsigned char> seed = e2dtest::packResource("a reasonably long plain text for the fuzzer");
    for (int iter = 0; iter < 3000; ++iter) {
        std::vector<unsigned char> in = seed;
        int edits = 1 + rng() % 4;
        for (int e = 0; e < edits; ++e) {
            switch (rng() % 3) {
            // Offsets start behind the six tag bytes, so the damaged data is still treated as
            // encrypted.
            case 0: in[6 + rng() % (in.size() - 6)] = static_cast<unsigned char>(rng()); break;
            // The remainder runs from 0 to size - 6, so the new size lies between the bare tag and
            // the present size.
            case 1: in.resize(6 + rng() % (in.size() - 5)); break;
            default: in.push_back(static_cast<unsigned char>(rng())); break;
            }
            // With only the tag left, a further overwrite would take a remainder by zero.
            if (in.size() <= 6) break;
        }
        Decoded d = decode(in);
        if (!d.null) EXPECT_LE(d.length, in.size());
        else EXPECT_EQ(d.length, 0u);
    }
}

}  // namespace
