#pragma once
// What the rendering code reads from the director: the matrix stacks, the content scale,
// the window size, the frame clock and the director's renderer. One place, so the
// renderer's classes need no director header.
#include "math/Mat4.h"
#include "math/Size.h"

namespace e2d {

class Renderer;

namespace directorlink {

Mat4 projectionMatrix();
Mat4 modelViewMatrix();
void resetMatrixStack();
float contentScaleFactor();
Size winSize();
// Total frames drawn times the animation interval, in seconds.
float totalTime();
// The director's renderer, or null before there is one.
Renderer* renderer();

}  // namespace directorlink
}  // namespace e2d
