#include "base/Types.h"

namespace e2d {

const std::string STD_STRING_EMPTY("");

} // namespace e2d
