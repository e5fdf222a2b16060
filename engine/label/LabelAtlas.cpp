/*
 * Turns a string into textured quads, one per byte, each showing a cell cut from a regular grid in
 * the texture. Setting the text grows the quad storage, stores the string, then rewrites
 * positions, texture coordinates and colours in place; a later colour change rewrites the colours
 * alone. Both paths index the same quad array by byte position, so quad i belongs to byte i of the
 * string.
 */
#include "label/LabelAtlas.h"

#include <algorithm>
#include <cstdio>

#include "2d/Director.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

namespace e2d {

LabelAtlas* LabelAtlas::create()
{
    LabelAtlas* label = new LabelAtlas();
    label->autorelease();
    return label;
}

bool LabelAtlas::initWithString(const std::string& string, Texture2D* texture, int itemWidth, int itemHeight,
                                int startCharMap)
{
    if (!AtlasNode::initWithTexture(texture, itemWidth, itemHeight, static_cast<int>(string.size()))) return false;
    // The first character must be stored before setString, which computes the texture cells from
    // it at once.
    _mapStartChar = startCharMap;
    setString(string);
    return true;
}

std::string LabelAtlas::getDescription() const
{
    char buffer[256];
    // snprintf cuts a long text to fit the 256 bytes and still ends it with a zero.
    snprintf(buffer, sizeof(buffer), "<LabelAtlas | Tag = %d, Label = '%s'>", _tag, _string.c_str());
    return buffer;
}

void LabelAtlas::setString(const std::string& label)
{
    const ssize_t length = static_cast<ssize_t>(label.size());
    // Growth has to come before updateAtlasValues, which writes no quads when the text exceeds the
    // capacity.
    if (_textureAtlas && length > _textureAtlas->getTotalQuads()) _textureAtlas->resizeCapacity(length);
    _string = label;
    updateAtlasValues();
    setContentSize(Size(static_cast<float>(length * _itemWidth), static_cast<float>(_itemHeight)));
    _quadsToDraw = length;
}

void LabelAtlas::updateAtlasValues()
{
    // _itemsPerRow is the divisor for row and column below, so zero must leave here.
    if (_itemsPerRow == 0 || !_textureAtlas) return;
    const ssize_t n = static_cast<ssize_t>(_string.size());
    // The atlas could not grow: never write past what it holds.
    if (n > _textureAtlas->getCapacity()) return;

    Texture2D* texture = _textureAtlas->getTexture();
    if (!texture) return;
    const float textureWide = static_cast<float>(texture->getPixelsWide());
    const float textureHigh = static_cast<float>(texture->getPixelsHigh());
    float itemWidthInPixels = static_cast<float>(_itemWidth);
    float itemHeightInPixels = static_cast<float>(_itemHeight);
    // The texture is measured in pixels, so the item size is scaled to pixels as well unless the
    // node ignores the scale factor.
    if (!_ignoreContentScaleFactor) {
        const float scale = Director::getInstance()->getContentScaleFactor();
        itemWidthInPixels *= scale;
        itemHeightInPixels *= scale;
    }

    V3F_C4B_T2F_Quad* quads = _textureAtlas->getQuads();
    const Color4B color(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
    for (ssize_t i = 0; i < n; ++i) {
        // The inner cast keeps bytes above 127 from turning negative, and the outer one wraps the
        // difference to 0..255. With a first character of 32 and 16 items per row, 'A' (65) gives
        // 33: column 1, row 2.
        const unsigned char a = static_cast<unsigned char>(static_cast<unsigned char>(_string[i]) - _mapStartChar);
        const float column = static_cast<float>(a % _itemsPerRow);
        const float row = static_cast<float>(a / _itemsPerRow);

        const float left = column * itemWidthInPixels / textureWide;
        const float right = left + itemWidthInPixels / textureWide;
        const float top = row * itemHeightInPixels / textureHigh;
        const float bottom = top + itemHeightInPixels / textureHigh;

        V3F_C4B_T2F_Quad& quad = quads[i];
        quad.tl.texCoords.u = left;
        quad.tl.texCoords.v = top;
        quad.tr.texCoords.u = right;
        quad.tr.texCoords.v = top;
        quad.bl.texCoords.u = left;
        quad.bl.texCoords.v = bottom;
        quad.br.texCoords.u = right;
        quad.br.texCoords.v = bottom;

        // Vertices use the unscaled item size. Row 0 lies at v = 0 and v grows downwards in the
        // grid, so the upper vertices (y1) carry the smaller v.
        const float x0 = static_cast<float>(i * _itemWidth);
        const float x1 = static_cast<float>((i + 1) * _itemWidth);
        const float y1 = static_cast<float>(_itemHeight);
        quad.bl.vertices = Vec3(x0, 0, 0);
        quad.br.vertices = Vec3(x1, 0, 0);
        quad.tl.vertices = Vec3(x0, y1, 0);
        quad.tr.vertices = Vec3(x1, y1, 0);
        quad.tl.colors = quad.tr.colors = quad.bl.colors = quad.br.colors = color;
    }
    if (n > 0) {
        _textureAtlas->setDirty(true);
        const ssize_t totalQuads = _textureAtlas->getTotalQuads();
        // The total is only ever raised here; after a shorter text the surplus quads stay in the
        // atlas, and _quadsToDraw carries the new length.
        if (n > totalQuads) _textureAtlas->increaseTotalQuadsWith(n - totalQuads);
    }
}

void LabelAtlas::updateColor()
{
    if (!_textureAtlas) return;
    const Color4B color(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
    V3F_C4B_T2F_Quad* quads = _textureAtlas->getQuads();
    // The smaller of both counts keeps the loop within the text and within the quads the atlas
    // counts as used.
    const ssize_t length = std::min(static_cast<ssize_t>(_string.size()), _textureAtlas->getTotalQuads());
    for (ssize_t index = 0; index < length; ++index) {
        quads[index].bl.colors = quads[index].br.colors = quads[index].tl.colors = quads[index].tr.colors = color;
        _textureAtlas->updateQuad(&quads[index], index);
    }
}

} // namespace e2d
