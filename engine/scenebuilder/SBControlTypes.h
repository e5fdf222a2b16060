#pragma once
// The control-event mask and control handler that block-control properties carry.
#include "extension/Control.h"

namespace scenebuilder {
using SBControlEventType = e2d::extension::Control::EventType;
using SEL_SBControlHandler = e2d::extension::Control::Handler;
} // namespace scenebuilder
