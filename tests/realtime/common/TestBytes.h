/*
 * Converts between hex text, bytes and narrow strings, so that wire data in the tests can be
 * written and compared as readable text.
 */
#pragma once
#include "realtime/common/JString.h"
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace rltest {

// Spaces are optional, but each byte needs two digits, as p moves on by two whatever sscanf read.
inline std::vector<unsigned char> hex(char const* text)
{
	std::vector<unsigned char> out;
	unsigned v;
	for(char const* p=text; *p; )
	{
		while(*p == ' ')
			++p;
		if(!*p)
			break;
		std::sscanf(p, "%2x", &v);
		out.push_back(static_cast<unsigned char>(v));
		p += 2;
	}
	return out;
}

// Appends v big-endian, as the wire carries it.
inline void put32(std::vector<unsigned char>& b, uint32_t v)
{
	for(int i = 3; i >= 0; --i)
		b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

inline std::string toHex(unsigned char const* data, int size)
{
	std::string s;
	char b[4];
	for(int i=0; i<size; ++i)
	{
		std::snprintf(b, sizeof(b), i ? " %02X" : "%02X", data[i]);
		s += b;
	}
	return s;
}

// Characters from 128 up become '?', so differences between them are lost.
inline std::string narrow(Relay::Common::JString const& s)
{
	std::string r;
	for(unsigned i=0; i<s.length(); ++i)
		r += static_cast<char>(s.cstr()[i] < 128 ? s.cstr()[i] : '?');
	return r;
}

}
