#pragma once
// The glyph pages of one font and one letter definition per character. TrueType atlases
// render glyphs on demand into 512 × 512 pages; bitmap fonts and character maps hand over
// one ready-made page and a fixed table.
#include <map>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"

namespace e2d {

class Font;
class FontFreeType;
class Texture2D;

struct FontLetterDefinition {
    unsigned short letterCharUTF16 = 0;
    // Top-left corner and size of the glyph image on its page, in points.
    float U = 0.0f;
    float V = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // Placement relative to the pen and the top of the line, in font pixels.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    int textureID = 0;
    bool validDefinition = false;
    int xAdvance = 0;
    int clipBottom = 0;
};

class FontAtlas : public Ref {
public:
    static constexpr int CacheTextureWidth = 512;
    static constexpr int CacheTextureHeight = 512;
    // Dispatched with the atlas as user data after its pages were purged.
    static const char* const EVENT_PURGE_TEXTURES;

    explicit FontAtlas(Font& theFont);
    virtual ~FontAtlas();

    void addLetterDefinition(const FontLetterDefinition& letterDefinition);
    // False (and only the valid flag of the out-parameter cleared) for an unknown character.
    bool getLetterDefinitionForChar(char16_t letterCharUTF16, FontLetterDefinition& letterDefinition);

    // Renders every character of the text that has no definition yet (TrueType only).
    bool prepareLetterDefinitions(const std::u16string& utf16String);

    void addTexture(Texture2D* texture, int slot);
    Texture2D* getTexture(int slot);
    const std::map<ssize_t, Texture2D*>& getTextures() const { return _atlasTextures; }
    size_t getPageCount() const { return _atlasTextures.size(); }

    float getCommonLineHeight() const { return _commonLineHeight; }
    void setCommonLineHeight(float newHeight) { _commonLineHeight = newHeight; }
    const Font* getFont() const { return _font; }
    int getFontAscender() const { return _fontAscender; }
    size_t getLetterDefinitionCount() const { return _letterDefinitions.size(); }

    // TrueType atlases of two pages or more keep page 0 only, forget every definition and
    // tell their labels.
    void purgeTexturesAtlas();

private:
    void relaseTextures();
    Texture2D* newPageTexture() const;
    bool uploadRows(int fromRow, int toRow);

    std::map<ssize_t, Texture2D*> _atlasTextures;
    std::unordered_map<unsigned short, FontLetterDefinition> _letterDefinitions;
    float _commonLineHeight = 0.0f;
    Font* _font = nullptr;
    FontFreeType* _fontFreeType = nullptr;

    int _currentPage = 0;
    std::vector<unsigned char> _currentPageData;
    int _currentPageDataSize = 0;
    float _currentPageOrigX = 0.0f;
    float _currentPageOrigY = 0.0f;
    float _letterPadding = 0.0f;
    int _fontAscender = 0;
    bool _antialiasEnabled = true;
};

} // namespace e2d
