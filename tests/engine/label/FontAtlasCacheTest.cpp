/*
 * Checks the cache that lets labels share font atlases from TrueType fonts, .fnt files and
 * character maps. Each getFontAtlas call either finds an atlas under a generated key or makes one,
 * and the caller owes one releaseFontAtlas for it; the last release removes the atlas from the
 * cache. Since the keys leave out some of the settings, several tests show which requests end up
 * with the same atlas. The cache is static state, so the fixture checks after each of its tests
 * that it is empty again.
 */
#include "label/FontAtlasCache.h"
#include "2d/Director.h"
#include "2d/EventDispatcher.h"
#include "2d/Node.h"
#include "LabelFixture.h"
#include "base/AutoreleasePool.h"
#include "base/EventCustom.h"
#include "base/EventListenerCustom.h"
#include "label/FontAtlas.h"
#include "label/FontCharMap.h"
#include "label/FontFNT.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

using namespace e2d;
using e2dtest::kDejaVuSans;

namespace {

class FontAtlasCacheTest : public e2dtest::LabelFixture {
protected:
    void TearDown() override
    {
        // A missing release in a test shows up here instead of disturbing the counts of the next
        // one.
        EXPECT_EQ(FontAtlasCache::cachedAtlasCount(), 0u) << "every test gives its atlases back";
        FontFNT::purgeCachedData();
        LabelFixture::TearDown();
    }
};

// A key is the file, the collection name and the size, joined by underscores, with df before the
// size for distance fields. ASCII at 12 with a distance field gives fonts/a.ttf_ASCII_df12.
TEST(FontAtlasCacheKeys, GeneratedNames)
{
    struct Case {
        const char* file;
        int size;
        GlyphCollection glyphs;
        bool distanceField;
        const char* key;
    } cases[] = {
        {"fonts/a.ttf", 24, GlyphCollection::DYNAMIC, false, "fonts/a.ttf_DYNAMIC_24"},
        {"fonts/a.ttf", 12, GlyphCollection::NEHE, false, "fonts/a.ttf_NEHE_12"},
        {"fonts/a.ttf", 12, GlyphCollection::ASCII, true, "fonts/a.ttf_ASCII_df12"},
        {"x.fnt", 0, GlyphCollection::CUSTOM, false, "x.fnt_CUSTOM_0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontAtlasCache::generateFontName(c.file, c.size, c.glyphs, c.distanceField), c.key);
}

// Follows the reference count of one atlas through shared requests and shows what separates
// TrueType atlases: the size, the outline and the distance field.
TEST_F(FontAtlasCacheTest, TrueTypeAtlasesAreSharedAcrossGlyphCollectionsAndCounted)
{
    FontAtlas* dynamic = FontAtlasCache::getFontAtlasTTF(TTFConfig(kDejaVuSans, 24, GlyphCollection::DYNAMIC));
    ASSERT_NE(dynamic, nullptr);
    // TrueType keys end with the outline size, on top of the generated name. The ASCII request
    // below lands on this same key although it says DYNAMIC.
    const std::string key = std::string(kDejaVuSans) + "_DYNAMIC_24_outline_0";
    EXPECT_EQ(FontAtlasCache::findAtlas(key), dynamic);
    EXPECT_EQ(dynamic->getReferenceCount(), 1u);

    FontAtlas* ascii = FontAtlasCache::getFontAtlasTTF(TTFConfig(kDejaVuSans, 24, GlyphCollection::ASCII));
    EXPECT_EQ(ascii, dynamic) << "the glyph collection is not part of the key";
    EXPECT_EQ(dynamic->getReferenceCount(), 2u);

    FontAtlas* outlined = FontAtlasCache::getFontAtlasTTF(TTFConfig(kDejaVuSans, 24, GlyphCollection::DYNAMIC, nullptr, false, 2));
    ASSERT_NE(outlined, nullptr);
    EXPECT_NE(outlined, dynamic);
    EXPECT_EQ(FontAtlasCache::findAtlas(std::string(kDejaVuSans) + "_DYNAMIC_24_outline_2"), outlined);

    FontAtlas* field = FontAtlasCache::getFontAtlasTTF(TTFConfig(kDejaVuSans, 24, GlyphCollection::DYNAMIC, nullptr, true));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(FontAtlasCache::findAtlas(std::string(kDejaVuSans) + "_DYNAMIC_df50_outline_0"), field)
        << "distance fields are rendered at 50 whatever the size asked";
    // This is the second request for the outlined atlas, so it has to be released twice below.
    FontAtlas* outlinedField =
        FontAtlasCache::getFontAtlasTTF(TTFConfig(kDejaVuSans, 24, GlyphCollection::DYNAMIC, nullptr, true, 2));
    EXPECT_EQ(outlinedField, outlined) << "an outline turns the distance field off";

    // ascii and dynamic are the same pointer with a count of 2. The first release leaves it cached
    // at 1, the second removes it.
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(ascii));
    EXPECT_EQ(FontAtlasCache::findAtlas(key), dynamic) << "still cached for the other user";
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(dynamic));
    EXPECT_EQ(FontAtlasCache::findAtlas(key), nullptr);
    // Null is refused with false, so callers can tell that nothing was released.
    EXPECT_FALSE(FontAtlasCache::releaseFontAtlas(nullptr));
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(outlined));
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(outlinedField));
    EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(field));
}

