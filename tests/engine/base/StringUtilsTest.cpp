/*
 * Pins down text formatting, conversion between UTF-8 and UTF-16, and the character helpers used
 * on UTF-16 text. The strict decoder is held to rejecting ill-formed bytes with its output
 * untouched, the replacing one to accepting them without losing the text around them. Fixed tables
 * cover the boundaries, and a seeded run of random edits checks that whatever the strict decoder
 * accepts converts back to the same bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "engine/base/IllFormedUtf8.h"

using namespace e2d;

TEST(StringUtilsTest, FormatCutsAtTheBufferSize)
{
    EXPECT_EQ(StringUtils::format("%d-%s", 7, "x"), "7-x");
    // Over-long text is cut rather than refused: of 150000 characters the first 102399 remain.
    std::string huge(150000, 'z');
    EXPECT_EQ(StringUtils::format("%s", huge.c_str()).size(), 102399u);

    // Lengths either side of where a text stops fitting the first, small buffer and of the cut:
    // each is kept whole up to the cut, with its last character.
    for (size_t length :
        {size_t{510}, size_t{511}, size_t{512}, size_t{513}, size_t{102398}, size_t{102399}, size_t{102400}}) {
        std::string text(length, 'a');
        // The marked last character shows whether the end survived. At length 102400 the 'b' is
        // the one character cut, so the result ends in 'a'.
        text.back() = 'b';
        const std::string out = StringUtils::format("%s", text.c_str());
        const size_t kept = std::min<size_t>(length, 102399);
        ASSERT_EQ(out.size(), kept) << length;
        EXPECT_EQ(out.back(), length <= 102399 ? 'b' : 'a') << length;
    }
    // A long text assembled from several arguments is formatted again from the start.
    const std::string part(400, 'p');
    // The result is 400 + 1 + 2 + 1 + 400 = 804 characters, beyond the small-buffer lengths tried
    // above, so all three arguments have to be read a second time.
    EXPECT_EQ(StringUtils::format("%s|%d|%s", part.c_str(), 12, part.c_str()), part + "|12|" + part);
}

TEST(StringUtilsTest, Utf8ToUtf16)
{
    std::u16string out = u"unchanged";
    // C3 opens a two-byte sequence, but 28 is no continuation byte (80 to BF).
    EXPECT_FALSE(StringUtils::UTF8ToUTF16("\xC3\x28", out));
    EXPECT_EQ(out, u"unchanged");

    // In order: an overlong form of '/', an encoded surrogate, a value above U+10FFFF, a
    // three-byte sequence missing its last byte, and a byte that UTF-8 never uses.
    const char* illFormed[] = {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "ab\xE4\xB8", "\xFF"};
    for (const char* text : illFormed) EXPECT_FALSE(StringUtils::UTF8ToUTF16(text, out)) << text;

    EXPECT_TRUE(StringUtils::UTF8ToUTF16("hi", out));
    EXPECT_EQ(out, u"hi");
    EXPECT_TRUE(StringUtils::UTF8ToUTF16("\xE5\x85\xB3\xE5\x8D\xA1", out));  // two CJK characters
    EXPECT_EQ(out, u"\u5173\u5361");
    EXPECT_TRUE(StringUtils::UTF8ToUTF16("\xF0\x9F\x98\x80", out));
    // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten,
    // 0x200, give DE00.
    EXPECT_EQ(out, std::u16string({0xD83D, 0xDE00})) << "above U+FFFF becomes a surrogate pair";
    EXPECT_TRUE(StringUtils::UTF8ToUTF16(std::string("a\0b", 3), out));
    EXPECT_EQ(out, u"a") << "the output ends at the first zero unit";
    EXPECT_TRUE(StringUtils::UTF8ToUTF16("", out));
    EXPECT_TRUE(out.empty());
}

TEST(StringUtilsTest, ReplacingDecoderTakesEveryByteAndKeepsTheNeighbours)
{
    for (const e2dtest::Utf8Case& c : e2dtest::illFormedUtf8Cases()) {
        EXPECT_EQ(StringUtils::UTF8ToUTF16Replacing(c.bytes), c.decoded) << c.what;
        // The plain neighbours catch a decoder that swallows the byte after a broken sequence or
        // drops the one before it.
        EXPECT_EQ(StringUtils::UTF8ToUTF16Replacing("a" + c.bytes + "b"), u"a" + c.decoded + u"b") << c.what;
        EXPECT_EQ(StringUtils::getUTF16Length("a" + c.bytes + "b"), c.decoded.size() + 2) << c.what;
        // Characters tile the bytes: none reaches past the end or takes nothing.
        size_t characters = 0;
        for (size_t at = 0; at < c.bytes.size(); ++characters) {
            const StringUtils::UTF8Character one =
                StringUtils::decodeUTF8Character(c.bytes.data() + at, c.bytes.size() - at);
            // A character of zero bytes would keep this loop from ending, so the check has to stop
            // the test rather than only record a failure.
            ASSERT_GE(one.bytes, 1u) << c.what;
            ASSERT_LE(one.bytes, c.bytes.size() - at) << c.what;
            at += one.bytes;
        }
        // A surrogate pair is two units but one character, so half the surrogates are taken off:
        // three units including one pair make 3 - 2 / 2 = 2 characters.
        size_t surrogates = 0;
        for (char16_t unit : c.decoded)
            surrogates += unit >= 0xD800 && unit <= 0xDFFF;
        EXPECT_EQ(characters, c.decoded.size() - surrogates / 2) << c.what;
    }
    EXPECT_EQ(StringUtils::UTF8ToUTF16Replacing(std::string("a\0b", 3)), u"a") << "the output ends at U+0000";
    // The length counts past a zero that ends the decoded text: 3 here, against one unit decoded
    // above. The two agree only for text without U+0000.
    EXPECT_EQ(StringUtils::getUTF16Length(std::string("a\0b", 3)), 3u);
    EXPECT_EQ(
        StringUtils::UTF8ToUTF16Replacing("\xE5\x85\xB3\xF0\x9F\x98\x80"), std::u16string({0x5173, 0xD83D, 0xDE00}));
}

TEST(StringUtilsTest, Utf16ToUtf8)
{
    std::string out = "old";
    // A high surrogate with nothing after it fails, as does a low one with nothing before it.
    // Unlike the strict UTF-8 decoder, this direction does not keep the old output.
    EXPECT_FALSE(StringUtils::UTF16ToUTF8(std::u16string({u'a', 0xD800}), out));
    EXPECT_TRUE(out.empty()) << "failure empties the output";
    EXPECT_FALSE(StringUtils::UTF16ToUTF8(std::u16string({0xDC00, u'a'}), out));

    EXPECT_TRUE(StringUtils::UTF16ToUTF8(std::u16string({0xFEFF, u'h', u'i'}), out));
    EXPECT_EQ(out, "hi") << "the byte-order mark is dropped";
    // FFFE is the byte-order mark read in the wrong byte order; it tells the converter to turn
    // 0x6800 into 0x0068, 'h'.
    EXPECT_TRUE(StringUtils::UTF16ToUTF8(std::u16string({0xFFFE, 0x6800, 0x6900}), out));
    EXPECT_EQ(out, "hi") << "byte-swapped text is swapped back";
    EXPECT_TRUE(StringUtils::UTF16ToUTF8(std::u16string({0xD83D, 0xDE00, 0x5173}), out));
    EXPECT_EQ(out, "\xF0\x9F\x98\x80\xE5\x85\xB3");
    EXPECT_TRUE(StringUtils::UTF16ToUTF8(u"", out));
    EXPECT_TRUE(out.empty());
}

TEST(StringUtilsTest, FuzzedUtf8RoundTripsOrFailsCleanly)
{
    const std::string seeds[] = {"plain text", "\xE5\x85\xB3\xE5\x8D\xA1 level", "\xF0\x9F\x98\x80!"};
    unsigned int state = 2024;
    // Unsigned arithmetic wraps, so the fixed start value gives the same edits on every run. The
    // shift drops the low bits, which repeat soonest in a generator of this kind.
    auto next = [&state] { state = state * 1664525u + 1013904223u; return state >> 8; };
    for (int i = 0; i < 4000; ++i) {
        std::string text = seeds[i % 3];
        int edits = 1 + static_cast<int>(next() % 3);
        for (int e = 0; e < edits; ++e) {
            // The extra one lets the position fall at the very end, where there is no byte to
            // overwrite and the edit becomes an append.
            size_t pos = next() % (text.size() + 1);
            unsigned char byte = static_cast<unsigned char>(next());
            if (next() % 2 && pos < text.size()) text[pos] = static_cast<char>(byte);
            else text.insert(pos, 1, static_cast<char>(byte));
        }
        std::u16string utf16 = u"keep";
        if (StringUtils::UTF8ToUTF16(text, utf16)) {
            std::string back;
            ASSERT_TRUE(StringUtils::UTF16ToUTF8(utf16, back));
            // An edit may put in a zero byte, where decoding stops, so only the part before it is
            // compared. Without one, find returns npos and substr yields the whole text.
            EXPECT_EQ(back, text.substr(0, text.find('\0')));
        } else {
            EXPECT_EQ(utf16, u"keep");
        }
    }
}

TEST(StringUtilsTest, CharacterClassesAndTrimming)
{
    const char16_t spaces[] = {0x09, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    for (char16_t c : spaces) EXPECT_TRUE(StringUtils::isUnicodeSpace(c)) << static_cast<int>(c);
    // These sit just outside the accepted ranges: 08 and 0E around 09 to 0D, and 200B directly
    // after 200A.
    const char16_t notSpaces[] = {0x08, 0x0E, u'a', 0x200B, 0x2030};
    for (char16_t c : notSpaces) EXPECT_FALSE(StringUtils::isUnicodeSpace(c)) << static_cast<int>(c);

    const char16_t cjk[] = {0x3042, 0x4E00, 0x9FBF, 0xAC00, 0xF900, 0xFE30, 0x2E80};
    for (char16_t c : cjk) EXPECT_TRUE(StringUtils::isCJKUnicode(c)) << static_cast<int>(c);
    const char16_t notCjk[] = {0x0041, 0x2FE0, 0x9FC0, 0xFE50};
    for (char16_t c : notCjk) EXPECT_FALSE(StringUtils::isCJKUnicode(c)) << static_cast<int>(c);

    std::vector<char16_t> v = {u'a', u' ', 0x3000};
    StringUtils::trimUTF16Vector(v);
    EXPECT_EQ(v, std::vector<char16_t>{u'a'});
    std::vector<char16_t> ab = {u'a', u'b'};
    StringUtils::trimUTF16Vector(ab);
    EXPECT_EQ(ab.size(), 2u);
    std::vector<char16_t> onlySpaces = {u' ', u'\t'};
    StringUtils::trimUTF16Vector(onlySpaces);
    EXPECT_TRUE(onlySpaces.empty());

    // The answer is an index, not a count: 'b' stands at 1. Both an empty list and one holding
    // only the given character answer -1, so the result must stay signed.
    EXPECT_EQ(StringUtils::getIndexOfLastNotChar16({u'a', u'b', u' ', u' '}, u' '), 1);
    EXPECT_EQ(StringUtils::getIndexOfLastNotChar16({u' ', u' '}, u' '), -1);
    EXPECT_EQ(StringUtils::getIndexOfLastNotChar16({}, u' '), -1);
}
