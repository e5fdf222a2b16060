#pragma once
// The engine's process-wide director: the running scene and the scene stack, the frame
// loop, the engine services it owns (scheduler, action manager, event dispatcher, renderer,
// texture cache, console), projection and matrix stacks, and the statistics display.
#include <chrono>
#include <cstdint>
#include <functional>
#include <stack>
#include <string>

#include "base/Ref.h"
#include "base/Vector.h"
#include "math/Mat4.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace e2d {

class ActionManager;
class Console;
class DrawingWarmUp;
class EventCustom;
class EventDispatcher;
class GLView;
class GLViewProtocol;
class LabelAtlas;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

enum class MATRIX_STACK_TYPE {
    MATRIX_STACK_MODELVIEW = 0,
    MATRIX_STACK_PROJECTION = 1,
    MATRIX_STACK_TEXTURE = 2,
};

// A wall-clock reading in seconds and microseconds.
struct DirectorTime {
    long seconds;
    long microseconds;
};

class Director : public Ref {
public:
    static const char* EVENT_PROJECTION_CHANGED;
    static const char* EVENT_AFTER_DRAW;
    static const char* EVENT_AFTER_VISIT;
    static const char* EVENT_AFTER_UPDATE;

    enum class Projection {
        _2D = 0,
        _3D = 1,
        CUSTOM = 2,
        DEFAULT = _3D,
    };

    // Reads the wall clock; false when it cannot be read.
    typedef std::function<bool(DirectorTime*)> Clock;

    static Director* getInstance();

    Director();
    virtual ~Director();
    virtual bool init();

    // ---- frame loop ----
    virtual void setAnimationInterval(double interval) = 0;
    virtual void stopAnimation() = 0;
    virtual void startAnimation() = 0;
    // One display-link tick.
    virtual void mainLoop() = 0;

    // One frame: delta time, scheduler tick, scene switch, visit, render, swap.
    void drawScene();
    // One frame of the given length instead of the clock's, for runs at a fixed step: the
    // scheduler tick (unless paused) and "director_after_update", the pending scene switch and,
    // only when drawing, the visit, render and swap; the autorelease pool is drained either
    // way. A length below the frame minimum does no work, as a clock tick would.
    void runFrame(float dt, bool draw);

    // The clock the frame's delta time is read from (the system's wall clock by default).
    void setClock(const Clock& clock);

    double getAnimationInterval() const { return _animationInterval; }
    float getDeltaTime() const { return _deltaTime; }
    unsigned int getTotalFrames() const { return _totalFrames; }
    bool isPaused() const { return _paused; }
    // Stops ticking the scheduler; the scene is still drawn, 4 times a second.
    void pause();
    void resume();
    // The director purges itself in the next main-loop tick.
    void end();

    // ---- scenes ----
    Scene* getRunningScene() const { return _runningScene; }
    bool isSendCleanupToScene() const { return _sendCleanupToScene; }
    void runWithScene(Scene* scene);
    // The switch happens in the next drawn frame.
    void replaceScene(Scene* scene);

    // ---- services ----
    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    Renderer* getRenderer() const { return _renderer; }
    TextureCache* getTextureCache() const { return _textureCache; }
    Console* getConsole() const { return _console; }

    // ---- the GL view and sizes ----
    GLView* getOpenGLView() const { return _openGLView; }
    void setOpenGLView(GLView* openGLView);
    const Size& getWinSize() const { return _winSizeInPoints; }
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getContentScaleFactor() const { return _contentScaleFactor; }
    // The GL view reports a new design resolution.
    void designResolutionChanged(const Size& designResolutionSize);

    // ---- projection and matrix stacks ----
    Projection getProjection() const { return _projection; }
    void setProjection(Projection projection);
    void setViewport();
    void setGLDefaultValues();
    Vec2 convertToGL(const Vec2& point);

    void initMatrixStack();
    void resetMatrixStack() { initMatrixStack(); }
    void pushMatrix(MATRIX_STACK_TYPE type);
    void popMatrix(MATRIX_STACK_TYPE type);
    void loadIdentityMatrix(MATRIX_STACK_TYPE type);
    void loadMatrix(MATRIX_STACK_TYPE type, const Mat4& mat);
    void multiplyMatrix(MATRIX_STACK_TYPE type, const Mat4& mat);
    Mat4 getMatrix(MATRIX_STACK_TYPE type);

    // ---- caches ----
    // Frees what can be rebuilt: font caches, unused sprite frames and textures, cached paths.
    void purgeCachedData();

