#pragma once
// A fixed grid of equal cells in one image, in character-code order from a first character.
#include <string>

#include "label/Font.h"

namespace e2d {

class Texture2D;

class FontCharMap : public Font {
public:
    // A property list with "textureFilename", "itemWidth", "itemHeight" (pixels), "firstChar".
    static FontCharMap* create(const std::string& plistFile);
    static FontCharMap* create(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);
    static FontCharMap* create(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);

    virtual ~FontCharMap();
    FontAtlas* createFontAtlas() override;
    int* getHorizontalKerningForTextUTF16(const std::u16string& text, int& outNumLetters) const override;

protected:
    FontCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap)
        : _texture(texture), _mapStartChar(startCharMap), _itemWidth(itemWidth), _itemHeight(itemHeight)
    {
    }

    // Not retained: the texture cache or the caller keeps it alive until the atlas holds it.
    Texture2D* _texture;
    int _mapStartChar;
    int _itemWidth;
    int _itemHeight;
};

} // namespace e2d
