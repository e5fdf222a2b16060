/*
 * Gives tests a GLES 2 context without a window, made once through Mesa's surfaceless EGL platform
 * and made current again at each request. A test then binds an offscreen target of its own size
 * and builds its shader programs, both of which need that context current. Set-up failures and
 * incomplete targets leave their reason in one shared string, which a later success does not
 * clear.
 */
#include "harness/HeadlessGL.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

namespace e2dtest {
namespace {

std::string g_error;

// Returns false so that a failing step can report and leave in one statement. eglGetError() also
// resets the error it reads, so it is called once.
bool fail(const char* what) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s (EGL error 0x%04x)", what, eglGetError());
    g_error = buf;
    return false;
}

}  // namespace

const std::string& HeadlessGL::lastError() { return g_error; }

HeadlessGL* HeadlessGL::shared() {
    // The initialiser runs once: after a failed set-up later calls return null without trying
    // again. A working instance is kept until the process ends.
    static HeadlessGL* instance = [] {
        auto* gl = new HeadlessGL();
        if (!gl->init()) {
            delete gl;
            return static_cast<HeadlessGL*>(nullptr);
        }
        return gl;
    }();
    // Other code may have made another context current since the last call.
    if (instance) instance->makeCurrent();
    return instance;
}

bool HeadlessGL::init() {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return fail("eglGetPlatformDisplayEXT is not available");

    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return fail("no surfaceless EGL display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return fail("eglInitialize failed");

    const EGLint configAttribs[] = {
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig succeeds even when no config matches, so the count must be checked too.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1)
        return fail("no ES2 config with RGBA8, depth 24, stencil 8");

    // The bound API decides which kind of context eglCreateContext makes, so this comes first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("eglBindAPI(ES) failed");
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) return fail("eglCreateContext failed");

    // A tiny pbuffer keeps the context current even where surfaceless make-current
    // is refused; drawing goes into framebuffer objects.
    const EGLint pbufferAttribs[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, pbufferAttribs);

    // makeCurrent() reads these members, so they are set before it is called.
    _display = display;
    _context = context;
    _surface = surface;
    if (!makeCurrent()) return fail("eglMakeCurrent failed");
    return true;
}

bool HeadlessGL::makeCurrent() {
    // With no pbuffer the context is bound without a surface.
    EGLSurface s = _surface ? static_cast<EGLSurface>(_surface) : EGL_NO_SURFACE;
    return eglMakeCurrent(static_cast<EGLDisplay>(_display), s, s, static_cast<EGLContext>(_context)) == EGL_TRUE;
}

bool HeadlessGL::bindTarget(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // The old target is dropped even when the size is unchanged, so its pixels do not carry over.
    if (_fbo) {
        glDeleteFramebuffers(1, &_fbo);
        glDeleteRenderbuffers(1, &_color);
        glDeleteRenderbuffers(1, &_depthStencil);
        _fbo = _color = _depthStencil = 0;
    }
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);

    glGenRenderbuffers(1, &_color);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    // GL_RGBA8_OES: colour renderbuffers of 8 bits a channel.
    glRenderbufferStorage(GL_RENDERBUFFER, 0x8058, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);

    glGenRenderbuffers(1, &_depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthStencil);
    // GL_DEPTH24_STENCIL8_OES (packed depth-stencil), attached to both points.
    glRenderbufferStorage(GL_RENDERBUFFER, 0x88F0, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthStencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthStencil);

    // On failure the new ids stay in the members for the next call to delete, while _width and
    // _height keep their earlier values.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        g_error = "offscreen framebuffer is incomplete";
        return false;
    }
    glViewport(0, 0, width, height);
    _width = width;
    _height = height;
    return true;
}

// Returns a program the caller must delete, or 0, with the compiler's or linker's messages
// appended to `log` if given. Both shaders are compiled before either is checked, so one call
// reports the errors of both.
GLuint buildProgram(const char* vertexSrc, const char* fragmentSrc, std::string* log) {
    auto compile = [&](GLenum type, const char* src) -> GLuint {
        GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char buf[1024] = {0};
            glGetShaderInfoLog(s, sizeof buf - 1, nullptr, buf);
            if (log) *log += buf;
            glDeleteShader(s);
            return 0;
        }
        return s;
    };
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSrc);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSrc);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL keeps an attached shader until its program is deleted, so the handles can go before the
    // link result is read.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[1024] = {0};
        glGetProgramInfoLog(p, sizeof buf - 1, nullptr, buf);
        if (log) *log += buf;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace e2dtest
