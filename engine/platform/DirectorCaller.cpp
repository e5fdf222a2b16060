/*
 * Counts display refreshes and runs one director frame each time enough have passed. The count is
 * compared with the interval copied when the loop started, so changing the speed takes a restart,
 * which setAnimationInterval does itself.
 */
#include "platform/DirectorCaller.h"

#include "2d/Director.h"
#include "platform/GLSurfaceView.h"
#include "platform/GLView.h"

namespace e2d {

namespace {
DirectorCaller* s_sharedDirectorCaller = nullptr;
}

DirectorCaller::DirectorCaller() : _interval(1), _linkInterval(1), _running(false), _refreshCount(0) {}

DirectorCaller* DirectorCaller::sharedDirectorCaller()
{
    if (!s_sharedDirectorCaller) s_sharedDirectorCaller = new DirectorCaller();
    return s_sharedDirectorCaller;
}

void DirectorCaller::destroy()
{
    if (!s_sharedDirectorCaller) return;
    s_sharedDirectorCaller->stopMainLoop();
    delete s_sharedDirectorCaller;
    s_sharedDirectorCaller = nullptr;
}

void DirectorCaller::startMainLoop()
{
    stopMainLoop();
    // An interval below one refresh (faster than 60 frames a second) runs at every refresh.
    _linkInterval = _interval < 1 ? 1 : _interval;
    _refreshCount = 0;
    _running = true;
}

void DirectorCaller::stopMainLoop()
{
    _running = false;
    _refreshCount = 0;
}

void DirectorCaller::setAnimationInterval(double seconds)
{
    stopMainLoop();
    // 0.05 seconds gives 3 refreshes; 0.01 gives 0, which startMainLoop raises to 1.
    _interval = static_cast<int>(seconds * 60.0);
    startMainLoop();
}

void DirectorCaller::displayRefresh()
{
    if (!_running) return;
    // With a link interval of 3, two refreshes return here and the third runs a frame.
    if (++_refreshCount < _linkInterval) return;
    _refreshCount = 0;
    doCaller();
}

void DirectorCaller::doCaller()
{
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (view && view->getEAGLView()) view->getEAGLView()->makeContextCurrent();
    director->mainLoop();
}

} // namespace e2d
