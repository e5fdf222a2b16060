#include "versus/OnlineDropLog.h"

void OnlineDropLog::advance(float seconds)
{
    if (seconds > 0.0f)
        _now += seconds;
}

bool OnlineDropLog::shouldLog(int kind)
{
    auto logged = _loggedAt.find(kind);
    if (logged != _loggedAt.end() && _now - logged->second < 1.0)
        return false;
    _loggedAt[kind] = _now;
    return true;
}
