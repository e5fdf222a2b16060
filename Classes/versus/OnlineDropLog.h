#pragma once
// The pace of the log lines that report the opponent's input dropped at a bound: at most one
// line per kind a second, so a flood costs neither memory nor a log the size of the flood. The
// seconds are the frames' own (what the owner hands to `advance`), so a fixed-step run logs
// alike every time.
#include <map>

class OnlineDropLog {
public:
    void advance(float seconds);
    // True when a drop of this kind is to be logged now; later drops of the kind within the
    // same second are not.
    bool shouldLog(int kind);

private:
    double _now = 0.0;
    std::map<int, double> _loggedAt;
};
