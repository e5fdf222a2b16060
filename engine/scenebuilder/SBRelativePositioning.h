#pragma once
// How stored positions and scales become node positions and scales.
#include "math/Size.h"
#include "math/Vec2.h"
#include "scenebuilder/SBReader.h"

#include <string>

namespace e2d {
class Node;
}

namespace scenebuilder {

e2d::Vec2 getAbsolutePosition(const e2d::Vec2& pt, SBReader::PositionType type, const e2d::Size& containerSize,
                              const std::string& propName);

// A percentage of an extent cut to whole points (towards zero), in single precision.
float truncatedPercent(float extent, float percent);

void setRelativeScale(e2d::Node* node, float scaleX, float scaleY, SBReader::ScaleType type,
                      const std::string& propName);

} // namespace scenebuilder
