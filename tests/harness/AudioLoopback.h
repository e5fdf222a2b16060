// OpenAL-soft's loopback device for tests: renders samples on demand, silently and
// deterministically, with no sound card and no backend.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <string>
#include <vector>

namespace e2dtest {

class AudioLoopback {
public:
    // Opens a loopback device (stereo, 32-bit float so that silence is exactly 0 with
    // no dither, `frequency` Hz) and makes its context
    // current. ok() is false, with a reason in error(), when the extension is missing.
    explicit AudioLoopback(int frequency = 44100);
    ~AudioLoopback();
    AudioLoopback(const AudioLoopback&) = delete;
    AudioLoopback& operator=(const AudioLoopback&) = delete;

    bool ok() const { return _context != nullptr; }
    const std::string& error() const { return _error; }
    ALCdevice* device() const { return _device; }
    ALCcontext* context() const { return _context; }

    // Renders `frames` stereo frames of what is playing now (interleaved, -1..1).
    std::vector<float> render(int frames);
    // Largest absolute sample value in a rendered block.
    static float peak(const std::vector<float>& samples);

private:
    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    std::string _error;
};

}  // namespace e2dtest
