/*
 * Queues log lines under a mutex while forwarding is on, until a caller takes them all in one
 * batch.
 */
#include "base/Console.h"

namespace e2d {

Console::Console()
    : _sendDebugStrings(false)
{
}

Console::~Console()
{
}

void Console::log(const char* buf)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // With forwarding off the line is dropped; a null one is queued as an empty string.
    if (_sendDebugStrings) _debugStrings.push_back(buf ? buf : "");
}

bool Console::isForwardingLog() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _sendDebugStrings;
}

void Console::setForwardingLog(bool on)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Lines already queued stay until they are taken.
    _sendDebugStrings = on;
}

std::vector<std::string> Console::takePendingLines()
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> out;
    out.swap(_debugStrings);
    return out;
}

} // namespace e2d
