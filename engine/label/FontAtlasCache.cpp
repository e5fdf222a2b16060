/*
 * Finds or builds the font atlas for a font setting and keeps it findable under a text key. Each
 * get function makes its key, asks cached for a hit, and on a miss creates a font and passes it to
 * store. The map takes no reference of its own: the first reference of a new atlas goes straight
 * to the caller. An entry therefore has to leave the map before the last reference is given back,
 * or a dangling pointer would stay behind.
 */
#include "label/FontAtlasCache.h"

#include <cstdio>
#include <vector>

#include "2d/Director.h"
#include "label/FontAtlas.h"
#include "label/FontCharMap.h"
#include "label/FontFNT.h"
#include "label/FontFreeType.h"
#include "renderer/Texture2D.h"

namespace e2d {

std::unordered_map<std::string, FontAtlas*> FontAtlasCache::_atlasMap;

// "arial.ttf" at size 24 with DYNAMIC glyphs gives "arial.ttf_DYNAMIC_24", and with a distance
// field "arial.ttf_DYNAMIC_df24". The callers for bitmap fonts and character maps pass size 0.
std::string FontAtlasCache::generateFontName(const std::string& fontFileName, int size, GlyphCollection theGlyphs,
                                             bool useDistanceField)
{
    std::string key = fontFileName;
    switch (theGlyphs) {
    case GlyphCollection::DYNAMIC: key += "_DYNAMIC_"; break;
    case GlyphCollection::NEHE: key += "_NEHE_"; break;
    case GlyphCollection::ASCII: key += "_ASCII_"; break;
    case GlyphCollection::CUSTOM: key += "_CUSTOM_"; break;
    }
    if (useDistanceField) key += "df";
    return key + std::to_string(size);
}

FontAtlas* FontAtlasCache::findAtlas(const std::string& key)
{
    auto found = _atlasMap.find(key);
    return found == _atlasMap.end() ? nullptr : found->second;
}

FontAtlas* FontAtlasCache::cached(const std::string& key)
{
    FontAtlas* atlas = findAtlas(key);
    if (atlas) atlas->retain();
    return atlas;
}

// The reference that comes with a new atlas belongs to the caller, so nothing is retained here,
// unlike in cached. A failed font or atlas leaves no entry, and the next request tries again.
FontAtlas* FontAtlasCache::store(const std::string& key, Font* font)
{
    if (!font) return nullptr;
    FontAtlas* atlas = font->createFontAtlas();
    if (!atlas) return nullptr;
    _atlasMap[key] = atlas;
    return atlas;
}

FontAtlas* FontAtlasCache::getFontAtlasTTF(const TTFConfig& config)
{
    // An outline of 1 or more switches the distance field off. With a distance field the requested
    // size is replaced by one fixed size, so labels of different sizes share an atlas.
    const bool useDistanceField = config.distanceFieldEnabled && config.outlineSize < 1;
    int fontSize = config.fontSize;
    if (useDistanceField)
        fontSize = static_cast<int>(kDistanceFieldFontSize / Director::getInstance()->getContentScaleFactor());

    const std::string key =
        generateFontName(config.fontFilePath, fontSize, GlyphCollection::DYNAMIC, useDistanceField) + "_outline_" +
        std::to_string(config.outlineSize);
    if (FontAtlas* atlas = cached(key)) return atlas;

    FontFreeType* font = FontFreeType::create(config.fontFilePath, fontSize, config.glyphs, config.customGlyphs,
                                              useDistanceField, config.outlineSize);
    return store(key, font);
}

FontAtlas* FontAtlasCache::getFontAtlasFNT(const std::string& fontFileName, const Vec2& imageOffset)
{
    const std::string key = generateFontName(fontFileName, 0, GlyphCollection::CUSTOM, false);
    if (FontAtlas* atlas = cached(key)) return atlas;
    return store(key, FontFNT::create(fontFileName, imageOffset));
}

FontAtlas* FontAtlasCache::getFontAtlasCharMap(const std::string& plistFile)
{
    const std::string key = generateFontName(plistFile, 0, GlyphCollection::CUSTOM, false);
    if (FontAtlas* atlas = cached(key)) return atlas;
    return store(key, FontCharMap::create(plistFile));
}

FontAtlas* FontAtlasCache::getFontAtlasCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap)
{
    if (!texture) return nullptr;
    char name[96];
    // The longest possible text is 51 characters, so the buffer cannot cut a key short. Texture 7
    // with 16 by 32 cells from character 48 gives "name:7_16_32_48".
    snprintf(name, sizeof(name), "name:%u_%d_%d_%d", texture->getName(), itemWidth, itemHeight, startCharMap);
    const std::string key = generateFontName(name, 0, GlyphCollection::CUSTOM, false);
    if (FontAtlas* atlas = cached(key)) return atlas;
    return store(key, FontCharMap::create(texture, itemWidth, itemHeight, startCharMap));
}

FontAtlas* FontAtlasCache::getFontAtlasCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                               int startCharMap)
{
    const std::string key = generateFontName(charMapFile, 0, GlyphCollection::CUSTOM, false);
    if (FontAtlas* atlas = cached(key)) return atlas;
    return store(key, FontCharMap::create(charMapFile, itemWidth, itemHeight, startCharMap));
}

bool FontAtlasCache::releaseFontAtlas(FontAtlas* atlas)
{
    if (!atlas) return false;
    for (auto it = _atlasMap.begin(); it != _atlasMap.end(); ++it) {
        if (it->second != atlas) continue;
        // A count of 1 means the release below destroys the atlas, so its entry goes first. The
        // iterator is not used after the erase.
        if (atlas->getReferenceCount() == 1) _atlasMap.erase(it);
        atlas->release();
        return true;
    }
    return false;
}

void FontAtlasCache::purgeCachedData()
{
    // A purge tells labels, which may take or give back atlases while it runs: walk a copy
    // of the keys and look each one up again.
    std::vector<std::string> keys;
    keys.reserve(_atlasMap.size());
    for (auto& entry : _atlasMap) keys.push_back(entry.first);
    for (const std::string& key : keys) {
        FontAtlas* atlas = findAtlas(key);
        if (atlas) atlas->purgeTexturesAtlas();
    }
}

} // namespace e2d
