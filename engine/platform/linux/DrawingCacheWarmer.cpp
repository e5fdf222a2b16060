/*
 * Forks a child process for a piece of work and lets the parent follow it without blocking.
 * start() records the child's id and start time; each later running() call polls it, and the call
 * that finds it ended, lost or over time clears _pid and settles the outcome. So succeeded() and
 * failure() mean something once running() has answered false after a start(). The static drawing
 * functions are work for such a child: drawWarmUpTwice() forks shares and then draws the whole
 * itself, and each drawWarmUp() result travels back as an exit status.
 */
#include "platform/linux/DrawingCacheWarmer.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "2d/Director.h"
#include "2d/Scene.h"
#include "base/AutoreleasePool.h"
#include "platform/GLView.h"
#include "platform/linux/SDLSurfaceView.h"

namespace e2d {
namespace linuxplatform {

namespace {

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// waitpid, again when a signal interrupts it.
pid_t waitFor(pid_t pid, int* status, int flags)
{
    pid_t got;
    do
        got = ::waitpid(pid, status, flags);
    while (got < 0 && errno == EINTR);
    return got;
}

} // namespace

DrawingCacheWarmer::DrawingCacheWarmer(Clock clock)
    : _clock(clock ? std::move(clock) : Clock(steadySeconds))
{
}

DrawingCacheWarmer::~DrawingCacheWarmer()
{
    // The test also protects kill(): an id of -1 would signal every process it may reach, and 0
    // the whole process group.
    if (_pid > 0) {
        ::kill(_pid, SIGKILL);
        int status = 0;
        waitFor(_pid, &status, 0);
    }
}

bool DrawingCacheWarmer::start(const std::function<int()>& work, std::string* error)
{
    // Taken before the fork so the child can compare: if the parent died before prctl() took
    // effect, no death signal would come, and getppid() already names another process.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        if (error)
            *error = std::string("cannot start the drawing warm-up's process: ") + std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        // Gone with the game, also when it crashes; and behind its frames for the cores.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(1);
        ::setpriority(PRIO_PROCESS, 0, 19);
        // Its lines would read as the game's own: the game says what became of it.
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        // Not the game's exit handlers: they would flush and write the game's own things.
        ::_exit(work());
    }
    _pid = pid;
    _started = _clock();
    _succeeded = false;
    _failure.clear();
    return true;
}

bool DrawingCacheWarmer::running()
{
    if (_pid <= 0)
        return false;
    int status = 0;
    const pid_t got = waitFor(_pid, &status, WNOHANG);
    // With WNOHANG, 0 means still running. A negative result means there is no child to wait for,
    // which goes on as -1, a value ended() keeps apart from real statuses.
    if (got == _pid || got < 0) {
        ended(got == _pid ? status : -1);
        return false;
    }
    // The limit is noticed only when someone polls; at exactly 30 seconds the child still counts
    // as running.
    if (_clock() - _started <= kLongestSeconds)
        return true;
    ::kill(_pid, SIGKILL);
    waitFor(_pid, &status, 0);
    _pid = -1;
    _failure = "it ran over " + std::to_string(int(kLongestSeconds)) + " s and was stopped";
    return false;
}

void DrawingCacheWarmer::ended(int status)
{
    _pid = -1;
    // The sign is tested first, because the wait macros would read bits out of -1 as if it were a
    // status.
    _succeeded = status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (_succeeded)
        return;
    if (status < 0)
        _failure = "it was lost";
    else if (WIFEXITED(status))
        _failure = "it ended with status " + std::to_string(WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
        _failure = std::string("it was stopped by ") + strsignal(WTERMSIG(status));
    else
        _failure = "it ended";
}

bool DrawingCacheWarmer::cacheSwitchedOff()
{
    const char* off = std::getenv("MESA_SHADER_CACHE_DISABLE");
    if (!off)
        return false;
    const std::string value = off;
    // The comparison is case-sensitive: "0" or "false" leaves the cache on, while "1" or "FALSE"
    // counts as switched off.
    return !value.empty() && value != "0" && value != "false" && value != "no" && value != "n" && value != "f";
}

int DrawingCacheWarmer::drawWarmUpTwice(int width, int height)
{
    pid_t shares[kFirstPassShares];
    size_t started = 0;
    for (; started < kFirstPassShares; ++started) {
        shares[started] = ::fork();
        if (shares[started] < 0)
            break;
        if (shares[started] == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::_exit(drawWarmUp(width, height, started, kFirstPassShares));
        }
    }
    // A failed fork gives 5, yet the shares already started are still waited for below. Otherwise
    // the first share to fail sets the result: its own exit status, or 7 if a signal ended it. A
    // failed wait overrides either with 6.
    int result = started == kFirstPassShares ? 0 : 5;
    for (size_t i = 0; i < started; ++i) {
        int status = 0;
        if (waitFor(shares[i], &status, 0) != shares[i])
            result = 6;
        else if (result == 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            result = WIFEXITED(status) ? WEXITSTATUS(status) : 7;
    }
    return result == 0 ? drawWarmUp(width, height, 0, 1) : result;
}

int DrawingCacheWarmer::drawWarmUp(int width, int height, size_t part, size_t parts)
{
    std::string notice, why;
    if (!SDLSurfaceView::startVideo(&notice, &why))
        return 2;
    SDLSurfaceView::setDefaultWindowSize(width, height);
    SDLSurfaceView::setDefaultWindowHidden(true);
    SDLSurfaceView* surface = SDLSurfaceView::create(GLSurfaceView::getMainScreenBounds());
    GLView* view = surface ? GLView::createWithEAGLView(surface) : nullptr;
    if (!view) {
        SDL_Quit();
        return 3;
    }
    surface->retain();
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    director->setWarmUpShare(part, parts);
    director->setWarmsUpDrawing(true);
    director->setWarmUpBudget(std::numeric_limits<double>::infinity());
    // A frame interval a reading: frames drawn one after another are not dropped as too close.
    long long micros = 0;
    // The 60th reading, for example, is 1000020 microseconds, handed out as 1 second and 20
    // microseconds.
    director->setClock([&micros](DirectorTime* now) {
        micros += 16667;
        now->seconds = micros / 1000000;
        now->microseconds = micros % 1000000;
        return true;
    });
    director->runWithScene(Scene::create());
    // The first frames enter the scene and take no step; the next draws them all; the one after
    // finds them done.
    for (int frame = 0; frame < 8 && director->isWarmingUpDrawing(); ++frame)
        director->drawScene();
    const bool drawn = !director->isWarmingUpDrawing();
    // The clock refers to the local counter, so it is taken away before this function returns.
    director->setClock(nullptr);
    director->end();
    director->mainLoop();
    PoolManager::getInstance()->getCurrentPool()->clear();
    surface->release();
    // Closing the display ends the driver's screen, which first writes its queued cache entries.
    SDL_Quit();
    return drawn ? 0 : 4;
}

} // namespace linuxplatform
} // namespace e2d
