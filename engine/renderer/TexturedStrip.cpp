/*
 * Copies a texture onto four corners as one triangle strip. The viewport and three tests are read
 * before they are changed and put back after the draw; the program, texture, blending and vertex
 * attribute settings stay as the draw left them. The program is looked up first, so a failed
 * lookup returns with no GL state changed.
 */
#include "renderer/TexturedStrip.h"

#include "base/Log.h"
#include "math/Mat4.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLStateCache.h"

namespace e2d {

bool drawTexturedStrip(GLuint texture, const GLfloat positions[8], const GLfloat texCoords[8], const GLint viewport[4])
{
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE);
    if (!program || program->getProgram() == 0) {
        log("drawTexturedStrip: the position-texture program was not built; nothing is copied");
        return false;
    }
    GLint previousViewport[4];
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    const GLenum tests[] = {GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_DEPTH_TEST};
    GLboolean enabled[3];
    for (int i = 0; i < 3; ++i) {
        enabled[i] = glIsEnabled(tests[i]);
        if (enabled[i])
            glDisable(tests[i]);
    }
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    program->use();
    // The corners are in clip coordinates already.
    program->setUniformLocationWithMatrix4fv(
        program->getBuiltinUniformLocation(GLProgram::UNIFORM_MVP_MATRIX), Mat4::IDENTITY.m, 1);
    GL::bindTexture2D(texture);
    GL::blendFunc(GL_ONE, GL_ZERO);
    GL::enableVertexAttribs(VERTEX_ATTRIB_FLAG_POSITION | VERTEX_ATTRIB_FLAG_TEX_COORD);
    // With no buffer bound, GL takes the two pointers below as client memory; with one bound it
    // would read them as offsets into that buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
    // Corners 0, 1, 2 and then 1, 2, 3 form the two triangles, which share the edge from bottom
    // left to top right.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    for (int i = 0; i < 3; ++i)
        if (enabled[i])
            glEnable(tests[i]);
    return true;
}

} // namespace e2d
