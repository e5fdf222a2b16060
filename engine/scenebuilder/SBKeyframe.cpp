/*
 * Starts a keyframe at time zero with instant easing and no object.
 */
#include "scenebuilder/SBKeyframe.h"

namespace scenebuilder {

SBKeyframe::SBKeyframe() : _object(nullptr), _time(0.0f), _easingType(EasingType::INSTANT), _easingOpt(0.0f) {}

SBKeyframe::~SBKeyframe() = default;

void SBKeyframe::setObject(e2d::Ref* object) { _object = object; }

} // namespace scenebuilder
