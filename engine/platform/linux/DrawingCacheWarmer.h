#pragma once
// A software rasteriser compiles the code of a draw state at the first draw that needs it, in
// the thread that draws: a label's or a stencil threshold's first draw held a first launch's
// frame over 100 ms, however the warm-up was spread. The driver keeps what it compiled in its
// on-disk shader cache, keyed on the shader, the state and the target's formats, and a cached
// one loads in a few milliseconds. So a child process, started before the game starts video or
// any thread, draws the whole drawing warm-up on a hidden surface of its own (the same driver,
// configuration and targets: the same keys) and ends; the game holds its own warm-up until then,
// and its first draws of each state are loads from the cache. The child never shares a context
// with the game. Where it fails (no surface, no cache, killed), the game warms up by itself as it
// would have.
#include <sys/types.h>

#include <functional>
#include <string>

namespace e2d {
namespace linuxplatform {

class DrawingCacheWarmer {
public:
    // Seconds on a steady clock; tests pass their own.
    using Clock = std::function<double()>;
    explicit DrawingCacheWarmer(Clock clock = nullptr);
    // A child still running at the end is stopped and reaped.
    ~DrawingCacheWarmer();
    DrawingCacheWarmer(const DrawingCacheWarmer&) = delete;
    DrawingCacheWarmer& operator=(const DrawingCacheWarmer&) = delete;

    // Forks a child that runs `work` and ends with its result (0: done). Must be called before
    // the process starts a thread: only the calling thread goes on in the child. false when the
    // process cannot fork (`error` says why); nothing is then held.
    bool start(const std::function<int()>& work, std::string* error);
    // Whether the child still runs (reaps it once it has ended). One that runs longer than
    // kLongestSeconds is stopped: the game's warm-up then waits no longer.
    bool running();
    // Once it no longer runs: whether it ended with 0, and else what became of it.
    bool succeeded() const { return _succeeded; }
    const std::string& failure() const { return _failure; }
    // The running child's id, else -1.
    pid_t pid() const { return _pid; }

    // Whether the environment switches the driver's shader cache off: a child's compiles would
    // then be lost, and the game's warm-up would wait for nothing.
    static bool cacheSwitchedOff();

    // The child's work: the drawing warm-up (one of `parts` shares of its steps) in one frame on
    // a hidden surface `width` by `height`, then the surface and the video closed so the driver
    // writes what it compiled. 0 when drawn.
    static int drawWarmUp(int width, int height, size_t part, size_t parts);
    // The warm-up twice, in processes of their own one pass after the other: the first in
    // kFirstPassShares processes side by side (the game's frames leave the cores mostly idle), the
    // second whole. The driver keys a compiled state on the program as linked, and a few programs
    // read back from its cache key differently from the same compiled from source; the game links
    // its programs either way, as the first pass has written them or not yet. The first pass links
    // from source, the second from the cache, and compiles only what the first keyed otherwise.
    static int drawWarmUpTwice(int width, int height);
    static constexpr size_t kFirstPassShares = 2;

    // Several times the whole warm-up's compiles on one slow core.
    static constexpr double kLongestSeconds = 30;

private:
    void ended(int status);

    Clock _clock;
    pid_t _pid = -1;
    double _started = 0;
    bool _succeeded = false;
    std::string _failure;
};

} // namespace linuxplatform
} // namespace e2d
