#pragma once
// Where the OpenAL mixer renders to. The default output device is used when it opens;
// a machine without a sound card gets OpenAL's loopback device as a silent sink instead,
// rendered in real time by a thread of its own, so sounds start, play out and finish as
// they would on a card. Tests can ask for an unpaced loopback device that renders only
// when they call render(), which makes what was played checkable sample by sample.
#include <AL/al.h>
#include <AL/alc.h>

#include <functional>
#include <vector>

class SKAudioOutput {
public:
    // Opens a device and a context on it (not made current). False when nothing opens.
    static bool open(ALCdevice** device, ALCcontext** context);
    // Stops the silent sink's thread when there is one, then destroys and closes.
    static void close(ALCcontext* context, ALCdevice* device);

    // True for a device that open() made a silent sink of.
    static bool isSilentSink(ALCdevice* device);

    // Test seams. Caller-rendered mode: open() gives a loopback device (stereo, 32-bit
    // float, `frequency` Hz) that renders only in render().
    static void setCallerRendered(bool on, int frequency = 44100);
    // How the default device is opened (null restores alcOpenDevice(nullptr)).
    static void setDefaultDeviceOpener(std::function<ALCdevice*()> opener);
    // Renders `frames` stereo float frames from a loopback device; empty for other devices.
    static std::vector<float> render(ALCdevice* device, int frames);
    // The same into `out` (2 * `frames` floats), for callers that render often; false for
    // other devices, with `out` left as it was.
    static bool render(ALCdevice* device, int frames, float* out);
};
