/*
 * Looks extension functions up by name and wraps them so that a missing one is harmless to call.
 * The vertex-array wrappers do no loading themselves, so loadVertexArrayObject has to succeed
 * before they have an effect, whereas the buffer wrappers call loadMapBuffer on each use.
 */
#include "renderer/GLExtensions.h"

#include <EGL/egl.h>

namespace e2d {
namespace glext {
namespace {

typedef void(GL_APIENTRY* GenVertexArraysFn)(GLsizei, GLuint*);
typedef void(GL_APIENTRY* BindVertexArrayFn)(GLuint);
typedef void(GL_APIENTRY* DeleteVertexArraysFn)(GLsizei, const GLuint*);
typedef void*(GL_APIENTRY* MapBufferFn)(GLenum, GLenum);
typedef GLboolean(GL_APIENTRY* UnmapBufferFn)(GLenum);

GenVertexArraysFn s_genVertexArrays = nullptr;
BindVertexArrayFn s_bindVertexArray = nullptr;
DeleteVertexArraysFn s_deleteVertexArrays = nullptr;
MapBufferFn s_mapBuffer = nullptr;
UnmapBufferFn s_unmapBuffer = nullptr;

template <typename Fn>
void lookUp(Fn& fn, const char* name) {
    // A found pointer is kept, and a failed lookup is tried again on the next call. EGL may return
    // a pointer for an unsupported function too, so the extension string must be checked as well,
    // as Configuration does.
    if (!fn) fn = reinterpret_cast<Fn>(eglGetProcAddress(name));
}

}  // namespace

bool loadVertexArrayObject() {
    lookUp(s_genVertexArrays, "glGenVertexArraysOES");
    lookUp(s_bindVertexArray, "glBindVertexArrayOES");
    lookUp(s_deleteVertexArrays, "glDeleteVertexArraysOES");
    return s_genVertexArrays && s_bindVertexArray && s_deleteVertexArrays;
}

bool loadMapBuffer() {
    lookUp(s_mapBuffer, "glMapBufferOES");
    lookUp(s_unmapBuffer, "glUnmapBufferOES");
    return s_mapBuffer && s_unmapBuffer;
}

void genVertexArrays(GLsizei n, GLuint* arrays) {
    if (s_genVertexArrays) {
        s_genVertexArrays(n, arrays);
    } else {
        // Zero is GL's name for no array object, so callers do not read uninitialised names.
        for (GLsizei i = 0; i < n; ++i) arrays[i] = 0;
    }
}

void bindVertexArray(GLuint array) {
    if (s_bindVertexArray) s_bindVertexArray(array);
}

void deleteVertexArrays(GLsizei n, const GLuint* arrays) {
    if (s_deleteVertexArrays) s_deleteVertexArrays(n, arrays);
}

void* mapBuffer(GLenum target, GLenum access) {
    if (!loadMapBuffer()) return nullptr;
    return s_mapBuffer(target, access);
}

GLboolean unmapBuffer(GLenum target) {
    if (!loadMapBuffer()) return GL_FALSE;
    return s_unmapBuffer(target);
}

}  // namespace glext
}  // namespace e2d
