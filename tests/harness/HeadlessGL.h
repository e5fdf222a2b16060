// One headless OpenGL ES 2 context per test process, on Mesa's surfaceless EGL
// platform: no display and no environment variables needed.
#pragma once

#include <GLES2/gl2.h>
#include <string>

namespace e2dtest {

class HeadlessGL {
public:
    // The process-wide context, created on first use and made current on the
    // calling thread. Returns null (with a reason in lastError()) when no context
    // can be made, so a test can fail with a clear message.
    static HeadlessGL* shared();
    static const std::string& lastError();

    // Makes the context current on the calling thread again.
    bool makeCurrent();

    // An offscreen colour + depth/stencil target of the given size, bound as the
    // current framebuffer; the viewport is set to cover it. Replaces the previous one.
    bool bindTarget(int width, int height);
    int targetWidth() const { return _width; }
    int targetHeight() const { return _height; }

private:
    HeadlessGL() = default;
    bool init();

    void* _display = nullptr;
    void* _context = nullptr;
    void* _surface = nullptr;
    GLuint _fbo = 0, _color = 0, _depthStencil = 0;
    int _width = 0, _height = 0;
};

// Compiles and links a program from vertex and fragment sources; 0 on failure
// with the driver's log in `log`.
GLuint buildProgram(const char* vertexSrc, const char* fragmentSrc, std::string* log);

}  // namespace e2dtest
