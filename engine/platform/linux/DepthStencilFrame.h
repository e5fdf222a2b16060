#pragma once
// The stencil of a window made without depth and stencil buffers. A software rasteriser fills
// such a window by its fast paths; the few frames that clip with the stencil are drawn instead
// into an offscreen colour texture with a packed 24-bit depth and 8-bit stencil buffer of the
// window's pixel size, then copied onto the window. The objects belong to the context current
// at begin(): release() runs in it.
#include <GLES2/gl2.h>

namespace e2d {

class DepthStencilFrame {
public:
    DepthStencilFrame() = default;
    DepthStencilFrame(const DepthStencilFrame&) = delete;
    DepthStencilFrame& operator=(const DepthStencilFrame&) = delete;

    // Binds the target (made, or made again at a new size, for width × height pixels) and
    // clears it with the current clear values. False, with one log line for the life of the
    // frame, when the driver cannot make it: the frame then draws on the window unclipped.
    bool begin(int width, int height);
    // Copies the target onto the framebuffer bound before begin() and gives that back, with
    // the viewport, scissor, stencil and depth tests as the frame left them.
    void end();
    // Deletes the GL objects in the current context.
    void release();
    bool holdsObjects() const { return _framebuffer != 0; }

private:
    bool make(int width, int height);
    void releaseTarget();

    GLuint _framebuffer = 0;
    GLuint _colour = 0;
    GLuint _depthStencil = 0;
    int _width = 0;
    int _height = 0;
    GLint _previousFramebuffer = 0;
    bool _failed = false;
};

} // namespace e2d
