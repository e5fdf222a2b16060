#pragma once
// The engine's small shared value types in one include.
#include <string>

#include "math/Color.h"
#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace e2d {

extern const std::string STD_STRING_EMPTY;

} // namespace e2d
