#pragma once
// What the director calls in modules that others build and that are not part of the engine
// yet: the font caches, the sprite-frame and animation caches and the drawing primitives.
// Each call is wired to its module here; until then it does nothing.
namespace e2d {


namespace seams {

// Named-resource caches
void purgeFontCaches();          // bitmap-font configurations and font-atlas textures
void shutdownFontLibrary();      // bitmap-font configurations and the TrueType library
void removeUnusedSpriteFrames();
void freeDrawPrimitives();
void destroyAnimationAndSpriteFrameCaches();

} // namespace seams
} // namespace e2d
