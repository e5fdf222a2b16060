#include "platform/linux/DisplayLoop.h"

#include <SDL2/SDL.h>

#include "2d/Director.h"
#include "base/Log.h"
#include "base/UserDefault.h"
#include "platform/Application.h"
#include "platform/ApplicationNotices.h"
#include "platform/DirectorCaller.h"
#include "platform/linux/SDLSurfaceView.h"

namespace e2d {

FramePace paceRefresh(uint64_t now, uint64_t deadline, uint64_t period)
{
    if (now < deadline)
        return {deadline - now, deadline + period};
    if (now - deadline < period)
        return {0, deadline + period};
    return {0, now + period};
}

DisplayLoop::DisplayLoop(SDLSurfaceView* view)
    : _view(view)
    , _limit(-1)
    , _count(0)
    , _paced(true)
    , _pacedByDisplay(false)
    , _quit(false)
    , _background(false)
{
    if (_view) _view->retain();
}

DisplayLoop::~DisplayLoop()
{
    if (_view) _view->release();
}

void DisplayLoop::handleEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            if (!_quit)
                ApplicationNotices::post(kApplicationWillTerminateNotice);
            _quit = true;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            // The window's keyboard focus is the desktop's active state.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                ApplicationNotices::post(kApplicationWillResignActiveNotice);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                ApplicationNotices::post(kApplicationDidBecomeActiveNotice);
            // A minimised or hidden window is the desktop's background; each change is told
            // once (a window both minimised and hidden goes once). Losing the focus is no
            // background, and a restore from a maximised window is no foreground.
            Application* app = Application::getInstance();
            const Uint8 change = event.window.event;
            if (app && !_background && (change == SDL_WINDOWEVENT_MINIMIZED || change == SDL_WINDOWEVENT_HIDDEN)) {
                _background = true;
                app->applicationDidEnterBackground();
            } else if (app && _background &&
                       (change == SDL_WINDOWEVENT_RESTORED || change == SDL_WINDOWEVENT_SHOWN)) {
                _background = false;
                app->applicationWillEnterForeground();
            }
        }
        if (_view) _view->handleEvent(event);
    }
}

bool DisplayLoop::quitRequested()
{
    if (_quit)
        return true;
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

bool DisplayLoop::refresh()
{
    if (_quit || (_limit >= 0 && _count >= _limit)) return false;
    handleEvents();
    if (_quit) return false;
    DirectorCaller* caller = DirectorCaller::sharedDirectorCaller();
    // The director ending stops the loop (its view ends the caller).
    if (!caller->isMainLoopRunning()) return false;
    if (_fixedStep) {
        Director* director = Director::getInstance();
        director->runFrame(static_cast<float>(director->getAnimationInterval()), _drawFixedSteps);
    } else {
        caller->displayRefresh();
    }
    // The frame's saved values are committed with it: a crash loses at most one frame.
    UserDefault::commitFrameWrites();
    ++_count;
    return true;
}

long DisplayLoop::run()
{
    // The director's first tick after start-up measures no time and draws nothing. It is
    // taken here, before the counted refreshes, so the first refresh draws a frame.
    DirectorCaller* caller = DirectorCaller::sharedDirectorCaller();
    if (!_quit && _limit != 0 && caller->isMainLoopRunning()) {
        caller->doCaller();
        UserDefault::commitFrameWrites();
    }
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 period = frequency / 60;
    const Uint64 start = SDL_GetPerformanceCounter();
    const long checkAt = _count + 60;
    bool timer = _paced;
    Uint64 next = start + period;
    for (;;) {
        if (timer) {
            const FramePace pace = paceRefresh(SDL_GetPerformanceCounter(), next, period);
            if (pace.wait > 0)
                SDL_Delay(static_cast<Uint32>(pace.wait * 1000 / frequency));
            next = pace.next;
        }
        if (!refresh())
            break;
        if (!timer && _pacedByDisplay && _count == checkAt) {
            const Uint64 now = SDL_GetPerformanceCounter();
            if (now - start < frequency / 4) {
                log("the display does not pace the frames; the frame loop's timer does");
                timer = true;
                next = now + period;
            }
        }
    }
    return _count;
}

} // namespace e2d
