/*
 * Tests the two ways from a sound file to samples for OpenAL: a raw reader that copies plain wave
 * data as it is, and a converting reader that turns other formats into 16-bit samples. Expected
 * sizes, formats and rates are checked on files built in memory or encoded to disk, and a further
 * test shows how the file extension picks the reader. Both readers are also fed thousands of
 * damaged inputs, where refusing is as good as decoding but whatever comes back must be
 * consistent. The results live in a small holder that frees the samples.
 */
#include "AudioTestSupport.h"

#include "audio/SKAudioDecoding.h"

#include <sndfile.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

using namespace audiotest;

namespace {

// Owns the samples, which the readers allocate so that std::free can release them. Copying a
// filled holder would free them twice, so it is handed on by pointer. The value -7 is neither a
// real size, format nor rate, and shows whether a reader wrote to its outputs.
struct Decoded {
    void* samples = nullptr;
    ALsizei size = -7;
    ALenum format = -7;
    ALsizei rate = -7;
    ~Decoded() { std::free(samples); }
};

void parse(const std::vector<unsigned char>& bytes, Decoded* d) {
    d->samples = SKParseWaveData(bytes.data(), bytes.size(), &d->size, &d->format, &d->rate);
}

std::vector<unsigned char> withChunkBeforeFormat(const std::vector<unsigned char>& wave) {
    // "LIST" chunk of odd size (padded to even) between "WAVE" and "fmt ".
    std::vector<unsigned char> v(wave.begin(), wave.begin() + 12);
    // The chunk states a length of 3 but occupies 4 bytes after its header. A reader that skips
    // just 3 would look for the next chunk one byte too early and miss the format.
    const unsigned char list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    v.insert(v.end(), list, list + sizeof(list));
    v.insert(v.end(), wave.begin() + 12, wave.end());
    return v;
}

}  // namespace

TEST(WaveReader, AcceptsOnlyLittleEndianPcmOfEightOrSixteenBitsAndOneOrTwoChannels) {
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        bool ok;
        ALenum format;
        ALsizei size;
    };
    const auto mono16 = waveBytes(1, 16, 22050, squareSamples(1, 16, 100, 9000));
    auto bigEndian = mono16;
    std::memcpy(bigEndian.data(), "RIFX", 4);
    auto cut = mono16;
    cut.resize(cut.size() - 51);  // the data chunk claims more than the file holds; half a frame too
    // Sizes are frames * channels * bytes per sample, so 100 stereo frames of 16 bits give 400.
    // The cut file keeps 200 - 51 = 149 bytes of data, rounded down to 148, a whole number of
    // 2-byte frames. The first 36 bytes of a wave file end just before the data chunk's header.
    const Case cases[] = {
        {"mono 16", mono16, true, AL_FORMAT_MONO16, 200},
        {"stereo 16", waveBytes(2, 16, 44100, squareSamples(2, 16, 100, 9000)), true, AL_FORMAT_STEREO16, 400},
        {"mono 8", waveBytes(1, 8, 8000, squareSamples(1, 8, 100, 9000)), true, AL_FORMAT_MONO8, 100},
        {"stereo 8", waveBytes(2, 8, 8000, squareSamples(2, 8, 100, 9000)), true, AL_FORMAT_STEREO8, 200},
        {"chunk before format", withChunkBeforeFormat(mono16), true, AL_FORMAT_MONO16, 200},
        {"cut off data", cut, true, AL_FORMAT_MONO16, 148},
        {"24 bits", waveBytes(1, 24, 44100, std::vector<unsigned char>(300, 1)), false, 0, 0},
        {"three channels", waveBytes(3, 16, 44100, std::vector<unsigned char>(600, 1)), false, 0, 0},
        {"float samples", waveBytes(1, 32, 44100, std::vector<unsigned char>(400, 0), 3), false, 0, 0},
        {"big-endian", bigEndian, false, 0, 0},
        {"no data", std::vector<unsigned char>(mono16.begin(), mono16.begin() + 36), false, 0, 0},
        {"empty", {}, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded d;
        parse(c.bytes, &d);
        if (!c.ok) {
            EXPECT_EQ(d.samples, nullptr);
            EXPECT_EQ(d.size, -7) << "out values stay untouched on failure";
            continue;
        }
        ASSERT_NE(d.samples, nullptr);
        EXPECT_EQ(d.format, c.format);
        EXPECT_EQ(d.size, c.size);
    }
    Decoded d;
    parse(mono16, &d);
    EXPECT_EQ(d.rate, 22050);
    // The samples start at byte 44: 12 for the file header, 24 for the format chunk and 8 for the
    // data chunk's header.
    EXPECT_EQ(std::memcmp(d.samples, mono16.data() + 44, 200), 0) << "samples are copied as they are";
}

