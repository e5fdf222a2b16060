// The block decoders and the TGA reader, on hand-built blocks and files.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "renderer/ATITCDecoder.h"
#include "renderer/ETC1Decoder.h"
#include "renderer/S3TCDecoder.h"
#include "renderer/TGAReader.h"

namespace {

// Feeds small hand-built S3TC, ATITC, ETC1 and TGA inputs to the software decoders and compares
// the output bytes with values worked out by hand. Builder functions assemble a block, PKM header
// or TGA file in a byte vector, and a test passes that to a decoder and reads single pixels from
// the output. Where a test is about what must not be written, the output starts with a pattern
// such as 0x5A so that untouched bytes can be recognised. TGA records are owned by a guard that
// destroys them when the test leaves its scope. A seeded random run at the end sends mutated and
// random inputs through the same entry points.
void put16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}
// Low half first, so the four bytes come out little-endian whatever the host order is.
void put32(std::vector<uint8_t>& v, uint32_t x) {
    put16(v, uint16_t(x));
    put16(v, uint16_t(x >> 16));
}

// One colour block: endpoints and 2-bit indices, pixel 0 in the lowest bits.
std::vector<uint8_t> colourBlock(uint16_t c0, uint16_t c1, const int idx[16]) {
    std::vector<uint8_t> v;
    put16(v, c0);
    put16(v, c1);
    uint32_t bits = 0;
    // The mask keeps an index above 3 from spilling into its neighbour. A row of 0, 1, 2, 3 packs
    // to 0b11100100, so kRamp yields four bytes of 0xE4.
    for (int i = 0; i < 16; ++i) bits |= uint32_t(idx[i] & 3) << (2 * i);
    put32(v, bits);
    return v;
}

// Builds the 8-byte alpha half of a block: two endpoint bytes, then sixteen 3-bit indices with
// pixel 0 in the lowest bits. Callers append a colour block to reach the full 16 bytes.
std::vector<uint8_t> interpolatedAlphaBlock(uint8_t a0, uint8_t a1, const int idx[16]) {
    std::vector<uint8_t> v{a0, a1};
    // 64 bits are needed because the last index is shifted by 45.
    uint64_t bits = 0;
    for (int i = 0; i < 16; ++i) bits |= uint64_t(idx[i] & 7) << (3 * i);
    // Sixteen indices of 3 bits fill 48 bits, so the low six bytes hold them all.
    for (int i = 0; i < 6; ++i) v.push_back(uint8_t(bits >> (8 * i)));
    return v;
}

// Each row holds all four indices, so column x shows palette entry x in whichever row a test
// reads.
const int kRamp[16] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3};
// The first two rows hold indices 0 to 7, so index n sits at pixel (n % 4, n / 4).
const int kAlphaRamp[16] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0, 0, 0, 0};

// Width is in pixels, four bytes each: (0, 4) in a 6-wide image is byte 96. The pointer is good
// only while the vector lives and is not resized.
const uint8_t* px(const std::vector<uint8_t>& out, int x, int y, int width) { return &out[(y * width + x) * 4]; }

// Equal endpoints select the three-colour palette. Index 2 is then the average of red and red, so
// the first three columns match, and index 3 is zero in colour and alpha.
TEST(S3TCDecode, DXT1EqualEndpointsUseThreeColoursAndTransparentBlack) {
    const uint16_t red = 0xF800;  // 31, 0, 0
    auto block = colourBlock(red, red, kRamp);
    // The 0xAA fill means the zeros expected for index 3 have to be written by the decoder, not
    // left over.
    std::vector<uint8_t> out(4 * 4 * 4, 0xAA);
    s3tc_decode(block.data(), out.data(), 4, 4, S3TCDecodeFlag_DXT1);
    for (int i = 0; i < 3; ++i) {
        const uint8_t* p = px(out, i, 0, 4);
        EXPECT_EQ(p[0], 248);
        EXPECT_EQ(p[1], 0);
        EXPECT_EQ(p[2], 0);
        EXPECT_EQ(p[3], 255);
    }
    const uint8_t* t = px(out, 3, 0, 4);
    EXPECT_EQ(t[0] | t[1] | t[2] | t[3], 0);
}

