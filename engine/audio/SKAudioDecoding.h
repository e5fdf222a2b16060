#pragma once
// Whole-file decoding of sound effects into interleaved little-endian PCM that OpenAL
// accepts. Files named .wav (or with no extension) are read raw: 8 or 16 bits, 1 or 2
// channels, little-endian PCM, nothing else. Every other file is converted to 16-bit PCM.
// Each returns a malloc'd block (the caller frees it) or null; the out values are only
// written on success.
#include <AL/al.h>

#include <cstddef>
#include <string>

void* SKGetOpenALAudioData(const std::string& path, ALsizei* outSize, ALenum* outFormat, ALsizei* outRate);
void* CDloadWaveAudioData(const std::string& path, ALsizei* outSize, ALenum* outFormat, ALsizei* outRate);
void* CDloadCafAudioData(const std::string& path, ALsizei* outSize, ALenum* outFormat, ALsizei* outRate);

// The same readers over bytes in memory.
void* SKParseWaveData(const unsigned char* bytes, size_t length, ALsizei* outSize, ALenum* outFormat,
                      ALsizei* outRate);
void* SKDecodeToPCM16(const unsigned char* bytes, size_t length, ALsizei* outSize, ALenum* outFormat,
                      ALsizei* outRate);

// The lower-cased extension of the last path component ("" when there is none).
std::string SKPathExtension(const std::string& path);