TEST(WaveReader, SurvivesMutatedFiles) {
    const auto seed = waveBytes(2, 16, 44100, squareSamples(2, 16, 64, 9000));
    // The fixed seed makes a failing round repeatable.
    std::mt19937 rng(20261215);
    for (int i = 0; i < 5000; ++i) {
        auto bytes = seed;
        const int edits = 1 + static_cast<int>(rng() % 6);
        for (int e = 0; e < edits; ++e) {
            // An edit overwrites a byte, cuts the file to a random length that may be 0, or
            // inserts a byte anywhere, including at the end.
            switch (rng() % 3) {
                case 0: bytes[rng() % bytes.size()] = static_cast<unsigned char>(rng()); break;
                case 1: bytes.resize(rng() % (bytes.size() + 1)); break;
                default: bytes.insert(bytes.begin() + rng() % (bytes.size() + 1), static_cast<unsigned char>(rng())); break;
            }
            // This leaves the loop over the edits, since overwriting in an empty file would take a
            // remainder by 0.
            if (bytes.empty()) break;
        }
        Decoded d;
        parse(bytes, &d);
        if (d.samples) {
            ASSERT_GT(d.size, 0);
            // The raw reader copies without expanding, so a result larger than the file would mean
            // it read past the end.
            ASSERT_LE(static_cast<size_t>(d.size), bytes.size());
            // The four OpenAL formats have consecutive values from mono 8 to stereo 16, so a range
            // check covers them.
            ASSERT_TRUE(d.format >= AL_FORMAT_MONO8 && d.format <= AL_FORMAT_STEREO16);
        }
    }
}

