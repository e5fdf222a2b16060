#include "base/ServiceSeams.h"

// Modules not yet part of the engine answer null or do nothing here; each is wired to its
// module as soon as the module exists.

namespace e2d {
namespace seams {

TextureCache* createTextureCache() { return nullptr; }
void destroyTextureCache(TextureCache*) {}
void textureCacheRemoveUnusedTextures(TextureCache*) {}
std::string textureCacheInfo(TextureCache*) { return std::string(); }
void textureCacheRemoveTextureForKey(TextureCache*, const std::string&) {}
void textureCacheAddImage(TextureCache*, Image*, const std::string&) {}

void purgeFontCaches() {}
void shutdownFontLibrary() {}
void removeUnusedSpriteFrames() {}
void freeDrawPrimitives() {}
void destroyAnimationAndSpriteFrameCaches() {}

} // namespace seams
} // namespace e2d
