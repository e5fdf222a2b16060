/*
 * Turns a sound file into raw samples with the size, format and rate that OpenAL needs. The
 * extension picks the route: wave files are parsed here and keep their 8 or 16 bits, while other
 * files go through libsndfile and come out as 16-bit. Both routes read the whole file into memory
 * first and accept one or two channels. The result is a malloc block that the caller must release
 * with free; on failure it is null and the output parameters are left untouched.
 */
#include "audio/SKAudioDecoding.h"

#include <sndfile.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// Putting the bytes together by shifts makes the result independent of the host's byte order and
// of the pointer's alignment.
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

bool readSoundFile(const std::string& path, std::vector<unsigned char>* out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure. The upper limit keeps the length within int range. An empty file
    // is read successfully as an empty vector, which both decoders then refuse.
    if (size < 0 || size > static_cast<std::streamoff>(INT_MAX)) return false;
    in.seekg(0, std::ios::beg);
    out->resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(out->data()), size)) return false;
    return true;
}

// Callers check the channels and bits first: a depth other than 16 is taken as 8-bit, and more
// than one channel as stereo.
ALenum formatFor(int channels, int bits) {
    if (bits == 16) return channels > 1 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    return channels > 1 ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
}

// The 16-byte subformat tag of an extensible wave header that means integer PCM.
const unsigned char kPcmSubformat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                         0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Memory as a read-only stream for the converting decoder.
struct MemoryStream {
    // Borrowed memory, which must stay in place until the decoder is closed.
    const unsigned char* bytes;
    sf_count_t length;
    sf_count_t position;
};

sf_count_t memLength(void* user) { return static_cast<MemoryStream*>(user)->length; }
sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<MemoryStream*>(user);
    sf_count_t base = whence == SEEK_CUR ? m->position : whence == SEEK_END ? m->length : 0;
    sf_count_t target = base + offset;
    // The end itself is a valid position; beyond it the seek fails and the position stays. With
    // length 100, an offset of -10 from SEEK_END lands on 90.
    if (target < 0 || target > m->length) return -1;
    m->position = target;
    return m->position;
}
sf_count_t memRead(void* ptr, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryStream*>(user);
    if (count <= 0) return 0;
    // Near the end the count is cut short: at position 90 of 100, a request for 4096 bytes gives
    // 10, and the next one gives 0.
    const sf_count_t n = std::min(count, m->length - m->position);
    if (n <= 0) return 0;
    std::memcpy(ptr, m->bytes + m->position, static_cast<size_t>(n));
    m->position += n;
    return n;
}
// Fills the write slot of the callback table; the stream is opened for reading only.
sf_count_t memWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t memTell(void* user) { return static_cast<MemoryStream*>(user)->position; }

}  // namespace

std::string SKPathExtension(const std::string& path) {
    // Dropping the directories first keeps a dot in a folder name from counting: "a.b/Tone.WAV"
    // gives "wav", while "a.b/tone" and "tone." give an empty string.
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot + 1 >= name.size()) return "";
    std::string ext = name.substr(dot + 1);
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char above 127 may have.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// Walks the chunks until both the format and the data have been seen, in either order, passing
// over other kinds. The walk is bounded by the real length, not by the size in the RIFF header.
// Channels, depth and rate are checked after the walk.
void* SKParseWaveData(const unsigned char* bytes, size_t length, ALsizei* outSize, ALenum* outFormat,
                      ALsizei* outRate) {
    if (!bytes || length < 12) return nullptr;
    // "RIFX" (big-endian) and anything else that is not a little-endian wave file is refused.
    if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return nullptr;

    bool haveFormat = false, haveData = false;
    unsigned channels = 0, bits = 0;
    uint32_t rate = 0;
    size_t dataOffset = 0, dataLength = 0;

    size_t pos = 12;
    while (pos + 8 <= length && !(haveFormat && haveData)) {
        const unsigned char* chunk = bytes + pos;
        const uint32_t size = le32(chunk + 4);
        const size_t body = pos + 8;
        // The loop condition guarantees pos + 8 <= length, so this subtraction can't wrap around.
        const size_t available = length - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) return nullptr;
            const unsigned char* f = bytes + body;
            uint16_t tag = le16(f);
            // The extensible form keeps its real type in a 16-byte tag at offset 24, hence the
            // minimum of 40 bytes. Once that tag matches, the chunk is handled like plain PCM.
            if (tag == 0xFFFE) {
                if (size < 40 || std::memcmp(f + 24, kPcmSubformat, 16) != 0) return nullptr;
                tag = 1;
            }
            if (tag != 1) return nullptr;
            channels = le16(f + 2);
            rate = le32(f + 4);
            bits = le16(f + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            dataOffset = body;
            dataLength = std::min<size_t>(size, available);  // a cut-off file gives what it holds
            haveData = true;
        }
        // Chunks are padded to an even length, so a size of 5 moves on by 6 bytes.
        const size_t advance = static_cast<size_t>(size) + (size & 1u);
        // Leaves the loop without failing, so a cut-off data chunk at the end is still used if the
        // format came before it.
        if (advance > available) break;
        pos = body + advance;
    }

    if (!haveFormat || !haveData) return nullptr;
    if (channels < 1 || channels > 2) return nullptr;
    if (bits != 8 && bits != 16) return nullptr;
    if (rate == 0 || rate > static_cast<uint32_t>(INT_MAX)) return nullptr;
    const size_t frameBytes = channels * bits / 8;
    // For 16-bit stereo a frame is 2 * 16 / 8 = 4 bytes, so 4003 bytes of data become 4000.
    dataLength -= dataLength % frameBytes;  // OpenAL takes whole frames only
    // Caps the length at the largest whole number of frames that fits ALsizei, which is 2147483644
    // for 4-byte frames.
    dataLength = std::min<size_t>(dataLength, static_cast<size_t>(INT_MAX) - static_cast<size_t>(INT_MAX) % frameBytes);
    if (dataLength == 0) return nullptr;

    // The input belongs to the caller, so the samples are copied into a block of their own.
    void* samples = std::malloc(dataLength);
    if (!samples) return nullptr;
    std::memcpy(samples, bytes + dataOffset, dataLength);
    *outSize = static_cast<ALsizei>(dataLength);
    *outFormat = formatFor(static_cast<int>(channels), static_cast<int>(bits));
    *outRate = static_cast<ALsizei>(rate);
    return samples;
}

