#include "audio/linux/SKAudioOutput.h"

#include "base/Log.h"

#include <AL/alext.h>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

constexpr int kSinkFrequency = 44100;
constexpr int kSinkChunkFrames = 441;  // 10 ms per render

struct SilentSink {
    std::thread thread;
    std::atomic<bool> quit{false};
};

std::mutex gMutex;
bool gCallerRendered = false;
int gCallerFrequency = 44100;
std::function<ALCdevice*()> gDefaultOpener;
// Never destroyed: a sink still open when the process exits must not end it with a
// running thread.
auto& gSinks = *new std::map<ALCdevice*, std::unique_ptr<SilentSink>>();
// Each loopback device with its render function, looked up once: the lookup compares names.
auto& gLoopbacks = *new std::map<ALCdevice*, LPALCRENDERSAMPLESSOFT>();

ALCdevice* openLoopbackDevice() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    return openLoopback ? openLoopback(nullptr) : nullptr;
}

ALCcontext* createLoopbackContext(ALCdevice* device, int frequency) {
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, frequency, 0};
    return alcCreateContext(device, attrs);
}

// Many sounds at once (a volley's hits, a shower of coins, each the same file started in the
// same frame) add up past full scale: the library's limiter brings such peaks down instead of
// clipping them, whatever sample format the device mixes in.
ALCcontext* createOutputContext(ALCdevice* device)
{
    if (!alcIsExtensionPresent(device, "ALC_SOFT_output_limiter"))
        return alcCreateContext(device, nullptr);
    const ALCint attrs[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    return alcCreateContext(device, attrs);
}

LPALCRENDERSAMPLESSOFT renderFunction(ALCdevice* device) {
    return reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
}

// Renders into a scratch buffer at the pace of the clock, like a card that nobody hears.
void runSink(ALCdevice* device, SilentSink* sink) {
    auto render = renderFunction(device);
    if (!render) return;
    std::vector<float> scratch(kSinkChunkFrames * 2);
    const auto chunk = std::chrono::microseconds(1000000LL * kSinkChunkFrames / kSinkFrequency);
    auto next = std::chrono::steady_clock::now();
    while (!sink->quit.load()) {
        render(device, scratch.data(), kSinkChunkFrames);
        next += chunk;
        auto now = std::chrono::steady_clock::now();
        if (next < now - 10 * chunk) next = now;  // fell far behind: do not race to catch up
        std::this_thread::sleep_until(next);
    }
}

// ALSA's library prints its own lines (no card, no configuration) when a backend probes it.
void quietAlsaMessages(const char*, int, const char*, int, const char*, ...) { }
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

// The default device, opened without the sound libraries' own error lines: where no card
// exists the user is told once, by the caller, that sound is silent.
ALCdevice* openDefaultDeviceQuietly()
{
    // OpenAL-soft reads its log level when it first starts; a level the user set stays.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // The same ALSA library OpenAL-soft loads; kept loaded, so its handler stays ours
    // while the backends probe it, and is given back afterwards.
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    SetAlsaErrorHandler setHandler =
        alsa ? reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")) : nullptr;
    if (setHandler)
        setHandler(quietAlsaMessages);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (setHandler)
        setHandler(nullptr);
    return device;
}

}  // namespace

bool SKAudioOutput::open(ALCdevice** device, ALCcontext** context) {
    *device = nullptr;
    *context = nullptr;
    bool callerRendered;
    int callerFrequency;
    std::function<ALCdevice*()> opener;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        callerRendered = gCallerRendered;
        callerFrequency = gCallerFrequency;
        opener = gDefaultOpener;
    }

    if (callerRendered) {
        ALCdevice* loopback = openLoopbackDevice();
        if (!loopback) return false;
        ALCcontext* ctx = createLoopbackContext(loopback, callerFrequency);
        if (!ctx) {
            alcCloseDevice(loopback);
            return false;
        }
        std::lock_guard<std::mutex> lock(gMutex);
        gLoopbacks[loopback] = renderFunction(loopback);
        *device = loopback;
        *context = ctx;
        return true;
    }

    ALCdevice* dev = opener ? opener() : openDefaultDeviceQuietly();
    if (dev) {
        *device = dev;
        *context = createOutputContext(dev);
        return true;
    }

    ALCdevice* sinkDevice = openLoopbackDevice();
    ALCcontext* ctx = sinkDevice ? createLoopbackContext(sinkDevice, kSinkFrequency) : nullptr;
    if (!ctx) {
        if (sinkDevice) alcCloseDevice(sinkDevice);
        e2d::log("no audio output device and no loopback device: sound is off");
        return false;
    }
    // Like a card nobody hears: the loopback device renders at the clock's pace.
    e2d::log("no audio output device: sound is silent");
    auto sink = std::make_unique<SilentSink>();
    SilentSink* raw = sink.get();
    {
        std::lock_guard<std::mutex> lock(gMutex);
        gLoopbacks[sinkDevice] = renderFunction(sinkDevice);
        gSinks[sinkDevice] = std::move(sink);
    }
    raw->thread = std::thread(runSink, sinkDevice, raw);
    *device = sinkDevice;
    *context = ctx;
    return true;
}

void SKAudioOutput::close(ALCcontext* context, ALCdevice* device) {
    std::unique_ptr<SilentSink> sink;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        auto it = gSinks.find(device);
        if (it != gSinks.end()) {
            sink = std::move(it->second);
            gSinks.erase(it);
        }
        gLoopbacks.erase(device);
    }
    if (sink) {
        sink->quit.store(true);
        if (sink->thread.joinable()) sink->thread.join();
    }
    if (context) {
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
}

bool SKAudioOutput::isSilentSink(ALCdevice* device) {
    std::lock_guard<std::mutex> lock(gMutex);
    return gSinks.count(device) != 0;
}

void SKAudioOutput::setCallerRendered(bool on, int frequency) {
    std::lock_guard<std::mutex> lock(gMutex);
    gCallerRendered = on;
    gCallerFrequency = frequency;
}

void SKAudioOutput::setDefaultDeviceOpener(std::function<ALCdevice*()> opener) {
    std::lock_guard<std::mutex> lock(gMutex);
    gDefaultOpener = std::move(opener);
}

std::vector<float> SKAudioOutput::render(ALCdevice* device, int frames) {
    std::vector<float> out(frames > 0 ? static_cast<size_t>(frames) * 2 : 0);
    if (!render(device, frames, out.data()))
        out.clear();
    return out;
}

bool SKAudioOutput::render(ALCdevice* device, int frames, float* out)
{
    LPALCRENDERSAMPLESSOFT render = nullptr;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        auto it = gLoopbacks.find(device);
        if (!device || frames <= 0 || it == gLoopbacks.end() || gSinks.count(device))
            return false;
        render = it->second;
    }
    if (!render)
        return false;
    render(device, out, frames);
    return true;
}
