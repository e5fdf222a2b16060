#pragma once
// One shared font atlas per font setting, under a generated text key. Every successful get
// hands the caller one reference, given back with releaseFontAtlas.
#include <string>
#include <unordered_map>

#include "label/Font.h"
#include "label/TTFConfig.h"
#include "math/Vec2.h"

namespace e2d {

class FontAtlas;
class Texture2D;

class FontAtlasCache {
public:
    static FontAtlas* getFontAtlasTTF(const TTFConfig& config);
    static FontAtlas* getFontAtlasFNT(const std::string& fontFileName, const Vec2& imageOffset = Vec2::ZERO);
    static FontAtlas* getFontAtlasCharMap(const std::string& charMapFile);
    static FontAtlas* getFontAtlasCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);
    static FontAtlas* getFontAtlasCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                          int startCharMap);

    // False for null or an atlas the cache does not hold.
    static bool releaseFontAtlas(FontAtlas* atlas);

    // Asks every cached atlas to purge its extra pages.
    static void purgeCachedData();

    static std::string generateFontName(const std::string& fontFileName, int size, GlyphCollection theGlyphs,
                                        bool useDistanceField);

    // The atlas cached under a key, or null (no reference is handed out).
    static FontAtlas* findAtlas(const std::string& key);
    static size_t cachedAtlasCount() { return _atlasMap.size(); }

private:
    static FontAtlas* cached(const std::string& key);
    static FontAtlas* store(const std::string& key, Font* font);

    static std::unordered_map<std::string, FontAtlas*> _atlasMap;
};

} // namespace e2d
