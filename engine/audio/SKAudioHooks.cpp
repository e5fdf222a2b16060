/*
 * Holds two replaceable hooks behind one mutex, a path resolver and a frame loop, and falls back
 * to the file utility and the director's scheduler when none is set. The default loop passes work
 * through a temporary SKSchedulerMainLoop to the current scheduler; without a scheduler the work
 * is dropped. The mutex covers reading and replacing the hooks, not the calls made through them.
 */
#include "audio/SKAudioHooks.h"

#include "2d/Director.h"
#include "base/Scheduler.h"
#include "platform/FileUtils.h"

#include <memory>
#include <mutex>

namespace {

std::mutex gHooksMutex;
SKAudioHooks::PathResolver gResolver;
SKMainLoop* gLoop = nullptr;

std::string defaultResolve(const std::string& name) {
    return e2d::FileUtils::getInstance()->fullPathForFilename(name);
}

// The director's scheduler, looked up on every main-thread call since the director can
// be purged and made again.
class DirectorLoop : public SKMainLoop {
public:
    void performInMainThread(std::function<void()> fn) override {
        SKSchedulerMainLoop(scheduler()).performInMainThread(std::move(fn));
    }
    void schedulePerFrame(void* owner, std::function<void(float)> fn) override {
        SKSchedulerMainLoop(scheduler()).schedulePerFrame(owner, std::move(fn));
    }
    void unschedulePerFrame(void* owner) override { SKSchedulerMainLoop(scheduler()).unschedulePerFrame(owner); }
    Poster mainThreadPoster() override {
        e2d::Scheduler* s = scheduler();
        // With no scheduler the worker still gets a callable poster, which discards what it is
        // given.
        if (!s) return [](std::function<void()>) {};
        s->retain();  // kept alive for the worker even if the director goes first
        // Copies of the poster share this one retain; the release comes when the last copy goes,
        // on whichever thread that happens.
        std::shared_ptr<e2d::Scheduler> held(s, [](e2d::Scheduler* p) { p->release(); });
        return [held](std::function<void()> fn) { held->performFunctionInMainThread(fn); };
    }

private:
    static e2d::Scheduler* scheduler() { return e2d::Director::getInstance()->getScheduler(); }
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
        // The resolver is copied out and run unlocked, so it may itself call into these hooks
        // without deadlocking.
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
    static DirectorLoop director;
    std::lock_guard<std::mutex> lock(gHooksMutex);
    // The pointer is used after the lock is gone, so a replacement loop must outlive its last
    // user.
    return gLoop ? gLoop : &director;
}

void setMainLoop(SKMainLoop* loop) {
    std::lock_guard<std::mutex> lock(gHooksMutex);
    gLoop = loop;
}

}  // namespace SKAudioHooks
