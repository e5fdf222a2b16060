/*
 * Checks where labels put their letters, how they wrap, align and scale, and how they switch
 * between font types, without rendering a frame. One fixture generates a bitmap font with simple
 * metrics, so that the expected positions can be worked out by hand; a second one covers fonts cut
 * from a grid of equal cells. Layout results are read after a size query, which brings a changed
 * label up to date. Both fixtures empty the autorelease pool before they check that no font atlas
 * is still cached.
 */
#include <string>

#include "2d/Director.h"
#include "2d/Sprite.h"
#include "LabelFixture.h"
#include "base/AutoreleasePool.h"
#include "base/StringUtils.h"
#include "label/FontAtlasCache.h"
#include "label/FontFNT.h"
#include "label/Label.h"
#include "label/LabelBMFont.h"
#include "platform/linux/PropertyList.h"
#include "renderer/TextureAtlas.h"

using namespace e2d;

namespace {

// A bitmap font with round numbers: line height 20; letters 8 × 16 at offset (1, 2) with
// advance 10 ('W' is 14 wide); a space advances 10 with no image; the CJK letters 中 文 字
// are 18 wide and advance 20.
class LabelLayout : public e2dtest::LabelFixture {
protected:
    // The base SetUp comes first because it makes the folder that the image and the font file are
    // written into.
    void SetUp() override
    {
        LabelFixture::SetUp();
        writeImage("font.png", 256, 256);
        std::string fnt = "common lineHeight=20 base=16\npage id=0 file=\"font.png\"\n";
        int cell = 0;
        // Glyphs sit in a grid of 20-pixel cells, 12 to a row: 'n' is cell 13, so x = 20 and y =
        // 20. The 56 glyphs fill five rows, which fits the 256-pixel image. A width of 0 also
        // zeroes the height and offsets, which is how the space gets no image.
        auto add = [&](unsigned id, int width, int advance) {
            fnt += "char id=" + std::to_string(id) + " x=" + std::to_string(cell % 12 * 20) +
                   " y=" + std::to_string(cell / 12 * 20) + " width=" + std::to_string(width) +
                   " height=" + std::to_string(width ? 16 : 0) + " xoffset=" + std::to_string(width ? 1 : 0) +
                   " yoffset=" + std::to_string(width ? 2 : 0) + " xadvance=" + std::to_string(advance) + "\n";
            ++cell;
        };
        for (char c = 'a'; c <= 'z'; ++c) add(static_cast<unsigned>(c), 8, 10);
        for (char c = 'A'; c <= 'Z'; ++c) add(static_cast<unsigned>(c), c == 'W' ? 14 : 8, 10);
        add(' ', 0, 10);
        for (unsigned cjk : {0x4E2Du, 0x6587u, 0x5B57u}) add(cjk, 18, 20);
        fntPath = writeFile("test.fnt", fnt);
    }

    void TearDown() override
    {
        // Labels are autoreleased, so the pool must be emptied before the count; otherwise live
        // labels would still hold their atlases. The parsed font data is dropped before the base
        // class deletes the file it came from.
        PoolManager::getInstance()->getCurrentPool()->clear();
        EXPECT_EQ(FontAtlasCache::cachedAtlasCount(), 0u) << "labels give their atlases back";
        FontFNT::purgeCachedData();
        LabelFixture::TearDown();
    }

    Label* bitmapLabel(const std::string& text, TextHAlignment alignment = TextHAlignment::LEFT, int maxWidth = 0)
    {
        Label* label = Label::createWithBMFont(fntPath, text, alignment, maxWidth);
        EXPECT_NE(label, nullptr);
        return label;
    }

    // The size query is made for its side effect: it runs the pending layout, without which the
    // laid-out string could be that of an earlier text.
    static std::string laidOut(Label* label)
    {
        label->getContentSize();
        std::string utf8;
        StringUtils::UTF16ToUTF8(label->getLaidOutString(), utf8);
        return utf8;
    }

