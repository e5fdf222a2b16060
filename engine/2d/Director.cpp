/*
 * Runs the frame loop and owns what a frame needs: scheduler, event dispatcher, renderer, texture
 * cache, matrix stacks and statistics labels. A tick enters through mainLoop, which measures its
 * step with the clock, or through runFrame, which is handed the step. Both poll input, update
 * unless paused, switch to a waiting scene and then draw. Scene calls store the next scene and a
 * request to end sets a flag, so the running scene is not torn down in the middle of its own
 * update. Shutdown gives up the shared instance, and once that is destroyed the next getInstance
 * makes a fresh one.
 */
#include "2d/Director.h"

#include <GLES2/gl2.h>
#include <sys/time.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "2d/ActionManager.h"
#include "2d/AnimationCache.h"
#include "2d/Console.h"
#include "2d/DrawPrimitives.h"
#include "2d/DrawingWarmUp.h"
#include "2d/EventDispatcher.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "base/AutoreleasePool.h"
#include "base/DirectorStatsImage.h"
#include "base/EventCustom.h"
#include "base/Log.h"
#include "base/LogLevel.h"
#include "base/Macros.h"
#include "base/Scheduler.h"
#include "base/ScopedTimer.h"
#include "base/Touch.h"
#include "base/UserDefault.h"
#include "label/FontAtlasCache.h"
#include "label/FontFNT.h"
#include "label/FontFreeType.h"
#include "label/LabelAtlas.h"
#include "math/Vec3.h"
#include "math/Vec4.h"
#include "platform/Application.h"
#include "platform/DirectorCaller.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"
#include "renderer/Configuration.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramStateCache.h"
#include "renderer/GLStateCache.h"
#include "renderer/Image.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "skel/SkeletonRenderer.h"

