#include "scenebuilder/SBKeyframe.h"

namespace scenebuilder {

SBKeyframe::SBKeyframe() : _object(nullptr), _time(0.0f), _easingType(EasingType::INSTANT), _easingOpt(0.0f) {}

SBKeyframe::~SBKeyframe()
{
    if (_object)
        _object->release();
}

void SBKeyframe::setObject(e2d::Ref* object)
{
    if (object)
        object->retain();
    if (_object)
        _object->release();
    _object = object;
}

} // namespace scenebuilder
