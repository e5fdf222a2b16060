#pragma once
// The two places where the sound engine meets the rest of the engine: turning a sound
// name into a full path, and reaching the frame loop (work for the main thread, and
// work spread over the next frames). Both default to the engine's own services and can
// be replaced, e.g. by tests that drive frames by hand.
#include <functional>
#include <string>

class SKMainLoop {
public:
    using Poster = std::function<void(std::function<void()>)>;

    virtual ~SKMainLoop() = default;
    // Callable from any thread: fn runs later on the main thread, inside a frame.
    virtual void performInMainThread(std::function<void()> fn) = 0;
    // Asked on the main thread: a poster that a worker thread may keep and call later
    // (it posts like performInMainThread, without touching anything else of the engine).
    virtual Poster mainThreadPoster() {
        return [this](std::function<void()> fn) { performInMainThread(std::move(fn)); };
    }
    // fn(dt) runs once per frame on the main thread until unschedulePerFrame(owner).
    virtual void schedulePerFrame(void* owner, std::function<void(float)> fn) = 0;
    virtual void unschedulePerFrame(void* owner) = 0;
};

namespace e2d {
class Scheduler;
}

// The frame loop of an engine scheduler: main-thread work goes to its queue of functions
// for the main thread, per-frame work becomes a per-frame update at priority 0.
class SKSchedulerMainLoop : public SKMainLoop {
public:
    explicit SKSchedulerMainLoop(e2d::Scheduler* scheduler) : _scheduler(scheduler) {}
    void performInMainThread(std::function<void()> fn) override;
    void schedulePerFrame(void* owner, std::function<void(float)> fn) override;
    void unschedulePerFrame(void* owner) override;

private:
    e2d::Scheduler* _scheduler;
};

namespace SKAudioHooks {

using PathResolver = std::function<std::string(const std::string&)>;

// Full path of a sound name through the file utility's search paths (a name that is not
// found comes back as given).
std::string fullPathForFilename(const std::string& name);
// An empty resolver restores the default.
void setPathResolver(PathResolver resolver);

// The frame loop the sound engine posts to; never null. By default the director's
// scheduler (the director is reached only from the main thread).
SKMainLoop* mainLoop();
// Null restores the default. The caller keeps ownership.
void setMainLoop(SKMainLoop* loop);

}  // namespace SKAudioHooks
