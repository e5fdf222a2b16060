/*
 * Holds a texture atlas and hands its quads to the renderer as one command. initWithTexture
 * creates the atlas, then derives the blend function, the opacity mode and the tile counts from
 * the texture. With premultiplied alpha the colour passed to Node is scaled by the opacity, while
 * _colorUnmodified keeps the colour that was asked for. Colour, opacity and the mode flag
 * therefore have to change together through the setters.
 */
#include "2d/AtlasNode.h"

#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

namespace e2d {

AtlasNode::AtlasNode() : _colorUnmodified(Color3B::WHITE), _blendFunc(BlendFunc::ALPHA_PREMULTIPLIED) {}

AtlasNode::~AtlasNode() = default;

bool AtlasNode::initWithTexture(Texture2D* texture, int tileWidth, int tileHeight, int itemsToRender) {
    _itemWidth = tileWidth;
    _itemHeight = tileHeight;
    _colorUnmodified = Color3B::WHITE;
    _isOpacityModifyRGB = true;
    // Set before updateBlendFunc runs, because that method can only switch away from this value.
    _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;

    TextureAtlas* atlas = new TextureAtlas();
    // On failure the new atlas is dropped before the member is touched, so an earlier atlas stays
    // in place.
    if (!atlas->initWithTexture(texture, itemsToRender)) {
        atlas->release();
        return false;
    }
    _textureAtlas = atlas;
    atlas->release(); // _textureAtlas holds it now

    updateBlendFunc();
    updateOpacityModifyRGB();
    calculateMaxItems();
    _quadsToDraw = itemsToRender;
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    return true;
}

void AtlasNode::calculateMaxItems() {
    Texture2D* texture = _textureAtlas ? _textureAtlas->getTexture() : nullptr;
    // Without a texture or a positive tile size both counts are 0, which also avoids dividing by
    // zero.
    if (!texture || _itemWidth <= 0 || _itemHeight <= 0) {
        _itemsPerColumn = _itemsPerRow = 0;
        return;
    }
    const Size s = _ignoreContentScaleFactor ? texture->getContentSizeInPixels() : texture->getContentSize();
    // Only whole tiles count: a texture 100 wide with tiles 32 wide gives 3 per row, and the
    // remaining 4 are ignored.
    _itemsPerColumn = int(s.height / float(_itemHeight));
    _itemsPerRow = int(s.width / float(_itemWidth));
}

void AtlasNode::updateAtlasValues() {}

void AtlasNode::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    if (!renderer || !_textureAtlas) return;
    Texture2D* texture = _textureAtlas->getTexture();
    _quadCommand.init(_globalZOrder, texture ? texture->getName() : 0, getGLProgramState(), _blendFunc,
                      _textureAtlas->getQuads(), _quadsToDraw, transform);
    renderer->addCommand(&_quadCommand);
}

// In premultiplied mode Node holds the scaled colour, so the requested one is returned instead.
const Color3B& AtlasNode::getColor() const { return _isOpacityModifyRGB ? _colorUnmodified : Node::getColor(); }

void AtlasNode::setColor(const Color3B& color) {
    _colorUnmodified = color;
    Color3B tmp = color;
    if (_isOpacityModifyRGB) {
        // At opacity 128 the colour (200, 100, 50) becomes (100, 50, 25); at 255 it stays the
        // same.
        tmp.r = uint8_t(tmp.r * _displayedOpacity / 255);
        tmp.g = uint8_t(tmp.g * _displayedOpacity / 255);
        tmp.b = uint8_t(tmp.b * _displayedOpacity / 255);
    }
    Node::setColor(tmp);
}

void AtlasNode::setOpacity(unsigned char opacity) {
    Node::setOpacity(opacity);
    // Runs after Node::setOpacity so that the scaling sees the new opacity. It starts from the
    // unscaled colour; otherwise going to opacity 0 and back would leave the node black.
    if (_isOpacityModifyRGB) setColor(_colorUnmodified);
}

void AtlasNode::setOpacityModifyRGB(bool value) {
    // Read before the flag changes, since getColor picks its source by the flag.
    const Color3B oldColor = getColor();
    _isOpacityModifyRGB = value;
    setColor(oldColor);
}

bool AtlasNode::isOpacityModifyRGB() const { return _isOpacityModifyRGB; }

void AtlasNode::updateOpacityModifyRGB() {
    Texture2D* texture = _textureAtlas ? _textureAtlas->getTexture() : nullptr;
    _isOpacityModifyRGB = texture && texture->hasPremultipliedAlpha();
}

void AtlasNode::updateBlendFunc() {
    Texture2D* texture = _textureAtlas ? _textureAtlas->getTexture() : nullptr;
    // A premultiplied texture leaves the current function alone, including one given to
    // setBlendFunc.
    if (!texture || !texture->hasPremultipliedAlpha()) _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void AtlasNode::setIgnoreContentScaleFactor(bool ignoreContentScaleFactor) {
    _ignoreContentScaleFactor = ignoreContentScaleFactor;
}

Texture2D* AtlasNode::getTexture() const { return _textureAtlas ? _textureAtlas->getTexture() : nullptr; }

// Tile counts stay as they were, and a blend function set earlier is replaced if the new texture
// is not premultiplied.
void AtlasNode::setTexture(Texture2D* texture) {
    if (!_textureAtlas) return;
    _textureAtlas->setTexture(texture);
    updateBlendFunc();
    updateOpacityModifyRGB();
}

void AtlasNode::setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }

const BlendFunc& AtlasNode::getBlendFunc() const { return _blendFunc; }

// Swaps only the atlas: _quadsToDraw, the blend function and the opacity mode stay, so the quad
// count must suit the new atlas.
void AtlasNode::setTextureAtlas(TextureAtlas* textureAtlas) { _textureAtlas = textureAtlas; }

}  // namespace e2d
