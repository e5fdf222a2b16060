/*
 * Returns the version as a string literal that needs no freeing.
 */
#include "base/Version.h"

namespace e2d {

const char* e2dVersion()
{
    return "e2d 3.2";
}

} // namespace e2d
