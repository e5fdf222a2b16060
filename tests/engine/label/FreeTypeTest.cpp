/*
 * Checks FontFreeType, which turns font files into glyph bitmaps and kerning, and the FontAtlas
 * pages filled from it. Fonts of one file share a single counted copy of its bytes, and create
 * gives the caller a reference to release, unless createFontAtlas has passed the font on to an
 * atlas. Outlined glyph bitmaps belong to the caller until renderCharAt takes them, while plain
 * ones stay with the font. Further tests cover distance fields, the closing and reopening of the
 * library, and damaged font files.
 */
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "LabelFixture.h"
#include "label/FontAtlas.h"
#include "label/FontFreeType.h"

using namespace e2d;
using e2dtest::kDejaVuSans;

namespace {

class FreeType : public e2dtest::LabelFixture {};

// The file's bytes are counted by path: two sizes make two users, and each final release of a font
// takes one away until the copy is gone.
TEST_F(FreeType, SizesOfOneFileShareOneCopyOfIt)
{
    FontFreeType* small = FontFreeType::create(kDejaVuSans, 12, GlyphCollection::DYNAMIC, nullptr);
    FontFreeType* large = FontFreeType::create(kDejaVuSans, 40, GlyphCollection::DYNAMIC, nullptr);
    ASSERT_TRUE(small && large);
    EXPECT_EQ(FontFreeType::sharedFontDataUsers(kDejaVuSans), 2u);
    EXPECT_LT(small->getFontMaxHeight(), large->getFontMaxHeight());
    EXPECT_GT(large->getFontAscender(), 0);
    small->release();
    EXPECT_EQ(FontFreeType::sharedFontDataUsers(kDejaVuSans), 1u);
    large->release();
    EXPECT_EQ(FontFreeType::sharedFontDataUsers(kDejaVuSans), 0u);

    const std::string bad = writeFile("bad.ttf", "not a face at all");
    // These bytes can be read but are no font, so the failure comes after the copy was loaded. The
    // count below shows that this path cleans up as well.
    EXPECT_EQ(FontFreeType::create(bad, 12, GlyphCollection::DYNAMIC, nullptr), nullptr);
    EXPECT_EQ(FontFreeType::sharedFontDataUsers(bad), 0u) << "a failed open gives its copy back";
    EXPECT_EQ(FontFreeType::create(dir + "/none.ttf", 12, GlyphCollection::DYNAMIC, nullptr), nullptr);
}

// A null bitmap has two meanings that the advance tells apart: a space has nothing to draw but
// moves the pen, while a character the font lacks moves it by 0.
TEST_F(FreeType, GlyphsSpacesAndMissingCharacters)
{
    FontFreeType* font = FontFreeType::create(kDejaVuSans, 32, GlyphCollection::DYNAMIC, nullptr);
    ASSERT_NE(font, nullptr);
    long w = -1, h = -1;
    Rect rect;
    int advance = -1;
    // The bitmap of a font without outline is not the caller's to free, so it is not kept here.
    EXPECT_NE(font->getGlyphBitmap('A', w, h, rect, advance), nullptr);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    EXPECT_LT(rect.origin.y, 0) << "the top of a capital lies above the baseline";
    EXPECT_GT(advance, 0);

    EXPECT_EQ(font->getGlyphBitmap(' ', w, h, rect, advance), nullptr);
    EXPECT_EQ(rect.size, Size::ZERO);
    EXPECT_GT(advance, 0) << "a space moves the pen";

    EXPECT_EQ(font->getGlyphBitmap(0xE000, w, h, rect, advance), nullptr) << "a private-use character";
    EXPECT_EQ(advance, 0);
    font->release();
}

// A glyph larger than a page of the atlas is refused with a line before it is drawn, with or
// without an outline: a damaged face's glyphs of tens of thousands of pixels a side took
// hundreds of megabytes to draw.
TEST_F(FreeType, GlyphsLargerThanAPageAreRefusedWithALine)
{
    // At size 300 a W fits on a page, at 800 it does not. Both sizes run with and without an
    // outline, since outlined glyphs have a buffer of their own.
    const struct {
        int size;
        int outline;
        bool drawn;
    } table[] = {{300, 0, true}, {300, 2, true}, {800, 0, false}, {800, 2, false}};
    for (const auto& c : table) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << ", outline " << c.outline);
        FontFreeType* font =
            FontFreeType::create(kDejaVuSans, c.size, GlyphCollection::DYNAMIC, nullptr, false, c.outline);
        ASSERT_NE(font, nullptr);
        long w = -1, h = -1;
        Rect rect;
        int advance = -1;
        // Captures the output of this one call. The capture must be ended before the checks, or
        // their messages would be swallowed too.
        testing::internal::CaptureStdout();
        unsigned char* bitmap = font->getGlyphBitmap('W', w, h, rect, advance);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(bitmap != nullptr, c.drawn);
        // Compares two truth values: the line must appear when the glyph is refused and must be
        // absent when it is drawn.
        EXPECT_EQ(log.find("font glyph of U+0057 is ") != std::string::npos, !c.drawn) << log;
        if (c.drawn) {
            EXPECT_GT(w, c.size / 2);
            EXPECT_LE(w, FontAtlas::CacheTextureWidth);
        } else {
            EXPECT_NE(log.find("larger than a glyph page: not drawn"), std::string::npos) << log;
            EXPECT_EQ(rect.size, Size::ZERO);
        }
        // An outlined bitmap is owned by the caller. For the refused size it is null, which
        // delete[] accepts.
        if (c.outline > 0)
            delete[] bitmap;
        font->release();
    }
}

