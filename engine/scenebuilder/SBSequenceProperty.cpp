/*
 * Starts a property with type 0, an empty name and no keyframes.
 */
#include "scenebuilder/SBSequenceProperty.h"

namespace scenebuilder {

SBSequenceProperty::SBSequenceProperty() : _type(0) { init(); }

SBSequenceProperty::~SBSequenceProperty() {}

bool SBSequenceProperty::init() { return true; }

} // namespace scenebuilder