    // ---- first draws ----
    // While set, the drawn frames first draw, a few at a time, every program, blend, texture kind
    // and stencil state the engine's nodes use, at no area (DrawingWarmUp), so a software
    // rasteriser compiles them before a battle needs them. A frame takes one step, then more
    // until its drawing has taken the budget (seconds): a compile is tens of milliseconds,
    // dozens of them in one frame froze a first launch for seconds. The frame that enters a new
    // scene takes none. Off by default: the program turns it on; tests count the draws of a
    // frame.
    void setWarmsUpDrawing(bool warm);
    bool isWarmingUpDrawing() const { return _warmUp != nullptr; }
    // A frame then stays under 100 ms: the budget, the longest single step's compiles and the
    // frame's own work.
    static constexpr double kWarmUpBudget = 0.03;
    void setWarmUpBudget(double seconds) { _warmUpBudget = seconds; }
    // While `holding` answers true (asked once a drawn frame), no step is drawn: another process
    // is compiling the same states into the driver's cache, and a step drawn before it would
    // compile its state here, in the frame. Once it answers false it is not asked again.
    void setWarmUpHold(std::function<bool()> holding) { _warmUpHold = std::move(holding); }
    // The warm-ups begun after this draw one of `parts` shares of the steps (DrawingWarmUp):
    // processes that fill the driver's cache side by side each draw their own.
    void setWarmUpShare(size_t part, size_t parts)
    {
        _warmUpPart = part;
        _warmUpParts = parts;
    }

    // ---- statistics display ----
    bool isDisplayStats() const { return _displayStats; }
    void setDisplayStats(bool displayStats) { _displayStats = displayStats; }
    float getSecondsPerFrame() const { return _secondsPerFrame; }
    float getFrameRate() const { return _frameRate; }
    void createStatsLabel();
    // The texts the statistics labels show (empty until the labels exist).
    const std::string& getFPSText() const { return _fpsText; }
    const std::string& getDrawnBatchesText() const { return _drawnBatchesText; }
    const std::string& getDrawnVerticesText() const { return _drawnVerticesText; }
    enum StatsLabel { kStatsFPS = 0, kStatsBatches = 1, kStatsVertices = 2 };
    // Where each statistics label sits: the bottom-left corner of the visible area, upwards.
    const Vec2& getStatsLabelPosition(StatsLabel label) const { return _statsPositions[label]; }
    // The label showing one of the texts, null until the labels exist.
    LabelAtlas* getStatsLabel(StatsLabel label) const;

protected:
    void pushScene(Scene* scene);
    void purgeDirector();
    void setNextScene();
    void calculateDeltaTime();
    // Visits the running scene and renders what it queued, where the frame's clipping needs.
    void drawRunningScene();
    // The drawing warm-up's steps of the frame; whether any was drawn.
    bool drawWarmUpSteps();
    void showStats();
    void releaseStatsLabels();
    void setDefaultValues();
    void initTextureCache();
    void destroyTextureCache();
    void calculateMPF();
    bool readClock(DirectorTime* now);
    // Null for a type other than the three.
    std::stack<Mat4>* matrixStack(MATRIX_STACK_TYPE type);

    std::stack<Mat4> _modelViewMatrixStack;
    std::stack<Mat4> _projectionMatrixStack;
    std::stack<Mat4> _textureMatrixStack;

    bool _purgeDirectorInNextLoop;

    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;
    EventCustom* _eventProjectionChanged;
    EventCustom* _eventAfterDraw;
    EventCustom* _eventAfterVisit;
    EventCustom* _eventAfterUpdate;

    float _deltaTime;

    GLView* _openGLView;
    TextureCache* _textureCache;

    double _animationInterval;
    double _oldAnimationInterval;

    DrawingWarmUp* _warmUp = nullptr;
    double _warmUpBudget = kWarmUpBudget;
    std::function<bool()> _warmUpHold;
    size_t _warmUpPart = 0;
    size_t _warmUpParts = 1;
    // A scene was entered since the last drawn frame.
    bool _sceneEntered = false;
    std::chrono::steady_clock::time_point _frameStart;

    bool _displayStats;
    float _accumDt;
    float _frameRate;
    LabelAtlas* _FPSLabel;
    LabelAtlas* _drawnBatchesLabel;
    LabelAtlas* _drawnVerticesLabel;
    float _secondsPerFrame;
    std::string _fpsText;
    std::string _drawnBatchesText;
    std::string _drawnVerticesText;
    bool _statsLabelsReady;
    Vec2 _statsPositions[3];

    bool _paused;

    unsigned int _totalFrames;
    unsigned int _frames;

    Scene* _runningScene;
    Scene* _nextScene;
    bool _sendCleanupToScene;
    Vector<Scene*> _scenesStack;

    DirectorTime* _lastUpdate;
    Clock _clock;
    bool _nextDeltaTimeZero;

    Projection _projection;
    Size _winSizeInPoints;
    float _contentScaleFactor;

    Renderer* _renderer;
    Console* _console;

    friend class GLViewProtocol;
};

// The only director: driven by the display link through the director caller.
class DisplayLinkDirector : public Director {
public:
    DisplayLinkDirector() : _invalid(false) {}

    void mainLoop() override;
    void setAnimationInterval(double value) override;
    void startAnimation() override;
    void stopAnimation() override;

    bool isAnimationRunning() const { return !_invalid; }

protected:
    bool _invalid;
};

// The running director's content scale factor (points to pixels).
inline float contentScaleFactor() { return Director::getInstance()->getContentScaleFactor(); }

} // namespace e2d
