/*
 * Remembers the program, textures, blend factors, vertex array object and attribute arrays last
 * set, and skips GL calls that would set the same again. The record holds only while code changes
 * these states through these functions. invalidateStateCache drops the recorded program, textures
 * and blend factors, so the next calls for them reach GL.
 */
#include "renderer/GLStateCache.h"

#include "renderer/Configuration.h"
#include "renderer/DirectorLink.h"
#include "renderer/GLExtensions.h"

namespace e2d {
namespace GL {
namespace {

// Not 0, because 0 is a real program name, texture name and blend factor (GL_ZERO), and the first
// such call would look redundant.
const GLuint kNothing = GLuint(-1);

GLuint s_currentShaderProgram = kNothing;
GLuint s_currentBoundTexture[MAX_ACTIVE_TEXTURE] = {kNothing, kNothing, kNothing, kNothing, kNothing, kNothing,
    kNothing, kNothing, kNothing, kNothing, kNothing, kNothing, kNothing, kNothing, kNothing, kNothing};
GLenum s_blendingSource = kNothing;
GLenum s_blendingDest = kNothing;
GLenum s_activeTexture = kNothing;
bool s_coverageAlpha = false;
uint32_t s_attributeFlags = 0;
GLuint s_VAO = 0;

void setBlending(GLenum sfactor, GLenum dfactor)
{
    // These factors replace the destination with the source, so blending can be off.
    if (sfactor == GL_ONE && dfactor == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        // Alpha gets its own factors so that the target accumulates coverage: 0.5 drawn over 0.5
        // gives 0.5 + 0.5 * 0.5 = 0.75.
        if (s_coverageAlpha)
            glBlendFuncSeparate(sfactor, dfactor, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFunc(sfactor, dfactor);
    }
}

void activeTexture(GLenum texture)
{
    if (s_activeTexture != texture) {
        s_activeTexture = texture;
        glActiveTexture(texture);
    }
}

} // namespace

void invalidateStateCache()
{
    directorlink::resetMatrixStack();
    s_attributeFlags = 0;
    s_currentShaderProgram = kNothing;
    for (GLuint& t : s_currentBoundTexture)
        t = kNothing;
    s_blendingSource = kNothing;
    s_blendingDest = kNothing;
    s_VAO = 0;
}

void useProgram(GLuint program)
{
    if (program != s_currentShaderProgram) {
        s_currentShaderProgram = program;
        glUseProgram(program);
    }
}

void deleteProgram(GLuint program)
{
    // GL may give the same number to a new program, which useProgram would then take as current
    // and skip.
    if (program == s_currentShaderProgram)
        s_currentShaderProgram = kNothing;
    glDeleteProgram(program);
}

void blendFunc(GLenum sfactor, GLenum dfactor)
{
    if (sfactor != s_blendingSource || dfactor != s_blendingDest) {
        s_blendingSource = sfactor;
        s_blendingDest = dfactor;
        setBlending(sfactor, dfactor);
    }
}

void setCoverageAlpha(bool on)
{
    if (on == s_coverageAlpha)
        return;
    s_coverageAlpha = on;
    // blendFunc would skip an unchanged pair, so it is sent again here; with none recorded, the
    // next blendFunc picks up the flag.
    if (s_blendingSource != kNothing)
        setBlending(s_blendingSource, s_blendingDest);
}

void bindTexture2D(GLuint textureId) { bindTexture2DN(0, textureId); }

void bindTexture2DN(GLuint textureUnit, GLuint textureId)
{
    if (textureUnit >= GLuint(MAX_ACTIVE_TEXTURE))
        return;
    if (s_currentBoundTexture[textureUnit] == textureId)
        return;
    s_currentBoundTexture[textureUnit] = textureId;
    activeTexture(GL_TEXTURE0 + textureUnit);
    glBindTexture(GL_TEXTURE_2D, textureId);
}

void deleteTexture(GLuint textureId)
{
    // A new texture may get this number, and a stale entry would suppress its bind on that unit.
    for (GLuint& t : s_currentBoundTexture)
        if (t == textureId)
            t = kNothing;
    glDeleteTextures(1, &textureId);
}

void bindVAO(GLuint vaoId)
{
    if (Configuration::getInstance()->supportsShareableVAO() && s_VAO != vaoId) {
        s_VAO = vaoId;
        glext::bindVertexArray(vaoId);
    }
}

void enableVertexAttribs(uint32_t flags)
{
    // Array enables belong to the bound vertex array object, and s_attributeFlags describes object
    // 0.
    bindVAO(0);
    for (GLuint i = 0; i < 16; ++i) {
        const uint32_t bit = 1u << i;
        const bool wanted = (flags & bit) != 0;
        const bool enabled = (s_attributeFlags & bit) != 0;
        // Only differences reach GL: going from flags 3 to 5 disables index 1, enables index 2 and
        // leaves index 0 alone.
        if (wanted != enabled) {
            if (wanted)
                glEnableVertexAttribArray(i);
            else
                glDisableVertexAttribArray(i);
        }
    }
    s_attributeFlags = flags;
}

void setProjectionMatrixDirty() { }

} // namespace GL
} // namespace e2d
