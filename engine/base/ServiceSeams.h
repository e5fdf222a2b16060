#pragma once
// What the director calls in modules that others build and that are not wired yet: the
// texture cache, the font caches, the sprite-frame and animation caches and the drawing
// primitives. Each call is wired to
// its module here; a module that is not part of the engine yet answers null or does nothing.
#include <string>

namespace e2d {

class Image;
class TextureCache;

namespace seams {

// Texture cache
TextureCache* createTextureCache();
// Stops its loader thread, then releases it.
void destroyTextureCache(TextureCache* cache);
void textureCacheRemoveUnusedTextures(TextureCache* cache);
std::string textureCacheInfo(TextureCache* cache);
void textureCacheRemoveTextureForKey(TextureCache* cache, const std::string& key);
void textureCacheAddImage(TextureCache* cache, Image* image, const std::string& key);

// Named-resource caches
void purgeFontCaches();          // bitmap-font configurations and font-atlas textures
void shutdownFontLibrary();      // bitmap-font configurations and the TrueType library
void removeUnusedSpriteFrames();
void freeDrawPrimitives();
void destroyAnimationAndSpriteFrameCaches();

} // namespace seams
} // namespace e2d
