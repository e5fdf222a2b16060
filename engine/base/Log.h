#pragma once
// The engine's log line: "e2d: " + the formatted text + newline on standard output.

namespace e2d {

class Console;

// At most kMaxLogLength characters of formatted text are kept; longer text is cut.
constexpr int kMaxLogLength = 16380;

// Safe from any thread: lines are written whole under a lock. Logging never creates
// the director or any other engine object.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void E2DLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The console that receives a copy of every line (null for none). The director sets it
// when it creates its console and clears it before destroying it.
void setLogConsole(Console* console);

} // namespace e2d
