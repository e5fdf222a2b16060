/*
 * Lends a stencil to a window that has none, by drawing the frame into an offscreen target and
 * copying it back. begin() remembers the bound framebuffer, makes or reuses the target, binds and
 * clears it; the frame's commands then run, and end() rebinds the old framebuffer and draws the
 * colour texture over it. The target is kept between frames and remade when the size changes.
 */
#include "platform/linux/DepthStencilFrame.h"

#include <GLES2/gl2ext.h>

#include "base/Log.h"
#include "renderer/GLStateCache.h"
#include "renderer/QuadPieces.h"
#include "renderer/TexturedStrip.h"

namespace e2d {

// Leaves the new framebuffer bound on success; on failure it restores the one begin() saved and
// holds no objects.
bool DepthStencilFrame::make(int width, int height)
{
    releaseTarget();
    glGenTextures(1, &_colour);
    GL::bindTexture2D(_colour);
    // The default minifying filter wants mipmaps, which this texture lacks, and OpenGL ES 2.0
    // needs edge clamping for sizes that are not powers of two. Nearest sampling suits a copy of
    // one texel to one pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenRenderbuffers(1, &_depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colour, 0);
    // OpenGL ES 2.0 has no combined attachment point, so the one packed buffer is attached twice.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthStencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthStencil);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("the window has no stencil and an offscreen one of %d x %d cannot be made (framebuffer status 0x%04X): "
            "clipping nodes draw unclipped",
            width, height, status);
        // Rebound before the delete, because deleting a bound framebuffer makes GL fall back to
        // framebuffer 0, which need not be the one in use before.
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(_previousFramebuffer));
        releaseTarget();
        return false;
    }
    _width = width;
    _height = height;
    return true;
}

bool DepthStencilFrame::begin(int width, int height)
{
    // A failure is remembered, so later frames neither retry nor log again. An empty size is
    // refused without counting as a failure.
    if (_failed || width <= 0 || height <= 0)
        return false;
    // Must be read before make() binds its own framebuffer.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_previousFramebuffer);
    if (!_framebuffer || width != _width || height != _height) {
        if (!make(width, height)) {
            _failed = true;
            return false;
        }
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    }
    restartSoftwareFlushCount();
    // The whole target, as the window was cleared, whatever scissor the last frame left.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // glClear obeys the scissor test, so it is switched off for the clear and then put back as it
    // was.
    if (scissor)
        glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    return true;
}

void DepthStencilFrame::end()
{
    if (!_framebuffer)
        return;
    // Has to come before the copy, or the strip would be drawn into the very texture it samples.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(_previousFramebuffer));
    restartSoftwareFlushCount();
    // Top left, bottom left, top right, bottom right; the texture's first row is the bottom.
    static const GLfloat positions[] = {-1, 1, -1, -1, 1, 1, 1, -1};
    static const GLfloat texCoords[] = {0, 1, 0, 0, 1, 1, 1, 0};
    const GLint whole[] = {0, 0, _width, _height};
    drawTexturedStrip(_colour, positions, texCoords, whole);
}

void DepthStencilFrame::release() { releaseTarget(); }

void DepthStencilFrame::releaseTarget()
{
    if (_framebuffer)
        glDeleteFramebuffers(1, &_framebuffer);
    if (_depthStencil)
        glDeleteRenderbuffers(1, &_depthStencil);
    if (_colour)
        GL::deleteTexture(_colour);
    // Zeroed names make a repeated release harmless and have the next begin() build a fresh
    // target.
    _framebuffer = _depthStencil = _colour = 0;
    _width = _height = 0;
}

} // namespace e2d
