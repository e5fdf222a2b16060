#pragma once
// The control-event mask and control handler that block-control properties carry. They are
// the control widget's own types once its header is part of the build.
#include "base/Ref.h"

#if __has_include("extension/Control.h")
#include "extension/Control.h"

namespace scenebuilder {
using SBControlEventType = e2d::extension::Control::EventType;
using SEL_SBControlHandler = e2d::extension::Control::Handler;
} // namespace scenebuilder

#else

namespace scenebuilder {
enum class SBControlEventType : int {};
typedef void (e2d::Ref::*SEL_SBControlHandler)(e2d::Ref*, SBControlEventType);
} // namespace scenebuilder

#endif
