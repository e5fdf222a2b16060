/*
 * Draws nodes into a texture on its own framebuffer and shows that texture through a child sprite.
 * begin() and end() only push matrices and queue commands: a group is opened, onBegin() is queued
 * first in it, then whatever the caller visits, then onEnd(). When the renderer runs the group,
 * onBegin() binds the framebuffer and loads the matrices that begin() stored, and onEnd() puts the
 * earlier state back. A begin() therefore needs its end(), and the object has to live until the
 * queue has run, because the queued functions hold a pointer to it.
 */
#include "2d/RenderTexture.h"

#include "2d/Director.h"
#include "2d/NodeServices.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "base/Macros.h"
#include "math/MathBase.h"
#include "renderer/Configuration.h"
#include "renderer/QuadPieces.h"
#include "renderer/Renderer.h"

#include <cstdlib>

namespace e2d {

namespace {

Director* director() { return Director::getInstance(); }

}  // namespace

RenderTexture* RenderTexture::create(int w, int h)
{
    return create(w, h, Texture2D::PixelFormat::RGBA8888, 0);
}

RenderTexture* RenderTexture::create(int w, int h, Texture2D::PixelFormat format)
{
    return create(w, h, format, 0);
}

// The shorter overloads end here with a depthStencilFormat of 0, which means no renderbuffer is
// made. A failed init deletes the half-built object and gives null, so callers must check the
// result.
RenderTexture* RenderTexture::create(int w, int h, Texture2D::PixelFormat format, GLuint depthStencilFormat)
{
    RenderTexture* rt = new RenderTexture();
    if (rt->initWithWidthAndHeight(w, h, format, depthStencilFormat)) {
        rt->autorelease();
        return rt;
    }
    delete rt;
    return nullptr;
}

RenderTexture::RenderTexture() = default;

// Does not release _texture: init handed that reference to the sprite. The spare copy and the GL
// names belong to this object, and a name of 0 means it was never generated.
RenderTexture::~RenderTexture()
{
    E2D_SAFE_RELEASE(_textureCopy);
    if (_FBO) glDeleteFramebuffers(1, &_FBO);
    if (_depthRenderBufffer) glDeleteRenderbuffers(1, &_depthRenderBufffer);
}

// Takes the size in points and turns it into pixels. With a content scale of 2, 100 x 50 becomes a
// 200 x 100 viewport; where power-of-two textures are required the storage grows to 256 x 128,
// while the texture is told that its content is still 200 x 100.
bool RenderTexture::initWithWidthAndHeight(int w, int h, Texture2D::PixelFormat format, GLuint depthStencilFormat)
{
    if (w <= 0 || h <= 0) {
        log("RenderTexture: a size of %d x %d cannot be drawn into", w, h);
        return false;
    }
    const float scale = director()->getContentScaleFactor();
    _fullRect = _rtTextureRect = Rect(0, 0, float(w), float(h));
    w = int(w * scale);
    h = int(h * scale);
    _fullviewPort = Rect(0, 0, float(w), float(h));

    // Kept so that the caller's framebuffer is bound again before returning, on success and when
    // the sprite cannot be made.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_oldFBO);

    int powW = w, powH = h;
    if (!Configuration::getInstance()->supportsNPOT()) {
        powW = int(e2dNextPOT(w));
        powH = int(e2dNextPOT(h));
    }
    // Four bytes for each pixel of the enlarged storage: 256 x 128 takes 131072 bytes. calloc
    // zeroes them, so the target does not start with random memory as its picture.
    const size_t dataLen = size_t(powW) * size_t(powH) * 4;
    void* data = calloc(dataLen, 1);
    if (!data) {
        log("RenderTexture: no memory for a %d x %d target", powW, powH);
        return false;
    }
    _pixelFormat = format;
    _texture = new Texture2D();
    if (!_texture->initWithData(data, ssize_t(dataLen), _pixelFormat, powW, powH, Size(float(w), float(h)))) {
        free(data);
        E2D_SAFE_RELEASE_NULL(_texture);
        return false;
    }

    GLint oldRBO = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRBO);
    // The spare texture has the same size and format as the real one, so that onBegin() can attach
    // either to the framebuffer.
    if (Configuration::getInstance()->checkForGLExtension("GL_QCOM")) {
        _textureCopy = new Texture2D();
        _textureCopy->initWithData(data, ssize_t(dataLen), _pixelFormat, powW, powH, Size(float(w), float(h)));
    }

