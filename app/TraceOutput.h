#pragma once
// The trace's file descriptor, written without ever blocking the frame loop for long: what the
// file (or a pipe's reader) does not take at once waits in memory, up to a bound. Past the
// bound, and at the end, the writer waits for the reader a slice at a time, so a request to
// quit (a signal, the window's close) is seen while it waits; a reader that takes nothing for
// the stall time (kStallMilliseconds unless given), or one that has gone, is an error with its
// reason.
#include <cstddef>
#include <functional>
#include <string>

namespace scriptedrun {

class TraceOutput {
public:
    static constexpr size_t kBacklogBytes = 1 << 20;
    static constexpr int kStallMilliseconds = 10000;

    // Takes the descriptor (opened non-blocking) and closes it.
    TraceOutput(int fd, std::string name, int stallMilliseconds = kStallMilliseconds);
    ~TraceOutput();
    TraceOutput(const TraceOutput&) = delete;
    TraceOutput& operator=(const TraceOutput&) = delete;

    // Answers whether the run has been asked to end; looked at while the writer waits.
    void setQuitRequested(std::function<bool()> quitRequested) { _quitRequested = std::move(quitRequested); }

    // Queues the bytes and writes what the reader takes now, waiting only while more than
    // kBacklogBytes are left. False once an error was met (error() says which).
    bool write(const std::string& bytes);
    // Writes everything left, waiting for the reader as long as it takes bytes.
    bool finish();
    // The name and the reason, e.g. "trace.jsonl: Broken pipe"; empty while all is well.
    const std::string& error() const { return _error; }
    size_t backlog() const { return _backlog.size() - _sent; }

private:
    // Writes until no more than `keep` bytes are left, waiting for the reader as needed.
    bool drain(size_t keep);
    bool fail(const std::string& why);

    int _fd;
    std::string _name;
    int _stallMilliseconds;
    std::string _backlog;
    size_t _sent = 0;
    std::string _error;
    std::function<bool()> _quitRequested;
};

} // namespace scriptedrun
