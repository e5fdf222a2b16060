#pragma once
// The drawing surface on Linux: an SDL window with an OpenGL ES 2 context (RGBA8, depth 24,
// stencil 8, no multisampling), on the offscreen video driver when there is no display. It
// turns mouse and finger events into the GL view's touches and text input into the
// text-input dispatcher, and can keep a copy of the frame it presents.
#include <string>
#include <vector>

#include "platform/GLSurfaceView.h"

union SDL_Event;
struct SDL_Window;

namespace e2d {

class SDLSurfaceView : public GLSurfaceView {
public:
    // The window size in points used for the main screen's bounds (1136 × 640 unless set).
    static void setDefaultWindowSize(int width, int height);
    // Whether an X or Wayland display is named in the environment.
    static bool hasDisplay();
    // A new autoreleased surface of the frame's size, or null with a log line.
    static SDLSurfaceView* create(const Rect& frame);

    ~SDLSurfaceView() override;

    void makeContextCurrent() override;
    void swapBuffers() override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void removeFromSuperview() override;
    int getWidth() const override;
    int getHeight() const override;
    float getContentScaleFactor() const override;

    // Handles one SDL event meant for this surface; answers whether it was one.
    bool handleEvent(const SDL_Event& event);
    // Refreshes the size after the window changed and draws one frame at once.
    void layoutSubviews();

    bool isKeyboardShown() const { return _keyboardShown; }
    const char* getVideoDriver() const;
    // The SDL id of the window; 0 once removed.
    unsigned getWindowId() const;

    // While set, every presented frame is first copied (RGBA, top row first).
    void setCaptureFrames(bool capture) { _capture = capture; }
    bool hasCapturedFrame() const { return _capturedWidth > 0; }
    int getCapturedWidth() const { return _capturedWidth; }
    int getCapturedHeight() const { return _capturedHeight; }
    const std::vector<unsigned char>& getCapturedPixels() const { return _captured; }

private:
    SDLSurfaceView();
    bool init(const Rect& frame);
    void captureFrame();
    void dispatchKeyboardNotices(bool show);
    void touch(int phase, intptr_t id, float x, float y);

    SDL_Window* _window;
    void* _context;
    int _pixelWidth;
    int _pixelHeight;
    bool _keyboardShown;
    bool _mouseDown;
    bool _capture;
    int _capturedWidth;
    int _capturedHeight;
    std::vector<unsigned char> _captured;
};

} // namespace e2d