    std::string fntPath;
};

TEST_F(LabelLayout, OneLineLettersAndContentSize)
{
    Label* label = bitmapLabel("ab");
    // Two advances of 10 give the width and one line height gives the height. The second letter
    // starts at pen 10 + offset 1 = 11, and both tops lie at 20 − 2 = 18.
    EXPECT_EQ(label->getContentSize(), Size(20, 20));
    ASSERT_EQ(label->getLetterCount(), 2);
    EXPECT_EQ(label->getLetterInfo(0).position, Vec2(1, 18)) << "top-left of the glyph: pen + offset, line top - offset";
    EXPECT_EQ(label->getLetterInfo(1).position, Vec2(11, 18));
    EXPECT_EQ(label->getLetterInfo(1).contentSize, Size(8, 16));
    EXPECT_EQ(label->getLabelType(), Label::LabelType::BMFONT);
    EXPECT_EQ(label->getTextureAtlas()->getTotalQuads(), 2);

    // A last glyph wider than its advance widens the box to its right edge.
    label->setString("aW");
    // 'W' starts with the pen at 10, and 10 + 14 = 24 exceeds the 20 points of advances. The x
    // offset of 1 is not counted.
    EXPECT_EQ(label->getContentSize(), Size(24, 20));
}

TEST_F(LabelLayout, LineCountsAndRebuildsOnlyOnChange)
{
    const struct {
        const char* text;
        // A newline at the very end opens no further line, while an empty line between two others
        // counts.
        int lines;
    } cases[] = {{"", 0}, {"ab\n", 1}, {"a\nb", 2}, {"a\n\nb", 3}};
    for (const auto& c : cases) {
        Label* label = bitmapLabel(c.text);
        label->getContentSize();
        EXPECT_EQ(label->getStringNumLines(), c.lines) << c.text;
    }

    Label* label = bitmapLabel("abc");
    // Lays out "abc" first, so that there is a size and a set of quads for the empty text to leave
    // in place.
    label->getContentSize();
    const Size before = label->getContentSize();
    label->setString("");
    EXPECT_EQ(label->getContentSize(), before) << "an empty text keeps the last size and quads";
    EXPECT_EQ(label->getTextureAtlas()->getTotalQuads(), 3);
}

TEST_F(LabelLayout, AFixedBoxShowsTheLinesThatFitForEveryVerticalAlignment)
{
    // 70 points hold three lines of 20.
    const struct {
        TextVAlignment alignment;
        // Three lines take 60 of the 70 points. The spare 10 go below the text for TOP, half above
        // and half below for CENTER (60 + 5 = 65), and above it for BOTTOM.
        float firstTop;
    } cases[] = {{TextVAlignment::TOP, 70}, {TextVAlignment::CENTER, 65}, {TextVAlignment::BOTTOM, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        Label* label = bitmapLabel("a\nb\nc\nd\ne");
        label->setDimensions(100, 70);
        label->setAlignment(TextHAlignment::LEFT, c.alignment);
        EXPECT_EQ(label->getContentSize(), Size(100, 70));
        EXPECT_EQ(label->getLetterCount(), 6) << "a, b, c and the newlines after them";
        EXPECT_FLOAT_EQ(label->getLetterInfo(0).position.y, c.firstTop - 2);
        // Index 4 is 'c', because the newlines at 1 and 3 have entries too. It lies two lines of
        // 20 lower, and the final 2 is the glyph's y offset.
        EXPECT_FLOAT_EQ(label->getLetterInfo(4).position.y, c.firstTop - 40 - 2);
        EXPECT_EQ(label->getTextureAtlas()->getTotalQuads(), 3) << "nothing below the box is drawn";
    }
}

TEST_F(LabelLayout, WrappingCases)
{
    const struct {
        const char* name;
        const char* text;
        int maxWidth;
        bool breakAnywhere;
        const char* expected;
    } cases[] = {
        {"fits", "aa  bb", 60, false, "aa  bb"},
        {"spaces before a wrapped word go", "aa  bb", 40, false, "aa\nbb"},
        {"a long first word stays whole", "aaaaa", 30, false, "aaaaa"},
        {"break anywhere cuts before the overflow", "aaaaa", 30, true, "aaa\naa"},
        {"a CJK run wraps before the overflowing character", "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", 45, false,
         "\xE4\xB8\xAD\xE6\x96\x87\n\xE5\xAD\x97"},
        {"a CJK character wider than the line stays alone on it", "\xE4\xB8\xAD\xE6\x96\x87", 10, false,
         "\xE4\xB8\xAD\n\xE6\x96\x87"},
        {"a letter wider than the line with break anywhere", "WWa", 12, true, "W\nW\na"},
        {"explicit newlines keep their place", "aa\nbbbb cc", 50, false, "aa\nbbbb\ncc"},
        {"characters the font lacks are dropped", "a~b bbbb", 50, false, "ab\nbbbb"},
    };
    // What decides a wrap is a glyph's right edge, pen + offset + width. In "aa  bb" the last 'b'
    // ends at 50 + 9 = 59, which fits 60 but not 40. In "aaaaa" the third letter ends at 29 and
    // the fourth at 39, so a 30-point line is cut after three. The second CJK character ends at 20
    // + 19 = 39 and the third at 59, so 45 points hold two.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Label* label = bitmapLabel(c.text, TextHAlignment::LEFT, c.maxWidth);
        // Set before laidOut asks for the size, so the layout that is compared already follows
        // this flag.
        label->setLineBreakWithoutSpace(c.breakAnywhere);
        EXPECT_EQ(laidOut(label), c.expected);
        EXPECT_LE(label->getLetterCount(), static_cast<int>(label->getLaidOutString().size()));
    }
}

TEST_F(LabelLayout, ALatinWordAfterACJKRunStartsANewWord)
{
    // The 'a' overflows the 25-point line but is not tested; the 'b' is, and moves the word.
    Label* label = bitmapLabel("\xE4\xB8\xAD" "a", TextHAlignment::LEFT, 25);
    // The literal is split in two because a hex escape takes as many hex digits as follow: in
    // "\xADa" the 'a' would become part of the escape. The same goes for the 'a' of "ab" below.
    EXPECT_EQ(laidOut(label), "\xE4\xB8\xAD" "a");
    label->setString("\xE4\xB8\xAD" "ab");
    EXPECT_EQ(laidOut(label), "\xE4\xB8\xAD\nab");
}

TEST_F(LabelLayout, AScaledLabelWrapsInItsOwnCoordinates)
{
    Label* label = bitmapLabel("aaaa aaaa aaaa", TextHAlignment::LEFT, 100);
    // The second word ends at 50 + 39 = 89 and fits; the third would end at 139.
    EXPECT_EQ(laidOut(label), "aaaa aaaa\naaaa");
    label->setScaleX(2);
    // The last word differs from before, so setString has a real change to act on. At scale 2 one
    // word ends at 78, while two would end at 178.
    label->setString("aaaa aaaa aaab");
    EXPECT_EQ(laidOut(label), "aaaa\naaaa\naaab") << "at scale 2 the 100-point line holds 50 points of text";
}

// The lines after the first are measured from their own start at the label's scale too: each
// holds several words, so a line measured from the wrong start takes more or fewer of them.
TEST_F(LabelLayout, EveryLineOfAScaledLabelHoldsAsManyWordsAsFitTheLine)
{
    // "a " advances 20 points; a line of 100 holds the words whose right edge (9 past their
    // start) times the scale lies within 100 of the line's first word.
    const struct {
        float scaleX;
        const char* text;
        const char* expected;
    } cases[] = {
        {1, "a a a a a a a a a a a a", "a a a a a\na a a a a\na a"},
        {2, "a a a a a a a a", "a a a\na a a\na a"},
        {1.5f, "a a a a a a a a", "a a a\na a a\na a"},
        {0.5f, "a a a a a a a a a a a a a a a a a a a a a a a a", "a a a a a a a a a a\na a a a a a a a a a\na a a a"},
        // Words of their own lengths: "abc" ends 29 past its start, "ab" 19.
        {2, "ab a abc ab a abc ab a", "ab a\nabc\nab a\nabc\nab a"},
    };
    // At scale 1 five words end at 89 and six at 109. At scale 2 three end at 49 × 2 = 98, and at
    // 1.5 a fourth would end at 69 × 1.5 = 103.5. At 0.5 ten end at 94.5 and eleven at 104.5. In
    // the last case "ab a" ends at 39 × 2 = 78, and "abc ab" would end at 59 × 2 = 118.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scaleX);
        // Created empty and scaled before the text is set, so the text is laid out at the final
        // scale from the start.
        Label* label = bitmapLabel("", TextHAlignment::LEFT, 100);
        label->setScaleX(c.scaleX);
        label->setString(c.text);
        EXPECT_EQ(laidOut(label), c.expected) << c.text;
    }
}

