#pragma once
// The developer console: a table of named text commands. It has no transport here, so
// commands only run when something calls them; log forwarding stays off until "debugmsg on".
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/Ref.h"

namespace e2d {

class Console : public Ref {
public:
    struct Command {
        std::string name;
        std::string help;
        std::function<void(int fd, const std::string& args)> callback;
    };

    Console();
    virtual ~Console();

    // Queues a copy of the line for the clients while forwarding is on. Any thread.
    void log(const char* buf);

    bool isForwardingLog() const;
    void setForwardingLog(bool on);
    // The queued lines, oldest first; they are handed over and the queue emptied.
    std::vector<std::string> takePendingLines();

private:
    mutable std::mutex _mutex;
    bool _sendDebugStrings;
    std::vector<std::string> _debugStrings;
};

} // namespace e2d
