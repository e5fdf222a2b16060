/*
 * Checks how JString builds, searches and converts text, and how the UTF-8 classes encode and
 * decode it. A typical path runs from JString to UTF8String and back, with length counted in
 * characters and size in bytes. The cases expect one wchar_t to hold a whole code point, U+1F600
 * included, so they need a 32-bit wchar_t.
 */
#include <gtest/gtest.h>
#include <climits>
#include <cstring>
#include "realtime/common/CharString.h"
#include "realtime/common/JString.h"
#include "realtime/common/UTF8Codec.h"

using namespace Relay::Common;

TEST(JString, emptyAndReserved)
{
	JString a;
	EXPECT_EQ(a.length(), 0u);
	ASSERT_NE(a.cstr(), nullptr);
	EXPECT_EQ(a.cstr()[0], 0);
	JString b(40u);
	EXPECT_EQ(b.length(), 0u);
	EXPECT_EQ(b.capacity(), 40u);
	EXPECT_EQ(JString(static_cast<wchar_t const*>(nullptr)).length(), 0u);
	EXPECT_EQ(JString(static_cast<char const*>(nullptr)).length(), 0u);
}

TEST(JString, searching)
{
	JString s(L"abcdef");
	EXPECT_EQ(s.substring(2, 5), JString(L"cde"));
	// Swapped bounds are put in order, but an end past the length of 6 gives an empty string
	// instead of being clipped.
	EXPECT_EQ(s.substring(5, 2), JString(L"cde"));
	EXPECT_EQ(s.substring(3, 9).length(), 0u);
	EXPECT_EQ(s.substring(6).length(), 0u);
	JString c(L"a:b:c");
	EXPECT_EQ(c.lastIndexOf(L':'), 3);
	// The backward search starts at the given index: from 2 it finds the colon at 1, and 5, the
	// length itself, is out of range.
	EXPECT_EQ(c.lastIndexOf(L':', 2), 1);
	EXPECT_EQ(c.lastIndexOf(L':', 5), -1);
	EXPECT_EQ(c.lastIndexOf(':'), 3);
	EXPECT_EQ(c.indexOf(':', 5), -1);
	EXPECT_EQ(c.indexOf(':', 2), 3);
	EXPECT_EQ(JString().lastIndexOf(L'x'), -1);
	EXPECT_EQ(JString(L"\"13800\"").replace(L"\"", L""), JString(L"13800"));
	EXPECT_EQ(JString(L"aaa").replace(L"aa", L"b"), JString(L"ba"));
	EXPECT_EQ(JString(L"abc").replace(L"", L"x"), JString(L"abc"));
}

TEST(JString, numberForms)
{
	// INT_MIN and LLONG_MIN have no positive counterpart, so negating them before formatting would
	// overflow. An unsigned char is appended as a number, not as a character.
	struct { JString value; wchar_t const* text; } cases[] = {
		{JString() += static_cast<short>(-32768), L"-32768"},
		{JString() += static_cast<unsigned char>(255), L"255"},
		{JString() += 3.5f, L"3.500000"},
		{JString() += true, L"true"},
		{JString() += false, L"false"},
		{JString() += LLONG_MIN, L"-9223372036854775808"},
		{JString() += 4294967295u, L"4294967295"},
		{JString() += INT_MIN, L"-2147483648"},
	};
	for(auto& c : cases)
		EXPECT_EQ(c.value, JString(c.text)) << c.text;
	JString big;
	big = 1e30f;
	EXPECT_EQ(big.length(), 29u);
	JString huge;
	huge = -1e300;
	EXPECT_EQ(huge.length(), 59u);
}

