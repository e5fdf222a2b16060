#pragma once
// Looks up named callbacks of a target object for menu items, callback keyframes and
// controls. Nothing in the engine implements it; a reader without one resolves nothing.
#include "base/Ref.h"
#include "scenebuilder/SBControlTypes.h"

namespace scenebuilder {

class SBSelectorResolver {
public:
    virtual ~SBSelectorResolver() {}
    virtual e2d::SEL_MenuHandler onResolveSBMenuItemCallback(e2d::Ref* target, const char* selectorName) = 0;
    virtual e2d::SEL_CallFuncN onResolveSBCallFuncCallback(e2d::Ref* target, const char* selectorName) = 0;
    virtual SEL_SBControlHandler onResolveSBControlCallback(e2d::Ref* target, const char* selectorName) = 0;
};

} // namespace scenebuilder
