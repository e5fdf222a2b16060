#pragma once
// The pace of the log lines that the opponent's (or the server's) input can repeat at will: at
// most one line per kind a second, so a flood costs neither memory nor a log the size of the
// flood. The lines held back are counted; once the second is over the last of them is logged
// with the count, so the log tells how many there were. The seconds are the frames' own (what
// the owner hands to `advance`), so a fixed-step run logs alike every time.
#include <map>
#include <string>

class OnlineDropLog {
public:
    // Moves the clock on; a kind whose lines were held back for a second has the last of them
    // logged with their count.
    void advance(float seconds);
    // Logs the line unless a line of the kind was logged less than a second ago; then it is
    // held back and counted.
    void log(int kind, const std::string& line);
    // Lines of the kind held back since its last logged line.
    long heldBack(int kind) const;

private:
    struct Kind {
        double loggedAt = 0.0;
        long held = 0;
        std::string last;
    };

    double _now = 0.0;
    std::map<int, Kind> _kinds;
};