TEST(S3TCDecode, DXT1FourColourPaletteAndEndpointExpansion) {
    // c0 = white (0xFFFF) > c1 = black: p2 = (2*255 + 0) * 21 / 64 per channel, p3 = 255 * 21 / 64.
    auto block = colourBlock(0xFFFF, 0x0000, kRamp);
    std::vector<uint8_t> out(64, 0);
    s3tc_decode(block.data(), out.data(), 4, 4, S3TCDecodeFlag_DXT1);
    // Truncated, index 2 gives 162, 167, 162 and index 3 gives 81, 83, 81. Full green is expected
    // as 255, while full red and blue stop at 248.
    const int expected[4][3] = {{248, 255, 248}, {0, 0, 0}, {(2 * 248) * 21 / 64, (2 * 255) * 21 / 64, (2 * 248) * 21 / 64},
                                {248 * 21 / 64, 255 * 21 / 64, 248 * 21 / 64}};
    for (int i = 0; i < 4; ++i) {
        // Reads row 1, so the indices come from the second index byte.
        const uint8_t* p = px(out, i, 1, 4);
        EXPECT_EQ(p[0], expected[i][0]) << i;
        EXPECT_EQ(p[1], expected[i][1]) << i;
        EXPECT_EQ(p[2], expected[i][2]) << i;
        EXPECT_EQ(p[3], 255);
    }
}

// With a0 > a1 the table has eight values: for 255 and 0, index 2 is 6 * 255 / 7 = 218 and index 7
// is 255 / 7 = 36. Otherwise it has six, and indices 6 and 7 are the constants 0 and 255, which
// the two equal-endpoint cases check.
TEST(S3TCDecode, DXT5AlphaTables) {
    struct Case {
        uint8_t a0, a1;
        int index;
        int alpha;
    } cases[] = {
        {200, 200, 6, 0}, {200, 200, 7, 255}, {255, 0, 2, 218}, {255, 0, 7, 36}, {255, 0, 0, 255}, {255, 0, 1, 0},
        {0, 255, 2, 51},  // six-value mode: (4*0 + 255) / 5
    };
    for (const Case& c : cases) {
        auto block = interpolatedAlphaBlock(c.a0, c.a1, kAlphaRamp);
        auto colour = colourBlock(0, 0, kRamp);
        // The alpha half comes first in the stored block, the colour half after it.
        block.insert(block.end(), colour.begin(), colour.end());
        std::vector<uint8_t> out(64, 0);
        s3tc_decode(block.data(), out.data(), 4, 4, S3TCDecodeFlag_DXT5);
        // Index 6, for example, is read at pixel (2, 1), following the layout of kAlphaRamp.
        EXPECT_EQ(px(out, c.index % 4, c.index / 4, 4)[3], c.alpha) << int(c.a0) << "/" << int(c.a1) << " #" << c.index;
    }
}

// DXT3 stores alpha directly as four bits per pixel, low nibble first. A nibble is widened by
// repeating it, which is the same as multiplying by 17: 0xF gives 255 and 0x8 gives 136.
TEST(S3TCDecode, DXT3NibblesAndTooSmallLevels) {
    std::vector<uint8_t> block(8, 0);
    block[0] = 0x8F;  // pixel 0: 0xF, pixel 1: 0x8
    auto colour = colourBlock(0, 0, kRamp);
    block.insert(block.end(), colour.begin(), colour.end());
    std::vector<uint8_t> out(64, 0);
    s3tc_decode(block.data(), out.data(), 4, 4, S3TCDecodeFlag_DXT3);
    EXPECT_EQ(out[3], 255);
    EXPECT_EQ(out[7], 136);

    // Below one block, and with an unknown flag, nothing is written.
    for (auto wh : {std::pair<int, int>{2, 2}, {4, 3}, {3, 4}}) {
        // The sizes 4 x 3 and 3 x 4 fall short in one dimension only, so both width and height
        // have to be checked.
        std::vector<uint8_t> small(size_t(wh.first * wh.second * 4), 0x5A);
        s3tc_decode(block.data(), small.data(), wh.first, wh.second, S3TCDecodeFlag_DXT3);
        for (uint8_t b : small) ASSERT_EQ(b, 0x5A);
    }
    std::vector<uint8_t> same(64, 0x5A);
    s3tc_decode(block.data(), same.data(), 4, 4, 2);
    for (uint8_t b : same) ASSERT_EQ(b, 0x5A);
}