TEST_F(LabelLayout, HorizontalAlignment)
{
    // Lines "ab" (last glyph's right edge 19) and "abc" (29).
    const struct {
        TextHAlignment alignment;
        unsigned width;
        // The shift is the box width less the line's right edge: 100 − 19 = 81 and 100 − 29 = 71,
        // halved for CENTER. With width 0 the box is as wide as the longest line's advances, 30,
        // which leaves 11 and 1.
        float shiftFirst, shiftSecond;
        float contentWidth;
    } cases[] = {
        {TextHAlignment::RIGHT, 100, 81, 71, 100},
        {TextHAlignment::CENTER, 100, 40.5f, 35.5f, 100},
        {TextHAlignment::LEFT, 100, 0, 0, 100},
        {TextHAlignment::RIGHT, 0, 11, 1, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        Label* label = bitmapLabel("ab\nabc", c.alignment);
        label->setDimensions(c.width, 0);
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.contentWidth);
        EXPECT_FLOAT_EQ(label->getLetterInfo(0).position.x, 1 + c.shiftFirst);
        EXPECT_FLOAT_EQ(label->getLetterInfo(1).position.x, 11 + c.shiftFirst);
        // Index 2 is the newline, so 3 is the 'a' that starts the second line.
        EXPECT_FLOAT_EQ(label->getLetterInfo(3).position.x, 1 + c.shiftSecond);
    }

    // A line ending in a character the font lacks is not shifted; the next one is.
    Label* label = bitmapLabel("ab~\nab", TextHAlignment::RIGHT);
    label->getContentSize();
    EXPECT_FLOAT_EQ(label->getLetterInfo(0).position.x, 1);
    // Index 4 is the second line's 'a': the missing '~' at 2 and the newline at 3 both occupy an
    // index.
    EXPECT_GT(label->getLetterInfo(4).position.x, 1);
}