// Slot i holds the adjustment between letter i - 1 and letter i, so the first slot is 0. For AVA
// the result is 0, AV, VA, where FontFNT would give AV, VA, 0.
TEST_F(FreeType, KerningIsStoredAtTheSecondLetter)
{
    FontFreeType* font = FontFreeType::create(kDejaVuSans, 40, GlyphCollection::DYNAMIC, nullptr);
    ASSERT_NE(font, nullptr);
    int letters = -1;
    EXPECT_EQ(font->getHorizontalKerningForTextUTF16(u"", letters), nullptr);
    int* one = font->getHorizontalKerningForTextUTF16(u"A", letters);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(letters, 1);
    EXPECT_EQ(one[0], 0);
    delete[] one;

    int* pair = font->getHorizontalKerningForTextUTF16(u"AVA", letters);
    ASSERT_NE(pair, nullptr);
    ASSERT_EQ(letters, 3);
    EXPECT_EQ(pair[0], 0);
    EXPECT_EQ(pair[1], font->getHorizontalKerningForChars('A', 'V'));
    EXPECT_EQ(pair[2], font->getHorizontalKerningForChars('V', 'A'));
    // A pair with a character the font lacks gives 0 rather than an error.
    EXPECT_EQ(font->getHorizontalKerningForChars('A', 0xE000), 0);
    delete[] pair;
    font->release();
}