// The source position must advance by the rounded-up block count, here two per row. Advancing by 6
// / 4 = 1 would put the green block at the start of the second row.
TEST(S3TCDecode, RowsWithAPartialBlockStayAligned) {
    // 6 x 4: two stored blocks per row, the second partial. The second row of blocks of an
    // 6 x 8 level must come from the third stored block, not the second.
    std::vector<uint8_t> data;
    const uint16_t colours[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    const int zero[16] = {0};
    for (uint16_t c : colours) {
        // All indices are 0, so each block is one solid colour, its first endpoint.
        auto b = colourBlock(c, 0, zero);
        data.insert(data.end(), b.begin(), b.end());
    }
    // Two by two blocks of 8 bytes make 32, which is what the loop above appended.
    ASSERT_EQ(s3tc_encoded_size(6, 8, S3TCDecodeFlag_DXT1), data.size());
    std::vector<uint8_t> out(6 * 8 * 4, 0);
    s3tc_decode(data.data(), out.data(), 6, 8, S3TCDecodeFlag_DXT1);
    EXPECT_EQ(px(out, 0, 0, 6)[0], 248);  // red block
    EXPECT_EQ(px(out, 0, 4, 6)[2], 248);  // blue block: third stored
    // Blue at 248 would also fit the white block; red at 0 rules that one out.
    EXPECT_EQ(px(out, 0, 4, 6)[0], 0);
}

TEST(ATITCDecode, RGBIsOpaqueAndModeBitChangesThePalette) {
    // Mode bit clear: p0 = c0, p3 = c1.
    auto block = colourBlock(0x001F, 0xF800, kRamp);
    std::vector<uint8_t> out(64, 0);
    atitc_decode(block.data(), out.data(), 4, 4, ATITCDecodeFlag_RGB);
    // The low five bits of c0 are expected in output byte 0, and the top five bits of c1 in byte
    // 2.
    EXPECT_EQ(px(out, 0, 0, 4)[0], 248);
    EXPECT_EQ(px(out, 3, 0, 4)[2], 248);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i * 4 + 3], 255);

    // Mode bit set: index 0 is black, index 2 is c0.
    block = colourBlock(0x8000 | 0x001F, 0x0000, kRamp);
    atitc_decode(block.data(), out.data(), 4, 4, ATITCDecodeFlag_RGB);
    EXPECT_EQ(px(out, 0, 0, 4)[0], 0);
    EXPECT_EQ(px(out, 2, 0, 4)[0], 248);
    EXPECT_EQ(px(out, 1, 0, 4)[0], 248);  // c0 - c1/4 with c1 black, lowest bit cleared
}

