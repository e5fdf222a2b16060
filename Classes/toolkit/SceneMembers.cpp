#include "toolkit/SceneMembers.h"

#include <cstdio>
#include <cstdlib>

#include "base/Log.h"

namespace scenemembers {

void fatal(const char* owner, const char* member, const char* problem)
{
    e2d::log("%s: this->%s %s", owner, member, problem);
    // The log goes to standard output; the reason of a stop belongs on the error stream too.
    std::fprintf(stderr, "%s: this->%s %s\n", owner, member, problem);
    std::abort();
}

void declined(const char* owner, const char* member)
{
    e2d::log("%s: this->%s is not of its class; declined", owner, member);
}

} // namespace scenemembers
