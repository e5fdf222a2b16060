/*
 * Implements the helpers that let the sound tests run without a sound card: it builds square-wave
 * files, runs queued and per-frame callbacks by hand, and renders audio on request. SetUp switches
 * the global hooks to that manual mode and makes a fresh temp folder, and TearDown ends the shared
 * sound objects before it puts the hooks back. Those settings are process-wide, so a derived
 * fixture that skipped the base TearDown would pass them on to the next test.
 */
#include "AudioTestSupport.h"

#include "audio/SKAudioManager.h"
#include "audio/SimpleAudioEngine.h"
#include "audio/linux/SKAudioOutput.h"
#include "audio/linux/SKAudioPlayer.h"
#include "audio/linux/SKAudioSession.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace audiotest {

namespace {

// OpenAL picks its backends at its first call: the tests want its null output driver in
// place of a sound card whatever ran before in this process (the ctest environment list
// does not reach the test processes).
const bool kNullDriver = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

// Appends the low 16 bits, lowest byte first as RIFF requires: 0x1234 becomes 34 12. Higher bits
// are dropped.
void put16(std::vector<unsigned char>& v, uint32_t x) {
    v.push_back(x & 0xFF);
    v.push_back((x >> 8) & 0xFF);
}
void put32(std::vector<unsigned char>& v, uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}
// Copies exactly four characters without the terminator, so the tag must have that many.
void putTag(std::vector<unsigned char>& v, const char* tag) { v.insert(v.end(), tag, tag + 4); }
}  // namespace

std::vector<unsigned char> waveBytes(int channels, int bits, int rate, const std::vector<unsigned char>& data,
                                     uint16_t formatTag) {
    std::vector<unsigned char> v;
    putTag(v, "RIFF");
    // 36 is what follows the size field apart from the samples: 4 bytes for WAVE, 24 for the fmt
    // chunk with its header and 8 for the data chunk's header.
    put32(v, static_cast<uint32_t>(36 + data.size()));
    putTag(v, "WAVE");
    putTag(v, "fmt ");
    put32(v, 16);
    put16(v, formatTag);
    put16(v, channels);
    put32(v, rate);
    put32(v, rate * channels * bits / 8);
    put16(v, channels * bits / 8);
    put16(v, bits);
    putTag(v, "data");
    put32(v, static_cast<uint32_t>(data.size()));
    v.insert(v.end(), data.begin(), data.end());
    return v;
}

std::vector<unsigned char> squareSamples(int channels, int bits, int frames, int amplitude) {
    std::vector<unsigned char> v;
    for (int f = 0; f < frames; ++f) {
        // 50 frames high and 50 low make a period of 100 frames, which is 441 Hz at a rate of
        // 44100.
        const bool high = (f / 50) % 2 == 0;
        for (int c = 0; c < channels; ++c) {
            if (bits == 8) {
                // 8-bit wave samples are unsigned around 128, so an amplitude of 16000 gives 16000
                // / 256 = 62 and the bytes 190 and 66.
                v.push_back(static_cast<unsigned char>(128 + (high ? amplitude : -amplitude) / 256));
            } else {
                const int16_t s = static_cast<int16_t>(high ? amplitude : -amplitude);
                put16(v, static_cast<uint16_t>(s));
            }
        }
    }
    return v;
}

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool writeEncoded(const std::string& path, int format, int channels, int rate, int frames) {
    SF_INFO info;
    std::memset(&info, 0, sizeof(info));
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return false;
    std::vector<short> pcm(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) pcm[i * channels + c] = ((i / 50) % 2 == 0) ? 12000 : -12000;
    }
    sf_writef_short(f, pcm.data(), frames);
    sf_close(f);
    return true;
}

void ManualLoop::performInMainThread(std::function<void()> fn) {
    // The lock lets other threads queue work while the test thread ticks.
    std::lock_guard<std::mutex> lock(_mutex);
    _queue.push_back(std::move(fn));
}

void ManualLoop::schedulePerFrame(void* owner, std::function<void(float)> fn) { _perFrame[owner] = std::move(fn); }

void ManualLoop::unschedulePerFrame(void* owner) { _perFrame.erase(owner); }

void ManualLoop::tick(float dt) {
    auto perFrame = _perFrame;  // callbacks may unschedule themselves
    for (auto& entry : perFrame) {
        // An earlier callback in this tick may have removed this owner, and its copied function
        // must then not run.
        if (_perFrame.count(entry.first)) entry.second(dt);
    }
    std::vector<std::function<void()>> queue;
    {
        // The queue is taken under the lock and run outside it, so a function may queue more work
        // without deadlock; that work waits for the next tick.
        std::lock_guard<std::mutex> lock(_mutex);
        queue.swap(_queue);
    }
    for (auto& fn : queue) fn();
}

void AudioFixture::SetUp() {
    char tmpl[] = "/tmp/e2d-audio-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    _dir = tmpl;
    SKAudioOutput::setCallerRendered(true);
    SKAudioPlayer::setWorkerFeeding(false);
    SKAudioHooks::setMainLoop(&loop);
    SKAudioSession::sharedInstance()->reset();
}

void AudioFixture::TearDown() {
    // The shared sound objects go while the manual loop is still hooked up for them.
    SimpleAudioEngine::end();
    SKAudioManager::end();
    SKAudioSession::sharedInstance()->reset();
    SKAudioHooks::setMainLoop(nullptr);
    SKAudioHooks::setPathResolver(nullptr);
    SKAudioPlayer::setWorkerFeeding(true);
    SKAudioOutput::setCallerRendered(false);
    SKAudioOutput::setDefaultDeviceOpener(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
}

std::string AudioFixture::wave(const std::string& name, int frames, int channels, int rate, int amplitude) {
    const std::string p = path(name);
    writeFile(p, waveBytes(channels, 16, rate, squareSamples(channels, 16, frames, amplitude)));
    return p;
}

std::vector<float> AudioFixture::render(int frames) {
    ALCcontext* ctx = alcGetCurrentContext();
    // Without a current context the result is empty and peak() of it is 0, so a lost context reads
    // as silence.
    return ctx ? SKAudioOutput::render(alcGetContextsDevice(ctx), frames) : std::vector<float>();
}

float AudioFixture::peak(const std::vector<float>& samples) {
    float p = 0.f;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

float AudioFixture::peakOfChannel(const std::vector<float>& samples, int channel) {
    float p = 0.f;
    for (size_t i = channel; i < samples.size(); i += 2) p = std::max(p, std::fabs(samples[i]));
    return p;
}

}  // namespace audiotest