namespace e2d {

namespace {

// Set by getInstance and cleared by the destructor, so a new director can follow one that has
// ended.
Director* s_sharedDirector = nullptr;

// Steps below this count as no time passed. One microsecond, 0.000001 s, is already above it, so
// with the system clock only equal or backward readings, or a step forced to zero, skip a frame.
const float kMinDeltaTime = 1.1920929e-7f;
// The glyph texture is cached under this key, and createStatsLabel removes it by the same key
// before building it again.
const char* const kStatsTextureKey = "/e2d_fps_images";

// On failure the caller's value is left untouched. This is the wall clock, which can be set back,
// hence the clamp in calculateDeltaTime.
bool systemClock(DirectorTime* now)
{
    struct timeval tv;
    if (gettimeofday(&tv, nullptr) != 0) return false;
    now->seconds = static_cast<long>(tv.tv_sec);
    now->microseconds = static_cast<long>(tv.tv_usec);
    return true;
}

} // namespace

const char* Director::EVENT_PROJECTION_CHANGED = "director_projection_changed";
const char* Director::EVENT_AFTER_DRAW = "director_after_draw";
const char* Director::EVENT_AFTER_VISIT = "director_after_visit";
const char* Director::EVENT_AFTER_UPDATE = "director_after_update";

Director* Director::getInstance()
{
    if (!s_sharedDirector) {
        // The pointer is stored before init runs, so code reached from init that asks for the
        // instance gets this object instead of starting a second one.
        s_sharedDirector = new DisplayLinkDirector();
        s_sharedDirector->init();
    }
    return s_sharedDirector;
}

// Only puts the members in a known state; the services are created in init. The system clock is in
// place from here on, so readClock has something to call before setClock is used.
Director::Director()
    : _purgeDirectorInNextLoop(false), _scheduler(nullptr), _actionManager(nullptr), _eventDispatcher(nullptr),
      _eventProjectionChanged(nullptr), _eventAfterDraw(nullptr), _eventAfterVisit(nullptr),
      _eventAfterUpdate(nullptr), _deltaTime(0.0f), _openGLView(nullptr), _textureCache(nullptr),
      _animationInterval(0.0), _oldAnimationInterval(0.0), _displayStats(false), _accumDt(0.0f), _frameRate(0.0f),
      _FPSLabel(nullptr), _drawnBatchesLabel(nullptr), _drawnVerticesLabel(nullptr), _secondsPerFrame(0.0f),
      _statsLabelsReady(false), _paused(false), _totalFrames(0), _frames(0), _runningScene(nullptr), _nextScene(nullptr),
      _sendCleanupToScene(false), _lastUpdate(nullptr), _clock(systemClock), _nextDeltaTimeZero(false),
      _projection(Projection::DEFAULT), _contentScaleFactor(1.0f), _renderer(nullptr), _console(nullptr)
{
}

bool Director::init()
{
    setDefaultValues();

    _runningScene = nullptr;
    _nextScene = nullptr;
    _scenesStack.reserve(15);

    _accumDt = 0.0f;
    _frameRate = 0.0f;
    _FPSLabel = nullptr;
    _drawnBatchesLabel = nullptr;
    _drawnVerticesLabel = nullptr;
    _totalFrames = _frames = 0;
    // The zero reading is a placeholder: startAnimation writes a real one before the loop runs.
    _lastUpdate = new DirectorTime{0, 0};

    _paused = false;
    _purgeDirectorInNextLoop = false;
    _winSizeInPoints = Size::ZERO;
    _openGLView = nullptr;
    _contentScaleFactor = 1.0f;

    _scheduler = new Scheduler();
    _actionManager = new ActionManager();
    // The scheduler's update drives the actions, so they stand still whenever the director is
    // paused.
    _scheduler->scheduleUpdate(_actionManager, Scheduler::PRIORITY_SYSTEM, false);

    _eventDispatcher = new EventDispatcher();
    // The four event objects are made once and sent again each time, with the director as their
    // user data. They are deleted in the destructor.
    _eventAfterDraw = new EventCustom(EVENT_AFTER_DRAW);
    _eventAfterDraw->setUserData(this);
    _eventAfterVisit = new EventCustom(EVENT_AFTER_VISIT);
    _eventAfterVisit->setUserData(this);
    _eventAfterUpdate = new EventCustom(EVENT_AFTER_UPDATE);
    _eventAfterUpdate->setUserData(this);
    _eventProjectionChanged = new EventCustom(EVENT_PROJECTION_CHANGED);
    _eventProjectionChanged->setUserData(this);

    initTextureCache();
    initMatrixStack();

    _renderer = new Renderer();
    _console = new Console();
    // Log output goes to the console from here on, so the destructor has to detach it before
    // deleting the console.
    setLogSink(_console);
    // Left set when this director ends: a touch read afterwards reaches the next, made on demand.
    Touch::setSceneConversion([](const Vec2& viewPoint) { return Director::getInstance()->convertToGL(viewPoint); });
    return true;
}

// Reached through the release at the end of purgeDirector. The log sink is cleared first because
// it points to the console deleted below.
Director::~Director()
{
    setLogSink(nullptr);
    setWarmsUpDrawing(false);

    // purgeDirector has already released the scene and set this to null, so the scene is not
    // released twice.
    if (_runningScene) _runningScene->release();
    releaseStatsLabels();
    E2D_SAFE_RELEASE(_scheduler);
    E2D_SAFE_RELEASE(_actionManager);

    delete _eventAfterUpdate;
    delete _eventAfterDraw;
    delete _eventAfterVisit;
    delete _eventProjectionChanged;

    delete _renderer;
    delete _console;

    E2D_SAFE_RELEASE(_eventDispatcher);

    delete _lastUpdate;

    Configuration::destroyInstance();

    s_sharedDirector = nullptr;
}

void Director::setDefaultValues()
{
    Configuration* conf = Configuration::getInstance();

    // The default of 60 gives an interval of 1 / 60, about 0.0167 s. Both interval fields start
    // equal.
    const double fps = conf->getValue("e2d.x.fps", Value(60)).asDouble();
    _oldAnimationInterval = _animationInterval = 1.0 / fps;

    _displayStats = conf->getValue("e2d.x.display_fps", Value(false)).asBool();

    // Any other text leaves the projection as the constructor set it.
    const std::string projection = conf->getValue("e2d.x.gl.projection", Value("3d")).asString();
    if (projection == "3d")
        _projection = Projection::_3D;
    else if (projection == "2d")
        _projection = Projection::_2D;
    else if (projection == "custom")
        _projection = Projection::CUSTOM;

    // A name not listed here leaves the texture class's current default format in place.
    const std::string pixelFormat =
        conf->getValue("e2d.x.texture.pixel_format_for_png", Value("rgba8888")).asString();
    if (pixelFormat == "rgba8888")
        Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA8888);
    else if (pixelFormat == "rgba4444")
        Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA4444);
    else if (pixelFormat == "rgba5551")
        Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGB5A1);

    Texture2D::PVRImagesHavePremultipliedAlpha(
        conf->getValue("e2d.x.texture.pvrv2_has_alpha_premultiplied", Value(false)).asBool());
}

// An empty function brings the system clock back, so readClock has a function to call whatever is
// passed.
void Director::setClock(const Clock& clock) { _clock = clock ? clock : Clock(systemClock); }

bool Director::readClock(DirectorTime* now) { return _clock(now); }

void Director::setOpenGLView(GLView* openGLView)
{
    // Besides saving work, this guarantees that the old and the new view differ, so releasing the
    // old one before retaining the new one cannot free the view being set.
    if (_openGLView == openGLView) return;

    Configuration::getInstance()->gatherGPUInfo();

    if (_openGLView) _openGLView->release();
    _openGLView = openGLView;
    if (_openGLView) {
        _openGLView->retain();
        _winSizeInPoints = _openGLView->getDesignResolutionSize();
    }

    // The labels are placed by the view's visible origin, so the view must be stored first. The
    // projection set next is built from the window size taken just above.
    createStatsLabel();
    setGLDefaultValues();
    _renderer->initGLView();

    // purgeDirector switches the dispatcher off again.
    if (_eventDispatcher) _eventDispatcher->setEnabled(true);
}