// Each block is first decoded alone as a 4 x 4 image, and those results then serve as the
// reference for the 6 x 8 image, so the test does not depend on the palette arithmetic.
TEST(ATITCDecode, RowsWithAPartialBlockStayAligned)
{
    // 6 x 8: two stored blocks per row of blocks, the second partial and left undecoded. The
    // second row of blocks must come from the third stored block, not the second.
    const uint16_t colours[4] = {0x7C00, 0x03E0, 0x001F, 0x7FFF};
    const int zero[16] = {0};
    std::vector<uint8_t> data;
    std::vector<std::vector<uint8_t>> alone;
    for (uint16_t c : colours) {
        auto b = colourBlock(c, 0, zero);
        data.insert(data.end(), b.begin(), b.end());
        // Adds a zeroed 64-byte output buffer, one 4 x 4 RGBA image, for the decode on the next
        // line.
        alone.emplace_back(64, 0);
        atitc_decode(b.data(), alone.back().data(), 4, 4, ATITCDecodeFlag_RGB);
    }
    // If blocks 0 and 2 decoded alike, the comparison below could not tell the two rows of blocks
    // apart.
    ASSERT_NE(std::memcmp(alone[0].data(), alone[2].data(), 4), 0) << "the blocks differ";
    ASSERT_EQ(atitc_encoded_size(6, 8, ATITCDecodeFlag_RGB), data.size());
    std::vector<uint8_t> out(6 * 8 * 4, 0x5A);
    atitc_decode(data.data(), out.data(), 6, 8, ATITCDecodeFlag_RGB);
    const uint8_t untouched[4] = {0x5A, 0x5A, 0x5A, 0x5A};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 6; ++x) {
            // Rows 0 to 3 map to stored block 0 and rows 4 to 7 to block 2. Columns 4 and 5 belong
            // to the partial block and must keep the fill pattern.
            const uint8_t* want = x < 4 ? px(alone[(y / 4) * 2], x, y % 4, 4) : untouched;
            EXPECT_EQ(std::memcmp(px(out, x, y, 6), want, 4), 0) << x << "," << y;
        }
}

// Equal endpoints give 100 for every index here, whereas the DXT5 cases above expect 0 and 255 at
// indices 6 and 7.
TEST(ATITCDecode, InterpolatedAlphaUsesEightValuesWhenEqual) {
    auto block = interpolatedAlphaBlock(100, 100, kAlphaRamp);
    auto colour = colourBlock(0, 0, kRamp);
    block.insert(block.end(), colour.begin(), colour.end());
    std::vector<uint8_t> out(64, 0);
    atitc_decode(block.data(), out.data(), 4, 4, ATITCDecodeFlag_INTERPOLATED_ALPHA);
    EXPECT_EQ(px(out, 2, 1, 4)[3], 100);  // index 6: no constant 0 in the eight-value table
    EXPECT_EQ(px(out, 3, 1, 4)[3], 100);
}

// Builds the 16-byte PKM header: six magic bytes, then five 16-bit fields. These are big-endian,
// unlike the block data written by put16.
std::vector<uint8_t> pkmHeader(uint16_t format, uint16_t pw, uint16_t ph, uint16_t w, uint16_t h) {
    std::vector<uint8_t> v{'P', 'K', 'M', ' ', '1', '0'};
    for (uint16_t x : {format, pw, ph, w, h}) {
        v.push_back(uint8_t(x >> 8));
        v.push_back(uint8_t(x));
    }
    return v;
}

// A header is valid when each padded size is the real size rounded up to a multiple of 4. Padded 8
// fits 5 but not 4, and padded 4 is too small for 5. A format other than 0 is refused as well.
TEST(ETC1, PkmHeaderValidity) {
    struct Case {
        uint16_t format, pw, ph, w, h;
        bool valid;
    } cases[] = {
        {0, 8, 8, 5, 8, true}, {0, 8, 8, 4, 8, false}, {0, 8, 8, 8, 5, true}, {0, 8, 8, 8, 4, false},
        {1, 8, 8, 8, 8, false}, {0, 4, 4, 5, 4, false},
    };
    for (const Case& c : cases) {
        auto h = pkmHeader(c.format, c.pw, c.ph, c.w, c.h);
        EXPECT_EQ(etc1_pkm_is_valid(h.data()), c.valid) << c.pw << "/" << c.w << " " << c.ph << "/" << c.h;
        // The getters return the stored size even for headers that fail the check.
        EXPECT_EQ(etc1_pkm_get_width(h.data()), c.w);
        EXPECT_EQ(etc1_pkm_get_height(h.data()), c.h);
    }
    auto bad = pkmHeader(0, 4, 4, 4, 4);
    bad[5] = '2';
    EXPECT_FALSE(etc1_pkm_is_valid(bad.data()));
}