TEST(JString, concatenationAndConversions)
{
	JString s = JString(L"a") + 5 + L"b" + "c";
	EXPECT_EQ(s, JString(L"a5bc"));
	JString t = 7 + JString(L"x");
	EXPECT_EQ(t, JString(L"7x"));
	// The string is source and target at once, so growing the buffer must not lose the text being
	// appended.
	s += s;
	EXPECT_EQ(s, JString(L"a5bca5bc"));
	EXPECT_EQ(JString(L"4530").toInt(), 4530);
	EXPECT_EQ(JString(L"12ab").toInt(), 12);
	EXPECT_EQ(JString().toInt(), 0);
	EXPECT_EQ(JString(L"ab").toString(), JString(L"\"ab\""));
	EXPECT_EQ(UTF8String("ab").toString(), JString(L"ab"));
	char bytes[] = {'a', 'b', 0, 'c', 'd', 0};
	EXPECT_EQ(JString(bytes), JString(L"ab"));
	EXPECT_EQ(ANSIString(L"127.0.0.1:4530").length(), 14u);
	EXPECT_STREQ(ANSIString(JString(L"h\u00e9")).cstr(), "h?");
}

TEST(UTF8String, encodesEveryPlane)
{
	// In the third case one letter, one four-byte character and one letter make length 3 and size
	// 6. Its literal is split because the hex escape would otherwise take in the b.
	struct { wchar_t const* text; char const* bytes; unsigned length, size; } cases[] = {
		{L"\u00e9", "\xC3\xA9", 1, 2},
		{L"\U0001F600", "\xF0\x9F\x98\x80", 1, 4},
		{L"a\U0001F600b", "a\xF0\x9F\x98\x80" "b", 3, 6},
		{L"\u4e2d\u6587", "\xE4\xB8\xAD\xE6\x96\x87", 2, 6},
	};
	for(auto& c : cases)
	{
		JString text(c.text);
		UTF8String u(text);
		EXPECT_STREQ(u.cstr(), c.bytes);
		EXPECT_EQ(u.length(), c.length);
		EXPECT_EQ(u.size(), c.size);
		EXPECT_EQ(JString::size(text), c.size);
		EXPECT_EQ(u.JStringRepresentation(), text);
		EXPECT_EQ(JString(c.bytes), text);
	}
}

TEST(UTF8String, malformedBytesStayInBounds)
{
	// Stray continuation, cut sequence, F8-FF leads, an encoded surrogate, an overlong form.
	char const* inputs[] = {"\x80x", "a\xE4\xB8", "\xF8\xFF\xFE", "\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80"};
	for(char const* in : inputs)
	{
		JString s(in);
		for(unsigned i=0; i<s.length(); ++i)
		{
			unsigned c = static_cast<unsigned>(s.cstr()[i]);
			EXPECT_TRUE(c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF)) << c;
		}
		// Decoding yields at most one character per byte, so an output as long as the input is
		// enough.
		EXPECT_LE(s.length(), std::strlen(in));
	}
	// Surrogates and values above the last code point encode as the replacement character.
	wchar_t bad[] = {static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000), 0};
	// Braces are needed here: with parentheses the line would declare a function taking a JString
	// named bad.
	UTF8String u{JString(bad)};
	EXPECT_STREQ(u.cstr(), "\xEF\xBF\xBD\xEF\xBF\xBD");
	EXPECT_EQ(JString::size(JString(bad)), 6u);
}

TEST(UTF8String, decoderFuzz)
{
	unsigned seed = 12345;
	for(int iter=0; iter<3000; ++iter)
	{
		char buf[24];
		int n = 1 + static_cast<int>((seed = seed*1103515245u + 12345u) >> 16) % 23;
		for(int i=0; i<n; ++i)
			buf[i] = static_cast<char>((seed = seed*1103515245u + 12345u) >> 16);
		wchar_t out[24];
		size_t chars = Helpers::UTF8Codec::decode(buf, static_cast<size_t>(n), out, 24);
		EXPECT_LE(chars, static_cast<size_t>(n));
		EXPECT_LE(Helpers::UTF8Codec::lenForSize(buf, static_cast<size_t>(n)), static_cast<unsigned>(n));
	}
}