// Label positions, viewport and projection all derive from the window size, so they are rebuilt
// after it is stored.
void Director::designResolutionChanged(const Size& designResolutionSize)
{
    _winSizeInPoints = designResolutionSize;
    createStatsLabel();
    setGLDefaultValues();
}

// A window of 480 × 320 points at a content scale of 2 gives 960 × 640.
Size Director::getWinSizeInPixels() const
{
    return Size(_winSizeInPoints.width * _contentScaleFactor, _winSizeInPoints.height * _contentScaleFactor);
}

Size Director::getVisibleSize() const
{
    if (_openGLView) return _openGLView->getVisibleSize();
    return Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const
{
    if (_openGLView) return _openGLView->getVisibleOrigin();
    return Vec2::ZERO;
}

// ---- frame loop ----

void Director::calculateDeltaTime()
{
    DirectorTime now{0, 0};
    // On failure the last reading is kept, so the next good one measures from it and the missed
    // time is not lost. The zero step makes drawScene skip this frame.
    if (!readClock(&now)) {
        log("error in gettimeofday");
        _deltaTime = 0;
        return;
    }

    // Set on start and on resume, so the time the loop stood still is not handed to the scenes as
    // one big step. The reading is still stored below, as the base for the next tick.
    if (_nextDeltaTimeZero) {
        _deltaTime = 0;
        _nextDeltaTimeZero = false;
    } else {
        // Whole seconds first, so a large clock value loses no precision in the float.
        _deltaTime = static_cast<float>(now.seconds - _lastUpdate->seconds) +
                     static_cast<float>(now.microseconds - _lastUpdate->microseconds) / 1000000.0f;
        // From 10 s 900000 µs to 11 s 50000 µs the sum is 1 - 0.85 = 0.15 s. A clock that was set
        // back gives a negative sum, which becomes zero, and the new reading still becomes the
        // base.
        _deltaTime = std::max(0.0f, _deltaTime);
    }

    *_lastUpdate = now;
}

// The frame of the display-link loop. Input comes before the update, so the update sees this
// tick's events, and a scene requested during the update is entered and drawn in the same tick.
void Director::drawScene()
{
    _frameStart = std::chrono::steady_clock::now();
    calculateDeltaTime();

    // A tick with no time passed does no work (the pool is still drained by the main loop).
    if (_deltaTime < kMinDeltaTime) return;

    if (_openGLView) _openGLView->pollInputEvents();

    if (!_paused) {
        // While paused, neither the tick nor the after-update event happens, but input, scene
        // switches and drawing go on.
        _scheduler->update(_deltaTime);
        _eventDispatcher->dispatchEvent(_eventAfterUpdate);
    }

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // What the update queued may belong to the scene that leaves now (a render texture drawn
    // into during the update), which the switch may free: it is dropped before the scene goes.
    if (_nextScene) {
        _renderer->clean();
        setNextScene();
    }

    drawRunningScene();

    _totalFrames++;

    if (_openGLView)
        _openGLView->swapBuffers();

    if (_displayStats)
        calculateMPF();
}

// Turning it on twice keeps the steps already done. Turning it off deletes the object, so turning
// it on again starts over.
void Director::setWarmsUpDrawing(bool warm)
{
    if (warm && !_warmUp)
        _warmUp = new DrawingWarmUp(_warmUpPart, _warmUpParts);
    else if (!warm) {
        delete _warmUp;
        _warmUp = nullptr;
    }
}

// Shared by drawScene and runFrame, which clear before it and swap buffers after it. The
// model-view matrix is pushed as a copy and popped at the end, so what the frame loads there is
// gone afterwards.
void Director::drawRunningScene()
{
    pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    // Before the scene: what the listeners and the scene's draw see is the scene's alone. A
    // scene's first frame meets the compiles of its own first draw: a step on top of those made
    // the frame that opens a screen the longest of a first launch.
    const bool entered = _sceneEntered;
    _sceneEntered = false;
    // The test runs left to right: without a running scene or a warm-up object, or on a scene's
    // first frame, no step is drawn.
    const bool warmUpDrawn = _runningScene && _warmUp && !entered && drawWarmUpSteps();
    if (_runningScene) {
        _runningScene->visit(_renderer, Mat4::IDENTITY, 0);
        _eventDispatcher->dispatchEvent(_eventAfterVisit);
    }
    // Runs before this frame's scene is rendered, so the batch and vertex counts it reads come
    // from earlier rendering. Visited after the scene, the labels are queued behind it.
    if (_displayStats) showStats();
    // Known only once the scene is visited: whether a node clips with the stencil.
    const bool ownTarget = _renderer->isDepthStencilRequired() && _openGLView && _openGLView->beginDepthStencilFrame();
    // The argument tells the renderer whether warm-up steps were already rendered in this frame.
    _renderer->render(warmUpDrawn);
    if (ownTarget)
        _openGLView->endDepthStencilFrame();
    // Sent once the offscreen target is closed but before the buffers are swapped, with the
    // frame's model-view matrix still pushed.
    _eventDispatcher->dispatchEvent(_eventAfterDraw);
    popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

// Returns true when at least one step was rendered. The caller makes sure the warm-up object
// exists.
bool Director::drawWarmUpSteps()
{
    // The finished object is deleted here, and later frames stop at the null test in
    // drawRunningScene.
    if (_warmUp->done()) {
        setWarmsUpDrawing(false);
        return false;
    }
    // While the hold function returns true no step is drawn. Its first false removes it, so it is
    // not asked again.
    if (_warmUpHold) {
        if (_warmUpHold())
            return false;
        _warmUpHold = nullptr;
    }
    // Each step is drawn on its own and timed from the frame's start (a loading screen's update
    // takes its share): a compile happens inside the draw that needs it.
    bool drawn = false;
    // Once the offscreen target has been opened it stays open for the remaining steps of this
    // call, and is closed once after the loop.
    bool offscreen = false;
    while (!_warmUp->done()) {
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - _frameStart;
        // The first step is drawn whatever time has passed, so the warm-up moves on even in slow
        // frames. With a budget of 4 ms and 6 ms already spent, exactly one step is drawn.
        if (drawn && spent.count() >= _warmUpBudget)
            break;
        // The steps that clip come last, drawn into the offscreen target as a clipping frame is.
        if (!offscreen && _warmUp->nextStepClips())
            offscreen = _openGLView && _openGLView->beginDepthStencilFrame();
        _warmUp->nextStep()->visit(_renderer, Mat4::IDENTITY, 0);
        // False for the first step and true for the following ones, as in the scene's own render
        // call later in the frame.
        _renderer->render(drawn);
        drawn = true;
    }
    // The steps touch no pixel, so the target holds the clear colour alone, as the window does
    // before the scene is drawn: the copy changes nothing, and warms the copy's own draw.
    if (offscreen)
        _openGLView->endDepthStencilFrame();
    return drawn;
}

// A tick with a step chosen by the caller. It does not read the clock, does not ask whether the
// animation is stopped, and drains the autorelease pool itself. With draw false the scenes are
// updated and switched, but nothing reaches the screen.
void Director::runFrame(float dt, bool draw)
{
    // The flag is cleared before the purge because the purge may delete this object. For the same
    // reason nothing is touched afterwards and the function returns at once.
    if (_purgeDirectorInNextLoop) {
        _purgeDirectorInNextLoop = false;
        purgeDirector();
        return;
    }
    _frameStart = std::chrono::steady_clock::now();
    // A negative step counts as zero, and such a tick does nothing but drain the pool.
    _deltaTime = std::max(0.0f, dt);
    if (_deltaTime >= kMinDeltaTime) {
        if (_openGLView)
            _openGLView->pollInputEvents();

        if (!_paused) {
            // The whole tick: the scenes' updates with the actions, skeleton poses and timers.
            E2D_SCOPED_TIMER("scheduler tick");
            _scheduler->update(_deltaTime);
            _eventDispatcher->dispatchEvent(_eventAfterUpdate);
        }

        if (draw)
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        // As in the clock's frame, the leaving scene's queued commands go before it does.
        if (_nextScene) {
            _renderer->clean();
            // The switch also happens in a tick that is not drawn, so the new scene gets its
            // updates from the next tick on.
            setNextScene();
        }

        if (draw) {
            drawRunningScene();
            if (_openGLView)
                _openGLView->swapBuffers();
        } else {
            // What the update queued for a frame that is not drawn is dropped with it: its
            // owners (a render texture drawn into during the update) may be gone by the next
            // drawn frame.
            _renderer->clean();
            _sceneEntered = false;
        }
        _totalFrames++;
    }
    // Runs even when the step was too small for a frame, so objects waiting in the pool do not
    // pile up.
    PoolManager::getInstance()->getCurrentPool()->clear();
}

// Called after the buffer swap. The last reading was taken at the start of this frame, so the
// difference is the time the frame took, swap included. If the clock fails, the previous value
// stays.
void Director::calculateMPF()
{
    DirectorTime now{0, 0};
    if (!readClock(&now)) return;
    _secondsPerFrame = static_cast<float>(now.seconds - _lastUpdate->seconds) +
                       static_cast<float>(now.microseconds - _lastUpdate->microseconds) / 1000000.0f;
}

void Director::pause()
{
    // A second pause would save the slow interval of 0.25 s over the real one, and resume would
    // then keep the game at 4 frames a second.
    if (_paused) return;
    _oldAnimationInterval = _animationInterval;
    // The scene keeps being drawn, 4 times a second, without scheduler ticks.
    setAnimationInterval(1 / 4.0);
    _paused = true;
}

// The interval saved by pause comes back, for example 1 / 60 s in place of 0.25 s.
void Director::resume()
{
    if (!_paused) return;
    setAnimationInterval(_oldAnimationInterval);
    _paused = false;
    _deltaTime = 0;
    // Keeps the paused time out of the next step. Restarting the animation sets this too, but
    // setAnimationInterval does not restart a loop that is stopped.
    _nextDeltaTimeZero = true;
}

// The teardown waits for the next mainLoop or runFrame, so this can be called from a scene's own
// update without the scene vanishing under it.
void Director::end() { _purgeDirectorInNextLoop = true; }

// ---- scenes ----

void Director::pushScene(Scene* scene)
{
    // The scene being left stays on the stack below the new one, so it exits without cleanup.
    _sendCleanupToScene = false;
    _scenesStack.pushBack(scene);
    _nextScene = scene;
}

// Pushes the scene and starts the loop. The first clock tick has a zero step and is skipped, so
// the scene is entered on the first tick with time in it.
void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        log("Director: runWithScene needs a scene");
        return;
    }
    pushScene(scene);
    startAnimation();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        log("Director: replaceScene needs a scene");
        return;
    }
    if (_scenesStack.empty()) {
        log("Director: replaceScene before runWithScene; ignored");
        return;
    }
    // Asking for the scene that is already waiting changes nothing. Going on would clean up the
    // very scene that is about to be shown.
    if (scene == _nextScene) return;

    // A scene still waiting here is dropped, and setNextScene will not see it any more, so it gets
    // its cleanup now, and its exit if it is running.
    if (_nextScene) {
        if (_nextScene->isRunning()) _nextScene->onExit();
        _nextScene->cleanup();
        _nextScene = nullptr;
    }

    _sendCleanupToScene = true;
    // Takes the place of the top entry, so the depth stays the same: with A and B on the stack,
    // replacing with C leaves A and C.
    _scenesStack.replace(_scenesStack.size() - 1, scene);
    _nextScene = scene;
}

