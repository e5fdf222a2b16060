/*
 * Owns one zero-terminated char buffer and offers it as a C string or, decoded again, as a
 * JString. The base class handles the storage and the conversions; the two derived classes supply
 * the encoding, and each assignment replaces the whole content.
 */
#pragma once
// Narrow forms of a JString: UTF-8 (the wire form) and 7-bit ASCII.
#include "realtime/common/Base.h"
#include "realtime/common/JString.h"

namespace Relay { namespace Common {

class BaseCharString : public Base
{
public:
	BaseCharString();
	~BaseCharString() override;
	// Points into the object: the next assignment or the destructor frees it.
	char const* cstr() const { return mBuffer; }
	unsigned int length() const { return mLength; }
	virtual operator char const*() const { return mBuffer; }
	virtual operator JString() const { return JStringRepresentation(); }
	virtual JString JStringRepresentation() const = 0;
	virtual unsigned int size() const = 0;
	// Appends the decoded text to out; withTypes makes no difference.
	JString& toString(JString& out, bool withTypes = false) const override;
	using ToString::toString;
protected:
	void setBytes(char const* bytes, unsigned int count);
	char* mBuffer;
	// Characters, not bytes: the UTF-8 form of "é!" has mLength 2 and mSize 3.
	unsigned int mLength;
};

class UTF8String : public BaseCharString
{
public:
	UTF8String();
	UTF8String(char const* bytes);
	UTF8String(JString const& text);
	UTF8String(UTF8String const& other);
	UTF8String& operator=(char const* bytes);
	UTF8String& operator=(JString const& text);
	UTF8String& operator=(UTF8String const& other);
	JString JStringRepresentation() const override;
	unsigned int size() const override;

	// Raw buffer conversions; the caller sizes the destination and must count the terminator in.
	struct UTF8Converter
	{
		static char* Unicode2UTF8(wchar_t const* src, unsigned int count, char* dst, unsigned int dstSize);
		static unsigned int SizeOfWStrAsUTF8(wchar_t const* src, unsigned int count);
		static wchar_t* UTF82Unicode(char const* src, unsigned int srcSize, wchar_t* dst, unsigned int dstCount);
	};
	static unsigned int lenForSize(char const* bytes, unsigned int size);
	static unsigned int sizeForLen(char const* bytes, unsigned int len);
private:
	unsigned int mSize;
};

class ANSIString : public BaseCharString
{
public:
	ANSIString();
	// Keeps the bytes as given; those from 0x80 up become '?' only when read back as a JString.
	ANSIString(char const* bytes);
	ANSIString(wchar_t const* text);
	ANSIString(JString const& text);
	ANSIString(ANSIString const& other);
	ANSIString& operator=(char const* bytes);
	ANSIString& operator=(wchar_t const* text);
	ANSIString& operator=(JString const& text);
	ANSIString& operator=(ANSIString const& other);
	JString JStringRepresentation() const override;
	unsigned int size() const override { return mLength; }

	struct ANSIConverter
	{
		static char* Unicode2ANSI(wchar_t const* src, char* dst, unsigned int dstSize);
		static wchar_t* ANSI2Unicode(char const* src, wchar_t* dst, unsigned int dstCount);
	};
};

} }