    glGenFramebuffers(1, &_FBO);
    glBindFramebuffer(GL_FRAMEBUFFER, _FBO);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->getName(), 0);
    if (depthStencilFormat != 0) {
        glGenRenderbuffers(1, &_depthRenderBufffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthRenderBufffer);
        glRenderbufferStorage(GL_RENDERBUFFER, depthStencilFormat, powW, powH);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthRenderBufffer);
        // This packed format holds depth and stencil together, so the one renderbuffer is attached
        // at both points.
        if (depthStencilFormat == 0x88F0 /* GL_DEPTH24_STENCIL8 */)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthRenderBufffer);
    }
    _texture->setAliasTexParameters();

    _sprite = Sprite::createWithTexture(_texture);
    if (!_sprite) {
        // Both bindings must be put back on this path too. The framebuffer and renderbuffer names
        // stay in their members for the destructor, which create() triggers by deleting the
        // object.
        glBindRenderbuffer(GL_RENDERBUFFER, GLuint(oldRBO));
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(_oldFBO));
        E2D_SAFE_RELEASE_NULL(_texture);
        free(data);
        return false;
    }
    _texture->release();  // the sprite holds it now
    // GL draws the bottom row of a framebuffer at texture coordinate 0, while a sprite expects the
    // top row there, so unflipped the picture would stand on its head.
    _sprite->setFlippedY(true);
    // Replaces the blend that the sprite picked from the texture's own premultiplied flag when it
    // was created.
    _sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);

    glBindRenderbuffer(GL_RENDERBUFFER, GLuint(oldRBO));
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(_oldFBO));
    _autoDraw = false;
    // The sprite thus sits in _children as well, which is why draw() has to leave it out when it
    // fills the texture.
    addChild(_sprite.get());
    free(data);
    return true;
}

void RenderTexture::setSprite(Sprite* sprite) { _sprite = sprite; }

// Starts from the director's projection and scales it by window size over texture size. For a
// window 960 pixels wide and a texture 480 wide the ratio is 2, the bounds are -0.5 to 0.5, and x
// is stretched by 2, so 480 pixels of the scene span the whole target.
void RenderTexture::applyTextureProjection()
{
    Director* d = director();
    d->setProjection(d->getProjection());
    const Size texSize = _texture->getContentSizeInPixels();
    const Size winSize = d->getWinSizeInPixels();
    const float widthRatio = winSize.width / texSize.width;
    const float heightRatio = winSize.height / texSize.height;
    Mat4 orthoMatrix;
    Mat4::createOrthographicOffCenter(-1.0f / widthRatio, 1.0f / widthRatio, -1.0f / heightRatio, 1.0f / heightRatio,
                                      -1, 1, &orthoMatrix);
    d->multiplyMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, orthoMatrix);
}

// Runs while the scene is being visited, before any GL work. The matrices are stored ahead of
// applyTextureProjection(), because onBegin() loads them and then applies the projection again
// itself.
void RenderTexture::begin()
{
    Director* d = director();
    d->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    _projectionMatrix = d->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    d->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    _transformMatrix = d->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    if (!_keepMatrix) applyTextureProjection();

    Renderer* renderer = d->getRenderer();
    _groupCommand.init(_globalZOrder);
    renderer->addCommand(&_groupCommand);
    // From here on new commands land in the group's own queue, so the group has to be pushed
    // before onBegin() is queued.
    renderer->pushGroup(_groupCommand.getRenderQueueID());

    _beginCommand.init(_globalZOrder);
    _beginCommand.func = [this]() { onBegin(); };
    renderer->addCommand(&_beginCommand);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a, 0, 0, GL_COLOR_BUFFER_BIT);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue)
{
    beginWithClear(r, g, b, a, depthValue, 0, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue)
{
    beginWithClear(r, g, b, a, depthValue, stencilValue,
                   GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// The clear values are stored in members and read when onClear() runs, so changing them before the
// frame is rendered changes this clear. They also stay set for later auto-drawn frames.
void RenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue,
                                   GLbitfield flags)
{
    setClearColor(Color4F(r, g, b, a));
    setClearDepth(depthValue);
    setClearStencil(stencilValue);
    setClearFlags(flags);
    // Must come before the clear is queued: the clear would otherwise hit the framebuffer that was
    // bound earlier.
    begin();
    _beginWithClearCommand.init(_globalZOrder);
    _beginWithClearCommand.func = [this]() { onClear(); };
    director()->getRenderer()->addCommand(&_beginWithClearCommand);
}

// Queues onEnd() before closing the group, so that it runs last among the group's commands rather
// than in the outer queue. The two pops match the pushes in begin().
void RenderTexture::end()
{
    Director* d = director();
    Renderer* renderer = d->getRenderer();
    _endCommand.init(_globalZOrder);
    _endCommand.func = [this]() { onEnd(); };
    renderer->addCommand(&_endCommand);
    renderer->popGroup();
    d->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    d->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

// Opens and closes a group of its own, so it is not meant to be called between begin() and end().
void RenderTexture::clearDepth(float depthValue)
{
    setClearDepth(depthValue);
    begin();
    _clearDepthCommand.init(_globalZOrder);
    _clearDepthCommand.func = [this]() { onClearDepth(); };
    director()->getRenderer()->addCommand(&_clearDepthCommand);
    end();
}

void RenderTexture::clearStencil(int stencilValue)
{
    GLint stencilClearValue = 0;
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &stencilClearValue);
    glClearStencil(stencilValue);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(stencilClearValue);
}

void RenderTexture::onBegin()
{
    Director* d = director();
    // By the time the queue runs, the matrix stacks no longer hold what they held in begin(). The
    // current tops are saved for onEnd() and the stored ones loaded in their place.
    _oldProjMatrix = d->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    d->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, _projectionMatrix);
    _oldTransMatrix = d->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    d->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _transformMatrix);
    if (!_keepMatrix) applyTextureProjection();

    // Pixels per point of the target, 2 when 100 points cover 200 pixels. init gives both rects
    // the same origin, so the viewport starts at 0, 0.
    const float viewPortRectWidthRatio = float(_fullviewPort.size.width) / _fullRect.size.width;
    const float viewPortRectHeightRatio = float(_fullviewPort.size.height) / _fullRect.size.height;
    Rect viewport;
    viewport.size = _fullviewPort.size;
    viewport.origin.x = (_fullRect.origin.x - _rtTextureRect.origin.x) * viewPortRectWidthRatio;
    viewport.origin.y = (_fullRect.origin.y - _rtTextureRect.origin.y) * viewPortRectHeightRatio;
    glViewport(GLint(viewport.origin.x), GLint(viewport.origin.y), GLsizei(viewport.size.width),
               GLsizei(viewport.size.height));

    // Read again at render time, since another target may be bound now than when this one was
    // created; onEnd() returns to this one.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_oldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, _FBO);
    restartSoftwareFlushCount();

    if (_textureCopy && Configuration::getInstance()->checkForGLExtension("GL_QCOM")) {
        // Some GPUs keep stale contents across framebuffer switches.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _textureCopy->getName(), 0);
        // The colour clear lands on the spare texture, so the picture already in _texture is kept.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->getName(), 0);
    }
}

