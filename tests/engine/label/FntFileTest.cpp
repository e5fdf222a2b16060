/*
 * Checks how BMFont .fnt files, in their text and binary forms, become a BMFontConfiguration, and
 * how FontFNT turns one into kerning values and a FontAtlas. The tests write small fonts and
 * images into the fixture's directory. They then load them with BMFontConfiguration::create, which
 * parses the file afresh, or with FNTConfigLoadFile and FontFNT::create, which share
 * configurations through a cache keyed by path. That cache outlives a single test, so the teardown
 * empties it. The last test skips files and feeds altered bytes straight to the parser.
 */
#include <random>

#include "2d/Director.h"
#include "LabelFixture.h"
#include "base/AutoreleasePool.h"
#include "label/FontAtlas.h"
#include "label/FontFNT.h"
#include "renderer/Texture2D.h"

using namespace e2d;
using e2dtest::BinaryFnt;

namespace {

// Fixture for the tests that touch files. It adds the emptying of the configuration cache, which
// later tests count on when they compare cachedConfigurationCount with exact numbers.
class FntFile : public e2dtest::LabelFixture {
protected:
    void TearDown() override
    {
        // Runs before the base teardown, so cached configurations are dropped while the fixture is
        // still up.
        FontFNT::purgeCachedData();
        LabelFixture::TearDown();
    }
};

// A text font with three characters and three kerning pairs. The 95 on the chars line disagrees
// with the three char lines, so a parser that trusted the count would be caught. The pairs AV, VA
// and AA have the different amounts -3, -2 and 1, which makes swapped letters visible.
const char* const kTextFnt =
    "info face=\"Test\" size=32 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
    "padding=1,2,3,4 spacing=1,1\n"
    "common lineHeight=37 base=29 scaleW=64 scaleH=32 pages=1 packed=0\n"
    "page id=0 file=\"glyphs.png\"\n"
    "chars count=95\n"
    "char id=65   x=2     y=3     width=20    height=24    xoffset=-1    yoffset=5     xadvance=19    page=0  chnl=0\n"
    "char id=86   x=24    y=3     width=18    height=24    xoffset=0     yoffset=5     xadvance=18    page=0  chnl=0\n"
    "char id=32   x=0     y=0     width=0     height=0     xoffset=0     yoffset=0     xadvance=8     page=0  chnl=0\n"
    "kernings count=3\n"
    "kerning first=65  second=86  amount=-3\n"
    "kerning first=86  second=65  amount=-2\n"
    "kerning first=65  second=65  amount=1\n";

// Puts a carriage return before each newline. The input must use bare newlines, since an existing
// CRLF would become two carriage returns and a newline.
std::string withCRLF(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

TEST_F(FntFile, TextFormReadsEveryLineKindWithEitherLineEnd)
{
    writeImage("glyphs.png", 64, 32);
    for (const std::string& text : {std::string(kTextFnt), withCRLF(kTextFnt)}) {
        SCOPED_TRACE(text.find('\r') == std::string::npos ? "LF" : "CRLF");
        // Both passes write the same path, so the second sees its own text because create parses
        // the file again instead of asking the cache.
        const std::string path = writeFile("font.fnt", text);
        BMFontConfiguration* config = BMFontConfiguration::create(path);
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->getCommonHeight(), 37);
        // The four padding numbers are read in the order top, right, bottom, left, so 1,2,3,4
        // gives a different value on each side.
        EXPECT_EQ(config->getPadding().top, 1);
        EXPECT_EQ(config->getPadding().right, 2);
        EXPECT_EQ(config->getPadding().bottom, 3);
        EXPECT_EQ(config->getPadding().left, 4);
        // The page line holds a bare file name; the configuration joins it to the directory of the
        // .fnt file.
        EXPECT_EQ(config->getAtlasName(), dir + "/glyphs.png");
        EXPECT_EQ(config->getFontDefCount(), 3u) << "the count line is no character";
        EXPECT_EQ(config->getCharacterSet()->size(), 3u);
        EXPECT_EQ(config->getKerningCount(), 3u) << "the count line adds no kerning";

        const _BMFontDef* a = config->findFontDef(65);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->rect, Rect(2, 3, 20, 24));
        EXPECT_EQ(a->xOffset, -1);
        EXPECT_EQ(a->yOffset, 5);
        EXPECT_EQ(a->xAdvance, 19);

        // The file lists 65, 86, 32, which is not ascending. A walk sorted by id would start with
        // 32 and fail here.
        std::vector<unsigned int> order;
        config->forEachFontDef([&](const _BMFontDef& def) { order.push_back(def.charID); });
        EXPECT_EQ(order, (std::vector<unsigned int>{65, 86, 32})) << "walked in the order read";
    }
}

