// Runs a shell command for a test and keeps what it wrote to standard output; the command
// chooses where its standard error goes ("2>&1", "2>/dev/null").
#pragma once

#include <string>

namespace e2dtest {

struct CommandRun {
    int status = -1; // the exit code; -1 when it could not start or did not exit
    std::string output;
};

CommandRun runCommand(const std::string& command);

} // namespace e2dtest
