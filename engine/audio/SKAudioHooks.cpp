#include "audio/SKAudioHooks.h"

#include "base/Scheduler.h"
#include "platform/FileUtils.h"

#include <mutex>

namespace {

std::mutex gHooksMutex;
SKAudioHooks::PathResolver gResolver;
SKMainLoop* gLoop = nullptr;

std::string defaultResolve(const std::string& name) {
    return e2d::FileUtils::getInstance()->fullPathForFilename(name);
}

// Until a frame loop is wired, posted work has nowhere to run and is dropped.
class DetachedLoop : public SKMainLoop {
public:
    void performInMainThread(std::function<void()>) override {}
    void schedulePerFrame(void*, std::function<void(float)>) override {}
    void unschedulePerFrame(void*) override {}
};

}  // namespace

void SKSchedulerMainLoop::performInMainThread(std::function<void()> fn) {
    if (_scheduler) _scheduler->performFunctionInMainThread(fn);
}

void SKSchedulerMainLoop::schedulePerFrame(void* owner, std::function<void(float)> fn) {
    if (_scheduler) _scheduler->schedulePerFrame(fn, owner, 0, false);
}

void SKSchedulerMainLoop::unschedulePerFrame(void* owner) {
    if (_scheduler) _scheduler->unscheduleUpdate(owner);
}

namespace SKAudioHooks {

std::string fullPathForFilename(const std::string& name) {
    PathResolver resolver;
    {
        std::lock_guard<std::mutex> lock(gHooksMutex);
        resolver = gResolver;
    }
    return resolver ? resolver(name) : defaultResolve(name);
}

void setPathResolver(PathResolver resolver) {
    std::lock_guard<std::mutex> lock(gHooksMutex);
    gResolver = std::move(resolver);
}

SKMainLoop* mainLoop() {
    static DetachedLoop detached;
    std::lock_guard<std::mutex> lock(gHooksMutex);
    return gLoop ? gLoop : &detached;
}

void setMainLoop(SKMainLoop* loop) {
    std::lock_guard<std::mutex> lock(gHooksMutex);
    gLoop = loop;
}

}  // namespace SKAudioHooks