void* SKDecodeToPCM16(const unsigned char* bytes, size_t length, ALsizei* outSize, ALenum* outFormat,
                      ALsizei* outRate) {
    if (!bytes || length == 0) return nullptr;
    MemoryStream stream{bytes, static_cast<sf_count_t>(length), 0};
    SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    SF_INFO info;
    // libsndfile expects the format field to be zero when it opens a file for reading.
    std::memset(&info, 0, sizeof(info));
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &stream);
    if (!file) return nullptr;

    void* result = nullptr;
    const int channels = info.channels;
    if (channels >= 1 && channels <= 2 && info.samplerate > 0) {
        const size_t frameBytes = 2u * static_cast<size_t>(channels);
        // This limit keeps frames * frameBytes within ALsizei when the size is handed out.
        const size_t maxFrames = static_cast<size_t>(INT_MAX) / frameBytes;
        // Decoded straight into the buffer handed on, grown by doubling: collected apart and
        // copied at the end, every sound was held twice and copied once more than needed.
        const size_t kChunkFrames = 4096;
        size_t frames = 0, capacity = 0;
        short* pcm = nullptr;
        bool failed = false;
        for (;;) {
            // Makes room for a full chunk before each read. The first pass allocates 16384 frames;
            // four full chunks use them up, and the fifth pass grows the buffer to 32768.
            if (capacity - frames < kChunkFrames) {
                const size_t grown = std::max<size_t>(capacity * 2, 4 * kChunkFrames);
                // The result goes into a separate pointer because a failed realloc leaves the old
                // block allocated, and pcm must still point to it for the free below.
                void* bigger = std::realloc(pcm, grown * frameBytes);
                if (!bigger) {
                    failed = true;
                    break;
                }
                pcm = static_cast<short*>(bigger);
                capacity = grown;
            }
            // frames counts whole frames, while pcm points to single samples, hence the
            // multiplication by channels.
            const sf_count_t got = sf_readf_short(file, pcm + frames * channels, static_cast<sf_count_t>(kChunkFrames));
            if (got <= 0) break;
            // An overlong sound is refused as a whole, not cut to the limit.
            if (frames + static_cast<size_t>(got) > maxFrames) {
                failed = true;
                break;
            }
            frames += static_cast<size_t>(got);
        }
        // A read that stops on a decoder error looks like the end of the file in the loop, so the
        // error state is checked here and a partly decoded sound is dropped.
        if (!failed && frames > 0 && sf_error(file) == SF_ERR_NO_ERROR) {
            result = pcm;
            // Ownership has passed to result; the free below then does nothing, while on the other
            // paths it releases the buffer.
            pcm = nullptr;
            *outSize = static_cast<ALsizei>(frames * frameBytes);
            *outFormat = formatFor(channels, 16);
            *outRate = static_cast<ALsizei>(info.samplerate);
        }
        std::free(pcm);
    }
    sf_close(file);
    return result;
}

void* CDloadWaveAudioData(const std::string& path, ALsizei* outSize, ALenum* outFormat, ALsizei* outRate) {
    std::vector<unsigned char> bytes;
    if (!readSoundFile(path, &bytes))
        return nullptr;
    return SKParseWaveData(bytes.data(), bytes.size(), outSize, outFormat, outRate);
}

// The contents aren't checked for a particular container: whatever libsndfile can open is decoded.
void* CDloadCafAudioData(const std::string& path, ALsizei* outSize, ALenum* outFormat, ALsizei* outRate) {
    std::vector<unsigned char> bytes;
    if (!readSoundFile(path, &bytes))
        return nullptr;
    return SKDecodeToPCM16(bytes.data(), bytes.size(), outSize, outFormat, outRate);
}

void* SKGetOpenALAudioData(const std::string& path, ALsizei* outSize, ALenum* outFormat, ALsizei* outRate) {
    const std::string ext = SKPathExtension(path);
    // A path without an extension is tried as a wave file. The extension is already in lower case,
    // so "tone.WAV" takes the wave route too.
    if (!ext.empty() && ext != "wav") return CDloadCafAudioData(path, outSize, outFormat, outRate);
    return CDloadWaveAudioData(path, outSize, outFormat, outRate);
}
