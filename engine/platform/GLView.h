#pragma once
// The engine's window onto the drawing surface: frame size, design resolution and the
// policy between them, viewport and scissor in design units, and the touch slots.
#include <string>

#include "base/Ref.h"
#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace e2d {

class GLSurfaceView;

enum class ResolutionPolicy {
    // Each axis scaled on its own (the picture may be distorted).
    FILL = 0,
    // One scale, the larger: the design fills the frame and overflows on one axis.
    COVER = 1,
    // One scale, the smaller: the whole design is visible, with borders.
    CONTAIN = 2,
    // Scale by height; the design width follows the frame's aspect.
    FIXED_HEIGHT = 3,
    // Scale by width; the design height follows the frame's aspect.
    FIXED_WIDTH = 4,
    // No design resolution set yet.
    UNSET = 5,
};

class GLViewProtocol {
public:
    GLViewProtocol();
    virtual ~GLViewProtocol();

    virtual void end() = 0;
    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    virtual void setIMEKeyboardState(bool open) = 0;
    // Input arrives from the platform on its own; nothing to poll.
    virtual void pollInputEvents() {}
    // Around a frame's commands when they clip with the stencil: true when the frame is drawn
    // elsewhere than the surface's own buffer, which has none (see GLSurfaceView).
    virtual bool beginDepthStencilFrame() { return false; }
    virtual void endDepthStencilFrame() { }

    // The surface size in pixels.
    virtual const Size& getFrameSize() const;
    // Sets the frame size and the design size; the scales and viewport stay as they are.
    virtual void setFrameSize(float width, float height);
    // Where the frame lies on the drawing surface, in pixels ((0, 0) unless the platform shell
    // keeps the picture to a part of a larger window); the viewport is placed from it at the
    // next design resolution. The frame must be centred on the surface: touches come measured
    // from the top edge and the viewport from the bottom one, so only then do both agree.
    void setFrameOrigin(const Vec2& origin) { _frameOrigin = origin; }
    const Vec2& getFrameOrigin() const { return _frameOrigin; }
    virtual Size getVisibleSize() const;
    virtual Vec2 getVisibleOrigin() const;
    virtual Rect getVisibleRect() const;
    // A width or height of 0 changes nothing.
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy);
    // The design size after any widening by the policy.
    virtual const Size& getDesignResolutionSize() const;
    virtual void setViewPortInPoints(float x, float y, float w, float h);
    virtual void setScissorInPoints(float x, float y, float w, float h);
    virtual bool isScissorEnabled();
    virtual Rect getScissorRect() const;
    virtual void setViewName(const std::string& viewname);
    const std::string& getViewName() const { return _viewName; }

    // Touch entry points: platform touch ids and positions in surface pixels (origin top left).
    virtual void handleTouchesBegin(int num, intptr_t ids[], float xs[], float ys[]);
    virtual void handleTouchesMove(int num, intptr_t ids[], float xs[], float ys[]);
    virtual void handleTouchesEnd(int num, intptr_t ids[], float xs[], float ys[]);
    virtual void handleTouchesCancel(int num, intptr_t ids[], float xs[], float ys[]);

    const Rect& getViewPortRect() const { return _viewPortRect; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    ResolutionPolicy getResolutionPolicy() const { return _resolutionPolicy; }

protected:
    void updateDesignResolutionSize();
    void handleTouchesOfEndOrCancel(int eventCode, int num, intptr_t ids[], float xs[], float ys[]);

    Size _screenSize;
    Vec2 _frameOrigin;
    Size _designResolutionSize;
    Rect _viewPortRect;
    std::string _viewName;
    float _scaleX;
    float _scaleY;
    ResolutionPolicy _resolutionPolicy;
};

// The concrete view: forwards presentation, the keyboard and shutdown to its surface.
class GLView : public GLViewProtocol, public Ref {
public:
    // A view on a surface made by the platform shell; frame and design size are the size of
    // the surface's frame rectangle in pixels (the whole surface unless the platform frames
    // the picture), its origin the frame origin.
    static GLView* createWithEAGLView(GLSurfaceView* eaglView);
    // A view on a new full-screen surface.
    static GLView* create(const std::string& viewName);

    bool initWithEAGLView(GLSurfaceView* eaglView);
    bool initWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor);
    bool initWithFullScreen(const std::string& viewName);

    virtual ~GLView();

    void end() override;
    bool isOpenGLReady() override;
    void swapBuffers() override;
    void setIMEKeyboardState(bool open) override;
    bool beginDepthStencilFrame() override;
    void endDepthStencilFrame() override;

    float getContentScaleFactor() const;
    GLSurfaceView* getEAGLView() const { return _eaglview; }

protected:
    GLView();

    GLSurfaceView* _eaglview;
};

} // namespace e2d
