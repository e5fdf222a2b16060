#pragma once
// The engine's log line: "e2d: " + the formatted text + newline on standard output.

namespace e2d {

// At most kMaxLogLength characters of formatted text are kept; longer text is cut.
constexpr int kMaxLogLength = 16380;

// Safe from any thread: lines are written whole under a lock. Logging never creates
// the director or any other engine object.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void E2DLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives a copy of every line (the formatted text and its newline), one line at a time.
// The developer console is one; the log reaches it through this, as it cannot include it.
class LogSink {
public:
    virtual void log(const char* buf) = 0;

protected:
    ~LogSink() = default;
};

// The sink that receives a copy of every line (null for none). The director sets its console
// when it creates it and clears it before destroying it.
void setLogSink(LogSink* sink);

} // namespace e2d