TEST(ETC1, IndividualDifferentialAndFlippedBlocks) {
    uint8_t out[4 * 4 * 3];
    // Individual: left half base 0x88, right half 0x22 (4-bit 8 and 2); table 0; indices 0
    // (+2) everywhere.
    const uint8_t individual[8] = {0x82, 0x82, 0x82, 0x00, 0, 0, 0, 0};
    ASSERT_EQ(etc1_decode_image(individual, out, 4, 4, 3, 12), 0);
    EXPECT_EQ(out[0], 0x88 + 2);
    EXPECT_EQ(out[3 * 3], 0x22 + 2);  // x = 3 in the second sub-block

    // Flip: sub-blocks are the top and bottom halves.
    const uint8_t flipped[8] = {0x82, 0x82, 0x82, 0x01, 0, 0, 0, 0};
    etc1_decode_image(flipped, out, 4, 4, 3, 12);
    EXPECT_EQ(out[3 * 3], 0x88 + 2);
    EXPECT_EQ(out[3 * 12], 0x22 + 2);  // y = 3

    // Differential: base 5-bit 16 (-> 132), delta -1 (-> 15 -> 123); table 7; index 3 (-183)
    // on pixel 0 clamps to 0; index 1 (+183) elsewhere clamps to 255.
    uint8_t diff[8] = {uint8_t(16 << 3 | 7), uint8_t(16 << 3 | 7), uint8_t(16 << 3 | 7), uint8_t(7 << 5 | 7 << 2 | 2),
                       0x00, 0x01, 0xFF, 0xFF};
    etc1_decode_image(diff, out, 4, 4, 3, 12);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[3], 255);

    // Index 2 (-a) on every pixel: table 0 gives base - 2.
    uint8_t minus[8] = {uint8_t(16 << 3), uint8_t(16 << 3), uint8_t(16 << 3), 0x02, 0xFF, 0xFF, 0x00, 0x00};
    etc1_decode_image(minus, out, 4, 4, 3, 12);
    EXPECT_EQ(out[0], 132 - 2);

    // A pixel size of 4 is refused; the calls that succeed here use 3 or 2 bytes.
    EXPECT_EQ(etc1_decode_image(minus, out, 4, 4, 4, 16), -1);
}

// A 3 x 2 image still takes one whole 8-byte block, and the ten decoded pixels outside it must be
// dropped.
TEST(ETC1, WritesOnlyInsideTheImage) {
    const uint8_t block[8] = {0x82, 0x82, 0x82, 0x00, 0, 0, 0, 0};
    // The image needs 18 bytes; the extra one at the end shows a write past it.
    std::vector<uint8_t> out(3 * 2 * 3 + 1, 0x5A);
    ASSERT_EQ(etc1_get_encoded_data_size(3, 2), 8u);
    etc1_decode_image(block, out.data(), 3, 2, 3, 9);
    EXPECT_EQ(out.back(), 0x5A);
    EXPECT_EQ(out[0], 0x8A);
    // RGB565 output.
    uint16_t word[16];
    etc1_decode_image(block, reinterpret_cast<uint8_t*>(word), 4, 4, 2, 8);
    // 0x8A shifts down to 17, 34 and 17, which pack to 0x8C51. Words are compared in host byte
    // order.
    EXPECT_EQ(word[0], uint16_t(((0x8A >> 3) << 11) | ((0x8A >> 2) << 5) | (0x8A >> 3)));
}

// Builds an uncompressed header of 18 bytes followed by the given pixel bytes. Sizes are
// little-endian; the ID length and colour map fields stay 0.
std::vector<uint8_t> tgaFile(uint8_t type, uint16_t w, uint16_t h, uint8_t depth, uint8_t descriptor,
                             const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> v(18, 0);
    v[2] = type;
    v[12] = uint8_t(w);
    v[13] = uint8_t(w >> 8);
    v[14] = uint8_t(h);
    v[15] = uint8_t(h >> 8);
    v[16] = depth;
    v[17] = descriptor;
    v.insert(v.end(), pixels.begin(), pixels.end());
    return v;
}

// Destroys the record on every way out of a test, including the early return of a failed ASSERT.
// It must not be copied, or the record would be destroyed twice.
struct TGAGuard {
    sImageTGA* p;
    ~TGAGuard() { tgaDestroy(p); }
};