TEST_F(LabelLayout, SettersChangeOnlyOnChange)
{
    Label* label = bitmapLabel("abc");
    // Only the width is fixed here; a height of 0 leaves the box open downwards.
    label->setDimensions(50, 0);
    EXPECT_EQ(label->getMaxLineWidth(), 50u) << "the box width is the wrap width";
    label->setMaxLineWidth(10);
    EXPECT_EQ(label->getMaxLineWidth(), 50u) << "ignored while the box has a width";

    Sprite* letter = label->getLetter(1);
    ASSERT_NE(letter, nullptr);
    // Asking again returns the same sprite, so callers can hold on to a letter and change it.
    EXPECT_EQ(label->getLetter(1), letter);
    // The glyph's top-left corner is (11, 18) and its size 8 × 16, so half of each leads to the
    // centre at (15, 10).
    EXPECT_EQ(letter->getPosition(), Vec2(11 + 4, 18 - 8)) << "centred on the glyph";
    // Valid indexes for "abc" run from 0 to 2; one past either end gives null.
    EXPECT_EQ(label->getLetter(3), nullptr);
    EXPECT_EQ(label->getLetter(-1), nullptr);
    label->setString("a\nb");
    EXPECT_EQ(label->getLetter(1), nullptr) << "a newline has no letter";
    EXPECT_NE(label->getLetter(2), nullptr);
}

TEST_F(LabelLayout, MissingFilesAndEffectsThatDoNotApply)
{
    // The factory gives null for a missing font, whereas the setter further down returns false and
    // leaves a usable label.
    EXPECT_EQ(Label::createWithBMFont(dir + "/none.fnt", "x"), nullptr);

    Label* label = bitmapLabel("ab");
    label->enableGlow(Color4B(255, 0, 0, 255));
    EXPECT_EQ(label->getLabelEffect(), Label::LabelEffect::NORMAL) << "glow is for TrueType labels only";
    label->enableOutline(Color4B(0, 255, 0, 255), 0);
    EXPECT_EQ(label->getLabelEffect(), Label::LabelEffect::NORMAL) << "size 0 only records the colour";

    // A failed font setter falls back to a system-font label and keeps the text.
    EXPECT_FALSE(label->setBMFontFilePath(dir + "/none.fnt"));
    EXPECT_EQ(label->getLabelType(), Label::LabelType::STRING_TEXTURE);
    EXPECT_EQ(label->getSystemFontName(), "Helvetica");
    EXPECT_EQ(label->getString(), "ab");
}

TEST_F(LabelLayout, ASystemFontNameTurnsALetterLabelIntoATextSprite)
{
    Label* label = bitmapLabel("ab");
    label->getContentSize();
    // A letter sprite is made while the bitmap font is still in use, so the switch has one to
    // discard.
    ASSERT_NE(label->getLetter(0), nullptr);
    label->setSystemFontName("sans-serif");
    // The name change alone already hides the letters; the size query that follows carries out the
    // switch to a text sprite.
    EXPECT_EQ(label->getLetter(0), nullptr) << "font dirty";
    label->getContentSize();
    EXPECT_EQ(label->getLabelType(), Label::LabelType::STRING_TEXTURE);
    EXPECT_EQ(label->getFontAtlas(), nullptr);
    ASSERT_NE(label->getTextSprite(), nullptr);
    EXPECT_EQ(label->getContentSize(), label->getTextSprite()->getContentSize());
    EXPECT_EQ(label->getLetter(0), nullptr);
}