// The old scene leaves completely before the new one enters. Callers run it only while a next
// scene is waiting, after clearing the renderer's queue.
void Director::setNextScene()
{
    if (_runningScene) {
        _runningScene->onExitTransitionDidStart();
        _runningScene->onExit();
        // Set by replaceScene and unset by pushScene, so a scene that stays on the stack keeps its
        // state.
        if (_sendCleanupToScene) _runningScene->cleanup();
    }

    if (_runningScene) _runningScene->release();
    _runningScene = _nextScene;
    // The director holds its own reference to the running scene, released at the next switch or in
    // the purge.
    E2D_SAFE_RETAIN(_nextScene);
    // Cleared before the new scene enters, so a scene that asks for another one in its onEnter has
    // that request kept for the next tick.
    _nextScene = nullptr;

    if (_runningScene) {
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
    }
    // Read and reset by drawRunningScene, which then leaves out the warm-up steps for that frame.
    _sceneEntered = true;
    // A change of scene (a level's end among them) is a moment no player feels: the save store
    // is checked on disk and its copy kept.
    UserDefault::keepSafeCopy();
}

// ---- caches and shutdown ----

void Director::purgeCachedData()
{
    FontFNT::purgeCachedData();
    FontAtlasCache::purgeCachedData();
    // Before the texture purge: the skeletons read for later nodes hold their atlases' pages.
    skel::SkeletonRenderer::purgeSharedFiles();
    // Without a view the sprite frames and textures are left as they are; the font, skeleton and
    // file caches are purged either way.
    if (_openGLView) {
        SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
        _textureCache->removeUnusedTextures();
        logDebug("%s\n", _textureCache->getCachedTextureInfo().c_str());
    }
    FileUtils::getInstance()->purgeCachedEntries();
}

