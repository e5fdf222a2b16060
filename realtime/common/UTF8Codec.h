#pragma once
// UTF-8 conversions of our own (independent of the C locale).
#include <cstddef>

namespace Relay { namespace Common { namespace Helpers { namespace UTF8Codec {

// Bytes of one step starting at a byte, by its lead bits.
unsigned stepFor(unsigned char lead);
// Characters in size bytes, one per step (a last step running past size still counts).
unsigned lenForSize(char const* bytes, size_t size);
size_t sizeForLen(char const* bytes, unsigned len);
// UTF-8 bytes of count wide characters; invalid code points count as U+FFFD.
size_t encodedSize(wchar_t const* src, size_t count);
// Encodes whole characters, at most dstSize bytes; returns bytes written.
size_t encode(wchar_t const* src, size_t count, char* dst, size_t dstSize);
// Decodes at most srcSize bytes (stopping at a zero byte) into at most dstCount characters;
// malformed sequences become U+FFFD and advance by their step. Returns characters written.
size_t decode(char const* src, size_t srcSize, wchar_t* dst, size_t dstCount);

} } } }
