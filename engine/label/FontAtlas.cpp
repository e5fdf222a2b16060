/*
 * Packs glyph bitmaps into fixed-size texture pages and records where each character landed. For a
 * FreeType font, glyphs are drawn into one memory buffer that mirrors the current page, placed by
 * a pen moving left to right and line by line, and the touched rows are then uploaded. When a page
 * is full, the buffer is flushed, cleared and reused for the next one. Other fonts have no buffer,
 * and their definitions and textures are added from outside.
 */
#include "label/FontAtlas.h"

#include <algorithm>
#include <cstring>

#include "2d/Director.h"
#include "2d/EventDispatcher.h"
#include "label/FontFreeType.h"
#include "renderer/Texture2D.h"

namespace e2d {

const char* const FontAtlas::EVENT_PURGE_TEXTURES = "__e2d_FontAtlasPurgeTextures";

FontAtlas::FontAtlas(Font& theFont) : _font(&theFont)
{
    _font->retain();
    // Null for other kinds of font, which end the setup here. It is a second view of _font and
    // holds no reference of its own.
    _fontFreeType = dynamic_cast<FontFreeType*>(_font);
    if (!_fontFreeType) return;

    _commonLineHeight = static_cast<float>(_fontFreeType->getFontMaxHeight());
    _fontAscender = _fontFreeType->getFontAscender();
    if (_fontFreeType->isDistanceFieldEnabled()) _letterPadding = 2.0f * FontFreeType::DistanceMapSpread;
    // One byte per texel, or two with an outline, matching the A8 and AI88 formats chosen in
    // newPageTexture. The buffer has to be filled before that call, which reads it.
    _currentPageDataSize = CacheTextureWidth * CacheTextureHeight;
    if (_fontFreeType->getOutlineSize() > 0) _currentPageDataSize *= 2;
    _currentPageData.assign(size_t(_currentPageDataSize), 0);

    Texture2D* texture = newPageTexture();
    addTexture(texture, 0);
    // addTexture took its own reference, so giving up the creator's leaves the atlas as sole
    // owner.
    texture->release();
}

FontAtlas::~FontAtlas()
{
    _font->release();
    relaseTextures();
}

void FontAtlas::relaseTextures()
{
    for (auto& page : _atlasTextures) page.second->release();
    _atlasTextures.clear();
}

// Builds a texture from the buffer as it stands and hands the caller a reference to release. It
// needs a FreeType font.
Texture2D* FontAtlas::newPageTexture() const
{
    const bool outlined = _fontFreeType->getOutlineSize() > 0;
    Texture2D* texture = new Texture2D();
    if (_antialiasEnabled) texture->setAntiAliasTexParameters();
    else texture->setAliasTexParameters();
    texture->initWithData(_currentPageData.data(), _currentPageDataSize,
        outlined ? Texture2D::PixelFormat::AI88 : Texture2D::PixelFormat::A8, CacheTextureWidth, CacheTextureHeight,
        Size(CacheTextureWidth, CacheTextureHeight));
    return texture;
}

void FontAtlas::addLetterDefinition(const FontLetterDefinition& letterDefinition)
{
    _letterDefinitions[letterDefinition.letterCharUTF16] = letterDefinition;
}

bool FontAtlas::getLetterDefinitionForChar(char16_t letterCharUTF16, FontLetterDefinition& letterDefinition)
{
    auto found = _letterDefinitions.find(static_cast<unsigned short>(letterCharUTF16));
    if (found == _letterDefinitions.end()) {
        // Only this flag is written on a miss. A hit returns true even if the stored definition is
        // itself marked invalid, so callers check both.
        letterDefinition.validDefinition = false;
        return false;
    }
    letterDefinition = found->second;
    return true;
}

void FontAtlas::addTexture(Texture2D* texture, int slot)
{
    if (!texture) return;
    // Retained before the old entry is released, so putting the same texture into its slot again
    // cannot destroy it.
    texture->retain();
    auto found = _atlasTextures.find(slot);
    if (found != _atlasTextures.end()) found->second->release();
    _atlasTextures[slot] = texture;
}

Texture2D* FontAtlas::getTexture(int slot)
{
    auto found = _atlasTextures.find(slot);
    return found == _atlasTextures.end() ? nullptr : found->second;
}

// Sends rows fromRow up to, but not including, toRow of the buffer to the current page. An empty
// range counts as success; a missing page does not.
bool FontAtlas::uploadRows(int fromRow, int toRow)
{
    toRow = std::min(toRow, CacheTextureHeight);
    if (toRow <= fromRow) return true;
    Texture2D* page = getTexture(_currentPage);
    if (!page) return false;
    const int rowBytes = _currentPageDataSize / CacheTextureHeight;
    return page->updateWithData(
        _currentPageData.data() + fromRow * rowBytes, 0, fromRow, CacheTextureWidth, toRow - fromRow);
}

bool FontAtlas::prepareLetterDefinitions(const std::u16string& utf16String)
{
    if (!_fontFreeType) return false;

    const float lineHeight = _commonLineHeight;
    const float adjustForExtend = _letterPadding / 2;
    const int bottomHeight = static_cast<int>(lineHeight - _fontAscender);
    const float scaleFactor = contentScaleFactor();
    // The distance field adds its spread on every side of the bitmap.
    const int extraRows = _fontFreeType->isDistanceFieldEnabled() ? 2 * FontFreeType::DistanceMapSpread : 0;

    // Uploads cover full rows from here, so glyphs already on this line are sent again from the
    // buffer, which still holds them.
    float startY = _currentPageOrigY;
    // One past the lowest row written since startY: a glyph taller than the line reaches
    // below the pen's row and its rows must be uploaded too.
    int lowestRow = static_cast<int>(startY);
    bool prepared = false;

    for (char16_t c : utf16String) {
        // Characters without a bitmap are stored too, so they are not asked for again, and a
        // repeat within the string is prepared once.
        if (_letterDefinitions.count(static_cast<unsigned short>(c))) continue;
        prepared = true;

        long bitmapWidth = 0;
        long bitmapHeight = 0;
        Rect rect;
        int advance = 0;
        unsigned char* bitmap = _fontFreeType->getGlyphBitmap(c, bitmapWidth, bitmapHeight, rect, advance);

        FontLetterDefinition definition;
        definition.letterCharUTF16 = static_cast<unsigned short>(c);
        if (bitmap) {
            definition.validDefinition = true;
            definition.width = rect.size.width + _letterPadding;
            definition.height = rect.size.height + _letterPadding;
            definition.offsetX = rect.origin.x + adjustForExtend;
            definition.offsetY = _fontAscender + rect.origin.y - adjustForExtend;
            definition.clipBottom =
                static_cast<int>(bottomHeight - (definition.height + rect.origin.y + adjustForExtend));

            const int glyphRows = static_cast<int>(bitmapHeight) + extraRows;
            // The width already includes the distance field padding, so the whole padded cell has
            // to fit on the line.
            if (_currentPageOrigX + definition.width > CacheTextureWidth) {
                _currentPageOrigY += lineHeight;
                _currentPageOrigX = 0;
            }
            // A full page, also when the glyph itself would reach past the page's last row.
            if (_currentPageOrigY + lineHeight >= CacheTextureHeight ||
                (_currentPageOrigY > 0 && _currentPageOrigY + glyphRows > CacheTextureHeight)) {
                // The order matters: uploadRows writes to _currentPage, so the finished page goes
                // out before the buffer is cleared and the number raised. The new texture is then
                // created from a blank buffer.
                uploadRows(static_cast<int>(startY), CacheTextureHeight);
                startY = 0;
                _currentPageOrigY = 0;
                _currentPageOrigX = 0;
                lowestRow = 0;
                std::memset(_currentPageData.data(), 0, _currentPageDataSize);
                ++_currentPage;
                Texture2D* texture = newPageTexture();
                addTexture(texture, _currentPage);
                texture->release();
            }

            _fontFreeType->renderCharAt(_currentPageData.data(), static_cast<int>(_currentPageOrigX),
                static_cast<int>(_currentPageOrigY), bitmap, bitmapWidth, bitmapHeight);
            lowestRow = std::max(lowestRow, static_cast<int>(_currentPageOrigY) + glyphRows);

            definition.U = _currentPageOrigX;
            definition.V = _currentPageOrigY;
            definition.textureID = _currentPage;
            // The pen counts texels, so it moves before the width is scaled, with one texel left
            // between neighbours. At scale factor 2 a 20 texel wide glyph moves the pen by 21 and
            // is stored as 10 wide.
            _currentPageOrigX += definition.width + 1;

            definition.U /= scaleFactor;
            definition.V /= scaleFactor;
            definition.width /= scaleFactor;
            definition.height /= scaleFactor;
        } else {
            // A character with an advance but no bitmap, such as a space, is still valid for
            // layout.
            definition.validDefinition = advance != 0;
            _currentPageOrigX += 1;
        }
        definition.xAdvance = advance;
        _letterDefinitions[definition.letterCharUTF16] = definition;
    }

    if (prepared) {
        const int lastRow = std::max(static_cast<int>(_currentPageOrigY + lineHeight), lowestRow);
        uploadRows(static_cast<int>(startY), lastRow);
    }
    // True means only that the font can render glyphs; a character that gave no bitmap or a failed
    // upload is not reported.
    return true;
}

// Goes back to page 0 alone and forgets all the letters, so they have to be prepared again. With
// fewer than two pages nothing happens and no event is sent.
void FontAtlas::purgeTexturesAtlas()
{
    if (!_fontFreeType || _atlasTextures.size() < 2) return;

    for (auto it = _atlasTextures.begin(); it != _atlasTextures.end();) {
        if (it->first != 0) {
            it->second->release();
            it = _atlasTextures.erase(it);
        } else {
            ++it;
        }
    }
    _letterDefinitions.clear();
    // Blanked together with the pen reset, or new glyphs would be drawn among the remains of the
    // last page.
    std::memset(_currentPageData.data(), 0, _currentPageDataSize);
    _currentPage = 0;
    _currentPageOrigX = 0;
    _currentPageOrigY = 0;

    // Sent last, so a listener that prepares its text again already meets the emptied atlas.
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (dispatcher) dispatcher->dispatchCustomEvent(EVENT_PURGE_TEXTURES, this);
}

} // namespace e2d
