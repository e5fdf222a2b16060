/*
 * Formats each message into a stack buffer, then writes it to standard output and to the optional
 * sink under one mutex. The public log functions only unpack their arguments and meet in vlog;
 * logDebug first checks the level, which is an atomic and needs no lock.
 */
#include "base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "base/LogLevel.h"

namespace e2d {

namespace {

std::mutex& logMutex()
{
    // Built on first use, so logging also works from constructors of static objects in other
    // files.
    static std::mutex m;
    return m;
}

LogSink* g_logSink = nullptr;
std::atomic<int> g_logLevel{static_cast<int>(LogLevel::Info)};

void vlog(const char* format, va_list args)
{
    // Room for the kept text, the newline and the terminator.
    char buf[kMaxLogLength + 2];
    int n = vsnprintf(buf, kMaxLogLength + 1, format, args);
    // vsnprintf returns the full length even when it cuts: 20000 becomes 16380, putting the
    // newline at index 16380 and the terminator at 16381, the last byte. A formatting error gives
    // an empty line.
    size_t len = n < 0 ? 0 : (n > kMaxLogLength ? kMaxLogLength : static_cast<size_t>(n));
    buf[len] = '\n';
    buf[len + 1] = '\0';

    std::lock_guard<std::mutex> lock(logMutex());
    fprintf(stdout, "e2d: %s", buf);
    fflush(stdout);
    // The sink runs with the mutex held, so it must not log or call setLogSink itself.
    if (g_logSink)
        g_logSink->log(buf);
}

} // namespace

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vlog(format, args);
    va_end(args);
}

void E2DLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vlog(format, args);
    va_end(args);
}

void logDebug(const char* format, ...)
{
    if (g_logLevel.load(std::memory_order_relaxed) < static_cast<int>(LogLevel::Debug))
        return;
    va_list args;
    va_start(args, format);
    vlog(format, args);
    va_end(args);
}

void setLogLevel(LogLevel level) { g_logLevel.store(static_cast<int>(level), std::memory_order_relaxed); }

LogLevel getLogLevel() { return static_cast<LogLevel>(g_logLevel.load(std::memory_order_relaxed)); }

bool parseLogLevel(const std::string& text, LogLevel* out)
{
    // The match is exact and case-sensitive, so "Debug" is rejected.
    if (text == "info")
        *out = LogLevel::Info;
    else if (text == "debug")
        *out = LogLevel::Debug;
    else
        return false;
    return true;
}

void setLogSink(LogSink* sink)
{
    // Waits for a line in progress, so once this returns no thread is still using the previous
    // sink.
    std::lock_guard<std::mutex> lock(logMutex());
    g_logSink = sink;
}

} // namespace e2d
