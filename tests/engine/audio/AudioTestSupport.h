#pragma once
// Shared pieces of the sound tests: sound files written by the tests themselves, a frame
// loop driven by hand, and a fixture that renders every OpenAL device on demand.
#include "audio/SKAudioHooks.h"

#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace audiotest {

// A RIFF wave file as bytes: `frames` frames of a square wave, or the given sample bytes.
std::vector<unsigned char> waveBytes(int channels, int bits, int rate, const std::vector<unsigned char>& data,
                                     uint16_t formatTag = 1);
std::vector<unsigned char> squareSamples(int channels, int bits, int frames, int amplitude);
void writeFile(const std::string& path, const std::vector<unsigned char>& bytes);
// A file in one of the decoder's formats (e.g. SF_FORMAT_OGG | SF_FORMAT_VORBIS), square wave.
bool writeEncoded(const std::string& path, int format, int channels, int rate, int frames);

// Runs main-thread work and per-frame callbacks only when tick() is called.
class ManualLoop : public SKMainLoop {
public:
    void performInMainThread(std::function<void()> fn) override;
    void schedulePerFrame(void* owner, std::function<void(float)> fn) override;
    void unschedulePerFrame(void* owner) override;
    // One frame: the per-frame callbacks, then the queued functions.
    void tick(float dt);
    size_t scheduledCount() const { return _perFrame.size(); }

private:
    std::mutex _mutex;
    std::vector<std::function<void()>> _queue;
    std::map<void*, std::function<void(float)>> _perFrame;
};

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const { return _dir + "/" + name; }
    // A 16-bit wave file of `frames` frames in the temp folder; returns its path.
    std::string wave(const std::string& name, int frames, int channels = 1, int rate = 44100, int amplitude = 16000);
    // Renders `frames` stereo float frames from the current context's device.
    static std::vector<float> render(int frames);
    static float peak(const std::vector<float>& samples);
    static float peakOfChannel(const std::vector<float>& samples, int channel);

    ManualLoop loop;

private:
    std::string _dir;
};

}  // namespace audiotest