void RenderTexture::onEnd()
{
    Director* d = director();
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(_oldFBO));
    restartSoftwareFlushCount();
    d->setViewport();
    d->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, _oldProjMatrix);
    d->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _oldTransMatrix);
}

// Clears the buffers named in _clearFlags and restores the GL clear values it replaced, since they
// are global state that other drawing relies on. With flags of 0 nothing is cleared.
void RenderTexture::onClear()
{
    GLfloat oldClearColor[4] = {0, 0, 0, 0};
    GLfloat oldDepthClearValue = 0;
    GLint oldStencilClearValue = 0;
    if (_clearFlags & GL_COLOR_BUFFER_BIT) {
        glGetFloatv(GL_COLOR_CLEAR_VALUE, oldClearColor);
        glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    }
    if (_clearFlags & GL_DEPTH_BUFFER_BIT) {
        glGetFloatv(GL_DEPTH_CLEAR_VALUE, &oldDepthClearValue);
        glClearDepthf(_clearDepth);
    }
    if (_clearFlags & GL_STENCIL_BUFFER_BIT) {
        glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &oldStencilClearValue);
        glClearStencil(_clearStencil);
    }
    glClear(_clearFlags);
    if (_clearFlags & GL_COLOR_BUFFER_BIT)
        glClearColor(oldClearColor[0], oldClearColor[1], oldClearColor[2], oldClearColor[3]);
    if (_clearFlags & GL_DEPTH_BUFFER_BIT) glClearDepthf(oldDepthClearValue);
    if (_clearFlags & GL_STENCIL_BUFFER_BIT) glClearStencil(oldStencilClearValue);
}

void RenderTexture::onClearDepth()
{
    GLfloat depthClearValue = 0;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depthClearValue);
    glClearDepthf(_clearDepth);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepthf(depthClearValue);
}

// Visits the sprite and not the other children, which reach the screen only through the texture.
// The sprite is visited before draw() queues the group that refills it.
void RenderTexture::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible) return;
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    nodeservices::pushModelView(_modelViewTransform);
    _sprite->visit(renderer, _modelViewTransform, flags);
    draw(renderer, _modelViewTransform, flags);
    nodeservices::popModelView();
    _orderOfArrival = 0;
}

// Without auto-draw the texture keeps its content and the caller refills it with begin() and
// end(). With it, the children are drawn into the texture on each visit, after a clear by
// _clearFlags.
void RenderTexture::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (!_autoDraw) return;
    begin();
    _clearCommand.init(_globalZOrder);
    _clearCommand.func = [this]() { onClear(); };
    renderer->addCommand(&_clearCommand);
    sortAllChildren();
    for (Node* child : _children)
        if (child != _sprite) child->visit(renderer, transform, flags);
    end();
}

}  // namespace e2d