TEST_F(FontAtlasCacheTest, AFontThatCannotBeMadeLeavesTheCacheAlone)
{
    // The temporary string lives until the end of the whole expression, so the pointer from c_str
    // stays valid during the call.
    EXPECT_EQ(FontAtlasCache::getFontAtlasTTF(TTFConfig((dir + "/none.ttf").c_str(), 20)), nullptr);
    EXPECT_EQ(FontAtlasCache::getFontAtlasTTF(TTFConfig(writeFile("bad.ttf", "not a face").c_str(), 20)), nullptr);
    EXPECT_EQ(FontAtlasCache::getFontAtlasFNT(dir + "/none.fnt"), nullptr);
    EXPECT_EQ(FontAtlasCache::getFontAtlasCharMap(dir + "/none.png", 10, 10, 32), nullptr);
    EXPECT_EQ(FontAtlasCache::cachedAtlasCount(), 0u);
}

// The image offset of a bitmap font and the item size and start character of a map loaded by path
// are not in the key. Whoever asks first decides them, and later callers get that atlas unchanged.
TEST_F(FontAtlasCacheTest, BitmapAndCharacterMapAtlasesKeepTheirFirstSettings)
{
    writeImage("glyphs.png", 100, 40);
    const std::string fnt = writeFile("font.fnt", "common lineHeight=10\npage id=0 file=\"glyphs.png\"\n"
                                                   "char id=65 x=1 y=2 width=4 height=4 xadvance=5\n");
    FontAtlas* first = FontAtlasCache::getFontAtlasFNT(fnt, Vec2::ZERO);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FontAtlasCache::findAtlas(fnt + "_CUSTOM_0"), first);
    // With this offset U would be 1 + 5 = 6; the check below still finds 1.
    FontAtlas* second = FontAtlasCache::getFontAtlasFNT(fnt, Vec2(5, 5));
    EXPECT_EQ(second, first);
    FontLetterDefinition def;
    ASSERT_TRUE(first->getLetterDefinitionForChar(u'A', def));
    EXPECT_FLOAT_EQ(def.U, 1) << "the first offset stands";

    const std::string image = dir + "/glyphs.png";
    // The image is 100 × 40, so items of 30 × 20 give 3 columns and 2 rows, the characters 0 to 5.
    // The character 5 has index 5, which is column 2 of row 1: U 2 × 30 = 60, V 20.
    FontAtlas* map = FontAtlasCache::getFontAtlasCharMap(image, 30, 20, '0');
    ASSERT_NE(map, nullptr);
    // The call inside the check takes another reference, which is why map appears twice in the
    // release loop.
    EXPECT_EQ(FontAtlasCache::getFontAtlasCharMap(image, 10, 10, 'a'), map) << "item size is not part of the key";
    EXPECT_EQ(map->getLetterDefinitionCount(), 6u) << "3 columns (10 points unused) × 2 rows";
    ASSERT_TRUE(map->getLetterDefinitionForChar(u'5', def));
    EXPECT_FLOAT_EQ(def.U, 60);
    EXPECT_FLOAT_EQ(def.V, 20);
    EXPECT_EQ(def.xAdvance, 30);
    EXPECT_FALSE(map->getLetterDefinitionForChar(u'6', def));
    EXPECT_FLOAT_EQ(map->getCommonLineHeight(), 20);

    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(image);
    FontAtlas* byTexture = FontAtlasCache::getFontAtlasCharMap(texture, 50, 40, ' ');
    ASSERT_NE(byTexture, nullptr);
    // A map made from a texture has its name, item size and start character in the key; the space
    // gives the 32.
    const std::string textureKey = "name:" + std::to_string(texture->getName()) + "_50_40_32_CUSTOM_0";
    EXPECT_EQ(FontAtlasCache::findAtlas(textureKey), byTexture);
    EXPECT_EQ(byTexture->getTexture(0), texture);

    // Made directly by the font, so the cache knows nothing of it. The refused release must leave
    // the count at 1, and the test drops that reference itself.
    FontAtlas* uncached = FontCharMap::create(texture, 50, 40, ' ')->createFontAtlas();
    ASSERT_NE(uncached, nullptr);
    EXPECT_FALSE(FontAtlasCache::releaseFontAtlas(uncached)) << "an atlas the cache does not hold";
    EXPECT_EQ(uncached->getReferenceCount(), 1u);
    uncached->release();

    for (FontAtlas* atlas : {first, second, map, map, byTexture}) EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(atlas));
}