// Each texel of an outlined glyph has two bytes, border coverage first and glyph coverage second.
// The same letter without an outline serves as the measure for size and advance.
TEST_F(FreeType, OutlinedGlyphsCarryBorderAndGlyphInTwoBytes)
{
    FontFreeType* plain = FontFreeType::create(kDejaVuSans, 32, GlyphCollection::DYNAMIC, nullptr);
    FontFreeType* outlined = FontFreeType::create(kDejaVuSans, 32, GlyphCollection::DYNAMIC, nullptr, false, 2);
    ASSERT_TRUE(plain && outlined);
    EXPECT_FLOAT_EQ(outlined->getOutlineSize(), 2);

    long pw, ph, ow, oh;
    Rect prect, orect;
    int padvance, oadvance;
    ASSERT_NE(plain->getGlyphBitmap('O', pw, ph, prect, padvance), nullptr);
    unsigned char* blend = outlined->getGlyphBitmap('O', ow, oh, orect, oadvance);
    ASSERT_NE(blend, nullptr);
    // The border adds its width on both sides, so an outline of 2 widens the advance by 2 × 2 = 4.
    EXPECT_EQ(oadvance, padvance + 4) << "twice the outline size";
    EXPECT_GE(ow, pw);
    EXPECT_GE(oh, ph);
    EXPECT_EQ(orect.size, Size(ow, oh));

    // The border covers the rim, the glyph sits inside it: the top row has border coverage
    // only, and inside both overlap.
    bool borderOnly = false, both = false;
    for (long x = 0; x < ow; ++x)
        if (blend[2 * x] && !blend[2 * x + 1]) borderOnly = true;
    for (long i = 0; i < ow * oh; ++i)
        if (blend[2 * i] && blend[2 * i + 1]) both = true;
    EXPECT_TRUE(borderOnly);
    EXPECT_TRUE(both);

    // renderCharAt takes the blend image over; copying it into a page frees it.
    std::vector<unsigned char> page(512 * 512 * 2, 0);
    // The copy has to be taken first, because renderCharAt frees the image it is given.
    std::vector<unsigned char> copy(blend, blend + ow * oh * 2);
    outlined->renderCharAt(page.data(), 0, 0, blend, ow, oh);
    // Page rows are 512 texels of two bytes, 1024 bytes apart, while the glyph's rows are packed
    // at ow × 2 bytes, so the rows are compared one by one.
    for (long y = 0; y < oh; ++y)
        ASSERT_EQ(std::memcmp(page.data() + y * 1024, copy.data() + y * ow * 2, ow * 2), 0) << "row " << y;
    plain->release();
    outlined->release();
}

