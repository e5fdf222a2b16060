/*
 * Reads the command's output through a pipe until it ends, then closes the pipe, which waits for
 * the command and yields its status.
 */
#include "harness/CommandRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace e2dtest {

CommandRun runCommand(const std::string& command)
{
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        run.output += buffer.data();
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

} // namespace e2dtest