// Covers repeated, incomplete and unterminated lines. A later page or common line overrides an
// earlier one, a file name without quotes is not taken, and a char line with no keys at all still
// adds a definition, so that case counts two.
TEST_F(FntFile, LineEdgeCases)
{
    writeImage("one.png", 8, 8);
    writeImage("two.png", 8, 8);
    struct Case {
        const char* name;
        const char* text;
        int commonHeight;
        const char* atlas;
        size_t defs;
    } cases[] = {
        {"second page wins", "page id=0 file=\"one.png\"\npage id=1 file=\"two.png\"\nchar id=65 x=0\n", 0, "two.png", 1},
        {"later common wins", "common lineHeight=5\ncommon lineHeight=9\n", 9, "", 0},
        {"unquoted page ignored", "page id=0 file=one.png\n", 0, "", 0},
        {"missing keys keep defaults", "char id=66\nchar\n", 0, "", 2},
        {"no trailing newline", "common lineHeight=12", 12, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BMFontConfiguration* config = BMFontConfiguration::create(writeFile("case.fnt", c.text));
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->getCommonHeight(), c.commonHeight);
        // The table holds the bare image name, so the directory is put in front of it. A case that
        // names no image expects an empty atlas name rather than a bare directory.
        EXPECT_EQ(config->getAtlasName(), *c.atlas ? dir + "/" + c.atlas : std::string());
        EXPECT_EQ(config->getFontDefCount(), c.defs);
    }
}

TEST_F(FntFile, UnreadableOrEmptyFileGivesNoConfiguration)
{
    EXPECT_EQ(BMFontConfiguration::create(dir + "/missing.fnt"), nullptr);
    // A file of no bytes counts as a failure, unlike a binary file with just its four-byte header,
    // which still yields a configuration in a later test.
    EXPECT_EQ(BMFontConfiguration::create(writeFile("empty.fnt", "")), nullptr);
    EXPECT_EQ(FNTConfigLoadFile(dir + "/missing.fnt"), nullptr);
    // Checked right after the failed FNTConfigLoadFile, as a null entry stored under that path
    // would show up in the count.
    EXPECT_EQ(FontFNT::cachedConfigurationCount(), 0u) << "a failed load stores nothing";
    EXPECT_EQ(FontFNT::create(dir + "/missing.fnt"), nullptr);
}

// Slot i holds the adjustment between letter i and letter i + 1, so the last slot is 0. For AVA
// the pairs are AV and VA, giving -3, -2, 0. FontFreeType puts the same pair one slot later, at
// the second letter, so code that reads these arrays has to know which font made them.
TEST_F(FntFile, KerningIsStoredAtTheFirstLetter)
{
    writeImage("glyphs.png", 64, 32);
    FontFNT* font = FontFNT::create(writeFile("font.fnt", kTextFnt));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getHorizontalKerningForChars('A', 'V'), -3);
    EXPECT_EQ(font->getHorizontalKerningForChars('V', 'V'), 0) << "a pair not in the file";

    struct Case {
        std::u16string text;
        std::vector<int> expected;
    } cases[] = {
        {u"A", {0}},
        {u"AV", {-3, 0}},
        {u"AVA", {-3, -2, 0}},
        {u"AAV", {1, -3, 0}},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that a call that forgets to set the count cannot pass.
        int letters = -1;
        int* kerning = font->getHorizontalKerningForTextUTF16(c.text, letters);
        ASSERT_NE(kerning, nullptr);
        ASSERT_EQ(letters, static_cast<int>(c.expected.size()));
        EXPECT_EQ(std::vector<int>(kerning, kerning + letters), c.expected);
        // The array belongs to the caller. For empty text there is no array, just null and a count
        // of 0.
        delete[] kerning;
    }
    int letters = -1;
    EXPECT_EQ(font->getHorizontalKerningForTextUTF16(u"", letters), nullptr);
    EXPECT_EQ(letters, 0);
}

