/*
 * Converts text between the wide JString and two narrow forms, each kept in an owned,
 * zero-terminated char buffer. Every assignment builds its new buffer before it frees the old one,
 * and the constructors start from the base's one-char buffer and then assign, so there is always a
 * buffer to free. Reading back goes through JStringRepresentation, which decodes into a temporary
 * wide buffer sized from mLength. UTF8String therefore tracks bytes and characters apart, while
 * ANSIString needs one count for both.
 */
#include "realtime/common/CharString.h"
#include "realtime/common/MemoryManagement.h"
#include "realtime/common/UTF8Codec.h"
#include <cstring>
#include <cwchar>

namespace Relay { namespace Common {

using MemoryManagement::allocateArray;
using MemoryManagement::deallocateArray;

BaseCharString::BaseCharString()
	: mBuffer(allocateArray<char>(1)), mLength(0)
{
}

BaseCharString::~BaseCharString()
{
	deallocateArray(mBuffer);
}

// Copies before freeing, so bytes may point into the present buffer; with count 0 it may be null.
// The terminator is not written here: the extra element must come zeroed from allocateArray.
// mLength is left to the caller, who must set it.
void BaseCharString::setBytes(char const* bytes, unsigned int count)
{
	char* buffer = allocateArray<char>(static_cast<size_t>(count) + 1);
	if(count)
		std::memcpy(buffer, bytes, count);
	deallocateArray(mBuffer);
	mBuffer = buffer;
}

JString& BaseCharString::toString(JString& out, bool) const
{
	return out += JStringRepresentation();
}

// UTF8String

UTF8String::UTF8String() : mSize(0) {}

UTF8String::UTF8String(char const* bytes) : mSize(0) { *this = bytes; }

UTF8String::UTF8String(JString const& text) : mSize(0) { *this = text; }

UTF8String::UTF8String(UTF8String const& other) : BaseCharString(), mSize(0) { *this = other; }

UTF8String& UTF8String::operator=(char const* bytes)
{
	unsigned int n = bytes ? static_cast<unsigned int>(std::strlen(bytes)) : 0;
	setBytes(bytes, n);
	mSize = n;
	mLength = lenForSize(mBuffer, n);
	return *this;
}

UTF8String& UTF8String::operator=(JString const& text)
{
	unsigned int n = UTF8Converter::SizeOfWStrAsUTF8(text.cstr(), text.length());
	char* buffer = allocateArray<char>(static_cast<size_t>(n) + 1);
	// Encodes length() + 1 characters so that the terminator is written too; n counts the text
	// alone, hence n + 1 bytes of room.
	UTF8Converter::Unicode2UTF8(text.cstr(), text.length() + 1, buffer, n + 1);
	deallocateArray(mBuffer);
	mBuffer = buffer;
	mSize = n;
	mLength = text.length();
	return *this;
}

UTF8String& UTF8String::operator=(UTF8String const& other)
{
	if(this != &other)
	{
		setBytes(other.mBuffer, other.mSize);
		mSize = other.mSize;
		mLength = other.mLength;
	}
	return *this;
}

unsigned int UTF8String::size() const
{
	return mSize;
}

JString UTF8String::JStringRepresentation() const
{
	wchar_t* wide = allocateArray<wchar_t>(static_cast<size_t>(mLength) + 1);
	// One extra byte in and one extra element out are for the terminator: for "é" mSize is 2 and
	// mLength 1, so 3 bytes go into a buffer of 2 elements.
	UTF8Converter::UTF82Unicode(mBuffer, mSize + 1, wide, mLength + 1);
	JString r(wide);
	deallocateArray(wide);
	return r;
}

unsigned int UTF8String::lenForSize(char const* bytes, unsigned int size)
{
	return Helpers::UTF8Codec::lenForSize(bytes, size);
}

unsigned int UTF8String::sizeForLen(char const* bytes, unsigned int len)
{
	return static_cast<unsigned int>(Helpers::UTF8Codec::sizeForLen(bytes, len));
}

char* UTF8String::UTF8Converter::Unicode2UTF8(wchar_t const* src, unsigned int count, char* dst, unsigned int dstSize)
{
	Helpers::UTF8Codec::encode(src, count, dst, dstSize);
	return dst;
}

unsigned int UTF8String::UTF8Converter::SizeOfWStrAsUTF8(wchar_t const* src, unsigned int count)
{
	return static_cast<unsigned int>(Helpers::UTF8Codec::encodedSize(src, count));
}

wchar_t* UTF8String::UTF8Converter::UTF82Unicode(char const* src, unsigned int srcSize, wchar_t* dst, unsigned int dstCount)
{
	if(!dstCount)
		return dst;
	// Holds the last element back from the decoder, so the result is terminated even when the
	// source has more characters than fit.
	Helpers::UTF8Codec::decode(src, srcSize, dst, dstCount - 1);
	dst[dstCount - 1] = 0;
	return dst;
}

// ANSIString

ANSIString::ANSIString() {}
ANSIString::ANSIString(char const* bytes) { *this = bytes; }
ANSIString::ANSIString(wchar_t const* text) { *this = text; }
ANSIString::ANSIString(JString const& text) { *this = text; }
ANSIString::ANSIString(ANSIString const& other) : BaseCharString() { *this = other; }

ANSIString& ANSIString::operator=(char const* bytes)
{
	unsigned int n = bytes ? static_cast<unsigned int>(std::strlen(bytes)) : 0;
	setBytes(bytes, n);
	mLength = n;
	return *this;
}

ANSIString& ANSIString::operator=(wchar_t const* text)
{
	if(!text)
		text = L"";
	unsigned int n = static_cast<unsigned int>(std::wcslen(text));
	char* buffer = allocateArray<char>(static_cast<size_t>(n) + 1);
	ANSIConverter::Unicode2ANSI(text, buffer, n + 1);
	deallocateArray(mBuffer);
	mBuffer = buffer;
	mLength = n;
	return *this;
}

ANSIString& ANSIString::operator=(JString const& text)
{
	return *this = text.cstr();
}

ANSIString& ANSIString::operator=(ANSIString const& other)
{
	if(this != &other)
	{
		setBytes(other.mBuffer, other.mLength);
		mLength = other.mLength;
	}
	return *this;
}

JString ANSIString::JStringRepresentation() const
{
	wchar_t* wide = allocateArray<wchar_t>(static_cast<size_t>(mLength) + 1);
	ANSIConverter::ANSI2Unicode(mBuffer, wide, mLength + 1);
	JString r(wide);
	deallocateArray(wide);
	return r;
}

char* ANSIString::ANSIConverter::Unicode2ANSI(wchar_t const* src, char* dst, unsigned int dstSize)
{
	// Characters outside 7-bit ASCII become '?'.
	unsigned int i = 0;
	// Stops one short of dstSize to keep room for the terminator: with dstSize 4, "abcd" becomes
	// "abc".
	for(; i+1 < dstSize && src[i]; ++i)
		dst[i] = static_cast<unsigned>(src[i]) < 0x80 ? static_cast<char>(src[i]) : '?';
	if(dstSize)
		dst[i] = 0;
	return dst;
}

wchar_t* ANSIString::ANSIConverter::ANSI2Unicode(char const* src, wchar_t* dst, unsigned int dstCount)
{
	// Writes no terminator of its own when it stops at the source's, so the caller's buffer must
	// already be zero beyond the text.
	for(unsigned int i=0; i<dstCount && src[i]; ++i)
	{
		unsigned char b = static_cast<unsigned char>(src[i]);
		dst[i] = b < 0x80 ? static_cast<wchar_t>(b) : L'?';
	}
	return dst;
}

} }