// Places a 40 × 40 glyph at 490,495 on a 512 × 512 page. Without clipping it would reach column
// 530 and row 535; just 22 columns and 17 rows are inside.
TEST_F(FreeType, GlyphsNearThePageEdgeAreCutOffInsteadOfWrittenPast)
{
    std::vector<unsigned char> bitmap(40 * 40, 200);
    struct Case {
        const char* name;
        bool distanceField;
        int outline;
        int bytesPerTexel;
    } cases[] = {{"plain", false, 0, 1}, {"distance field", true, 0, 1}, {"outline", false, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FontFreeType* font = FontFreeType::create(kDejaVuSans, 20, GlyphCollection::DYNAMIC, nullptr, c.distanceField,
                                                  c.outline);
        ASSERT_NE(font, nullptr);
        // Exactly one page: anything written past it is caught by the sanitizer build.
        unsigned char* page = new unsigned char[512 * 512 * c.bytesPerTexel]();
        unsigned char* glyph = bitmap.data();
        // renderCharAt frees the image of an outlined glyph, so it needs a heap block of its own.
        // In the other cases the vector keeps its memory.
        if (c.outline) {
            glyph = new unsigned char[40 * 40 * 2];
            std::memset(glyph, 200, 40 * 40 * 2);
        }
        font->renderCharAt(page, 490, 495, glyph, 40, 40);
        // Looks at the last texel, column 511 of row 511, which lies inside the clipped part of
        // the glyph.
        EXPECT_NE(page[(511 * 512 + 511) * c.bytesPerTexel], 0) << "the part inside the page is copied";
        delete[] page;
        font->release();
    }
}

// The field is 6 texels wider and higher than the glyph. Values above 128 lie inside the shape and
// values below it outside, so 128 marks the edge.
TEST(DistanceField, SizeAndRange)
{
    std::vector<unsigned char> block(10 * 12, 255);
    unsigned char* field = makeDistanceMap(block.data(), 10, 12);
    // 16 × 18: the glyph 3 texels in from the left, flush with the top; six rows below.
    const int W = 16;
    // Column 8 less the 3 texels of margin is column 5 of the glyph, well inside its 10. Column 1
    // in the next check is still in the margin.
    EXPECT_GT(field[5 * W + 8], 128) << "inside the glyph";
    EXPECT_LT(field[5 * W + 1], 128) << "left of it";
    for (int row = 12; row < 18; ++row)
        for (int col = 0; col < W; ++col) ASSERT_LT(field[row * W + col], 128) << row << "," << col;
    EXPECT_GT(field[11 * W + 8], field[13 * W + 8]) << "falling away from the edge";
    delete[] field;

    // A covered texel far from any edge saturates; an empty one far from the glyph is 0.
    std::vector<unsigned char> corner(40 * 40, 0);
    // Fills 30 × 30 texels of a 40 × 40 block, which leaves an empty corner far from the shape.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) corner[y * 40 + x] = 255;
    field = makeDistanceMap(corner.data(), 40, 40);
    // The field is 46 wide, so this is row 12, column 15, which is texel 12,12 of the glyph. Row
    // 45, column 45 is the opposite corner, well away from the filled part.
    EXPECT_EQ(field[12 * 46 + 15], 255);
    EXPECT_EQ(field[45 * 46 + 45], 0);
    delete[] field;
}

// Rebuilds the packing from the finished definitions. Glyphs go left to right with a gap of one
// texel, a full row moves down by the line height, and a full page is followed by a new one that
// starts at its top-left corner.
TEST_F(FreeType, AtlasPagesFillRowByRowThenPageByPage)
{
    FontFreeType* font = FontFreeType::create(kDejaVuSans, 120, GlyphCollection::DYNAMIC, nullptr);
    ASSERT_NE(font, nullptr);
    FontAtlas* atlas = font->createFontAtlas();  // takes the font over
    const float lineHeight = atlas->getCommonLineHeight();
    ASSERT_GT(lineHeight, 0);
    EXPECT_EQ(atlas->getPageCount(), 1u);
    EXPECT_TRUE(atlas->prepareLetterDefinitions(u""));

    ASSERT_TRUE(atlas->prepareLetterDefinitions(u"MM"));
    EXPECT_EQ(atlas->getLetterDefinitionCount(), 1u) << "one glyph for two equal letters";
    // The capital M is left out because it already has a place. A repeated letter would keep its
    // old position and break the walk below, which expects placement in the order of this string.
    const std::u16string letters = u"ABCDEFGHIJKLNOPQRSTUVWXYZabcdefghijklmnopq";
    ASSERT_TRUE(atlas->prepareLetterDefinitions(letters));

    FontLetterDefinition previous;
    // M was placed first, at the corner of page 0, and is the starting point for the walk.
    ASSERT_TRUE(atlas->getLetterDefinitionForChar(u'M', previous));
    EXPECT_FLOAT_EQ(previous.U, 0);
    EXPECT_FLOAT_EQ(previous.V, 0);
    int rows = 0, pages = 0;
    for (char16_t c : letters) {
        FontLetterDefinition def;
        ASSERT_TRUE(atlas->getLetterDefinitionForChar(c, def));
        ASSERT_TRUE(def.validDefinition);
        ASSERT_LE(def.U + def.width, 512) << "glyph " << char(c);
        ASSERT_LT(def.V + lineHeight, 512);
        // The page is tested before the row, because a new page also changes V and would otherwise
        // be taken for a new row.
        if (def.textureID != previous.textureID) {
            ++pages;
            EXPECT_EQ(def.textureID, previous.textureID + 1);
            EXPECT_FLOAT_EQ(def.U, 0);
            EXPECT_FLOAT_EQ(def.V, 0);
        } else if (def.V != previous.V) {
            ++rows;
            EXPECT_FLOAT_EQ(def.U, 0) << "a new row starts at the left";
            EXPECT_FLOAT_EQ(def.V, previous.V + lineHeight);
            // For example, with the previous glyph ending at 450, one of 70 gives 450 + 1 + 70 =
            // 521, which is past 512, so it moves down.
            EXPECT_GT(previous.U + previous.width + 1 + def.width, 512) << "it did not fit on the row";
        } else {
            EXPECT_FLOAT_EQ(def.U, previous.U + previous.width + 1) << "one texel between glyphs";
        }
        previous = def;
    }
    EXPECT_GT(rows, 0);
    EXPECT_GT(pages, 0);
    // The walk counts changes of page, so the first page has to be added.
    EXPECT_EQ(atlas->getPageCount(), static_cast<size_t>(pages + 1));
    atlas->release();
}

// For a preset or custom collection createFontAtlas prepares the letters itself, so definitions
// exist without a call to prepareLetterDefinitions.
TEST_F(FreeType, PresetCollectionsArePreparedWithTheAtlas)
{
    FontFreeType* font = FontFreeType::create(kDejaVuSans, 10, GlyphCollection::NEHE, nullptr);
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->getCurrentGlyphCollection(), Font::_glyphNEHE);
    FontAtlas* atlas = font->createFontAtlas();
    EXPECT_EQ(atlas->getLetterDefinitionCount(), 95u);
    atlas->release();

    FontFreeType* custom = FontFreeType::create(kDejaVuSans, 10, GlyphCollection::CUSTOM, "abc");
    ASSERT_NE(custom, nullptr);
    atlas = custom->createFontAtlas();
    EXPECT_EQ(atlas->getLetterDefinitionCount(), 3u);
    atlas->release();

    // strlen counts bytes, not characters, so this pins the length of the stored string and not a
    // number of glyphs.
    EXPECT_EQ(std::strlen(Font::_glyphASCII), 283u);
    EXPECT_EQ(Font::_glyphASCII[0], '"');
    EXPECT_EQ(Font::_glyphASCII[1], '!');
}

