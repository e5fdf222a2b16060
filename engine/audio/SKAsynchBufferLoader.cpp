/*
 * Works through a list of load requests on one worker thread, reporting progress to the sound
 * engine after each file. The owner's thread talks to the worker through two atomic flags and a
 * failure list guarded by a mutex. The engine is a plain pointer and must outlive the worker.
 */
#include "audio/SKAsynchBufferLoader.h"

#include "audio/SKNotifications.h"
#include "audio/SKSoundEngine.h"

#include <AL/alext.h>

namespace {

// The loader works on the engine's context whatever another thread makes current (an
// interruption clears the process's current context).
class ThreadContext {
public:
    explicit ThreadContext(ALCcontext* context)
    {
        // Without the extension _set stays null, and the thread uses the process's current
        // context.
        if (!context || !alcIsExtensionPresent(nullptr, "ALC_EXT_thread_local_context"))
            return;
        _set = reinterpret_cast<PFNALCSETTHREADCONTEXTPROC>(alcGetProcAddress(nullptr, "alcSetThreadContext"));
        if (_set && !_set(context))
            _set = nullptr;
    }
    ~ThreadContext()
    {
        if (_set)
            _set(nullptr);
    }
    ThreadContext(const ThreadContext&) = delete;
    ThreadContext& operator=(const ThreadContext&) = delete;

private:
    PFNALCSETTHREADCONTEXTPROC _set = nullptr;
};

} // namespace

SKAsynchBufferLoader::SKAsynchBufferLoader(std::vector<SKBufferLoadRequest> requests, SKSoundEngine* soundEngine)
    : _loadRequests(std::move(requests))
    , _soundEngine(soundEngine)
{
}

SKAsynchBufferLoader::~SKAsynchBufferLoader()
{
    // Cancelling first keeps the join from waiting for the whole list.
    cancel();
    if (_thread.joinable())
        _thread.join();
}

void SKAsynchBufferLoader::start()
{
    // The thread stays joinable after main returns, so a second start does nothing.
    if (!_thread.joinable())
        _thread = std::thread([this] { main(); });
}

std::vector<int> SKAsynchBufferLoader::failedSoundIds() const
{
    std::lock_guard<std::mutex> lock(_resultMutex);
    return _failed;
}

void SKAsynchBufferLoader::main()
{
    ThreadContext context(_soundEngine->openALContext());
    float progress = 0.f;
    _soundEngine->setAsynchLoadProgress(progress);
    // Four requests give steps of 0.25; an empty list takes 1 and avoids dividing by zero.
    const float step = _loadRequests.empty() ? 1.f : 1.f / static_cast<float>(_loadRequests.size());
    for (const auto& r : _loadRequests) {
        if (_cancelled.load())
            break;
        if (!_soundEngine->loadBufferFromFile(r.soundId, r.filePath)) {
            std::lock_guard<std::mutex> lock(_resultMutex);
            _failed.push_back(r.soundId);
        }
        progress += step;
        _soundEngine->setAsynchLoadProgress(progress);
    }
    // A cancelled run counts as finished but posts no completion notice, even if the cancel came
    // during the last file.
    if (_cancelled.load()) {
        _finished.store(true);
        return;
    }
    _soundEngine->setAsynchLoadProgress(1.0f);
    // Set before the notice, which is posted from this worker thread, so its observers already see
    // finished() as true.
    _finished.store(true);
    SKNotifications::post(kCDN_AsynchLoadComplete);
}
