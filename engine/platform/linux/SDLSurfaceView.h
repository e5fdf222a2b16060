#pragma once
// The drawing surface on Linux: an SDL window with an OpenGL ES 2 context (RGBA8, no
// multisampling), on the offscreen video driver when there is no display. By default the window
// itself has no depth or stencil buffer and the frames that clip with the stencil are drawn
// offscreen where there is one (DepthStencilFrame). It
// turns mouse and finger events into the GL view's touches, text input into the text-input
// dispatcher and Escape into the back key, and can keep a copy of the frame it presents.
#include <string>
#include <vector>

#include "base/IMEDelegate.h"
#include "platform/GLSurfaceView.h"
#include "platform/TextInputProtocol.h"
#include "platform/linux/DepthStencilFrame.h"

union SDL_Event;
struct SDL_Window;

namespace e2d {

class SDLSurfaceView : public GLSurfaceView, public TextInputProtocol {
public:
    // The window size in points used for the main screen's bounds (1136 × 640 unless set).
    static void setDefaultWindowSize(int width, int height);
    // Windows made after this are not shown (a process that draws for its own ends alone).
    static void setDefaultWindowHidden(bool hidden);
    // Whether an X or Wayland display is named in the environment.
    static bool hasDisplay();
    // Starts SDL's video once for the process (later calls only answer). A driver named in
    // SDL_VIDEODRIVER is used or the start fails; otherwise the display's driver, and the
    // offscreen driver where no display is named or the display cannot be opened. false
    // with `error` set when no driver starts; `notice` tells of a fallback. Both may be null.
    static bool startVideo(std::string* notice, std::string* error);

    static const char* const kWindowTitle;
    // The window icon in the resource pack.
    static const char* const kIconFileName;
    // The smallest window, in points: half the design size.
    static constexpr int kMinimumWidth = 568;
    static constexpr int kMinimumHeight = 320;
    // Where the depth and stencil buffers are. kDepthStencilOffscreen: the window has none (a
    // software rasteriser fills it without per-pixel tests) and a frame that clips is drawn
    // into an offscreen target with 24-bit depth and 8-bit stencil, then copied onto the
    // window. The others put their buffers on the window itself (GL enums of the formats):
    // 24-bit depth with 8-bit stencil, or 16- or 24-bit depth alone.
    static constexpr unsigned kDepthStencilOffscreen = 1;
    static constexpr unsigned kWindowDepth24Stencil8 = 0x88F0;
    static constexpr unsigned kDepth16 = 0x81A5;
    static constexpr unsigned kDepth24 = 0x81A6;
    // A new autoreleased surface of the frame's size, or null with a log line. depthFormat 0
    // makes no depth or stencil buffer anywhere: clipping nodes cannot clip.
    static SDLSurfaceView* create(const Rect& frame, unsigned depthFormat = kDepthStencilOffscreen);

    ~SDLSurfaceView() override;

    void makeContextCurrent() override;
    void swapBuffers() override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void removeFromSuperview() override;
    int getWidth() const override;
    int getHeight() const override;
    float getContentScaleFactor() const override;
    bool beginDepthStencilFrame() override;
    void endDepthStencilFrame() override;

    // Handles one SDL event meant for this surface; answers whether it was one.
    bool handleEvent(const SDL_Event& event);
    // Refreshes the size after the window changed or was uncovered: the GL view's frame
    // follows the window (kept to the frame shape, centred) with the design resolution's
    // policy kept, and one frame is drawn at once.
    void layoutSubviews();
    // F11: full screen on the desktop's own mode, and back.
    void toggleFullscreen();
    bool isFullscreen() const;
    // Whether presentation waits for the display's refresh (vsync); when not, the frame
    // loop's timer paces the frames.
    bool isPacedByDisplay() const { return _pacedByDisplay; }

    // The engine's own text input (what the text-input dispatcher's delegates receive).
    // True while a text field, not this view, is meant to own the keyboard.
    bool isUseUITextField() const { return _isUseUITextField; }
    bool canBecomeFirstResponder();
    void insertText(const std::string& text);
    void deleteBackward();
    // Text the input method is still composing: kept, passed on only by unmarkText.
    void setMarkedText(const std::string& text);
    void unmarkText();
    const std::string& getMarkedText() const { return _markedText; }
    const Rect& getCaretRect() const { return _caretRect; }
    // The protocol's remaining questions get the fixed answers of TextInputProtocol.
    Rect caretRectForPosition(TextPosition*) const override { return _caretRect; }

