/*
 * Clips drawing to a shape by giving each nesting level its own stencil bit. For one level the
 * order is beginShape, the shape, beginContent, the content, end: the later steps use the mask and
 * GL state that beginShape stored. An object holds one set of saved state, so nested levels need
 * an object each.
 */
#include "2d/StencilLayer.h"

#include "2d/Director.h"
#include "2d/DrawPrimitives.h"

namespace e2d {

namespace {
GLint s_level = -1;

GLint query(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}
}  // namespace

GLint StencilLayer::enterLevel() { return ++s_level; }

void StencilLayer::leaveLevel() { --s_level; }

GLint StencilLayer::currentLevel() { return s_level; }

void StencilLayer::beginShape(GLint level, bool inverted)
{
    const GLuint bit = 1u << (GLuint(level) % 32u);
    // Level 2 gives bit 4 and mask 4 | 3 = 7, which covers levels 0 to 2.
    _levelMask = bit | (bit - 1u);

    _savedEnabled = glIsEnabled(GL_STENCIL_TEST);
    _savedWriteMask = GLuint(query(GL_STENCIL_WRITEMASK));
    _savedFunc = GLenum(query(GL_STENCIL_FUNC));
    glGetIntegerv(GL_STENCIL_REF, &_savedRef);
    _savedValueMask = GLuint(query(GL_STENCIL_VALUE_MASK));
    _savedFail = GLenum(query(GL_STENCIL_FAIL));
    _savedPassDepthFail = GLenum(query(GL_STENCIL_PASS_DEPTH_FAIL));
    _savedPassDepthPass = GLenum(query(GL_STENCIL_PASS_DEPTH_PASS));

    glEnable(GL_STENCIL_TEST);
    // Limiting writes to this bit keeps the full-screen clear below from wiping the outer levels'
    // bits.
    glStencilMask(bit);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &_savedDepthWriteMask);
    glDepthMask(GL_FALSE);

    // Every pixel fails the test, so the fail operation alone writes the bit.
    glStencilFunc(GL_NEVER, GLint(bit), bit);
    glStencilOp(inverted ? GL_REPLACE : GL_ZERO, GL_KEEP, GL_KEEP);
    drawFullScreenQuad();

    glStencilFunc(GL_NEVER, GLint(bit), bit);
    glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
}

void StencilLayer::beginContent()
{
    glDepthMask(_savedDepthWriteMask);
    // With mask 7, a pixel holding 7 passes, while one holding 5 is cut because level 1 didn't
    // cover it.
    glStencilFunc(GL_EQUAL, GLint(_levelMask), _levelMask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void StencilLayer::end()
{
    glStencilFunc(_savedFunc, _savedRef, _savedValueMask);
    glStencilOp(_savedFail, _savedPassDepthFail, _savedPassDepthPass);
    glStencilMask(_savedWriteMask);
    // For a nested level the test was already on and stays on, with the outer level's comparison
    // restored, so the rest of the outer content is still clipped.
    if (!_savedEnabled) glDisable(GL_STENCIL_TEST);
}

void StencilLayer::drawFullScreenQuad()
{
    Director* director = Director::getInstance();
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    director->loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    DrawPrimitives::drawSolidRect(Vec2(-1, -1), Vec2(1, 1), Color4F(1, 1, 1, 1));
    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
}

}  // namespace e2d
