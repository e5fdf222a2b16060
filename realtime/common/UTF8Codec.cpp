/*
 * Converts between wide characters and UTF-8 without keeping state. Encoding and its size count
 * share scalar and bytesFor, so a buffer of encodedSize bytes holds the full result; neither
 * direction writes a terminator.
 */
#include "realtime/common/UTF8Codec.h"

namespace Relay { namespace Common { namespace Helpers { namespace UTF8Codec {

namespace {
const unsigned REPLACEMENT = 0xFFFD;

unsigned scalar(wchar_t c)
{
	unsigned u = static_cast<unsigned>(c);
	// Surrogate halves are replaced one by one, so a pair is not joined into one character.
	if(u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
		return REPLACEMENT;
	return u;
}

size_t bytesFor(unsigned u)
{
	return u < 0x80 ? 1 : u < 0x800 ? 2 : u < 0x10000 ? 3 : 4;
}
}

unsigned stepFor(unsigned char b)
{
	if(b < 0x80)
		return 1;
	// Longest form first: a lead of 0xF0 would also pass the two tests below.
	if((b & 0x70) == 0x70)
		return 4;
	if((b & 0x60) == 0x60)
		return 3;
	if(b & 0x40)
		return 2;
	return 1; // a stray continuation byte
}

unsigned lenForSize(char const* bytes, size_t size)
{
	unsigned n = 0;
	for(size_t pos=0; pos<size; ++n)
		pos += stepFor(static_cast<unsigned char>(bytes[pos]));
	return n;
}

// Has no end limit, so the caller must know that bytes holds at least len characters.
size_t sizeForLen(char const* bytes, unsigned len)
{
	size_t pos = 0;
	for(unsigned i=0; i<len; ++i)
		pos += stepFor(static_cast<unsigned char>(bytes[pos]));
	return pos;
}

size_t encodedSize(wchar_t const* src, size_t count)
{
	size_t n = 0;
	for(size_t i=0; i<count; ++i)
		n += bytesFor(scalar(src[i]));
	return n;
}

size_t encode(wchar_t const* src, size_t count, char* dst, size_t dstSize)
{
	size_t out = 0;
	for(size_t i=0; i<count; ++i)
	{
		unsigned u = scalar(src[i]);
		size_t n = bytesFor(u);
		// Stops before a character that would not fit whole, so the output never ends in a partial
		// sequence.
		if(out + n > dstSize)
			break;
		unsigned char* d = reinterpret_cast<unsigned char*>(dst + out);
		switch(n)
		{
		case 1: d[0] = static_cast<unsigned char>(u); break;
		case 2: d[0] = static_cast<unsigned char>(0xC0 | (u >> 6)); d[1] = static_cast<unsigned char>(0x80 | (u & 0x3F)); break;
		case 3: d[0] = static_cast<unsigned char>(0xE0 | (u >> 12)); d[1] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
			d[2] = static_cast<unsigned char>(0x80 | (u & 0x3F)); break;
		default: d[0] = static_cast<unsigned char>(0xF0 | (u >> 18)); d[1] = static_cast<unsigned char>(0x80 | ((u >> 12) & 0x3F));
			d[2] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F)); d[3] = static_cast<unsigned char>(0x80 | (u & 0x3F)); break;
		}
		out += n;
	}
	return out;
}

size_t decode(char const* src, size_t srcSize, wchar_t* dst, size_t dstCount)
{
	static const unsigned minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
	size_t pos = 0, out = 0;
	unsigned char const* s = reinterpret_cast<unsigned char const*>(src);
	while(pos < srcSize && out < dstCount && s[pos])
	{
		unsigned step = stepFor(s[pos]);
		unsigned u;
		// The length is checked before any continuation byte is read, so a sequence cut off at the
		// end becomes one U+FFFD.
		if(s[pos] < 0x80)
			u = s[pos];
		else if(s[pos] < 0xC0 || s[pos] >= 0xF8 || pos + step > srcSize)
			u = REPLACEMENT;
		else
		{
			// The mask keeps the lead's payload bits, 0x0F for step 3: E2 82 AC gives 0x2, then
			// 0x82, then 0x20AC.
			u = s[pos] & (0x7F >> step);
			for(unsigned k=1; k<step && u != REPLACEMENT; ++k)
			{
				if((s[pos+k] & 0xC0) != 0x80)
					u = REPLACEMENT;
				else
					u = (u << 6) | (s[pos+k] & 0x3F);
			}
			// The minimum rejects overlong forms: C0 80 decodes to 0, below the 0x80 that two
			// bytes must reach.
			if(u != REPLACEMENT && (u < minimum[step] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)))
				u = REPLACEMENT;
		}
		dst[out++] = static_cast<wchar_t>(u);
		pos += step;
	}
	return out;
}

} } } }
