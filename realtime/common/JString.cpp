/*
 * Implements a wide string that owns a counted buffer with room for a terminator. Assignment from
 * text goes through assignWide and from numbers through assignNumberText, both of which replace
 * the buffer with one of exact size. Appending is what leaves spare room, by doubling the
 * capacity. Searches work on the stored length and report a miss as -1, while substring answers a
 * range beyond the end with an empty text.
 */
#include "realtime/common/JString.h"
#include "realtime/common/CharString.h"
#include "realtime/common/MemoryManagement.h"
#include "realtime/common/UTF8Codec.h"
#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace Relay { namespace Common {

using MemoryManagement::allocateArray;
using MemoryManagement::deallocateArray;

// Widened before the + 1, so where size_t has 64 bits the largest capacity does not wrap to 0.
JString::JString(unsigned int capacity)
	: mBuffer(allocateArray<wchar_t>(static_cast<size_t>(capacity) + 1)), mCapacity(capacity), mLength(0)
{
}

JString::JString(wchar_t const* text)
	: mBuffer(nullptr), mCapacity(0), mLength(0)
{
	*this = text;
}

JString::JString(char const* utf8)
	: mBuffer(nullptr), mCapacity(0), mLength(0)
{
	*this = utf8;
}

JString::JString(JString const& other)
	: ToString(other), mBuffer(nullptr), mCapacity(0), mLength(0)
{
	// The members start out null and zero because assignWide frees whatever mBuffer holds.
	assignWide(other.mBuffer, other.mLength);
}

JString::~JString()
{
	deallocateArray(mBuffer);
}

void JString::assignWide(wchar_t const* text, unsigned int length)
{
	// The extra element is the terminator. It is not written here, so this depends on
	// allocateArray handing out zeroed elements.
	wchar_t* buffer = allocateArray<wchar_t>(static_cast<size_t>(length) + 1);
	if(length)
		std::wmemcpy(buffer, text, length);
	// Freed only after the copy, as text may point into the old buffer.
	deallocateArray(mBuffer);
	mBuffer = buffer;
	mCapacity = mLength = length;
}

JString& JString::operator=(JString const& other)
{
	if(this != &other)
		assignWide(other.mBuffer, other.mLength);
	return *this;
}

JString& JString::operator=(wchar_t const* text)
{
	if(!text)
		text = L"";
	// Text from inside this string's own buffer is first copied to a separate string. The
	// constructors arrive here with a null mBuffer and skip this, so building the copy does not
	// recurse.
	if(text >= mBuffer && mBuffer && text <= mBuffer + mLength)
	{
		JString copy(text);
		return *this = copy;
	}
	assignWide(text, static_cast<unsigned int>(std::wcslen(text)));
	return *this;
}

JString& JString::operator=(char const* utf8)
{
	return *this = UTF8String(utf8).JStringRepresentation();
}

void JString::assignNumberText(char const* ascii, unsigned int bufferChars)
{
	// The text a wide print would give in a buffer of bufferChars, cut rather than lost.
	size_t n = std::strlen(ascii);
	// bufferChars counts the terminator: with 30 for a float at most 29 characters stay, so 1e30,
	// which prints as 38, loses its last 9.
	if(n > bufferChars - 1)
		n = bufferChars - 1;
	wchar_t* buffer = allocateArray<wchar_t>(n + 1);
	for(size_t i=0; i<n; ++i)
		buffer[i] = static_cast<unsigned char>(ascii[i]);
	deallocateArray(mBuffer);
	mBuffer = buffer;
	mCapacity = mLength = static_cast<unsigned int>(n);
}


// The 400 characters hold the longest "%f" of a double: a sign, 309 digits, a point and 6 decimals
// make 317. The last argument is the limit with terminator; "-2147483648" has 11 characters, hence
// 12 for an int.
#define RL_NUMBER(fmt, value, chars) do { char text[400]; std::snprintf(text, sizeof(text), fmt, value); assignNumberText(text, chars); } while(0)

JString& JString::operator=(unsigned char v) { RL_NUMBER("%hhu", v, 4); return *this; }
JString& JString::operator=(short v) { RL_NUMBER("%hd", v, 7); return *this; }
JString& JString::operator=(int v) { RL_NUMBER("%d", v, 12); return *this; }
JString& JString::operator=(unsigned int v) { RL_NUMBER("%u", v, 11); return *this; }
JString& JString::operator=(long long v) { RL_NUMBER("%lld", v, 21); return *this; }
JString& JString::operator=(float v) { RL_NUMBER("%f", static_cast<double>(v), 30); return *this; }
JString& JString::operator=(double v) { RL_NUMBER("%f", v, 60); return *this; }
JString& JString::operator=(bool v) { assignNumberText(v ? "true" : "false", v ? 5 : 6); return *this; }

