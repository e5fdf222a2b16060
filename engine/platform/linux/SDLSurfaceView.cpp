#include "platform/linux/SDLSurfaceView.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "2d/Director.h"
#include "2d/EventDispatcher.h"
#include "base/EventKeyboard.h"
#include "base/IMEDelegate.h"
#include "base/IMEDispatcher.h"
#include "base/Log.h"
#include "platform/CustomTextField.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"

namespace e2d {

namespace {

int s_defaultWidth = 1136;
int s_defaultHeight = 640;
bool s_defaultHidden = false;

enum TouchPhase { BEGIN, MOVE, END, CANCEL };

// The mouse is one touch of its own id; SDL's finger ids are distinct from it.
const intptr_t kMouseTouchId = -1;

// The GL library stays loaded for the process: otherwise closing the last window unloads
// it, and the GL driver with it, only to load both again for the next surface.
bool loadGL()
{
    static bool loaded = false;
    if (loaded) return true;
    if (SDL_GL_LoadLibrary(nullptr) != 0)
        return false;
    loaded = true;
    return true;
}

// What the user asked for in SDL_VIDEODRIVER before the view chose anything itself.
std::string requestedVideoDriver()
{
    static const std::string requested = [] {
        const char* value = std::getenv("SDL_VIDEODRIVER");
        return std::string(value ? value : "");
    }();
    return requested;
}

const char* displayName()
{
    const char* x = std::getenv("DISPLAY");
    if (x && *x)
        return x;
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return w && *w ? w : "";
}

bool initVideoSubsystem()
{
    // Touches arrive as finger events only, and the mouse as the mouse only.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A click that gives the window the focus is a press like any other: a phone has no focus
    // to give, and dropping that click made the first press after the window came (or came
    // back) do nothing.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

bool startOffscreen(std::string* error)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (initVideoSubsystem())
        return true;
    *error = std::string("cannot start SDL's offscreen video driver: ") + SDL_GetError();
    return false;
}

void logGLError(const char* operation, int line)
{
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) log("OpenGL error 0x%04X in %s %d\n", error, operation, line);
}

// The window icon from the resource pack's PNG; a missing or unreadable file only leaves the
// desktop's default icon.
void setWindowIcon(SDL_Window* window)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files ? files->fullPathForFilename(SDLSurfaceView::kIconFileName) : std::string();
    if (path.empty())
        return;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        log("window icon %s: %s", path.c_str(), image.message);
        return;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        log("window icon %s: %s", path.c_str(), image.message);
        png_image_free(&image);
        return;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), static_cast<int>(image.width),
        static_cast<int>(image.height), 32, static_cast<int>(image.width) * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon)
        return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

} // namespace

const char* const SDLSurfaceView::kWindowTitle = "Cannon defence";
const char* const SDLSurfaceView::kIconFileName = "app_icon.png";

bool SDLSurfaceView::startVideo(std::string* notice, std::string* error)
{
    std::string ignoredNotice, ignoredError;
    if (!notice)
        notice = &ignoredNotice;
    if (!error)
        error = &ignoredError;
    notice->clear();
    error->clear();
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (loadGL())
            return true;
        *error = std::string("cannot load the OpenGL ES library: ") + SDL_GetError();
        return false;
    }
    const std::string requested = requestedVideoDriver();
    bool ok;
    if (!requested.empty()) {
        // A driver the user named is used or the start fails: no silent run elsewhere.
        ok = initVideoSubsystem();
        if (!ok)
            *error = "SDL_VIDEODRIVER=" + requested + ": cannot start that video driver: " + SDL_GetError();
    } else if (!hasDisplay()) {
        ok = startOffscreen(error);
    } else {
        // Only the drivers of the display named: SDL's own fallbacks would try the others
        // (and their libraries print their own errors) before going offscreen unannounced.
        const char* w = std::getenv("WAYLAND_DISPLAY");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, w && *w ? "wayland,x11" : "x11");
        ok = initVideoSubsystem();
        if (!ok) {
            *notice =
                std::string("cannot open display ") + displayName() + " (" + SDL_GetError() + "); rendering offscreen";
            ok = startOffscreen(error);
        }
    }
    if (!ok)
        return false;
    if (!loadGL()) {
        *error = std::string("cannot load the OpenGL ES library: ") + SDL_GetError();
        return false;
    }
    return true;
}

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

