#pragma once
// Immediate-mode drawing of untextured points, lines, polygons and solid rectangles with the
// shared uniform-colour program and the top of the director's model-view stack. For use
// inside render-command callbacks only: each call draws at once.
#include <GLES2/gl2.h>

#include "math/Color.h"
#include "math/Vec2.h"

namespace e2d {
namespace DrawPrimitives {

// Takes the program on first use; free() lets it go (the director's purge).
void lazy_init();
void free();

void drawPoint(const Vec2& point);
void drawLine(const Vec2& origin, const Vec2& destination);
// A line loop when closed, else a line strip, in the draw colour.
void drawPoly(const Vec2* vertices, unsigned int numOfVertices, bool closePolygon);
// A triangle fan in the given colour (not the draw colour).
void drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color);
void drawSolidRect(Vec2 origin, Vec2 destination, Color4F color);

void setDrawColor4B(GLubyte r, GLubyte g, GLubyte b, GLubyte a);
void setPointSize(GLfloat pointSize);

// The colour and point size the next calls draw with.
Color4F drawColor();
float pointSize();

}  // namespace DrawPrimitives
}  // namespace e2d