TEST_F(FntFile, AtlasHasOnePageAndTheDefinitionsInPoints)
{
    writeImage("glyphs.png", 64, 32);
    // The second argument is an offset into the image that is added to every character position.
    // The letter A at 2,3 with an offset of 4,6 therefore ends up at U 6 and V 9.
    FontFNT* font = FontFNT::create(writeFile("font.fnt", kTextFnt), Vec2(4, 6));
    ASSERT_NE(font, nullptr);
    FontAtlas* atlas = font->createFontAtlas();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getPageCount(), 1u);
    ASSERT_NE(atlas->getTexture(0), nullptr);
    EXPECT_EQ(atlas->getTexture(0)->getPixelsWide(), 64);
    EXPECT_FLOAT_EQ(atlas->getCommonLineHeight(), 37);

    FontLetterDefinition def;
    ASSERT_TRUE(atlas->getLetterDefinitionForChar(u'A', def));
    EXPECT_TRUE(def.validDefinition);
    EXPECT_FLOAT_EQ(def.U, 2 + 4);
    EXPECT_FLOAT_EQ(def.V, 3 + 6);
    EXPECT_FLOAT_EQ(def.width, 20);
    EXPECT_FLOAT_EQ(def.height, 24);
    EXPECT_FLOAT_EQ(def.offsetX, -1);
    EXPECT_FLOAT_EQ(def.offsetY, 5);
    EXPECT_EQ(def.xAdvance, 19);
    EXPECT_EQ(def.textureID, 0);

    FontLetterDefinition missing;
    // Set to true beforehand, so the check below proves that a failed lookup clears the flag
    // itself.
    missing.validDefinition = true;
    EXPECT_FALSE(atlas->getLetterDefinitionForChar(u'Z', missing));
    EXPECT_FALSE(missing.validDefinition);
    EXPECT_FALSE(atlas->prepareLetterDefinitions(u"Z")) << "only TrueType atlases render glyphs";
    // createFontAtlas hands over a reference that the caller must release.
    atlas->release();
}

// An atlas needs both a line height and at least one character. Lacking either, the file still
// loads and a FontFNT can be made, but createFontAtlas returns null.
TEST_F(FntFile, NoCommonHeightOrNoCharactersGivesNoAtlas)
{
    writeImage("glyphs.png", 8, 8);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"characters without a common line", "page id=0 file=\"glyphs.png\"\nchar id=65 x=0 y=0 width=4 height=4\n"},
        {"common line without characters", "page id=0 file=\"glyphs.png\"\ncommon lineHeight=8\n"},
        {"binary header only", std::string("BMF\x03", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The index of the case, taken from its address in the array, gives the names none0, none1
        // and none2. One shared name would hit the configuration cache and hand the first case's
        // data to the others.
        const std::string path = writeFile(std::string("none") + std::to_string(&c - cases) + ".fnt", c.bytes);
        // Loaded through the cache on purpose: FontFNT::create on the same path then works with
        // this very object, including the atlas name set below.
        BMFontConfiguration* config = FNTConfigLoadFile(path);
        ASSERT_NE(config, nullptr) << "the file still gives a configuration";
        // The header-only file names no page. Giving it an existing image rules out a missing
        // texture as the reason for the null atlas.
        if (config->getAtlasName().empty()) config->setAtlasName(dir + "/glyphs.png");
        FontFNT* font = FontFNT::create(path);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->createFontAtlas(), nullptr);
    }
}

