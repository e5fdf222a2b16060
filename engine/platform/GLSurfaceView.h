#pragma once
// The platform's drawing surface behind a GL view: its GL context, presentation, the
// keyboard focus and its size in pixels. The Linux application shell implements it.
#include "base/Ref.h"
#include "math/Rect.h"

namespace e2d {

class GLSurfaceView : public Ref {
public:
    // A new autoreleased surface of the given frame (in platform points), or null. Defined
    // by the platform layer.
    static GLSurfaceView* createWithFrame(const Rect& frame);
    // The main screen's bounds in platform points. Defined by the platform layer.
    static Rect getMainScreenBounds();

    virtual ~GLSurfaceView() {}

    virtual void makeContextCurrent() = 0;
    // Presents the finished frame.
    virtual void swapBuffers() = 0;
    // Taking the keyboard focus brings the keyboard up; resigning hides it.
    virtual bool becomeFirstResponder() = 0;
    virtual bool resignFirstResponder() = 0;
    // Detaches the surface from the window it is shown in.
    virtual void removeFromSuperview() = 0;
    // The size in pixels.
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    // Pixels per platform point.
    virtual float getContentScaleFactor() const = 0;
};

} // namespace e2d