// Tears down from the users to the services: timers and scene first, then labels and shared
// caches, then the textures, and the view last. Called at the start of a tick, when no scene code
// is running.
void Director::purgeDirector()
{
    // Its textures go while the context is still there.
    setWarmsUpDrawing(false);
    // Scheduled callbacks and functions still waiting go first, so they cannot run against a scene
    // that has been released.
    _scheduler->unscheduleAll();
    _scheduler->dropPendingFunctions();

    if (_eventDispatcher) _eventDispatcher->setEnabled(false);

    if (_runningScene) {
        _runningScene->onExit();
        _runningScene->cleanup();
        _runningScene->release();
    }
    // Null from here on, so the destructor does not release the scene again.
    _runningScene = nullptr;
    _nextScene = nullptr;

    _scenesStack.clear();

    stopAnimation();

    releaseStatsLabels();

    FontFNT::purgeCachedData();
    skel::SkeletonRenderer::purgeSharedFiles();
    FontFreeType::shutdownFreeType();
    DrawPrimitives::free();
    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    GLProgramCache::destroyInstance();
    GLProgramStateCache::destroyInstance();
    FileUtils::destroyInstance();
    UserDefault::destroyInstance();
    GL::invalidateStateCache();

    destroyTextureCache();

    if (_openGLView) {
        _openGLView->end();
        _openGLView->release();
        _openGLView = nullptr;
    }

    // Gives up the reference held since creation. If it was the last, the object is deleted here,
    // so no member may be used after this line, nor by the callers after they return from this
    // function.
    release();
}

void Director::initTextureCache() { _textureCache = new TextureCache(); }

void Director::destroyTextureCache()
{
    if (_textureCache) {
        // Waits for the cache to finish before its reference goes. The pointer is null afterwards,
        // so a second call does nothing.
        _textureCache->waitForQuit();
        E2D_SAFE_RELEASE_NULL(_textureCache);
    }
}