void SDLSurfaceView::setDefaultWindowHidden(bool hidden) { s_defaultHidden = hidden; }

SDLSurfaceView::SDLSurfaceView()
    : _window(nullptr)
    , _context(nullptr)
    , _pixelWidth(0)
    , _pixelHeight(0)
    , _keyboardShown(false)
    , _isUseUITextField(true)
    , _viewHasKeyboard(false)
    , _textField(nullptr)
    , _hasShowNotice(false)
    , _showNotice()
    , _mouseDown(false)
    , _mouseCutOff(CutOff::NONE)
    , _mouseX(0.0f)
    , _mouseY(0.0f)
    , _pacedByDisplay(false)
    , _capture(false)
    , _flushOnSwap(false)
    , _depthFormat(kDepthStencilOffscreen)
    , _depthStencilOffscreen(false)
    , _capturedWidth(0)
    , _capturedHeight(0)
{
}

SDLSurfaceView* SDLSurfaceView::create(const Rect& frame, unsigned depthFormat)
{
    auto* view = new SDLSurfaceView();
    if (!view->init(frame, depthFormat)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool SDLSurfaceView::init(const Rect& frame, unsigned depthFormat)
{
    int depthBits = 0, stencilBits = 0;
    switch (depthFormat) {
    case 0: break;
    case kDepthStencilOffscreen:
        // Not the phone's window with both buffers: with a depth buffer llvmpipe takes neither its
        // rectangle path nor its guard band, and every quad goes through the full triangle set-up.
        // Only the frames that clip need the buffers: those are drawn offscreen.
        _depthStencilOffscreen = true;
        break;
    case kWindowDepth24Stencil8:
        depthBits = 24;
        stencilBits = 8;
        break;
    case kDepth16: depthBits = 16; break;
    case kDepth24: depthBits = 24; break;
    default: log("unknown depth format 0x%04X", depthFormat); return false;
    }
    _depthFormat = depthFormat;
    std::string notice, error;
    const bool started = startVideo(&notice, &error);
    if (!notice.empty())
        log("%s", notice.c_str());
    if (!started) {
        log("%s", error.c_str());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // No alpha in the window's frame: a dim or a fading panel leaves the frame's alpha below one,
    // which a compositing desktop would show as a see-through window.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

    int w = static_cast<int>(frame.size.width);
    int h = static_cast<int>(frame.size.height);
    if (w <= 0 || h <= 0) {
        w = s_defaultWidth;
        h = s_defaultHeight;
    }
    _window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
        SDL_WINDOW_OPENGL | (s_defaultHidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) | SDL_WINDOW_RESIZABLE |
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
    // Frames are paced once: by the display's refresh where a real display offers it,
    // else by the frame loop's timer (the offscreen driver has no display to follow).
    const bool offscreen = std::strcmp(getVideoDriver(), "offscreen") == 0;
    _pacedByDisplay = !offscreen && SDL_GL_SetSwapInterval(1) == 0;
    _flushOnSwap = offscreen;
    if (!_pacedByDisplay)
        SDL_GL_SetSwapInterval(0);
    SDL_SetWindowMinimumSize(_window, kMinimumWidth, kMinimumHeight);
    setWindowIcon(_window);
    // The surface view is not the keyboard's owner until the GL view asks.
    SDL_StopTextInput();
    SDL_GL_GetDrawableSize(_window, &_pixelWidth, &_pixelHeight);
    _originalRect = Rect(frame.origin.x, frame.origin.y, static_cast<float>(w), static_cast<float>(h));
    _frame = _originalRect;
    logGLError("setupSurface", __LINE__);
    return true;
}

SDLSurfaceView::~SDLSurfaceView()
{
    // Typed text must not reach a field after the view is gone.
    _textField = nullptr;
    removeFromSuperview();
}

void SDLSurfaceView::removeFromSuperview()
{
    if (_context && _depthStencilFrame.holdsObjects()) {
        // Its objects belong to this view's context, which need not be the current one.
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        SDL_GLContext current = SDL_GL_GetCurrentContext();
        SDL_GL_MakeCurrent(_window, _context);
        _depthStencilFrame.release();
        if (current != _context)
            SDL_GL_MakeCurrent(window, current);
    }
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

bool SDLSurfaceView::isOwnWindow(unsigned windowId, bool unaddressedToo) const
{
    return windowId == getWindowId() || (unaddressedToo && windowId == 0);
}

void SDLSurfaceView::makeContextCurrent()
{
    if (_window && _context) SDL_GL_MakeCurrent(_window, _context);
}

void SDLSurfaceView::swapBuffers()
{
    if (!_window) return;
    if (_capture) captureFrame();
    if (_flushOnSwap)
        glFlush();
    SDL_GL_SwapWindow(_window);
}

bool SDLSurfaceView::beginDepthStencilFrame()
{
    return _depthStencilOffscreen && _window && _depthStencilFrame.begin(_pixelWidth, _pixelHeight);
}

void SDLSurfaceView::endDepthStencilFrame() { _depthStencilFrame.end(); }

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
    // The screen shows the frame opaque whatever alpha the drawing left in it; so does the capture.
    for (size_t i = 3; i < _captured.size(); i += 4)
        _captured[i] = 255;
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
    Director* director = Director::getInstance();
    GLView* glview = director->getOpenGLView();
    if (!glview)
        return;
    const Rect frame = getFrameRect();
    const bool moved = frame.size.width != glview->getFrameSize().width ||
        frame.size.height != glview->getFrameSize().height || frame.origin.x != glview->getFrameOrigin().x ||
        frame.origin.y != glview->getFrameOrigin().y;
    if (glview->getEAGLView() == this && moved && frame.size.width > 0 && frame.size.height > 0) {
        // The frame follows the window and the design resolution keeps its policy: the
        // scales, viewport and projection are made again for the new size.
        const Size design = glview->getDesignResolutionSize();
        const ResolutionPolicy policy = glview->getResolutionPolicy();
        glview->setFrameSize(frame.size.width, frame.size.height);
        glview->setFrameOrigin(frame.origin);
        if (policy != ResolutionPolicy::UNSET)
            glview->setDesignResolutionSize(design.width, design.height, policy);
    }
    // The frame is drawn at once so the resized or uncovered window shows a picture.
    makeContextCurrent();
    director->drawScene();
}

void SDLSurfaceView::toggleFullscreen()
{
    if (!_window)
        return;
    const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log("cannot %s full screen: %s", full ? "leave" : "enter", SDL_GetError());
}

bool SDLSurfaceView::isFullscreen() const
{
    return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SDLSurfaceView::backKey(bool pressed)
{
    // The phone's back key: keyboard listeners receive it with the back code.
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!dispatcher)
        return;
    EventKeyboard event(EventKeyboard::KeyCode::KEY_BACK, pressed);
    dispatcher->dispatchEvent(&event);
}

bool SDLSurfaceView::canBecomeFirstResponder()
{
    _markedText.clear();
    return !_isUseUITextField;
}

bool SDLSurfaceView::becomeFirstResponder()
{
    _isUseUITextField = false;
    if (!canBecomeFirstResponder()) return false;
    // The view takes the keyboard from any field that had it.
    if (_textField) {
        CustomTextField* previous = _textField;
        _textField = nullptr;
        if (previous->getDelegate()) previous->getDelegate()->textFieldShouldEndEditing(previous);
    }
    _viewHasKeyboard = true;
    SDL_StartTextInput();
    if (!_keyboardShown) showKeyboard(true);
    return true;
}

bool SDLSurfaceView::resignFirstResponder()
{
    _isUseUITextField = true;
    if (!_viewHasKeyboard) return true;
    _viewHasKeyboard = false;
    _markedText.clear();
    SDL_StopTextInput();
    if (_keyboardShown) showKeyboard(false);
    return true;
}

bool SDLSurfaceView::setTextFieldResponder(CustomTextField* field)
{
    CustomTextField* previous = _textField;
    if (previous == field) return true;
    if (field && field->getSuperview() != this) return false;
    _textField = field;
    if (previous && previous->getDelegate()) previous->getDelegate()->textFieldShouldEndEditing(previous);
    if (field) {
        _isUseUITextField = true;
        _viewHasKeyboard = false;
        _markedText.clear();
        SDL_StartTextInput();
        if (!_keyboardShown) showKeyboard(true);
    } else if (!_viewHasKeyboard) {
        SDL_StopTextInput();
        if (_keyboardShown) showKeyboard(false);
    }
    return true;
}

void SDLSurfaceView::insertText(const std::string& text)
{
    _markedText.clear();
    IMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), text.size());
}

void SDLSurfaceView::deleteBackward()
{
    _markedText.clear();
    IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
}

void SDLSurfaceView::setMarkedText(const std::string& text)
{
    if (text != _markedText) _markedText = text;
}

void SDLSurfaceView::unmarkText()
{
    if (_markedText.empty()) return;
    const std::string text = _markedText;
    _markedText.clear();
    IMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), text.size());
}

