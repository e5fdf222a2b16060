/*
 * Draws simple shapes at once from the caller's own memory, without a vertex buffer. Each draw
 * function goes through prepare, which fetches the program if needed and sets its uniforms and
 * position pointer, then issues its draw call and adds to the renderer's statistics. The colour
 * and point size are file-wide state that persists between calls, so a caller gets whatever was
 * set last.
 */
#include "2d/DrawPrimitives.h"

#include "renderer/DirectorLink.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

#include <GLES2/gl2.h>

namespace e2d {
namespace DrawPrimitives {

namespace {

GLProgram* s_shader = nullptr;
int s_colorLocation = -1;
Color4F s_color(1.0f, 1.0f, 1.0f, 1.0f);
int s_pointSizeLocation = -1;
GLfloat s_pointSize = 1.0f;
bool s_initialized = false;

void countDraw(ssize_t vertices)
{
    if (Renderer* renderer = directorlink::renderer()) {
        renderer->addDrawnBatches(1);
        renderer->addDrawnVertices(vertices);
    }
}

// Program, built-ins from the model-view stack, the colour; positions from client memory.
bool prepare(const Color4F& color, const GLfloat* positions)
{
    lazy_init();
    if (!s_shader) return false;
    GL::enableVertexAttribs(VERTEX_ATTRIB_FLAG_POSITION);
    s_shader->use();
    s_shader->setUniformsForBuiltins();
    s_shader->setUniformLocationWith4fv(s_colorLocation, &color.r, 1);
    // With a buffer bound, GL would read the pointer as an offset into it. The positions are read
    // only at the draw call, so they must stay alive until then.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, positions);
    return true;
}

}  // namespace

void lazy_init()
{
    if (s_initialized) return;
    s_shader = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_U_COLOR);
    // The initialized flag stays false here, so the next draw looks for the program again.
    if (!s_shader) return;
    // Keeps the program alive for the cached pointer until free() releases it.
    s_shader->retain();
    s_colorLocation = s_shader->getUniformLocation("u_color");
    s_pointSizeLocation = s_shader->getUniformLocation("u_pointSize");
    s_initialized = true;
}

void free()
{
    if (s_shader) s_shader->release();
    s_shader = nullptr;
    // Lets a later draw fetch the program and its uniform locations anew; the colour and point
    // size are kept.
    s_initialized = false;
}

void drawPoint(const Vec2& point)
{
    GLfloat pos[2] = {point.x, point.y};
    if (!prepare(s_color, pos)) return;
    s_shader->setUniformLocationWith1f(s_pointSizeLocation, s_pointSize);
    glDrawArrays(GL_POINTS, 0, 1);
    countDraw(1);
}

void drawLine(const Vec2& origin, const Vec2& destination)
{
    GLfloat pos[4] = {origin.x, origin.y, destination.x, destination.y};
    if (!prepare(s_color, pos)) return;
    glDrawArrays(GL_LINES, 0, 2);
    countDraw(2);
}

void drawPoly(const Vec2* vertices, unsigned int numOfVertices, bool closePolygon)
{
    if (!vertices || numOfVertices == 0) return;
    // The points are passed as a packed float array, which relies on Vec2 holding just x and y.
    if (!prepare(s_color, &vertices[0].x)) return;
    glDrawArrays(closePolygon ? GL_LINE_LOOP : GL_LINE_STRIP, 0, GLsizei(numOfVertices));
    countDraw(numOfVertices);
}

void drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color)
{
    if (!poli || numberOfPoints == 0) return;
    if (!prepare(color, &poli[0].x)) return;
    glDrawArrays(GL_TRIANGLE_FAN, 0, GLsizei(numberOfPoints));
    countDraw(numberOfPoints);
}

void drawSolidRect(Vec2 origin, Vec2 destination, Color4F color)
{
    // The corners go round the rectangle so the fan fills it: (0, 0) and (4, 2) give (0, 0), (4,
    // 0), (4, 2), (0, 2).
    const Vec2 vertices[] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawSolidPoly(vertices, 4, color);
}

void setDrawColor4B(GLubyte r, GLubyte g, GLubyte b, GLubyte a)
{
    s_color = Color4F(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

// The scale factor is applied once, here: size 3 at factor 2 is stored, and returned by
// pointSize(), as 6. A later change of factor does not alter it.
void setPointSize(GLfloat pointSize) { s_pointSize = pointSize * directorlink::contentScaleFactor(); }

Color4F drawColor() { return s_color; }
float pointSize() { return s_pointSize; }

}  // namespace DrawPrimitives
}  // namespace e2d
