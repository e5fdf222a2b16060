#pragma once
// Points, sizes and rectangles read from their text forms {x,y}, {w,h} and {{x,y},{w,h}}.
// Malformed text gives the zero value.
#include <string>

#include "math/Rect.h"

namespace e2d {

Vec2 PointFromString(const std::string& str);
Size SizeFromString(const std::string& str);
Rect RectFromString(const std::string& str);

} // namespace e2d