#undef RL_NUMBER

JString& JString::operator+=(JString const& other)
{
	unsigned int otherLength = other.mLength;
	unsigned int newLength = mLength + otherLength;
	// With capacity 10 and length 8, appending 5 needs 13 and gets 20; appending 15 needs 23, more
	// than double, and gets exactly 23. Both texts are copied before the old buffer goes, so a
	// string can be appended to itself.
	if(newLength > mCapacity)
	{
		// Doubling keeps a text built by many appends (a large value's description) linear.
		unsigned int capacity = mCapacity < 0x40000000u && mCapacity * 2 > newLength ? mCapacity * 2 : newLength;
		wchar_t* buffer = allocateArray<wchar_t>(static_cast<size_t>(capacity) + 1);
		std::wmemcpy(buffer, mBuffer, mLength);
		std::wmemcpy(buffer + mLength, other.mBuffer, otherLength);
		deallocateArray(mBuffer);
		mBuffer = buffer;
		mCapacity = capacity;
	}
	else
		std::wmemmove(mBuffer + mLength, other.mBuffer, otherLength);
	mLength = newLength;
	mBuffer[mLength] = 0;
	return *this;
}

bool JString::operator!=(JString const& other) const
{
	// Lengths are compared first, so wmemcmp stays inside both buffers.
	return mLength != other.mLength || std::wmemcmp(mBuffer, other.mBuffer, mLength) != 0;
}

JString JString::substring(unsigned int a, unsigned int b) const
{
	// The bounds may come in either order and the higher one is exclusive: on "relay" both (1, 3)
	// and (3, 1) give "el", while (2, 9) gives an empty text, not a shortened one.
	unsigned int lo = a < b ? a : b, hi = a < b ? b : a;
	JString r;
	if(hi > mLength)
		return r;
	r.assignWide(mBuffer + lo, hi - lo);
	return r;
}

int JString::indexOf(char c, unsigned int from) const
{
	if(from >= mLength)
		return -1;
	wchar_t w = static_cast<wchar_t>(static_cast<signed char>(c));
	for(unsigned int i=from; i<mLength; ++i)
		if(mBuffer[i] == w)
			return static_cast<int>(i);
	return -1;
}

int JString::lastIndexOf(wchar_t c) const
{
	return mLength ? lastIndexOf(c, mLength - 1) : -1;
}

int JString::lastIndexOf(wchar_t c, unsigned int from) const
{
	if(from >= mLength)
		return -1;
	// i stays one above the index tested, so the unsigned counter can end at 0 after testing the
	// first character.
	for(unsigned int i=from+1; i>0; --i)
		if(mBuffer[i-1] == c)
			return static_cast<int>(i-1);
	return -1;
}

int JString::lastIndexOf(char c) const
{
	char text[2] = {c, 0};
	// The character is read as a one-byte UTF-8 text; if that decodes to nothing, there is nothing
	// to find.
	JString w(text);
	return w.length() ? lastIndexOf(w.cstr()[0]) : -1;
}

int JString::lastIndexOf(char c, unsigned int from) const
{
	char text[2] = {c, 0};
	JString w(text);
	return w.length() ? lastIndexOf(w.cstr()[0], from) : -1;
}

JString JString::replace(JString const& what, JString const& with) const
{
	if(!what.mLength)
		return *this; // nothing to look for
	JString result;
	unsigned int pos = 0;
	// Matches are taken from left to right without overlap, and inserted text is not searched
	// again. Replacing "aa" with "b" in "aaa" matches at 0, moves pos to 2, and the tail adds "a"
	// for "ba".
	while(pos + what.mLength <= mLength)
	{
		unsigned int found = pos;
		while(found + what.mLength <= mLength && std::wmemcmp(mBuffer + found, what.mBuffer, what.mLength))
			++found;
		if(found + what.mLength > mLength)
			break;
		result += substring(pos, found);
		result += with;
		pos = found + what.mLength;
	}
	// Adds what follows the last match, or the whole text if there was none.
	result += substring(pos, mLength);
	return result;
}

int JString::toInt() const
{
	return std::atoi(ANSIString(*this).cstr());
}

UTF8String JString::UTF8Representation() const
{
	return UTF8String(*this);
}

ANSIString JString::ANSIRepresentation() const
{
	return ANSIString(*this);
}

JString& JString::toString(JString& out, bool) const
{
	out += L"\"";
	out += *this;
	out += L"\"";
	return out;
}

unsigned int JString::size(JString const& s)
{
	return static_cast<unsigned int>(Helpers::UTF8Codec::encodedSize(s.mBuffer, s.mLength));
}

JString operator+(JString const& a, JString const& b)
{
	JString r(a);
	r += b;
	return r;
}

} }
