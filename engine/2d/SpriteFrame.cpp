/*
 * Builds frames from a texture or a file name and keeps the same geometry twice, in pixels and in
 * points. Both factories and clone go through an init method, and both init methods end in
 * storePixels, the one place where the geometry fields are written. The content scale factor is
 * read when the geometry is stored, so a later change of the factor leaves an existing frame's
 * point values as they were.
 */
#include "2d/SpriteFrame.h"

#include "2d/Director.h"
#include "base/Macros.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace e2d {

namespace {

float scale() { return Director::getInstance()->getContentScaleFactor(); }

}  // namespace

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    const float s = scale();
    // With a factor of 2, the point rectangle (10, 20, 30, 40) becomes (20, 40, 60, 80) in pixels;
    // storePixels divides it back for the point fields.
    Rect pixels(rect.origin.x * s, rect.origin.y * s, rect.size.width * s, rect.size.height * s);
    return createWithTexture(texture, pixels, false, Vec2::ZERO, pixels.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize)
{
    SpriteFrame* frame = new SpriteFrame();
    frame->initWithTexture(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

SpriteFrame::SpriteFrame() {}

SpriteFrame::~SpriteFrame() = default;

SpriteFrame* SpriteFrame::clone() const
{
    SpriteFrame* copy = new SpriteFrame();
    copy->initWithTextureFilename(_textureFilename, _rectInPixels, _rotated, _offsetInPixels, _originalSizeInPixels);
    // Must follow the init call, which clears the texture. Passing the held pointer instead of
    // getTexture() keeps a frame known only by file name from loading its image here.
    copy->setTexture(_texture.get());
    copy->autorelease();
    return copy;
}

void SpriteFrame::storePixels(const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                              const Size& originalSizeInPixels)
{
    const float s = scale();
    _rectInPixels = rectInPixels;
    _rect = Rect(rectInPixels.origin.x / s, rectInPixels.origin.y / s, rectInPixels.size.width / s,
                 rectInPixels.size.height / s);
    _offsetInPixels = offsetInPixels;
    _offset = Vec2(offsetInPixels.x / s, offsetInPixels.y / s);
    _originalSizeInPixels = originalSizeInPixels;
    _originalSize = Size(originalSizeInPixels.width / s, originalSizeInPixels.height / s);
    _rotated = rotated;
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                  const Vec2& offsetInPixels, const Size& originalSizeInPixels)
{
    setTexture(texture);
    storePixels(rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
    return true;
}

bool SpriteFrame::initWithTextureFilename(const std::string& filename, const Rect& rectInPixels, bool rotated,
                                          const Vec2& offsetInPixels, const Size& originalSizeInPixels)
{
    // A texture left in place would win over the new file name in getTexture.
    setTexture(nullptr);
    _textureFilename = filename;
    storePixels(rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
    return true;
}

Texture2D* SpriteFrame::getTexture() const
{
    if (_texture)
        return _texture.get();
    // The result isn't stored in this const method, so the next call asks the cache again.
    if (!_textureFilename.empty()) return Director::getInstance()->getTextureCache()->addImage(_textureFilename);
    return nullptr;
}

void SpriteFrame::setTexture(Texture2D* texture)
{
    if (_texture == texture)
        return;
    _texture = texture;
}

}  // namespace e2d