// Purging shrinks TrueType atlases that have grown beyond one page and announces each by an event.
// Atlases with a single page are left as they are, so labels using them need no update.
TEST_F(FontAtlasCacheTest, PurgeDropsExtraTrueTypePagesAndTellsTheirUsers)
{
    writeImage("glyphs.png", 16, 16);
    FontAtlas* bitmap = FontAtlasCache::getFontAtlasFNT(
        writeFile("font.fnt", "common lineHeight=10\npage id=0 file=\"glyphs.png\"\nchar id=65 width=4\n"));
    FontAtlas* onePage = FontAtlasCache::getFontAtlasTTF(TTFConfig(kDejaVuSans, 12));
    FontAtlas* big = FontAtlasCache::getFontAtlasTTF(TTFConfig(kDejaVuSans, 120));
    ASSERT_TRUE(bitmap && onePage && big);
    ASSERT_TRUE(onePage->prepareLetterDefinitions(u"abc"));
    ASSERT_TRUE(big->prepareLetterDefinitions(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The 52 letters at size 120 do not fit on one page. Without a second page the purge would
    // have nothing to do and the checks below would mean nothing.
    ASSERT_GE(big->getPageCount(), 2u);

    Node* node = Node::create();
    node->retain();
    std::vector<void*> heard;
    // The event carries the purged atlas as its user data, which lets a listener tell whether it
    // is the one it uses.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create(FontAtlas::EVENT_PURGE_TEXTURES,
                                    [&](EventCustom* event) { heard.push_back(event->getUserData()); }),
        node);
    // The node is in no scene, so the test calls onEnter and onExit itself around the purge.
    node->onEnter();

    FontAtlasCache::purgeCachedData();
    EXPECT_EQ(heard, std::vector<void*>{big}) << "only the TrueType atlas of several pages purges";
    EXPECT_EQ(big->getPageCount(), 1u);
    // The letters on the remaining page are forgotten too, so they have to be prepared again
    // before use.
    EXPECT_EQ(big->getLetterDefinitionCount(), 0u);
    EXPECT_EQ(onePage->getLetterDefinitionCount(), 3u);
    EXPECT_EQ(FontAtlasCache::cachedAtlasCount(), 3u) << "the atlases themselves stay cached";

    // Glyphs come back on page 0 from its top-left corner.
    ASSERT_TRUE(big->prepareLetterDefinitions(u"A"));
    FontLetterDefinition def;
    ASSERT_TRUE(big->getLetterDefinitionForChar(u'A', def));
    EXPECT_EQ(def.textureID, 0);
    EXPECT_FLOAT_EQ(def.U, 0);
    EXPECT_FLOAT_EQ(def.V, 0);

    node->onExit();
    node->release();
    // The purge released no references, so each atlas still needs its release.
    for (FontAtlas* atlas : {bitmap, onePage, big}) EXPECT_TRUE(FontAtlasCache::releaseFontAtlas(atlas));
}

} // namespace
