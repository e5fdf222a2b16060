/*
 * Opens in steps, from extension to entry point, device and context, and stops at the first that
 * fails, keeping its reason; the context comes last, so a non-null one means every step succeeded.
 * Rendering then pulls samples through the device, and the destructor undoes the steps in reverse.
 */
#include "harness/AudioLoopback.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>

namespace e2dtest {

AudioLoopback::AudioLoopback(int frequency) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        _error = "ALC_SOFT_loopback is not available";
        return;
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!openLoopback) {
        _error = "alcLoopbackOpenDeviceSOFT not found";
        return;
    }
    _device = openLoopback(nullptr);
    if (!_device) {
        _error = "loopback device did not open";
        return;
    }
    // Pairs of key and value, ended by 0. render() relies on the stereo float layout asked for
    // here.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, frequency, 0};
    _context = alcCreateContext(_device, attrs);
    if (!_context) {
        _error = "loopback context was refused";
        alcCloseDevice(_device);
        _device = nullptr;
        return;
    }
    alcMakeContextCurrent(_context);
}

AudioLoopback::~AudioLoopback() {
    if (_context) {
        // Released first because a current context must not be destroyed; another context made
        // current since is left alone.
        if (alcGetCurrentContext() == _context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(_context);
    }
    if (_device) alcCloseDevice(_device);
}

std::vector<float> AudioLoopback::render(int frames) {
    // Two floats a frame: 512 frames give 1024 samples, all silent if nothing can render.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 0);
    if (!_device || frames <= 0) return out;
    auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(_device, "alcRenderSamplesSOFT"));
    if (renderSamples) renderSamples(_device, out.data(), frames);
    return out;
}

float AudioLoopback::peak(const std::vector<float>& samples) {
    float p = 0.f;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

}  // namespace e2dtest