// Shutting down closes the library for new users, but a font that is still alive keeps what it
// needs. Creating the next font opens the library again without an explicit call.
TEST_F(FreeType, ClosingTheLibraryKeepsLiveFacesUsable)
{
    // Created with an outline so that its stroker is tested after the shutdown along with the
    // face.
    FontFreeType* font = FontFreeType::create(kDejaVuSans, 16, GlyphCollection::DYNAMIC, nullptr, false, 1);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(FontFreeType::isFreeTypeInitialized());
    FontFreeType::shutdownFreeType();
    EXPECT_FALSE(FontFreeType::isFreeTypeInitialized());
    long w, h;
    Rect rect;
    int advance;
    unsigned char* blend = font->getGlyphBitmap('a', w, h, rect, advance);
    EXPECT_NE(blend, nullptr) << "the face and its stroker outlive the shutdown";
    delete[] blend;
    font->release();

    FontFreeType* again = FontFreeType::create(kDejaVuSans, 16, GlyphCollection::DYNAMIC, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(FontFreeType::isFreeTypeInitialized()) << "the next face opens it again";
    again->release();
    FontFreeType::shutdownFreeType();
    // A second shutdown finds the library already closed and must do nothing.
    FontFreeType::shutdownFreeType();
}

} // namespace

namespace {

// Damaged font files fail to open or give glyphs without reading outside their bytes.
TEST_F(FreeType, MutatedFontFilesFailCleanly)
{
    std::ifstream in(kDejaVuSans, std::ios::binary);
    const std::string seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The edits below pick positions in the first 65536 bytes without looking at the size, so the
    // file must be longer than that.
    ASSERT_GT(seed.size(), 65536u);
    std::mt19937 random(1215);
    for (int iteration = 0; iteration < 120; ++iteration) {
        std::string bytes = seed;
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits; ++e) bytes[random() % 65536] = static_cast<char>(random());
        // One run in ten is also cut to a random length, which can leave tables pointing past the
        // end of the file.
        if (iteration % 10 == 9) bytes.resize(random() % bytes.size());
        const std::string path = writeFile("fuzz.ttf", bytes);
        // The remainder by 3 picks the mode: 0 is plain, 1 a distance field, 2 an outline of 1.
        // The 120 runs give 40 of each.
        FontFreeType* font = FontFreeType::create(path, 16, GlyphCollection::DYNAMIC, nullptr, iteration % 3 == 1,
                                                  iteration % 3 == 2 ? 1 : 0);
        // A file that does not open is a valid outcome; the rest needs a font.
        if (!font) continue;
        FontAtlas* atlas = font->createFontAtlas();
        atlas->prepareLetterDefinitions(u"Ag W\u4E2D");
        int letters = 0;
        // Must come before the atlas is released, as the atlas owns the font by then. The array
        // may be deleted directly even if it is null.
        delete[] font->getHorizontalKerningForTextUTF16(u"AVA", letters);
        atlas->release();
        // The next run writes other bytes to the same path. A copy still held under that path
        // could hand it the old ones.
        EXPECT_EQ(FontFreeType::sharedFontDataUsers(path), 0u);
    }
}

} // namespace