// ---- projection and matrix stacks ----

std::stack<Mat4>* Director::matrixStack(MATRIX_STACK_TYPE type)
{
    switch (type) {
    case MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW:
        return &_modelViewMatrixStack;
    case MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION:
        return &_projectionMatrixStack;
    case MATRIX_STACK_TYPE::MATRIX_STACK_TEXTURE:
        return &_textureMatrixStack;
    }
    // Reached only by a value outside the enum. The callers test for null and then do nothing, or
    // fall back to another stack.
    return nullptr;
}

// Leaves exactly one identity matrix in each stack. The other matrix functions read the top
// without asking whether there is one, and popMatrix keeps this bottom entry.
void Director::initMatrixStack()
{
    while (!_modelViewMatrixStack.empty()) _modelViewMatrixStack.pop();
    while (!_projectionMatrixStack.empty()) _projectionMatrixStack.pop();
    while (!_textureMatrixStack.empty()) _textureMatrixStack.pop();

    _modelViewMatrixStack.push(Mat4::IDENTITY);
    _projectionMatrixStack.push(Mat4::IDENTITY);
    _textureMatrixStack.push(Mat4::IDENTITY);
}

// Pushes a copy of the top, so the caller goes on from the current transform and the matching pop
// restores it.
void Director::pushMatrix(MATRIX_STACK_TYPE type)
{
    auto* stack = matrixStack(type);
    if (stack) stack->push(stack->top());
}

void Director::popMatrix(MATRIX_STACK_TYPE type)
{
    auto* stack = matrixStack(type);
    if (!stack) return;
    // The bottom entry stays: an unbalanced pop would leave the stack without a top.
    if (stack->size() <= 1) {
        log("Director: popMatrix on a stack of one matrix; ignored");
        return;
    }
    stack->pop();
}

void Director::loadIdentityMatrix(MATRIX_STACK_TYPE type)
{
    auto* stack = matrixStack(type);
    if (stack) stack->top() = Mat4::IDENTITY;
}

void Director::loadMatrix(MATRIX_STACK_TYPE type, const Mat4& mat)
{
    auto* stack = matrixStack(type);
    if (stack) stack->top() = mat;
}

// The new matrix goes on the right: top = top * mat. setProjection relies on this order to put the
// look-at matrix behind the perspective.
void Director::multiplyMatrix(MATRIX_STACK_TYPE type, const Mat4& mat)
{
    auto* stack = matrixStack(type);
    if (stack) stack->top() *= mat;
}

// Returned by value, so changing the result does not change the stack. An unknown type gives the
// model-view top.
Mat4 Director::getMatrix(MATRIX_STACK_TYPE type)
{
    auto* stack = matrixStack(type);
    if (!stack) return _modelViewMatrixStack.top();
    return stack->top();
}

void Director::setViewport()
{
    if (_openGLView) _openGLView->setViewPortInPoints(0, 0, _winSizeInPoints.width, _winSizeInPoints.height);
}

// Rebuilds viewport and matrices from the current window size, so it must run again whenever that
// size changes, even for the same projection.
void Director::setProjection(Projection projection)
{
    const Size size = _winSizeInPoints;

    setViewport();

    switch (projection) {
    case Projection::_2D: {
        Mat4 orthoMatrix;
        // One unit is one point, with the origin at the bottom left.
        Mat4::createOrthographicOffCenter(0, size.width, 0, size.height, -1024, 1024, &orthoMatrix);
        loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
        multiplyMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, orthoMatrix);
        loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        break;
    }
    case Projection::_3D: {
        // The distance at which a 60 degree view shows almost exactly the window height at z = 0.
        // For a height of 640 the eye stands at 553.35 and sees 2 × 553.35 × tan 30° = 638.95
        // units.
        const float zeye = size.height / 1.1566f;
        Mat4 matrixPerspective, matrixLookup;
        // The far plane lies half a window height behind the scene's plane: with height 640,
        // content from z = -320 up to 10 units before the eye is kept.
        Mat4::createPerspective(60, size.width / size.height, 10, zeye + size.height / 2, &matrixPerspective);
        Vec3 eye(size.width / 2, size.height / 2, zeye), center(size.width / 2, size.height / 2, 0.0f),
            up(0.0f, 1.0f, 0.0f);
        Mat4::createLookAt(eye, center, up, &matrixLookup);
        loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
        multiplyMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, matrixPerspective);
        multiplyMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, matrixLookup);
        loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        break;
    }
    // The matrices stay as they are. A listener to the event sent below can load its own.
    case Projection::CUSTOM:
    default:
        break;
    }

    // Stored before the event goes out, so listeners that ask the director see the new projection.
    _projection = projection;
    GL::setProjectionMatrixDirty();
    _eventDispatcher->dispatchEvent(_eventProjectionChanged);
}

