#pragma once
// The platform's drawing surface behind a GL view: its GL context, presentation, the
// keyboard focus and its size in pixels. The Linux application shell implements it.
#include "base/Ref.h"
#include "math/Rect.h"
#include "math/Size.h"

#include <vector>

namespace e2d {

class CustomTextField;

class GLSurfaceView : public Ref {
public:
    // A new autoreleased surface of the given frame (in platform points), or null. Defined
    // by the platform layer.
    static GLSurfaceView* createWithFrame(const Rect& frame);
    // The main screen's bounds in platform points. Defined by the platform layer.
    static Rect getMainScreenBounds();

    // Fields still shown over the surface are left on no view.
    virtual ~GLSurfaceView();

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
    // A surface whose own buffer has no stencil draws the frames that clip somewhere that
    // has one: begin binds it (true) before the frame's commands run, end puts the picture
    // on the surface. A surface with its own stencil answers false.
    virtual bool beginDepthStencilFrame() { return false; }
    virtual void endDepthStencilFrame() { }

    // The proportions the picture keeps on a surface of another shape (a desktop window):
    // the GL view's frame is then the largest rectangle of that shape centred on the
    // surface, with black bars on the two other sides. Zero, the default: the whole surface.
    void setFrameShape(const Size& shape) { _frameShape = shape; }
    const Size& getFrameShape() const { return _frameShape; }
    // The GL view's frame on this surface, in pixels.
    Rect getFrameRect() const { return frameOfShape(getWidth(), getHeight(), _frameShape); }
    // The largest rectangle of the shape, in whole pixels, centred on a width x height
    // surface, with its height chosen so that the fixed-width policy gives back exactly the
    // shape's height (a frame a pixel short would show a row of the bar above the picture).
    // The whole surface when the shape or the surface is empty.
    static Rect frameOfShape(int width, int height, const Size& shape);

    // Text fields shown over the surface (the edit box's). The view does not own them.
    void addSubview(CustomTextField* field);
    void removeSubview(CustomTextField* field);
    const std::vector<CustomTextField*>& getSubviews() const { return _subviews; }
    // Closes the keyboard of the first field that has it: a touch outside a text field
    // ends its editing.
    void handleTouchesAfterKeyboardShow();

    // The field typed text goes to; null hands the keyboard back. The one losing it is
    // asked whether editing may end. Platforms without a keyboard answer false.
    virtual bool setTextFieldResponder(CustomTextField* field) { (void)field; return false; }
    virtual CustomTextField* getTextFieldResponder() const { return nullptr; }
    virtual bool isKeyboardShown() const { return false; }
    // The edit box's view shift so that its field stays above the keyboard.
    virtual void doAnimationWhenKeyboardMoveWithDuration(float duration, float distance)
    {
        (void)duration;
        (void)distance;
    }
    // Delivers the last keyboard-will-show notice again, for a newly chosen field.
    virtual void doAnimationWhenAnotherEditBeClicked() {}

private:
    std::vector<CustomTextField*> _subviews;
    Size _frameShape;
};

} // namespace e2d
