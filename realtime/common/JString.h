/*
 * Declares a string that owns its buffer and takes wide text, UTF-8 and numbers by assignment. The
 * templated += and + build on those assignments: they convert the operand in a temporary JString,
 * then append that, so a type works there once it has an assignment. Copies are deep, and strings
 * never share a buffer.
 */
#pragma once
// Text of the realtime client: 32-bit wide characters, one code point each.
#include "realtime/common/ToString.h"

namespace Relay { namespace Common {

class UTF8String;
class ANSIString;

class JString : public ToString
{
public:
	// The capacity reserves room only; the length starts at 0.
	explicit JString(unsigned int capacity = 0);
	JString(wchar_t const* text);
	JString(char const* utf8);
	JString(JString const& other);
	~JString();

	JString& operator=(JString const& other);
	JString& operator=(wchar_t const* text);
	JString& operator=(char const* utf8);
	JString& operator=(unsigned char v);
	JString& operator=(short v);
	JString& operator=(int v);
	JString& operator=(unsigned int v);
	JString& operator=(long long v);
	JString& operator=(float v);
	JString& operator=(double v);
	JString& operator=(bool v);

	JString& operator+=(JString const& other);
	template<typename T> JString& operator+=(T const& v)
	{
		JString temp;
		temp = v;
		return *this += temp;
	}

	bool operator==(JString const& other) const { return !(*this != other); }
	bool operator!=(JString const& other) const;

	unsigned int length() const { return mLength; }
	unsigned int capacity() const { return mCapacity; }
	wchar_t const* cstr() const { return mBuffer; }
	// The pointer is valid until the string is next assigned, grown or destroyed.
	operator wchar_t const*() const { return mBuffer; }

	JString substring(unsigned int a) const { return substring(a, mLength); }
	JString substring(unsigned int a, unsigned int b) const;
	int indexOf(char c, unsigned int from = 0) const;
	int lastIndexOf(wchar_t c) const;
	int lastIndexOf(wchar_t c, unsigned int from) const;
	int lastIndexOf(char c) const;
	int lastIndexOf(char c, unsigned int from) const;
	JString replace(JString const& what, JString const& with) const;
	int toInt() const;
	UTF8String UTF8Representation() const;
	ANSIString ANSIRepresentation() const;

	JString& toString(JString& out, bool withTypes = false) const override;
	using ToString::toString;

	// Bytes of the UTF-8 form, without terminator.
	static unsigned int size(JString const& s);
private:
	// Both of these discard spare capacity: afterwards mCapacity equals mLength.
	void assignWide(wchar_t const* text, unsigned int length);
	void assignNumberText(char const* ascii, unsigned int bufferChars);
	wchar_t* mBuffer;
	// Counts characters without the terminator, so the buffer has one element more.
	unsigned int mCapacity;
	unsigned int mLength;
};

JString operator+(JString const& a, JString const& b);
template<typename T> JString operator+(JString const& a, T const& b) { JString r(a); r += b; return r; }
// Starts from an empty string because the left operand is not a JString and has to be converted
// first.
template<typename T> JString operator+(T const& a, JString const& b) { JString r; r += a; r += b; return r; }

} }