// The file stores blue, green, red; the reader hands back red, green, blue.
TEST(TGAReader, TrueColourSwapsToRGB) {
    auto file = tgaFile(2, 1, 1, 24, 0, {10, 20, 30});
    TGAGuard t{tgaLoadBuffer(file.data(), long(file.size()))};
    ASSERT_NE(t.p, nullptr);
    ASSERT_EQ(t.p->status, TGA_OK);
    EXPECT_EQ(t.p->imageData[0], 30);
    EXPECT_EQ(t.p->imageData[1], 20);
    EXPECT_EQ(t.p->imageData[2], 10);
}

TEST(TGAReader, RunPacketRepeatsAndRawPacketReads) {
    // A header byte with the top bit set is a run: 0x83 repeats one pixel 3 + 1 = 4 times. 0x01
    // announces two raw pixels, which completes the width of 6.
    auto file = tgaFile(10, 6, 1, 32, 0, {0x83, 1, 2, 3, 4, 0x01, 5, 6, 7, 8, 9, 10, 11, 12});
    TGAGuard t{tgaLoadBuffer(file.data(), long(file.size()))};
    ASSERT_EQ(t.p->status, TGA_OK);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t.p->imageData[i * 4 + 0], 3);
        EXPECT_EQ(t.p->imageData[i * 4 + 2], 1);
        EXPECT_EQ(t.p->imageData[i * 4 + 3], 4);
    }
    // Byte 16 is the red of pixel 4, the first raw one, so the swap applies to raw packets too.
    EXPECT_EQ(t.p->imageData[16], 7);
    EXPECT_EQ(t.p->imageData[20], 11);

    // Data ending early leaves the rest unset and still succeeds.
    auto cut = tgaFile(10, 8, 1, 8, 0, {0x81, 9});
    TGAGuard c{tgaLoadBuffer(cut.data(), long(cut.size()))};
    EXPECT_EQ(c.p->status, TGA_OK);
    EXPECT_EQ(c.p->imageData[1], 9);
    EXPECT_EQ(c.p->imageData[2], 0);
}

// One column of three rows makes the order visible: with descriptor bit 0x20 set, 1, 2, 3 comes
// back as 3, 2, 1.
TEST(TGAReader, DescriptorBitReversesRows) {
    for (uint8_t descriptor : {uint8_t(0x00), uint8_t(0x20)}) {
        auto file = tgaFile(3, 1, 3, 8, descriptor, {1, 2, 3});
        TGAGuard t{tgaLoadBuffer(file.data(), long(file.size()))};
        ASSERT_EQ(t.p->status, TGA_OK);
        const bool reversed = descriptor != 0;
        EXPECT_EQ(t.p->imageData[0], reversed ? 3 : 1);
        EXPECT_EQ(t.p->imageData[2], reversed ? 1 : 3);
        EXPECT_EQ(t.p->flipped, 0);
    }
}

TEST(TGAReader, ImageIdFieldIsSkipped) {
    auto file = tgaFile(3, 2, 1, 8, 0, {'i', 'd', 7, 8});
    // Byte 0 is the ID length, which tgaFile leaves at 0; the two letters at the front of the
    // pixel data become the ID.
    file[0] = 2;
    TGAGuard t{tgaLoadBuffer(file.data(), long(file.size()))};
    ASSERT_EQ(t.p->status, TGA_OK);
    EXPECT_EQ(t.p->imageData[0], 7);
    EXPECT_EQ(t.p->imageData[1], 8);
}

