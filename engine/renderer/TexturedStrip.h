#pragma once
// One texture copied over a strip of four corners in clip coordinates (top left, bottom left,
// top right, bottom right) with the engine's position-texture program: a movie's picture, or
// a frame drawn offscreen copied onto the window.
#include <GLES2/gl2.h>

namespace e2d {

// Draws from texture unit 0 into the viewport (x, y, width, height), replacing what is there:
// blending is turned off through the GL state cache (GL_ONE, GL_ZERO) and left off for the
// next draw to set, as every draw sets its own. The scissor, stencil and depth tests are off
// for the copy; they and the viewport, which the state cache does not hold, are given back as
// they were. False with a log line when the program has not been built.
bool drawTexturedStrip(GLuint texture, const GLfloat positions[8], const GLfloat texCoords[8], const GLint viewport[4]);

} // namespace e2d