    // Keyboard notices. A desktop has no on-screen keyboard, so the view makes the notices
    // itself: will show then did show when the view or a text field takes the keyboard
    // (SDL text input starts), will hide then did hide when the last one gives it up (text
    // input stops). The keyboard they describe covers nothing: at both ends of the change
    // its frame is (0, view height, view width, 0) in points from the top left, an empty
    // strip on the bottom edge, and the change takes no time. In design units that is
    // (0, 0, design-scaled width, 0): an edit box never needs to move out of its way.
    enum class KeyboardNotice { WILL_SHOW, DID_SHOW, WILL_HIDE, DID_HIDE };
    // Converts a keyboard frame change (platform points, origin top left) into design
    // units from the bottom left and hands it to every text-input delegate; did show
    // sets the caret rect and isKeyboardShown, did hide clears both.
    void onKeyboardNotification(KeyboardNotice notice, const Rect& begin, const Rect& end, float duration);
    // The same conversion alone, for a landscape view of viewSize points.
    static IMEKeyboardNotificationInfo keyboardInfoInDesignUnits(const Rect& begin, const Rect& end, float duration,
                                                                 const Size& viewSize, float contentScale,
                                                                 float glScaleX, float glScaleY, float viewportY);

    bool setTextFieldResponder(CustomTextField* field) override;
    CustomTextField* getTextFieldResponder() const override { return _textField; }
    bool isKeyboardShown() const override { return _keyboardShown; }
    void doAnimationWhenKeyboardMoveWithDuration(float duration, float distance) override;
    void doAnimationWhenAnotherEditBeClicked() override;
    // The edit box's view shift is recorded, not drawn: getFrame() answers where the view
    // would rest (its frame at creation moved up by the shift, in points; the size never
    // changes). A desktop keyboard covers nothing, so the picture and the hit-testing of
    // touches stay where they are.
    const Rect& getFrame() const { return _frame; }
    const char* getVideoDriver() const;
    // The depth mode asked for at creation (0: none).
    unsigned getDepthFormat() const { return _depthFormat; }
    // Whether the frames that clip are drawn offscreen (the window has no stencil of its own).
    bool drawsDepthStencilOffscreen() const { return _depthStencilOffscreen; }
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
    bool init(const Rect& frame, unsigned depthFormat);
    void captureFrame();
    // The keyboard comes up (or goes) for whoever owns it now.
    void showKeyboard(bool show);
    Size sizeInPoints() const;
    void touch(int phase, intptr_t id, float x, float y);
    // The window no longer sees the touches under way (focus lost, pointer gone, minimised or
    // hidden): their releases will not come, so they are cancelled.
    void cutOffTouches(bool fingersToo);
    void cancelTouches(bool fingersToo);
    // Escape is the platform's back key.
    void backKey(bool pressed);
    // The steps of handleEvent, by the kind of event; each answers whether it was this view's.
    // The left mouse button's press and release, and its moves while held: the mouse touch.
    bool handleMouseButton(const SDL_Event& event);
    bool handleMouseMotion(const SDL_Event& event);
    // A finger's down, move and up: a touch of its own.
    bool handleFinger(const SDL_Event& event);
    // Composed and finished text, for the field being edited or the view's own input.
    bool handleText(const SDL_Event& event);
    // F11, Escape (the back key) and the editing keys of a field.
    bool handleKey(const SDL_Event& event);
    // Size and exposure, and the window losing or regaining the pointer or the focus.
    bool handleWindowEvent(const SDL_Event& event);
    // Whether an event of `windowId` is this window's; the keyboard's and the text input's
    // come with 0 when no window has the focus, and are taken then too.
    bool isOwnWindow(unsigned windowId, bool unaddressedToo = false) const;

    SDL_Window* _window;
    void* _context;
    int _pixelWidth;
    int _pixelHeight;
    bool _keyboardShown;
    bool _isUseUITextField;
    // Whether this view itself (not a field) took the keyboard.
    bool _viewHasKeyboard;
    CustomTextField* _textField;
    std::string _markedText;
    Rect _caretRect;
    Rect _originalRect;
    Rect _frame;
    // The last will-show notice as it came (points), posted again for a newly chosen field.
    struct StoredNotice {
        Rect begin;
        Rect end;
        float duration;
    };
    bool _hasShowNotice;
    StoredNotice _showNotice;
    bool _mouseDown;
    // A mouse press cut off by the window (cutOffTouches) whose release went elsewhere: SDL
    // still counts its button held and passes on the next press's release alone, without its
    // press. AWAY until the window has the focus or the pointer again, then BACK.
    enum class CutOff { NONE, AWAY, BACK };
    CutOff _mouseCutOff;
    // Where the held mouse was last seen, in pixels.
    float _mouseX;
    float _mouseY;
    // The fingers down now, with where each was last seen in pixels.
    struct Finger {
        intptr_t id;
        float x;
        float y;
    };
    std::vector<Finger> _fingers;
    bool _pacedByDisplay;
    bool _capture;
    // The offscreen driver's swap presents nothing: the rasteriser would drop a frame's
    // unflushed drawing at the next full clear, so each swap flushes it.
    bool _flushOnSwap;
    unsigned _depthFormat;
    bool _depthStencilOffscreen;
    DepthStencilFrame _depthStencilFrame;
    int _capturedWidth;
    int _capturedHeight;
    std::vector<unsigned char> _captured;
};

} // namespace e2d
