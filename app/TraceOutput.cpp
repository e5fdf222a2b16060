#include "TraceOutput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace scriptedrun {

namespace {

// How long one wait for the reader lasts before a request to quit is looked at again.
constexpr int kSliceMilliseconds = 100;

} // namespace

TraceOutput::TraceOutput(int fd, std::string name, int stallMilliseconds)
    : _fd(fd)
    , _name(std::move(name))
    , _stallMilliseconds(stallMilliseconds)
{
}

TraceOutput::~TraceOutput()
{
    if (_fd >= 0)
        ::close(_fd);
}

bool TraceOutput::write(const std::string& bytes)
{
    if (!_error.empty())
        return false;
    _backlog.append(bytes);
    return drain(kBacklogBytes);
}

bool TraceOutput::finish()
{
    if (!_error.empty())
        return false;
    if (!drain(0))
        return false;
    if (::close(_fd) != 0) {
        _fd = -1;
        return fail(std::strerror(errno));
    }
    _fd = -1;
    return true;
}

bool TraceOutput::fail(const std::string& why)
{
    _error = _name + ": " + why;
    _backlog.clear();
    _sent = 0;
    return false;
}

bool TraceOutput::drain(size_t keep)
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastTaken = Clock::now();
    while (backlog() > 0) {
        const ssize_t n = ::write(_fd, _backlog.data() + _sent, backlog());
        if (n > 0) {
            _sent += static_cast<size_t>(n);
            lastTaken = Clock::now();
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return fail(errno == EPIPE ? "its reader has gone (Broken pipe)" : std::strerror(errno));
        if (n == 0)
            return fail("the write failed");
        // The reader is behind: wait only when too much is held.
        if (backlog() <= keep)
            break;
        pollfd writable{_fd, POLLOUT, 0};
        const int ready = ::poll(&writable, 1, kSliceMilliseconds);
        if (ready < 0 && errno != EINTR)
            return fail(std::strerror(errno));
        if (ready != 0)
            continue; // the write says what the reader did
        // A request to quit is kept waiting by nothing but a reader still taking lines.
        if (_quitRequested && _quitRequested())
            return fail("its reader stopped reading and the game was asked to quit");
        if (Clock::now() - lastTaken >= std::chrono::milliseconds(_stallMilliseconds)) {
            const int ms = _stallMilliseconds;
            return fail("its reader took nothing for " +
                (ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms"));
        }
    }
    // Keep the memory for what is still to go only.
    if (_sent > 0 && (_sent == _backlog.size() || _sent >= kBacklogBytes)) {
        _backlog.erase(0, _sent);
        _sent = 0;
    }
    return true;
}

} // namespace scriptedrun