void Director::setGLDefaultValues()
{
    glEnable(GL_BLEND);
    // Suits colours already multiplied by alpha: half-transparent white is stored as 0.5 in all
    // four channels and adds 0.5 to a black background.
    GL::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    // Not a change of mode: the current projection is applied again so that its matrices fit the
    // present window size.
    setProjection(_projection);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

// The incoming y counts down from the top and the result counts up from the bottom. In a 960 × 640
// window that matches the design size, the point (100, 40) becomes (100, 600).
Vec2 Director::convertToGL(const Vec2& uiPoint)
{
    const Size glSize = _openGLView ? _openGLView->getDesignResolutionSize() : _winSizeInPoints;
    // Under the director's own projections the design area spans the window, so the point
    // follows from the two sizes alone, exactly for points exact in the design space: a touch
    // that moved 20 points has moved 20. Through the inverted perspective it would come out
    // 0.16 % short (its eye at h / 1.1566 sees 0.9984 h at the scene's plane), besides the
    // rounding of the inversion.
    const bool ownProjection = _projection == Projection::_2D || _projection == Projection::_3D;
    // A custom projection, a transformed model-view matrix or an empty design size goes to the
    // general path below instead.
    if (ownProjection && _modelViewMatrixStack.top() == Mat4::IDENTITY && glSize.width > 0 && glSize.height > 0) {
        // Equal sizes skip the multiplication, which keeps the coordinate exactly as it came in.
        const float x =
            glSize.width == _winSizeInPoints.width ? uiPoint.x : uiPoint.x * (_winSizeInPoints.width / glSize.width);
        const float fromTop = glSize.height == _winSizeInPoints.height
            ? uiPoint.y
            : uiPoint.y * (_winSizeInPoints.height / glSize.height);
        return Vec2(x, _winSizeInPoints.height - fromTop);
    }

    // The general path takes the point to clip space and back through the inverse of the matrices
    // in use.
    Mat4 transform = _projectionMatrixStack.top() * _modelViewMatrixStack.top();
    Mat4 transformInv = transform.getInversed();

    // The z of the clip point is the clip-space z of the GL origin.
    const float zClip = transform.m[14] / transform.m[15];

    // Maps the point to the range -1 to 1 with y turned over: a y of 0 gives 1, and the full
    // height gives -1.
    Vec4 clipCoord(2.0f * uiPoint.x / glSize.width - 1.0f, 1.0f - 2.0f * uiPoint.y / glSize.height, zClip, 1);

    Vec4 glCoord;
    transformInv.transformVector(clipCoord, &glCoord);
    // Under a perspective the result's w is generally not 1, so x and y have to be divided by it.
    const float factor = 1.0f / glCoord.w;
    return Vec2(glCoord.x * factor, glCoord.y * factor);
}

// ---- statistics display ----

void Director::createStatsLabel()
{
    // On a rebuild the old labels go first, then the texture they were drawn with, so the new
    // labels start from a newly decoded image.
    if (_FPSLabel) {
        releaseStatsLabels();
        _textureCache->removeTextureForKey(kStatsTextureKey);
        FileUtils::getInstance()->purgeCachedEntries();
    }
    _statsLabelsReady = false;

    // The default format is a setting shared by all textures. It is changed for the glyph image
    // only, and both ways out of this function put it back.
    const Texture2D::PixelFormat currentFormat = Texture2D::getDefaultAlphaPixelFormat();
    Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA4444);

    Image* image = new Image();
    if (!image->initWithImageData(e2d_fps_images_png, static_cast<ssize_t>(e2d_fps_images_len))) {
        // Without its glyphs the statistics stay invisible.
        log("Director: the statistics glyph image cannot be decoded");
        image->release();
        Texture2D::setDefaultAlphaPixelFormat(currentFormat);
        return;
    }
    Texture2D* texture = _textureCache->addImage(image, kStatsTextureKey);
    image->release();

    // Character-map labels on that texture: cells of 12 × 32 texels from '.', drawn at
    // 1 / content scale so they keep their size in pixels.
    const float scale = 1.0f / _contentScaleFactor;
    _fpsText = "00.0";
    _drawnBatchesText = "000";
    _drawnVerticesText = "00000";
    // The retain keeps the label alive beyond the autorelease pool; releaseStatsLabels gives that
    // reference back.
    auto makeLabel = [&](const std::string& text) -> LabelAtlas* {
        LabelAtlas* label = LabelAtlas::create();
        label->retain();
        label->setIgnoreContentScaleFactor(true);
        if (texture) label->initWithString(text, texture, 12, 32, '.');
        label->setScale(scale);
        return label;
    };
    _FPSLabel = makeLabel(_fpsText);
    _drawnBatchesLabel = makeLabel(_drawnBatchesText);
    _drawnVerticesLabel = makeLabel(_drawnVerticesText);
    _statsLabelsReady = true;

    Texture2D::setDefaultAlphaPixelFormat(currentFormat);

    // Cut to whole points: a content scale of 1 gives 22, and a scale of 4 gives 5.5, cut to 5.
    // The labels stack upwards from the visible origin: frame rate, batches, vertices.
    const float spacing = static_cast<float>(static_cast<int>(22 / _contentScaleFactor));
    const Vec2 origin = _openGLView ? _openGLView->getVisibleOrigin() : Vec2::ZERO;
    _statsPositions[kStatsVertices] = Vec2(0, 2 * spacing) + origin;
    _statsPositions[kStatsBatches] = Vec2(0, spacing) + origin;
    _statsPositions[kStatsFPS] = origin;
    _drawnVerticesLabel->setPosition(_statsPositions[kStatsVertices]);
    _drawnBatchesLabel->setPosition(_statsPositions[kStatsBatches]);
    _FPSLabel->setPosition(_statsPositions[kStatsFPS]);
}

