// Connects the console's hooks to the engine's services. Each hook looks the service up when
// the command runs, so the console can be made while the director is still being built.
#include "2d/Console.h"
#include "2d/Director.h"
#include "2d/Scene.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"
#include "renderer/Configuration.h"
#include "renderer/TextureCache.h"

namespace e2d {

namespace {

GLView* glView()
{
    return Director::getInstance()->getOpenGLView();
}

// The handler is a GLView member function pointer, so begin, move and end share this one path. The
// view takes parallel arrays, here of length 1, which live on the stack until the call returns.
// Without a view the touch is dropped.
void sendTouch(void (GLView::*handler)(int, intptr_t[], float[], float[]), int id, float x, float y)
{
    GLView* view = glView();
    if (!view) return;
    intptr_t ids[1] = {id};
    float xs[1] = {x};
    float ys[1] = {y};
    (view->*handler)(1, ids, xs, ys);
}

// Takes a reference and returns a copy, so later changes to the list passed in do not reach the
// caller's list.
std::vector<std::string> copyOf(const std::vector<std::string>& v)
{
    return v;
}

} // namespace

// The lambdas capture nothing, so the returned table holds no pointer to a director that may have
// ended and been made anew since.
Console::Hooks Console::engineHooks()
{
    Hooks h;
    h.scheduler = [] { return Director::getInstance()->getScheduler(); };
    h.configurationInfo = [] { return Configuration::getInstance()->getInfo(); };

    h.writablePath = [] { return FileUtils::getInstance()->getWritablePath(); };
    h.purgeFileUtilsCache = [] { FileUtils::getInstance()->purgeCachedEntries(); };
    h.searchPaths = [] { return copyOf(FileUtils::getInstance()->getSearchPaths()); };
    h.resolutionOrder = [] { return copyOf(FileUtils::getInstance()->getSearchResolutionsOrder()); };
    // Flattens the cache into key and value pairs, in the order the cache iterates.
    h.fullPathCache = [] {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& kv : FileUtils::getInstance()->getFullPathCache()) out.emplace_back(kv.first, kv.second);
        return out;
    };
    h.base64Decode = [](const unsigned char* in, unsigned int len, unsigned char** out) {
        return base64Decode(in, len, out);
    };

    h.isDisplayStats = [] { return Director::getInstance()->isDisplayStats(); };
    h.setDisplayStats = [](bool on) { Director::getInstance()->setDisplayStats(on); };
    // The projection crosses the hooks as a plain int. The setter casts it back to the same enum,
    // so a value read here can be passed there unchanged.
    h.getProjection = [] { return static_cast<int>(Director::getInstance()->getProjection()); };
    h.setProjection = [](int p) { Director::getInstance()->setProjection(static_cast<Director::Projection>(p)); };
    h.runningScene = []() -> Node* { return Director::getInstance()->getRunningScene(); };
    h.pauseDirector = [] { Director::getInstance()->pause(); };
    h.resumeDirector = [] { Director::getInstance()->resume(); };
    h.stopAnimation = [] { Director::getInstance()->stopAnimation(); };
    h.startAnimation = [] { Director::getInstance()->startAnimation(); };
    // Only requests the end: the director sets a flag and tears itself down at the start of its
    // next tick, after the command has returned.
    h.endDirector = [] { Director::getInstance()->end(); };

    // Without a view the design resolution, the policy and the visible rectangle keep the values
    // WindowInfo starts with, while both window sizes are still filled in from the director.
    h.windowInfo = [] {
        WindowInfo info;
        Director* director = Director::getInstance();
        info.winSizeInPoints = director->getWinSize();
        info.winSizeInPixels = director->getWinSizeInPixels();
        if (GLView* view = glView()) {
            info.designResolution = view->getDesignResolutionSize();
            info.resolutionPolicy = static_cast<int>(view->getResolutionPolicy());
            info.visibleRect = view->getVisibleRect();
        }
        return info;
    };
    // Ignored while there is no view.
    h.setDesignResolutionSize = [](int width, int height, int policy) {
        if (GLView* view = glView()) {
            view->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                          static_cast<ResolutionPolicy>(policy));
        }
    };
    h.touchBegin = [](int id, float x, float y) { sendTouch(&GLView::handleTouchesBegin, id, x, y); };
    h.touchMove = [](int id, float x, float y) { sendTouch(&GLView::handleTouchesMove, id, x, y); };
    h.touchEnd = [](int id, float x, float y) { sendTouch(&GLView::handleTouchesEnd, id, x, y); };

    h.removeAllTextures = [] {
        if (TextureCache* cache = Director::getInstance()->getTextureCache()) cache->removeAllTextures();
    };
    // An empty text is the answer when the director has no texture cache.
    h.cachedTextureInfo = [] {
        TextureCache* cache = Director::getInstance()->getTextureCache();
        return cache ? cache->getCachedTextureInfo() : std::string();
    };
    return h;
}

} // namespace e2d
