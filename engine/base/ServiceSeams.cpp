#include "base/ServiceSeams.h"

// Modules not yet part of the engine answer null or do nothing here; each is wired to its
// module as soon as the module exists.

namespace e2d {
namespace seams {





Renderer* createRenderer() { return nullptr; }
void deleteRenderer(Renderer*) {}
void rendererInitGLView(Renderer*) {}
void rendererRender(Renderer*) {}
unsigned long rendererDrawnBatches(Renderer*) { return 0; }
unsigned long rendererDrawnVertices(Renderer*) { return 0; }

TextureCache* createTextureCache() { return nullptr; }
void destroyTextureCache(TextureCache*) {}
void textureCacheRemoveUnusedTextures(TextureCache*) {}
std::string textureCacheInfo(TextureCache*) { return std::string(); }
void textureCacheRemoveTextureForKey(TextureCache*, const std::string&) {}
bool textureCacheAddPNG(TextureCache*, const unsigned char*, long, const std::string&) { return false; }

int configurationInt(const std::string&, int defaultValue) { return defaultValue; }
bool configurationBool(const std::string&, bool defaultValue) { return defaultValue; }
std::string configurationString(const std::string&, const std::string& defaultValue) { return defaultValue; }
void gatherGPUInfo() {}
void destroyConfiguration() {}
void setDefaultAlphaPixelFormat(const std::string&) {}
int saveDefaultAlphaPixelFormat() { return 0; }
void restoreDefaultAlphaPixelFormat(int) {}
void setPVRImagesHavePremultipliedAlpha(bool) {}

void glBlendFuncOneOneMinusSrcAlpha() {}
void glSetProjectionMatrixDirty() {}
void glInvalidateStateCache() {}

void purgeFontCaches() {}
void shutdownFontLibrary() {}
void removeUnusedSpriteFrames() {}
void purgeFileCachedEntries() {}
void freeDrawPrimitives() {}
void destroyResourceCaches() {}

} // namespace seams
} // namespace e2d
