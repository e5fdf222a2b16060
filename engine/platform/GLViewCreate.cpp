// The GL view factories that make their own surface; the surface comes from the platform
// layer, so only programs that create views this way link against it.
#include "platform/GLSurfaceView.h"
#include "platform/GLView.h"

namespace e2d {

GLView* GLView::create(const std::string& viewName)
{
    auto* ret = new GLView();
    // The answer is always true; the view is kept whatever it holds.
    ret->initWithFullScreen(viewName);
    ret->autorelease();
    return ret;
}

bool GLView::initWithFullScreen(const std::string& viewName)
{
    return initWithRect(viewName, GLSurfaceView::getMainScreenBounds(), 1.0f);
}

bool GLView::initWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor)
{
    (void)viewName;
    (void)frameZoomFactor;
    GLSurfaceView* eaglview = GLSurfaceView::createWithFrame(rect);
    if (eaglview) {
        _eaglview = eaglview;
        _eaglview->retain();
        setFrameSize(static_cast<float>(eaglview->getWidth()), static_cast<float>(eaglview->getHeight()));
    }
    return true;
}

} // namespace e2d
