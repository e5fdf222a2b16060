#pragma once
// One nesting level of stencil clipping, shared by the clipping node and the stencil-clipped
// layout: the GL state around drawing a shape into this level's bit of the stencil buffer and
// then drawing only where this bit and the bit of every enclosing level are set. Levels are
// counted on one process-wide counter, so the two kinds nest inside each other on separate
// bits. The steps run from render commands, in draw order, on the main thread.
#include <GLES2/gl2.h>

namespace e2d {

class StencilLayer {
public:
    // The counter of nesting levels: -1 outside every clipping level. enterLevel raises it and
    // answers the new level (0 for the outermost); leaveLevel lowers it again.
    static GLint enterLevel();
    static void leaveLevel();
    static GLint currentLevel();

    // Saves the stencil and depth-write state, makes the bit of `level` (modulo 32) the only
    // one written, turns depth writes off, clears the bit over the whole screen (sets it when
    // inverted) and makes the shape drawn next set it (clear it when inverted).
    void beginShape(GLint level, bool inverted);
    // Restores depth writes; what draws next draws only where this level's bit and every
    // outer level's bit are set.
    void beginContent();
    // Restores the stencil state saved by beginShape.
    void end();

    // The bit of this level and of every outer one.
    GLuint levelMask() const { return _levelMask; }

    // A white rectangle over the whole viewport, drawn with identity matrices.
    static void drawFullScreenQuad();

private:
    GLboolean _savedEnabled = GL_FALSE;
    GLuint _savedWriteMask = ~0u;
    GLenum _savedFunc = GL_ALWAYS;
    GLint _savedRef = 0;
    GLuint _savedValueMask = ~0u;
    GLenum _savedFail = GL_KEEP;
    GLenum _savedPassDepthFail = GL_KEEP;
    GLenum _savedPassDepthPass = GL_KEEP;
    GLboolean _savedDepthWriteMask = GL_TRUE;
    GLuint _levelMask = 0;
};

}  // namespace e2d
