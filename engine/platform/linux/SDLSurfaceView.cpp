#include "platform/linux/SDLSurfaceView.h"

#include <SDL2/SDL.h>
#include <GLES2/gl2.h>

#include <cstdlib>
#include <cstring>

#include "base/Director.h"
#include "base/IMEDelegate.h"
#include "base/IMEDispatcher.h"
#include "base/Log.h"
#include "platform/GLView.h"

namespace e2d {

namespace {

int s_defaultWidth = 1136;
int s_defaultHeight = 640;

enum TouchPhase { BEGIN, MOVE, END, CANCEL };

// The GL library stays loaded for the process: otherwise closing the last window unloads
// it, and the GL driver with it, only to load both again for the next surface.
bool loadGL()
{
    static bool loaded = false;
    if (loaded) return true;
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        log("cannot load the OpenGL ES library: %s", SDL_GetError());
        return false;
    }
    loaded = true;
    return true;
}

// The video subsystem, on the offscreen driver when no display exists or the default fails.
bool initVideo()
{
    if (SDL_WasInit(SDL_INIT_VIDEO)) return loadGL();
    if (!SDLSurfaceView::hasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Touches arrive as finger events only, and the mouse as the mouse only.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return loadGL();
    log("SDL video failed (%s); trying the offscreen driver", SDL_GetError());
    if (SDL_VideoInit("offscreen") == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return loadGL();
    log("SDL video failed: %s", SDL_GetError());
    return false;
}

void logGLError(const char* operation, int line)
{
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) log("OpenGL error 0x%04X in %s %d\n", error, operation, line);
}

} // namespace

bool SDLSurfaceView::hasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

GLSurfaceView* GLSurfaceView::createWithFrame(const Rect& frame) { return SDLSurfaceView::create(frame); }

Rect GLSurfaceView::getMainScreenBounds()
{
    return Rect(0, 0, static_cast<float>(s_defaultWidth), static_cast<float>(s_defaultHeight));
}

void SDLSurfaceView::setDefaultWindowSize(int width, int height)
{
    if (width > 0 && height > 0) {
        s_defaultWidth = width;
        s_defaultHeight = height;
    }
}

SDLSurfaceView::SDLSurfaceView()
    : _window(nullptr), _context(nullptr), _pixelWidth(0), _pixelHeight(0), _keyboardShown(false),
      _mouseDown(false), _capture(false), _capturedWidth(0), _capturedHeight(0)
{
}

SDLSurfaceView* SDLSurfaceView::create(const Rect& frame)
{
    auto* view = new SDLSurfaceView();
    if (!view->init(frame)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool SDLSurfaceView::init(const Rect& frame)
{
    if (!initVideo()) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

    int w = static_cast<int>(frame.size.width);
    int h = static_cast<int>(frame.size.height);
    if (w <= 0 || h <= 0) {
        w = s_defaultWidth;
        h = s_defaultHeight;
    }
    _window = SDL_CreateWindow("My Game", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE |
                                   SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        log("cannot create the window: %s", SDL_GetError());
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context || SDL_GL_MakeCurrent(_window, _context) != 0) {
        log("OpenGL ES 2.O is required. (%s)", SDL_GetError());
        return false;
    }
    // Presentation follows the display's refresh where the driver can.
    SDL_GL_SetSwapInterval(1);
    // The surface view is not the keyboard's owner until the GL view asks.
    SDL_StopTextInput();
    SDL_GL_GetDrawableSize(_window, &_pixelWidth, &_pixelHeight);
    logGLError("setupSurface", __LINE__);
    return true;
}

SDLSurfaceView::~SDLSurfaceView() { removeFromSuperview(); }

void SDLSurfaceView::removeFromSuperview()
{
    if (_context) {
        if (SDL_GL_GetCurrentContext() == _context) SDL_GL_MakeCurrent(_window, nullptr);
        SDL_GL_DeleteContext(_context);
        _context = nullptr;
    }
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
}

const char* SDLSurfaceView::getVideoDriver() const
{
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

unsigned SDLSurfaceView::getWindowId() const { return _window ? SDL_GetWindowID(_window) : 0; }

void SDLSurfaceView::makeContextCurrent()
{
    if (_window && _context) SDL_GL_MakeCurrent(_window, _context);
}

void SDLSurfaceView::swapBuffers()
{
    if (!_window) return;
    if (_capture) captureFrame();
    SDL_GL_SwapWindow(_window);
}

void SDLSurfaceView::captureFrame()
{
    const int w = _pixelWidth, h = _pixelHeight;
    if (w <= 0 || h <= 0) return;
    std::vector<unsigned char> rows(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's first row is the bottom one; the picture's is the top one.
    _captured.resize(rows.size());
    const size_t stride = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(&_captured[static_cast<size_t>(y) * stride], &rows[static_cast<size_t>(h - 1 - y) * stride],
                    stride);
    _capturedWidth = w;
    _capturedHeight = h;
}

int SDLSurfaceView::getWidth() const { return _pixelWidth; }
int SDLSurfaceView::getHeight() const { return _pixelHeight; }

float SDLSurfaceView::getContentScaleFactor() const
{
    int pointWidth = 0, pointHeight = 0;
    if (_window) SDL_GetWindowSize(_window, &pointWidth, &pointHeight);
    return pointWidth > 0 ? static_cast<float>(_pixelWidth) / static_cast<float>(pointWidth) : 1.0f;
}

void SDLSurfaceView::layoutSubviews()
{
    if (!_window) return;
    SDL_GL_GetDrawableSize(_window, &_pixelWidth, &_pixelHeight);
    // The default framebuffer follows the window by itself; the frame is drawn at once so
    // the resized window shows a picture.
    Director* director = Director::getInstance();
    if (director->getOpenGLView()) {
        makeContextCurrent();
        director->drawScene();
    }
}

bool SDLSurfaceView::becomeFirstResponder()
{
    SDL_StartTextInput();
    if (!_keyboardShown) dispatchKeyboardNotices(true);
    return true;
}

bool SDLSurfaceView::resignFirstResponder()
{
    SDL_StopTextInput();
    if (_keyboardShown) dispatchKeyboardNotices(false);
    return true;
}

// A desktop keyboard never covers the surface: the notices carry an empty keyboard frame
// at the bottom edge, so nothing needs to move out of its way.
void SDLSurfaceView::dispatchKeyboardNotices(bool show)
{
    IMEKeyboardNotificationInfo info;
    info.begin = Rect(0, 0, 0, 0);
    info.end = Rect(0, 0, 0, 0);
    info.duration = 0.0f;
    IMEDispatcher* dispatcher = IMEDispatcher::sharedDispatcher();
    if (show) {
        dispatcher->dispatchKeyboardWillShow(info);
        _keyboardShown = true;
        dispatcher->dispatchKeyboardDidShow(info);
    } else {
        dispatcher->dispatchKeyboardWillHide(info);
        _keyboardShown = false;
        dispatcher->dispatchKeyboardDidHide(info);
    }
}

void SDLSurfaceView::touch(int phase, intptr_t id, float x, float y)
{
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return;
    intptr_t ids[1] = {id};
    float xs[1] = {x};
    float ys[1] = {y};
    switch (phase) {
    case BEGIN: view->handleTouchesBegin(1, ids, xs, ys); break;
    case MOVE: view->handleTouchesMove(1, ids, xs, ys); break;
    case END: view->handleTouchesEnd(1, ids, xs, ys); break;
    default: view->handleTouchesCancel(1, ids, xs, ys); break;
    }
}

bool SDLSurfaceView::handleEvent(const SDL_Event& event)
{
    if (!_window) return false;
    const Uint32 windowId = SDL_GetWindowID(_window);
    const float scale = getContentScaleFactor();
    // The mouse is one touch of its own id; SDL's finger ids are distinct from it.
    const intptr_t kMouseTouchId = -1;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.windowID != windowId || event.button.which == SDL_TOUCH_MOUSEID ||
            event.button.button != SDL_BUTTON_LEFT)
            return false;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            if (_mouseDown) return true;
            _mouseDown = true;
            touch(BEGIN, kMouseTouchId, event.button.x * scale, event.button.y * scale);
        } else {
            if (!_mouseDown) return true;
            _mouseDown = false;
            touch(END, kMouseTouchId, event.button.x * scale, event.button.y * scale);
        }
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.windowID != windowId || event.motion.which == SDL_TOUCH_MOUSEID) return false;
        if (_mouseDown) touch(MOVE, kMouseTouchId, event.motion.x * scale, event.motion.y * scale);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are fractions of the window.
        const float x = event.tfinger.x * static_cast<float>(_pixelWidth);
        const float y = event.tfinger.y * static_cast<float>(_pixelHeight);
        const auto id = static_cast<intptr_t>(event.tfinger.fingerId);
        touch(event.type == SDL_FINGERDOWN ? BEGIN : event.type == SDL_FINGERMOTION ? MOVE : END, id, x, y);
        return true;
    }
    case SDL_TEXTINPUT:
        if (event.text.windowID != windowId && event.text.windowID != 0) return false;
        if (_keyboardShown)
            IMEDispatcher::sharedDispatcher()->dispatchInsertText(event.text.text, std::strlen(event.text.text));
        return true;
    case SDL_KEYDOWN:
        if (!_keyboardShown) return false;
        if (event.key.keysym.sym == SDLK_BACKSPACE) {
            IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
            return true;
        }
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
            IMEDispatcher::sharedDispatcher()->dispatchInsertText("\n", 1);
            return true;
        }
        return false;
    case SDL_WINDOWEVENT:
        if (event.window.windowID != windowId) return false;
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            layoutSubviews();
            return true;
        }
        return false;
    default: return false;
    }
}

} // namespace e2d
