#pragma once
// How much the engine's log says: at Info, the default, every line but the debug listings (a
// cache's contents, raw network events); at Debug those too.
#include <string>

namespace e2d {

enum class LogLevel { Info, Debug };

// Safe from any thread.
void setLogLevel(LogLevel level);
LogLevel getLogLevel();
// "info" or "debug"; false, and `out` unchanged, for any other text.
bool parseLogLevel(const std::string& text, LogLevel* out);

// A debug listing, written as e2d::log writes, only at LogLevel::Debug.
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace e2d
