#pragma once
// The control-event mask and control handler that block-control properties carry. They
// stand in for the control widget's own types until that widget is part of the engine;
// then this header becomes two aliases of them.
#include "base/Ref.h"

namespace scenebuilder {
enum class SBControlEventType : int {};
typedef void (e2d::Ref::*SEL_SBControlHandler)(e2d::Ref*, SBControlEventType);
} // namespace scenebuilder