Size SDLSurfaceView::sizeInPoints() const
{
    int w = 0, h = 0;
    if (_window) SDL_GetWindowSize(_window, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

// A desktop keyboard never covers the surface: its frame is empty, on the bottom edge.
void SDLSurfaceView::showKeyboard(bool show)
{
    const Size points = sizeInPoints();
    const Rect below(0, points.height, points.width, 0);
    if (show) {
        onKeyboardNotification(KeyboardNotice::WILL_SHOW, below, below, 0.0f);
        onKeyboardNotification(KeyboardNotice::DID_SHOW, below, below, 0.0f);
    } else {
        onKeyboardNotification(KeyboardNotice::WILL_HIDE, below, below, 0.0f);
        onKeyboardNotification(KeyboardNotice::DID_HIDE, below, below, 0.0f);
    }
}

IMEKeyboardNotificationInfo SDLSurfaceView::keyboardInfoInDesignUnits(const Rect& begin, const Rect& end,
                                                                      float duration, const Size& viewSize,
                                                                      float contentScale, float glScaleX,
                                                                      float glScaleY, float viewportY)
{
    // The game runs in landscape: a frame measured from the top-left corner becomes one
    // measured from the bottom-left corner.
    auto toBottomLeft = [&](const Rect& r) {
        return Rect(viewSize.width - r.origin.x - r.size.width, viewSize.height - r.origin.y - r.size.height,
                    r.size.width, r.size.height);
    };
    Rect b = toBottomLeft(begin);
    Rect e = toBottomLeft(end);
    if (contentScale == 2.0f) {
        for (Rect* r : {&b, &e}) {
            r->origin.x *= 2.0f;
            r->origin.y *= 2.0f;
            r->size.width *= 2.0f;
            r->size.height *= 2.0f;
        }
    }
    if (viewportY < 0.0f) {
        b.origin.y += viewportY;
        b.size.height -= viewportY;
        e.size.height -= viewportY;
    }
    for (Rect* r : {&b, &e}) {
        r->origin.x /= glScaleX;
        r->size.width /= glScaleX;
        r->origin.y /= glScaleY;
        r->size.height /= glScaleY;
    }
    IMEKeyboardNotificationInfo info;
    info.begin = b;
    info.end = e;
    info.duration = duration;
    return info;
}

void SDLSurfaceView::onKeyboardNotification(KeyboardNotice notice, const Rect& begin, const Rect& end,
                                            float duration)
{
    GLView* glview = Director::getInstance()->getOpenGLView();
    const Size points = sizeInPoints();
    float scaleX = 1.0f, scaleY = 1.0f, viewportY = 0.0f;
    if (glview) {
        scaleX = glview->getScaleX();
        scaleY = glview->getScaleY();
        viewportY = glview->getViewPortRect().origin.y;
    }
    IMEKeyboardNotificationInfo info = keyboardInfoInDesignUnits(begin, end, duration, points,
                                                                 getContentScaleFactor(), scaleX, scaleY, viewportY);
    IMEDispatcher* dispatcher = IMEDispatcher::sharedDispatcher();
    // The caret's reference height: in landscape the view's height, turning the keyboard's
    // bottom-left y back into a distance from the top.
    const float referenceHeight = points.height;
    const float smallSystemFontSize = 12.0f;
    switch (notice) {
    case KeyboardNotice::WILL_SHOW:
        _showNotice = StoredNotice{begin, end, duration};
        _hasShowNotice = true;
        dispatcher->dispatchKeyboardWillShow(info);
        break;
    case KeyboardNotice::DID_SHOW:
        dispatcher->dispatchKeyboardDidShow(info);
        _caretRect = Rect(info.end.origin.x,
                          referenceHeight - (info.end.origin.y + info.end.size.height + smallSystemFontSize),
                          info.end.size.width, 0.0f);
        _keyboardShown = true;
        break;
    case KeyboardNotice::WILL_HIDE: dispatcher->dispatchKeyboardWillHide(info); break;
    case KeyboardNotice::DID_HIDE:
        _caretRect = Rect::ZERO;
        dispatcher->dispatchKeyboardDidHide(info);
        _keyboardShown = false;
        break;
    }
}

void SDLSurfaceView::doAnimationWhenKeyboardMoveWithDuration(float duration, float distance)
{
    (void)duration;  // a desktop view moves at once
    GLView* glview = Director::getInstance()->getOpenGLView();
    float d = distance < 0.0f ? 0.0f : distance;
    if (glview) d *= glview->getScaleY();
    if (getContentScaleFactor() == 2.0f) d *= 0.5f;
    // Landscape: the view moves up by d from where it started.
    _frame = Rect(_originalRect.origin.x, _originalRect.origin.y - d, _originalRect.size.width,
                  _originalRect.size.height);
}

void SDLSurfaceView::doAnimationWhenAnotherEditBeClicked()
{
    if (!_hasShowNotice) return;
    // Posted again as it came, so it is converted and stored once more like a new notice.
    const StoredNotice notice = _showNotice;
    onKeyboardNotification(KeyboardNotice::WILL_SHOW, notice.begin, notice.end, notice.duration);
}

void SDLSurfaceView::touch(int phase, intptr_t id, float x, float y)
{
    // A touch outside the text field being edited ends its editing; the touch still
    // reaches the game.
    if (phase == BEGIN && _keyboardShown) handleTouchesAfterKeyboardShow();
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

void SDLSurfaceView::cutOffTouches(bool fingersToo)
{
    if (_mouseDown || _mouseCutOff != CutOff::NONE)
        _mouseCutOff = CutOff::AWAY;
    cancelTouches(fingersToo);
}

void SDLSurfaceView::cancelTouches(bool fingersToo)
{
    if (_mouseDown) {
        _mouseDown = false;
        touch(CANCEL, kMouseTouchId, _mouseX, _mouseY);
    }
    if (!fingersToo)
        return;
    const std::vector<Finger> fingers = std::move(_fingers);
    _fingers.clear();
    for (const Finger& f : fingers)
        touch(CANCEL, f.id, f.x, f.y);
}

bool SDLSurfaceView::handleEvent(const SDL_Event& event)
{
    if (!_window)
        return false;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return handleMouseButton(event);
    case SDL_MOUSEMOTION: return handleMouseMotion(event);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return handleFinger(event);
    case SDL_TEXTEDITING:
    case SDL_TEXTINPUT: return handleText(event);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return handleKey(event);
    case SDL_WINDOWEVENT: return handleWindowEvent(event);
    default: return false;
    }
}

bool SDLSurfaceView::handleMouseButton(const SDL_Event& event)
{
    if (!isOwnWindow(event.button.windowID) || event.button.which == SDL_TOUCH_MOUSEID ||
        event.button.button != SDL_BUTTON_LEFT)
        return false;
    const float scale = getContentScaleFactor();
    const float x = event.button.x * scale, y = event.button.y * scale;
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        // A press while the last one is held: that one's release went elsewhere (the
        // window lost its grab). It is cancelled, so this press is not lost as well.
        cancelTouches(false);
        _mouseCutOff = CutOff::NONE;
        _mouseDown = true;
        _mouseX = x;
        _mouseY = y;
        touch(BEGIN, kMouseTouchId, _mouseX, _mouseY);
        return true;
    }
    const bool pressSwallowed = !_mouseDown && _mouseCutOff == CutOff::BACK;
    _mouseCutOff = CutOff::NONE;
    if (pressSwallowed) {
        // The release of a press whose own press SDL kept back: the whole press is here.
        touch(BEGIN, kMouseTouchId, x, y);
    } else if (!_mouseDown) {
        return true;
    }
    _mouseDown = false;
    touch(END, kMouseTouchId, x, y);
    return true;
}

bool SDLSurfaceView::handleMouseMotion(const SDL_Event& event)
{
    if (!isOwnWindow(event.motion.windowID) || event.motion.which == SDL_TOUCH_MOUSEID)
        return false;
    if (_mouseDown) {
        const float scale = getContentScaleFactor();
        _mouseX = event.motion.x * scale;
        _mouseY = event.motion.y * scale;
        touch(MOVE, kMouseTouchId, _mouseX, _mouseY);
    }
    return true;
}

bool SDLSurfaceView::handleFinger(const SDL_Event& event)
{
    // Finger positions are fractions of the window.
    const float x = event.tfinger.x * static_cast<float>(_pixelWidth);
    const float y = event.tfinger.y * static_cast<float>(_pixelHeight);
    const auto id = static_cast<intptr_t>(event.tfinger.fingerId);
    auto held = std::find_if(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.id == id; });
    if (event.type == SDL_FINGERDOWN) {
        if (held == _fingers.end())
            _fingers.push_back({id, x, y});
        else
            *held = {id, x, y};
        touch(BEGIN, id, x, y);
    } else if (event.type == SDL_FINGERMOTION) {
        if (held != _fingers.end())
            *held = {id, x, y};
        touch(MOVE, id, x, y);
    } else {
        if (held != _fingers.end())
            _fingers.erase(held);
        touch(END, id, x, y);
    }
    return true;
}