TEST_F(AudioFixture, ConvertingReaderGivesSixteenBitPcm) {
    struct Case {
        const char* name;
        int format;
        int channels;
        int rate;
        ALenum alFormat;
    };
    const Case cases[] = {
        {"a.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1, 22050, AL_FORMAT_MONO16},
        {"b.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, AL_FORMAT_STEREO16},
        {"c.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_24, 1, 32000, AL_FORMAT_MONO16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeEncoded(path(c.name), c.format, c.channels, c.rate, 4410));
        Decoded d;
        d.samples = SKGetOpenALAudioData(path(c.name), &d.size, &d.format, &d.rate);
        ASSERT_NE(d.samples, nullptr);
        EXPECT_EQ(d.format, c.alFormat);
        EXPECT_EQ(d.rate, c.rate);
        EXPECT_EQ(d.size % (2 * c.channels), 0);
        // Lossy formats may not give back the exact number of frames, so 90 percent is enough. For
        // mono that is 2 * 4410 * 9 / 10 = 7938 bytes.
        EXPECT_GE(d.size, 2 * c.channels * 4410 * 9 / 10);
    }
    // The file itself is valid, so the refusal comes from its channel count and not from decoding.
    ASSERT_TRUE(writeEncoded(path("quad.caf"), SF_FORMAT_CAF | SF_FORMAT_PCM_16, 4, 44100, 100));
    Decoded quad;
    quad.samples = SKGetOpenALAudioData(path("quad.caf"), &quad.size, &quad.format, &quad.rate);
    EXPECT_EQ(quad.samples, nullptr) << "more than two channels";
    Decoded missing;
    missing.samples = SKGetOpenALAudioData(path("nothing.mp3"), &missing.size, &missing.format, &missing.rate);
    EXPECT_EQ(missing.samples, nullptr);
}

TEST_F(AudioFixture, ExtensionChoosesTheReader) {
    // An 8-bit wave file keeps 8 bits on the raw path and becomes 16 bits on the converting one.
    const auto bytes = waveBytes(1, 8, 11025, squareSamples(1, 8, 100, 9000));
    struct Case {
        const char* name;
        ALenum format;
    };
    // Upper-case and missing extensions go to the raw reader. All five files hold the same wave
    // bytes, so the converting reader must recognise the content even under a name ending in mp3.
    const Case cases[] = {{"x.wav", AL_FORMAT_MONO8}, {"y.WAV", AL_FORMAT_MONO8}, {"noext", AL_FORMAT_MONO8},
                          {"z.mp3", AL_FORMAT_MONO16}, {"w.caf", AL_FORMAT_MONO16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path(c.name), bytes);
        Decoded d;
        d.samples = SKGetOpenALAudioData(path(c.name), &d.size, &d.format, &d.rate);
        ASSERT_NE(d.samples, nullptr);
        EXPECT_EQ(d.format, c.format);
        EXPECT_EQ(d.rate, 11025);
    }
    // A dot in a directory name does not count as an extension, and a real extension comes back in
    // lower case.
    EXPECT_EQ(SKPathExtension("dir.wav/file"), "");
    EXPECT_EQ(SKPathExtension("sfx/Hit.Mp3"), "mp3");
}

// Every frame comes back in its place and none past the end, whether the sound fits the first
// buffer or outgrows it several times, and whatever its last chunk holds.
TEST(ConvertingReader, GivesEveryFrameOfALongSoundInOrder)
{
    std::mt19937 rng(11);
    for (const int channels : {1, 2}) {
        // The counts sit at and around block borders: 4095 and 4096, one more than 4 * 4096, and
        // 100003, which leaves 1699 frames after 24 blocks of 4096.
        for (const int frames : {1, 4095, 4096, 16385, 100003}) {
            SCOPED_TRACE(testing::Message() << channels << " channels, " << frames << " frames");
            std::vector<unsigned char> samples(static_cast<size_t>(frames) * channels * 2);
            // Random content makes a swapped, repeated or lost stretch show up in the comparison,
            // which a regular wave could hide.
            for (unsigned char& b : samples)
                b = static_cast<unsigned char>(rng());
            const auto bytes = waveBytes(channels, 16, 22050, samples);
            Decoded d;
            d.samples = SKDecodeToPCM16(bytes.data(), bytes.size(), &d.size, &d.format, &d.rate);
            ASSERT_NE(d.samples, nullptr);
            EXPECT_EQ(d.format, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16);
            EXPECT_EQ(d.rate, 22050);
            // This must hold before the comparison below, which reads as many bytes as the
            // original has.
            ASSERT_EQ(static_cast<size_t>(d.size), samples.size());
            EXPECT_EQ(std::memcmp(d.samples, samples.data(), samples.size()), 0);
        }
    }
}

TEST(ConvertingReader, SurvivesMutatedFiles) {
    char tmpl[] = "/tmp/e2d-fuzz-XXXXXX.ogg";
    // The 4 is the length of ".ogg", which stays in place while the X's before it are replaced.
    const int fd = mkstemps(tmpl, 4);
    ASSERT_GE(fd, 0);
    // Only the unique name is needed here; the encoder gets the path, not this descriptor.
    close(fd);
    ASSERT_TRUE(writeEncoded(tmpl, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 8000, 800));
    std::ifstream in(tmpl, std::ios::binary);
    std::vector<unsigned char> seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The encoded bytes are in memory by now, and the rounds below work on copies of them.
    std::remove(tmpl);
    const auto wave = waveBytes(1, 16, 8000, squareSamples(1, 16, 200, 9000));
    ASSERT_FALSE(seed.empty());
    std::mt19937 rng(7);
    for (int i = 0; i < 600; ++i) {
        // Odd rounds damage the Ogg file and even rounds the wave file, 300 each.
        auto bytes = (i % 2) ? seed : wave;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            if (rng() % 4 == 0) {
                // The remainder is below the current size, so this cuts off at least one byte and
                // can empty the file, which ends the edits.
                bytes.resize(rng() % bytes.size());
            } else {
                bytes[rng() % bytes.size()] = static_cast<unsigned char>(rng());
            }
        }
        Decoded d;
        d.samples = SKDecodeToPCM16(bytes.data(), bytes.size(), &d.size, &d.format, &d.rate);
        if (d.samples) {
            // There is no upper limit against the input size here, because compressed data grows
            // when it is decoded.
            ASSERT_GT(d.size, 0);
            ASSERT_TRUE(d.format == AL_FORMAT_MONO16 || d.format == AL_FORMAT_STEREO16);
        }
    }
}