TEST_F(LabelLayout, LabelBMFontFollowsItsLabel)
{
    LabelBMFont* label = LabelBMFont::create("ab", fntPath);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(20, 20));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The node is anchored at its centre but the inner label at its corner, so the label's origin
    // coincides with the node's and both cover the same box.
    EXPECT_EQ(label->getLabel()->getAnchorPoint(), Vec2::ZERO);
    label->setString("abcd");
    EXPECT_EQ(label->getContentSize(), Size(40, 20)) << "width 0 never wraps; the size follows the text";
    EXPECT_EQ(label->getChildByTag(0), label->getLetter(0)) << "tags are letter indexes";
    EXPECT_NE(label->getChildByTag(0), nullptr);
    label->setColor(Color3B(1, 2, 3));
    // Colour is passed on to the inner label, so it has to be read there and not from the node.
    EXPECT_EQ(label->getLabel()->getColor(), Color3B(1, 2, 3));
    EXPECT_EQ(label->getColor(), Color3B::WHITE) << "the node keeps its own colour";
    EXPECT_EQ(label->getDescription(), "<LabelBMFont | Tag = -1, Label = 'abcd'>");
    label->setString("ab cd");
    // "ab" ends at 19 and fits 25 points; "cd" would end at 30 + 19 = 49 and moves to a second
    // line.
    label->setWidth(25);
    EXPECT_EQ(label->getLabel()->getStringNumLines(), 2);
    EXPECT_EQ(LabelBMFont::create("x", dir + "/none.fnt"), nullptr);
}

} // namespace

namespace {

class CharMapLabel : public e2dtest::LabelFixture {
protected:
    // No ".fnt" file is used here, so there is no parsed font data to purge. The pool still has to
    // be emptied before the atlases are counted.
    void TearDown() override
    {
        PoolManager::getInstance()->getCurrentPool()->clear();
        EXPECT_EQ(FontAtlasCache::cachedAtlasCount(), 0u);
        LabelFixture::TearDown();
    }
};

TEST_F(CharMapLabel, CellsLaidOutLikeLettersFromAnImageOrAPropertyList)
{
    writeImage("digits.png", 100, 40);
    e2d::ValueMap dict;
    // Only the bare file name is stored, so the image has to lie in the same folder as the
    // property list.
    dict["textureFilename"] = e2d::Value("digits.png");
    dict["itemWidth"] = e2d::Value(10);
    dict["itemHeight"] = e2d::Value(20);
    // 48 is the code of '0', the same first character that the direct form passes.
    dict["firstChar"] = e2d::Value(48);
    const std::string plist = dir + "/digits.plist";
    ASSERT_TRUE(e2d::linuxplatform::writePropertyListDictionary(dict, plist));

    // Form 0 passes the image and cell size directly, form 1 reads them from the property list;
    // both must give the same layout.
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form);
        Label* label = Label::create();
        ASSERT_TRUE(form == 0 ? label->setCharMap(dir + "/digits.png", 10, 20, '0') : label->setCharMap(plist));
        EXPECT_EQ(label->getLabelType(), Label::LabelType::CHARMAP);
        label->setString("19");
        EXPECT_EQ(label->getContentSize(), Size(20, 20));
        // Cells have no offsets, so the second letter starts at exactly one advance and its top is
        // the line's top.
        EXPECT_EQ(label->getLetterInfo(1).position, Vec2(10, 20));
        // '9' is the ninth cell after '0', and the 100-pixel image holds ten per row, so it starts
        // at x = 90 in row 0.
        EXPECT_FLOAT_EQ(label->getLetterInfo(1).def.U, 90);
        EXPECT_FLOAT_EQ(label->getLetterInfo(1).def.V, 0);
    }
    Label* label = Label::create();
    // A failed load returns false and leaves the label as a string-texture label, not a character
    // map.
    EXPECT_FALSE(label->setCharMap(dir + "/none.plist"));
    EXPECT_EQ(label->getLabelType(), Label::LabelType::STRING_TEXTURE);
}

} // namespace