// The first two inputs are shorter than the 18-byte header. The 2 x 2 case needs 12 pixel bytes
// and has 3. Apart from a null buffer, failures come back as a record carrying a status, so
// callers must check both.
TEST(TGAReader, StatusCodes) {
    struct Case {
        std::vector<uint8_t> bytes;
        int status;
    } cases[] = {
        {{0, 0}, TGA_ERROR_MEMORY},
        {std::vector<uint8_t>(17, 0), TGA_ERROR_MEMORY},
        {tgaFile(1, 1, 1, 8, 0, {0}), TGA_ERROR_INDEXED_COLOR},
        {tgaFile(9, 1, 1, 8, 0, {0}), TGA_ERROR_COMPRESSED_FILE},
        {tgaFile(2, 2, 2, 24, 0, {1, 2, 3}), TGA_ERROR_READING_FILE},
        {tgaFile(2, 0x8000, 1, 24, 0, {}), TGA_ERROR_MEMORY},
        {tgaFile(2, 1, 1, 12, 0, {1, 2}), TGA_ERROR_MEMORY},
    };
    for (const Case& c : cases) {
        TGAGuard t{tgaLoadBuffer(c.bytes.data(), long(c.bytes.size()))};
        ASSERT_NE(t.p, nullptr);
        EXPECT_EQ(t.p->status, c.status) << c.bytes.size();
    }
    EXPECT_EQ(tgaLoadBuffer(nullptr, 10), nullptr);
}

// Seeded mutation runs: the decoders are handed exactly the bytes their sizes need, and
// the TGA reader arbitrary bytes; none may read or write outside them (the sanitizer build
// checks), and the reader always returns a record.
TEST(SoftwareDecodersFuzz, MutatedInputsStayInBounds) {
    // A fixed seed and plain remainders, with no library distribution, let a failing run be
    // repeated.
    std::mt19937 rng(1234);
    // The packets hold 5 + 3 + 6 = 14 of the 15 pixels, and the last run crosses a row boundary,
    // so even the unedited seed ends early.
    auto seed = tgaFile(10, 5, 3, 24, 0x20, {0x84, 1, 2, 3, 0x02, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0x85, 1, 1, 1});
    for (int i = 0; i < 3000; ++i) {
        std::vector<uint8_t> bytes = seed;
        const int edits = 1 + int(rng() % 6);
        for (int e = 0; e < edits; ++e) {
            switch (rng() % 3) {
                case 0: bytes[rng() % bytes.size()] = uint8_t(rng()); break;
                case 1: bytes.resize(rng() % (bytes.size() + 1)); break;
                default: bytes.push_back(uint8_t(rng())); break;
            }
            // The next edit takes a remainder by the size, which must not be 0.
            if (bytes.empty()) bytes.push_back(0);
        }
        // Keep images small so the run stays short.
        if (bytes.size() > 16) { bytes[13] &= 0x01; bytes[15] &= 0x01; }
        TGAGuard t{tgaLoadBuffer(bytes.data(), long(bytes.size()))};
        ASSERT_NE(t.p, nullptr);
    }
    for (int i = 0; i < 2000; ++i) {
        // Sizes from 1 to 19 include images below one block and ones with partial blocks on either
        // edge.
        const int w = 1 + int(rng() % 19), h = 1 + int(rng() % 19);
        const int flag = int(rng() % 6);
        // The buffer is sized by the S3TC function and then reused for ATITC, so this relies on
        // ATITC needing no more bytes for the same flag.
        std::vector<uint8_t> in(static_cast<size_t>(s3tc_encoded_size(w, h, flag)));
        for (auto& b : in) b = uint8_t(rng());
        std::vector<uint8_t> out(size_t(w * h * 4));
        s3tc_decode(in.data(), out.data(), w, h, flag);
        atitc_decode(in.data(), out.data(), w, h, flag);
        std::vector<uint8_t> etc(static_cast<size_t>(etc1_get_encoded_data_size(uint32_t(w), uint32_t(h))));
        for (auto& b : etc) b = uint8_t(rng());
        std::vector<uint8_t> rgb(size_t(w * h * 3));
        EXPECT_EQ(etc1_decode_image(etc.data(), rgb.data(), uint32_t(w), uint32_t(h), 3, uint32_t(w * 3)), 0);
        std::vector<uint8_t> header(16);
        for (auto& b : header) b = uint8_t(rng());
        // About half the headers get the right magic, so that the checks behind it are reached as
        // well.
        if (rng() % 2) std::memcpy(header.data(), "PKM 10", 6);
        // The answer does not matter here, only which bytes are read.
        etc1_pkm_is_valid(header.data());
    }
}

}  // namespace
