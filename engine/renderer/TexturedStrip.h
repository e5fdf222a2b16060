#pragma once
// One texture drawn unblended over a strip of four corners in clip coordinates (top left,
// bottom left, top right, bottom right), by a small program of its own made in the current
// context at first use: a movie's picture, or a frame drawn offscreen copied onto the window.
#include <GLES2/gl2.h>

namespace e2d {

class TexturedStrip {
public:
    TexturedStrip() = default;
    TexturedStrip(const TexturedStrip&) = delete;
    TexturedStrip& operator=(const TexturedStrip&) = delete;
    // Deletes the program when one is left: its context must then be current.
    ~TexturedStrip() { release(); }

    // Draws from texture unit 0 into the viewport (x, y, width, height) with blending and the
    // scissor, stencil and depth tests off; the viewport and the tests are given back as they
    // were. False with a log line when the program cannot be made.
    bool draw(GLuint texture, const GLfloat positions[8], const GLfloat texCoords[8], const GLint viewport[4]);
    // Deletes the program in the current context; the next draw makes it again.
    void release();
    bool holdsProgram() const { return _program != 0; }

private:
    bool ensureProgram();

    GLuint _program = 0;
    GLint _samplerLocation = -1;
};

} // namespace e2d