LabelAtlas* Director::getStatsLabel(StatsLabel label) const
{
    switch (label) {
    case kStatsFPS: return _FPSLabel;
    case kStatsBatches: return _drawnBatchesLabel;
    case kStatsVertices: return _drawnVerticesLabel;
    }
    return nullptr;
}

// The pointers are nulled and the ready flag is dropped, so this can run again, as it does in the
// purge and then the destructor, and showStats stays away from missing labels.
void Director::releaseStatsLabels()
{
    E2D_SAFE_RELEASE(_FPSLabel);
    E2D_SAFE_RELEASE(_drawnBatchesLabel);
    E2D_SAFE_RELEASE(_drawnVerticesLabel);
    _FPSLabel = _drawnBatchesLabel = _drawnVerticesLabel = nullptr;
    _statsLabelsReady = false;
}

void Director::showStats()
{
    static unsigned long prevCalls = 0;
    static unsigned long prevVerts = 0;

    ++_frames;
    _accumDt += _deltaTime;

    if (!_displayStats || !_statsLabelsReady) return;

    // Room for the count lines at their longest: 9 characters of text, 20 digits of a 64-bit
    // number and the final zero make 30. snprintf cuts off anything longer.
    char buffer[30];
    // The rate is an average over a little more than 0.1 s, so the number stays readable. At 0.016
    // s a frame, six frames sum to 0.096 and the seventh to 0.112, which shows 7 / 0.112 = 62.5.
    if (_accumDt > 0.1f) {
        _frameRate = _frames / _accumDt;
        _frames = 0;
        _accumDt = 0;
        snprintf(buffer, sizeof(buffer), "%.1f / %.3f", _frameRate, _secondsPerFrame);
        _fpsText = buffer;
        _FPSLabel->setString(_fpsText);
    }

    const unsigned long currentCalls = static_cast<unsigned long>(_renderer->getDrawnBatches());
    const unsigned long currentVerts = static_cast<unsigned long>(_renderer->getDrawnVertices());
    // The label's text is set only when the count has changed, which spares rebuilding it every
    // frame.
    if (currentCalls != prevCalls) {
        snprintf(buffer, sizeof(buffer), "GL calls:%6lu", currentCalls);
        _drawnBatchesText = buffer;
        _drawnBatchesLabel->setString(_drawnBatchesText);
        prevCalls = currentCalls;
    }
    if (currentVerts != prevVerts) {
        snprintf(buffer, sizeof(buffer), "GL verts:%6lu", currentVerts);
        _drawnVerticesText = buffer;
        _drawnVerticesLabel->setString(_drawnVerticesText);
        prevVerts = currentVerts;
    }

    // Visiting queues the labels; the render call in drawRunningScene then draws them together
    // with the scene.
    _drawnVerticesLabel->visit(_renderer, Mat4::IDENTITY, 0);
    _drawnBatchesLabel->visit(_renderer, Mat4::IDENTITY, 0);
    _FPSLabel->visit(_renderer, Mat4::IDENTITY, 0);
}

// ---- DisplayLinkDirector ----

void DisplayLinkDirector::startAnimation()
{
    // A fresh reading, so that the first measured step does not reach back to an earlier run.
    if (!readClock(_lastUpdate)) log("error in gettimeofday");
    _invalid = false;
    // The application object rebuilds the display link at the interval; without one (tests,
    // tools) the display-link driver is asked directly.
    if (Application* app = Application::getInstance())
        app->setAnimationInterval(_animationInterval);
    else
        DirectorCaller::sharedDirectorCaller()->setAnimationInterval(_animationInterval);
    // The first tick after a start has a zero step, so it only takes a new base time and draws
    // nothing.
    _nextDeltaTimeZero = true;
}

// Called once per display-link tick. A requested end is handled even while the animation is
// stopped, and nothing of this object is used after the purge, which may have deleted it.
void DisplayLinkDirector::mainLoop()
{
    if (_purgeDirectorInNextLoop) {
        _purgeDirectorInNextLoop = false;
        purgeDirector();
    } else if (!_invalid) {
        drawScene();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
}

// Only sets a flag: ticks may keep arriving, and mainLoop ignores them until startAnimation clears
// it.
void DisplayLinkDirector::stopAnimation() { _invalid = true; }

void DisplayLinkDirector::setAnimationInterval(double interval)
{
    _animationInterval = interval;
    // A running loop is restarted so that the new interval reaches the display link. A stopped one
    // keeps the value until startAnimation passes it on.
    if (!_invalid) {
        stopAnimation();
        startAnimation();
    }
}

} // namespace e2d
