#include "harness/BuiltProgram.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace e2dtest {

bool underCI(const char* ciValue)
{
    return ciValue && *ciValue && std::strcmp(ciValue, "0") != 0 && std::strcmp(ciValue, "false") != 0;
}

ProgramNeed programNeed(const std::string& path, const char* ciValue)
{
    if (access(path.c_str(), X_OK) == 0)
        return ProgramNeed::Present;
    return underCI(ciValue) ? ProgramNeed::Fail : ProgramNeed::Skip;
}

const char* ciSetting() { return std::getenv("CI"); }

} // namespace e2dtest
