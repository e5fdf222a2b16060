#include "base/ServiceSeams.h"

// Modules not yet part of the engine answer null or do nothing here; each is wired to its
// module as soon as the module exists.

namespace e2d {
namespace seams {

Scheduler* createScheduler() { return nullptr; }
void releaseScheduler(Scheduler*) {}
void scheduleActionManager(Scheduler*, ActionManager*) {}
void tickScheduler(Scheduler*, float) {}
void unscheduleAll(Scheduler*) {}

ActionManager* createActionManager() { return nullptr; }
void releaseActionManager(ActionManager*) {}

std::vector<Node*> nodeChildren(Node*) { return std::vector<Node*>(); }
int nodeLocalZOrder(Node*) { return 0; }
float nodeGlobalZOrder(Node*) { return 0.0f; }
bool nodeIsRunning(Node*) { return false; }

void retainScene(Scene*) {}
void releaseScene(Scene*) {}
Node* sceneAsNode(Scene*) { return nullptr; }
bool sceneIsRunning(Scene*) { return false; }
void sceneOnEnter(Scene*) {}
void sceneOnEnterTransitionDidFinish(Scene*) {}
void sceneOnExitTransitionDidStart(Scene*) {}
void sceneOnExit(Scene*) {}
void sceneCleanup(Scene*) {}
void sceneVisit(Scene*, Renderer*, const Mat4&, uint32_t) {}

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