// Builds a binary font block by block and expects the same kinds of data as from the text form.
// Blocks are a type number, a size and the payload.
TEST_F(FntFile, BinaryFormReadsEveryBlock)
{
    writeImage("glyphs.png", 64, 32);
    BinaryFnt fnt;
    // The lengths are passed explicitly because the strings contain zero bytes, at which a plain
    // literal would be cut. The bytes 5, 6, 7, 8 are the padding, again top, right, bottom, left.
    std::string info = BinaryFnt::u16(32) + std::string("\x03\x00", 2) + BinaryFnt::u16(100) + std::string(1, '\1') +
                       std::string("\x05\x06\x07\x08", 4) + std::string("\1\1\0", 3) + std::string("Test\0", 5);
    fnt.block(1, info);
    fnt.block(2, BinaryFnt::u16(41) + BinaryFnt::u16(30) + BinaryFnt::u16(64) + BinaryFnt::u16(32) +
                     BinaryFnt::u16(1) + std::string(5, '\0'));
    // Two zero-terminated names, 10 + 1 + 9 + 1 = 21 bytes. The first one becomes the atlas image
    // here, whereas in the text form the last page line wins.
    fnt.block(3, std::string("glyphs.png\0other.png\0", 21));
    fnt.block(9, "skipped by its size");
    // Two complete records followed by seven loose bytes, too few for a third.
    fnt.block(4, BinaryFnt::charRecord(65, 2, 3, 20, 24, 0xFFFE, 5, 19) + BinaryFnt::charRecord(86, 24, 3, 18, 24, 0, 5, 18) +
                     std::string(7, '\x7f'));
    // A pair takes 4 + 4 + 2 = 10 bytes. The amounts are signed 16-bit values, so 0xFFFD is -3 and
    // 0xFFFE is -2.
    fnt.block(5, BinaryFnt::u32(65) + BinaryFnt::u32(86) + BinaryFnt::u16(0xFFFD) + BinaryFnt::u32(86) +
                     BinaryFnt::u32(65) + BinaryFnt::u16(0xFFFE) + BinaryFnt::u32(65) + BinaryFnt::u32(65) +
                     BinaryFnt::u16(1));
    // A block whose size runs past the end ends the parse, keeping what was read.
    fnt.bytes += std::string("\x04\xff\x00\x00\x00", 5) + "short";

    BMFontConfiguration* config = BMFontConfiguration::create(writeFile("bin.fnt", fnt.bytes));
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->getPadding().top, 5);
    EXPECT_EQ(config->getPadding().right, 6);
    EXPECT_EQ(config->getPadding().bottom, 7);
    EXPECT_EQ(config->getPadding().left, 8);
    EXPECT_EQ(config->getCommonHeight(), 41);
    EXPECT_EQ(config->getAtlasName(), dir + "/glyphs.png");
    EXPECT_EQ(config->getFontDefCount(), 2u) << "the trailing partial record is ignored";
    const _BMFontDef* a = config->findFontDef(65);
    ASSERT_NE(a, nullptr);
    // Stored as 0xFFFE; read as unsigned it would be 65534.
    EXPECT_EQ(a->xOffset, -2);
    EXPECT_EQ(a->rect, Rect(2, 3, 20, 24));
    EXPECT_EQ(config->getKerningCount(), 3u) << "30 bytes hold three pairs";

    FontFNT* font = FontFNT::create(dir + "/bin.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getHorizontalKerningForChars('A', 'V'), -3);
    EXPECT_EQ(font->getHorizontalKerningForChars('V', 'A'), -2);
    EXPECT_EQ(font->getHorizontalKerningForChars('A', 'A'), 1);
}

// The configuration keeps full character ids, while the atlas and the kerning lookup work with
// 16-bit letters. Ids that differ by a multiple of 65536 therefore meet in one slot.
TEST_F(FntFile, CharacterIdsAboveSixteenBitsAliasInTheAtlasAndInKerning)
{
    writeImage("glyphs.png", 64, 32);
    // 65601 is 65536 + 65 and 131138 is 2 × 65536 + 66, so their low 16 bits are the letters A and
    // B.
    const std::string text = "common lineHeight=10\npage id=0 file=\"glyphs.png\"\n"
                             "char id=65 x=1 y=0 width=4 height=4 xadvance=5\n"
                             "char id=65601 x=9 y=0 width=4 height=4 xadvance=7\n"
                             "kerning first=65601 second=131138 amount=4\n";
    FontFNT* font = FontFNT::create(writeFile("wide.fnt", text));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getConfiguration()->getCharacterSet()->size(), 2u) << "both ids stay in the set";
    EXPECT_EQ(font->getHorizontalKerningForChars('A', 'B'), 4) << "65601 is 'A' and 131138 is 'B' in 16 bits";

    FontAtlas* atlas = font->createFontAtlas();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getLetterDefinitionCount(), 1u);
    FontLetterDefinition def;
    ASSERT_TRUE(atlas->getLetterDefinitionForChar(u'A', def));
    EXPECT_EQ(def.xAdvance, 7) << "the later definition replaces the earlier one";
    atlas->release();
}

