#pragma once
// Remembers the GL state the engine changes most often and skips calls that would not
// change it. Main (GL) thread only.
#include <GLES2/gl2.h>
#include <cstdint>

namespace e2d {

enum {
    VERTEX_ATTRIB_FLAG_NONE = 0,
    VERTEX_ATTRIB_FLAG_POSITION = 1 << 0,
    VERTEX_ATTRIB_FLAG_COLOR = 1 << 1,
    VERTEX_ATTRIB_FLAG_TEX_COORD = 1 << 2,
    VERTEX_ATTRIB_FLAG_NORMAL = 1 << 3,
    VERTEX_ATTRIB_FLAG_POS_COLOR_TEX =
        VERTEX_ATTRIB_FLAG_POSITION | VERTEX_ATTRIB_FLAG_COLOR | VERTEX_ATTRIB_FLAG_TEX_COORD,
};

namespace GL {

const int MAX_ACTIVE_TEXTURE = 16;

// Forgets everything cached (the active unit excepted) and resets the director's matrices.
void invalidateStateCache();

void useProgram(GLuint program);
void deleteProgram(GLuint program);

// (GL_ONE, GL_ZERO) turns blending off.
void blendFunc(GLenum sfactor, GLenum dfactor);
// While on, blending adds each draw's coverage to the target's alpha (source ONE, destination
// ONE_MINUS_SRC_ALPHA) whatever the colour factors: drawn into a clear offscreen picture, the
// parts leave it premultiplied, with the alpha of all of them together.
void setCoverageAlpha(bool on);

void bindTexture2D(GLuint textureId);
void bindTexture2DN(GLuint textureUnit, GLuint textureId);
void deleteTexture(GLuint textureId);

// Only with vertex-array-object support; otherwise nothing.
void bindVAO(GLuint vaoId);

// Enables exactly the attributes whose bits are set, disabling the others (unbinds any VAO).
void enableVertexAttribs(uint32_t flags);

// The projection changed; nothing is cached for it.
void setProjectionMatrixDirty();

} // namespace GL
} // namespace e2d
