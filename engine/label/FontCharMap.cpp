/*
 * Turns an image holding a regular grid of glyphs into a one-page font atlas. The create functions
 * load or take the texture and return an autoreleased font that only remembers the texture, the
 * cell size and the first character code. The grid is cut later, in createFontAtlas, which also
 * rejects a missing texture or empty cells.
 */
#include "label/FontCharMap.h"

#include <algorithm>

#include "2d/Director.h"
#include "base/Value.h"
#include "label/FontAtlas.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace e2d {

namespace {

Texture2D* loadImage(const std::string& path)
{
    TextureCache* cache = Director::getInstance()->getTextureCache();
    return cache ? cache->addImage(path) : nullptr;
}

// A missing key reads as 0. A plist without a cell size thus still yields a font, but
// createFontAtlas then returns null.
int intValue(const ValueMap& dict, const char* key)
{
    auto found = dict.find(key);
    return found == dict.end() ? 0 : found->second.asInt();
}

} // namespace

FontCharMap* FontCharMap::create(const std::string& plistFile)
{
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
    const size_t slash = path.find_last_of('/');
    const std::string directory = (slash == std::string::npos ? path : path.substr(0, slash)) + "/";

    const ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(path);
    auto name = dict.find("textureFilename");
    const std::string textureFile = directory + (name == dict.end() ? std::string() : name->second.asString());
    const float scale = contentScaleFactor();
    // The plist gives pixels and the font works in points, with fractions dropped: 33 pixels at
    // scale 2 become 16.
    const unsigned int width = static_cast<unsigned int>(intValue(dict, "itemWidth") / scale);
    const unsigned int height = static_cast<unsigned int>(intValue(dict, "itemHeight") / scale);
    const int startChar = intValue(dict, "firstChar");

    Texture2D* texture = loadImage(textureFile);
    if (!texture) return nullptr;
    FontCharMap* font = new FontCharMap(texture, static_cast<int>(width), static_cast<int>(height), startChar);
    font->autorelease();
    return font;
}

FontCharMap* FontCharMap::create(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap)
{
    Texture2D* texture = loadImage(charMapFile);
    if (!texture) return nullptr;
    FontCharMap* font = new FontCharMap(texture, itemWidth, itemHeight, startCharMap);
    font->autorelease();
    return font;
}

FontCharMap* FontCharMap::create(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap)
{
    FontCharMap* font = new FontCharMap(texture, itemWidth, itemHeight, startCharMap);
    font->autorelease();
    return font;
}

FontCharMap::~FontCharMap() {}

// Grid fonts have no kerning, so each entry is 0. The caller owns the array and frees it with
// delete[]; empty text gives null and a count of 0.
int* FontCharMap::getHorizontalKerningForTextUTF16(const std::u16string& text, int& outNumLetters) const
{
    outNumLetters = static_cast<int>(text.length());
    if (!outNumLetters) return nullptr;
    int* sizes = new int[outNumLetters];
    std::fill(sizes, sizes + outNumLetters, 0);
    return sizes;
}

FontAtlas* FontCharMap::createFontAtlas()
{
    // Without a texture or with empty cells there is no grid to cut.
    if (!_texture || _itemWidth <= 0 || _itemHeight <= 0) return nullptr;

    FontAtlas* atlas = new FontAtlas(*this);
    const Size size = _texture->getContentSize();
    // Only whole cells count: an image 100 points wide with cells of 16 has 6 columns, and the
    // last 4 points are ignored.
    const int rows = static_cast<int>(size.height / _itemHeight);
    const int columns = static_cast<int>(size.width / _itemWidth);
    atlas->setCommonLineHeight(static_cast<float>(_itemHeight));

    FontLetterDefinition definition;
    definition.offsetX = 0;
    definition.offsetY = 0;
    definition.textureID = 0;
    definition.validDefinition = true;
    definition.width = static_cast<float>(_itemWidth);
    definition.height = static_cast<float>(_itemHeight);
    // The advance is in font pixels while the cell size is in points, so it is scaled back up: 16
    // points at scale 2 advance by 32.
    definition.xAdvance = static_cast<int>(_itemWidth * contentScaleFactor());
    definition.clipBottom = 0;

    // Codes run along each row, then down. With 16 columns and first character 32, the second row
    // starts at character 48, with U 0 and V one cell height.
    int charId = _mapStartChar;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            definition.letterCharUTF16 = static_cast<unsigned short>(charId);
            definition.U = static_cast<float>(_itemWidth * col);
            definition.V = static_cast<float>(_itemHeight * row);
            atlas->addLetterDefinition(definition);
            ++charId;
        }
    }
    // Slot 0 has to match the textureID written into the definitions above.
    atlas->addTexture(_texture, 0);
    return atlas;
}

} // namespace e2d
