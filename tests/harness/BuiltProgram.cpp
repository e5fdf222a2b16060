/*
 * Turns a finding from access() or the shell, together with the CI variable's text, into run, skip
 * or fail.
 */
#include "harness/BuiltProgram.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace e2dtest {

bool underCI(const char* ciValue)
{
    // Null, the value when CI is unset, is ruled out before strcmp. The match is exact: "False"
    // counts as CI.
    return ciValue && *ciValue && std::strcmp(ciValue, "0") != 0 && std::strcmp(ciValue, "false") != 0;
}

ProgramNeed need(bool present, const char* ciValue)
{
    if (present)
        return ProgramNeed::Present;
    return underCI(ciValue) ? ProgramNeed::Fail : ProgramNeed::Skip;
}

bool runnable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

ProgramNeed programNeed(const std::string& path, const char* ciValue) { return need(runnable(path), ciValue); }

const char* ciSetting() { return std::getenv("CI"); }

bool haveCommand(const std::string& name)
{
    return std::system(("command -v '" + name + "' >/dev/null 2>&1").c_str()) == 0;
}

} // namespace e2dtest
