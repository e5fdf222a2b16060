#include "base/ServiceSeams.h"

// Modules not yet part of the engine answer null or do nothing here; each is wired to its
// module as soon as the module exists.

namespace e2d {
namespace seams {

void purgeFontCaches() {}
void shutdownFontLibrary() {}
void removeUnusedSpriteFrames() {}
void freeDrawPrimitives() {}
void destroyAnimationAndSpriteFrameCaches() {}

} // namespace seams
} // namespace e2d