// The first load stores the configuration under the path string, and a second load with the same
// string returns the same object. Purging drops the cache's reference, not the ones held by fonts.
TEST_F(FntFile, ConfigurationsAreCachedByTheNameAsGivenUntilPurged)
{
    writeImage("glyphs.png", 64, 32);
    const std::string path = writeFile("font.fnt", kTextFnt);
    BMFontConfiguration* first = FNTConfigLoadFile(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FNTConfigLoadFile(path), first);
    EXPECT_EQ(FontFNT::cachedConfigurationCount(), 1u);

    FontFNT* font = FontFNT::create(path);
    ASSERT_NE(font, nullptr);
    // The extra reference keeps the font alive independently of the autorelease pool and is given
    // back at the end.
    font->retain();
    FontFNT::purgeCachedData();
    EXPECT_EQ(FontFNT::cachedConfigurationCount(), 0u);
    EXPECT_EQ(font->getConfiguration()->getCommonHeight(), 37) << "a font keeps its own reference";
    EXPECT_EQ(font->getHorizontalKerningForChars('A', 'V'), -3);
    font->release();
    FontFNT::purgeCachedData();  // nothing cached: does nothing
}

// Mutated files never read outside their bytes.
TEST(FntFileFuzz, MutatedTextAndBinaryFilesParseWithinBounds)
{
    BinaryFnt binary;
    binary.block(1, std::string(20, '\1'));
    binary.block(2, BinaryFnt::u16(20) + std::string(13, '\0'));
    binary.block(3, std::string("a.png\0", 6));
    binary.block(4, BinaryFnt::charRecord(65, 1, 2, 3, 4, 5, 6, 7) + BinaryFnt::charRecord(66, 1, 2, 3, 4, 5, 6, 7));
    binary.block(5, BinaryFnt::u32(65) + BinaryFnt::u32(66) + BinaryFnt::u16(2));
    // Three starting points: text with either line end, and a binary file with one block of each
    // type the parser knows from the test above.
    const std::string seeds[] = {kTextFnt, withCRLF(kTextFnt), binary.bytes};

    // A fixed seed makes the sequence of edits the same on each run, so a failure can be repeated.
    std::mt19937 random(20261215);
    for (const std::string& seed : seeds) {
        for (int iteration = 0; iteration < 1500; ++iteration) {
            std::string bytes = seed;
            const int edits = 1 + static_cast<int>(random() % 8);
            // Edits can empty the string, for example a cut at position 0, and the modulo by its
            // size below would then divide by zero.
            for (int e = 0; e < edits && !bytes.empty(); ++e) {
                const size_t at = random() % bytes.size();
                switch (random() % 4) {
                case 0: bytes[at] = static_cast<char>(random()); break;
                // Removes up to 16 bytes; std::string stops at its end if fewer remain.
                case 1: bytes.erase(at, 1 + random() % 16); break;
                case 2: bytes.insert(at, 1, static_cast<char>(random())); break;
                default: bytes.resize(at); break;
                }
            }
            BMFontConfiguration* config = BMFontConfiguration::createWithData(
                reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), "fuzz/x.fnt");
            // Null is a valid answer for damaged input. Nothing is compared here: the test passes
            // if parsing and counting finish without a bad access.
            if (config) config->getFontDefCount();
        }
    }
    // This test has no fixture, so it empties the pool itself to let go of the configurations it
    // made.
    PoolManager::getInstance()->getCurrentPool()->clear();
}

} // namespace