bool SDLSurfaceView::handleText(const SDL_Event& event)
{
    const Uint32 windowId = event.type == SDL_TEXTEDITING ? event.edit.windowID : event.text.windowID;
    if (!isOwnWindow(windowId, true))
        return false;
    if (event.type == SDL_TEXTEDITING) {
        // Composition goes to the view's own input only; a field receives the result.
        if (_viewHasKeyboard) setMarkedText(event.edit.text);
        return true;
    }
    if (_textField)
        _textField->insertText(event.text.text);
    else if (_viewHasKeyboard)
        insertText(event.text.text);
    return true;
}

bool SDLSurfaceView::handleKey(const SDL_Event& event)
{
    if (!isOwnWindow(event.key.windowID, true))
        return false;
    const SDL_Keycode key = event.key.keysym.sym;
    if (event.type == SDL_KEYUP) {
        if (key == SDLK_ESCAPE) {
            backKey(false);
            return true;
        }
        return key == SDLK_F11;
    }
    if (key == SDLK_F11) {
        if (!event.key.repeat)
            toggleFullscreen();
        return true;
    }
    if (key == SDLK_ESCAPE) {
        if (!event.key.repeat)
            backKey(true);
        return true;
    }
    if (!_textField && !_viewHasKeyboard)
        return false;
    if (key == SDLK_BACKSPACE) {
        if (_textField)
            _textField->deleteBackward();
        else
            deleteBackward();
        return true;
    }
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        if (_textField)
            _textField->returnKey();
        else
            insertText("\n");
        return true;
    }
    return false;
}

bool SDLSurfaceView::handleWindowEvent(const SDL_Event& event)
{
    if (!isOwnWindow(event.window.windowID))
        return false;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED: layoutSubviews(); return true;
    // The pointer left without a button held (SDL keeps a held button's pointer), or
    // another window took the pointer: the mouse's release will not come here.
    case SDL_WINDOWEVENT_LEAVE: cutOffTouches(false); return true;
    // Nothing more of the touches under way reaches this window.
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: cutOffTouches(true); return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_ENTER:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        if (_mouseCutOff == CutOff::AWAY)
            _mouseCutOff = CutOff::BACK;
        return true;
    default: return false;
    }
}

} // namespace e2d
