#include "math/MathBase.h"

#include <cstdlib>
#include <cstring>

namespace e2d {

int e2dNextPOT(int x)
{
    x = x - 1;
    x = x | (x >> 1);
    x = x | (x >> 2);
    x = x | (x >> 4);
    x = x | (x >> 8);
    x = x | (x >> 16);
    return x + 1;
}

namespace utils {

double atof(const char* str)
{
    if (str == nullptr) return 0.0;
    char buf[256];
    strncpy(buf, str, sizeof(buf) - 1);
    buf[sizeof(buf) - 1] = '\0';
    // Cut 8 characters after the '.', so that at most 7 decimals count.
    char* dot = strchr(buf, '.');
    if (dot && dot - buf + 8 < static_cast<long>(sizeof(buf))) dot[8] = '\0';
    return ::atof(buf);
}

} // namespace utils
} // namespace e2d
