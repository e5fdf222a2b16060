/*
 * Converts between an int and four bytes, highest byte first, by shifting, so the result does not
 * depend on the byte order of the host.
 */
#pragma once
// 32-bit big-endian fields of frames and datagrams.
namespace Relay { namespace Realtime { namespace Internal { namespace BigEndian {

inline void put32(unsigned char* p, int v)
{
	// Shifting the unsigned form keeps the bit pattern of negative values: -2 is stored as FF FF
	// FF FE.
	unsigned u = static_cast<unsigned>(v);
	p[0] = static_cast<unsigned char>(u >> 24);
	p[1] = static_cast<unsigned char>(u >> 16);
	p[2] = static_cast<unsigned char>(u >> 8);
	p[3] = static_cast<unsigned char>(u);
}

inline int get32(unsigned char const* p)
{
	// Each byte is widened to unsigned first; as a promoted int, a first byte of 0x80 or more
	// would be shifted into the sign bit.
	return static_cast<int>((unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | unsigned(p[3]));
}

} } } }
