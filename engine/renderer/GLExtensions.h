#pragma once
// Entry points of the vertex-array-object and map-buffer extensions. The GLES2 library
// does not export them, so they are looked up through the context's loader.
#include <GLES2/gl2.h>

namespace e2d {
namespace glext {

// True once all three vertex-array functions are available.
bool loadVertexArrayObject();
// True once both map-buffer functions are available.
bool loadMapBuffer();

void genVertexArrays(GLsizei n, GLuint* arrays);
void bindVertexArray(GLuint array);
void deleteVertexArrays(GLsizei n, const GLuint* arrays);
// Null when the extension is missing.
void* mapBuffer(GLenum target, GLenum access);
GLboolean unmapBuffer(GLenum target);

}  // namespace glext
}  // namespace e2d
