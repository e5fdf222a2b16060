/*
 * Limits repeated log lines by kind, using a clock that only advance moves.
 */
#include "versus/OnlineDropLog.h"

#include "base/Log.h"

namespace {

void logHeld(long held, const std::string& line)
{
    e2d::log("%s (the last of %ld such lines in a second)", line.c_str(), held);
}

} // namespace

void OnlineDropLog::advance(float seconds)
{
    // Zero or negative steps are ignored, so the clock never runs backwards.
    if (seconds > 0.0f)
        _now += seconds;
    for (auto& entry : _kinds) {
        Kind& kind = entry.second;
        if (kind.held == 0 || _now - kind.loggedAt < 1.0)
            continue;
        logHeld(kind.held, kind.last);
        kind.loggedAt = _now;
        kind.held = 0;
        kind.last.clear();
    }
}

// Lines at 0.2, 0.5 and 0.9 seconds: the first is logged at once, the others are held, and an
// advance to 1.3 logs the third with a count of 2.
void OnlineDropLog::log(int kind, const std::string& line)
{
    auto found = _kinds.find(kind);
    if (found != _kinds.end() && _now - found->second.loggedAt < 1.0) {
        ++found->second.held;
        found->second.last = line;
        return;
    }
    Kind& entry = _kinds[kind];
    // Lines held back before a clock that was not moved on since are told with this one.
    if (entry.held > 0)
        logHeld(entry.held + 1, line);
    else
        e2d::log("%s", line.c_str());
    entry.loggedAt = _now;
    entry.held = 0;
    entry.last.clear();
}

long OnlineDropLog::heldBack(int kind) const
{
    auto found = _kinds.find(kind);
    return found == _kinds.end() ? 0 : found->second.held;
}
