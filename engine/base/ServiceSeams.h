#pragma once
// What the director calls in modules that others build and that are not wired yet: the
// renderer, the texture cache, the configuration, the GL state cache, the named-resource
// caches and files. Each call is wired to
// its module here; a module that is not part of the engine yet answers null or does nothing.
#include <string>

namespace e2d {

class Renderer;
class TextureCache;

namespace seams {

// Renderer
Renderer* createRenderer();
void deleteRenderer(Renderer* renderer);
void rendererInitGLView(Renderer* renderer);
void rendererRender(Renderer* renderer);
unsigned long rendererDrawnBatches(Renderer* renderer);
unsigned long rendererDrawnVertices(Renderer* renderer);

// Texture cache
TextureCache* createTextureCache();
// Stops its loader thread, then releases it.
void destroyTextureCache(TextureCache* cache);
void textureCacheRemoveUnusedTextures(TextureCache* cache);
std::string textureCacheInfo(TextureCache* cache);
void textureCacheRemoveTextureForKey(TextureCache* cache, const std::string& key);
// Decodes the PNG bytes and adds the image under the key; false when decoding fails.
bool textureCacheAddPNG(TextureCache* cache, const unsigned char* data, long length, const std::string& key);

// Configuration and textures
int configurationInt(const std::string& key, int defaultValue);
bool configurationBool(const std::string& key, bool defaultValue);
std::string configurationString(const std::string& key, const std::string& defaultValue);
void gatherGPUInfo();
void destroyConfiguration();
// Pixel formats by their names: "rgba8888", "rgba4444", "rgba5551".
void setDefaultAlphaPixelFormat(const std::string& name);
// The current default as an opaque number, to be restored with restoreDefaultAlphaPixelFormat.
int saveDefaultAlphaPixelFormat();
void restoreDefaultAlphaPixelFormat(int saved);
void setPVRImagesHavePremultipliedAlpha(bool value);

// GL state
void glBlendFuncOneOneMinusSrcAlpha();
void glSetProjectionMatrixDirty();
void glInvalidateStateCache();

// Named-resource caches and files
void purgeFontCaches();          // bitmap-font configurations and font-atlas textures
void shutdownFontLibrary();      // bitmap-font configurations and the TrueType library
void removeUnusedSpriteFrames();
void purgeFileCachedEntries();
void freeDrawPrimitives();
void destroyResourceCaches();    // animation, sprite-frame, program, program-state caches, files, save store

} // namespace seams
} // namespace e2d
