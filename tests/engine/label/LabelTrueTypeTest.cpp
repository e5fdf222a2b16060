/*
 * Checks how a Label behaves with TrueType and system fonts: which shader program and glyph atlas
 * each effect selects, how text is scaled, kerned and laid out, what ill-formed UTF-8 shows, and
 * how a label recovers from a cache purge. Setters can leave work pending, so the tests call
 * getContentSize or visit to bring letters and sprites up to date before reading them. Labels
 * share the atlases in FontAtlasCache, and the fixture requires that cache to be empty at
 * teardown, so a test that retains a label must also release it.
 */
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "LabelFixture.h"
#include "base/AutoreleasePool.h"
#include "base/StringUtils.h"
#include "engine/base/IllFormedUtf8.h"
#include "label/FontAtlasCache.h"
#include "label/FontFreeType.h"
#include "label/Label.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

using namespace e2d;
using e2dtest::kDejaVuSans;

namespace {

class LabelTrueType : public e2dtest::LabelFixture {
protected:
    void TearDown() override
    {
        // Labels made by create wait in the autorelease pool and hold their atlases until they are
        // destroyed, so the pool is emptied before the count. The other way round, live labels
        // would be counted as leaks.
        PoolManager::getInstance()->getCurrentPool()->clear();
        EXPECT_EQ(FontAtlasCache::cachedAtlasCount(), 0u) << "labels give their atlases back";
        LabelFixture::TearDown();
    }

    static bool uses(Label* label, const char* program)
    {
        return label->getGLProgram() == GLProgramCache::getInstance()->getGLProgram(program);
    }
};

TEST_F(LabelTrueType, EffectsChooseTheirProgramsAndAtlases)
{
    Label* label = Label::create();
    ASSERT_TRUE(label->setTTFConfig(TTFConfig(kDejaVuSans, 24)));
    label->setString("Ag");
    EXPECT_EQ(label->getLabelType(), Label::LabelType::TTF);
    EXPECT_TRUE(uses(label, GLProgram::SHADER_NAME_LABEL_NORMAL));
    // Kept for the address comparison below, as the label may give this atlas back when its effect
    // changes.
    FontAtlas* plain = label->getFontAtlas();

    label->enableOutline(Color4B(255, 0, 0, 255), 2);
    EXPECT_EQ(label->getLabelEffect(), Label::LabelEffect::OUTLINE);
    EXPECT_TRUE(uses(label, GLProgram::SHADER_NAME_LABEL_OUTLINE));
    EXPECT_EQ(label->getTTFConfig().outlineSize, 2);
    EXPECT_NE(label->getFontAtlas(), plain) << "an outlined atlas";
    EXPECT_EQ(label->getFontAtlas()->getTexture(0)->getPixelFormat(), Texture2D::PixelFormat::AI88);
    label->getContentSize();

    label->disableEffect();
    EXPECT_EQ(label->getLabelEffect(), Label::LabelEffect::NORMAL);
    EXPECT_EQ(label->getTTFConfig().outlineSize, 0);
    EXPECT_TRUE(uses(label, GLProgram::SHADER_NAME_LABEL_NORMAL));

    label->enableGlow(Color4B(0, 0, 255, 255));
    EXPECT_EQ(label->getLabelEffect(), Label::LabelEffect::GLOW);
    EXPECT_TRUE(label->getTTFConfig().distanceFieldEnabled);
    EXPECT_TRUE(uses(label, GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_GLOW));
    // Distance field glyphs are made at size 50 and scaled to the requested one: 24 / 50 = 0.48.
    EXPECT_FLOAT_EQ(label->getFontScale(), 24.0f / 50);
    label->getContentSize();
    EXPECT_GT(label->getLetterCount(), 0);

    // Unlike the outline, whose size went back to 0 above, a glow leaves the distance field
    // switched on, so the label returns to the distance field program and not to the normal one.
    label->disableEffect();
    EXPECT_TRUE(uses(label, GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_NORMAL)) << "the distance field stays";
}

TEST_F(LabelTrueType, DistanceFieldLabelsReportTheScaleTheirCallerSet)
{
    Label* label = Label::create();
    ASSERT_TRUE(label->setTTFConfig(TTFConfig(kDejaVuSans, 25, GlyphCollection::DYNAMIC, nullptr, true)));
    EXPECT_FLOAT_EQ(label->getFontScale(), 0.5f);
    label->setScale(2);
    // Node holds the caller's scale times the font scale, 2 * 0.5 = 1, while the label's own
    // getters must hide that factor and give back 2.
    EXPECT_FLOAT_EQ(label->Node::getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(label->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(label->getScaleY(), 2.0f);
}

TEST_F(LabelTrueType, KerningMovesTheSecondLetter)
{
    Label* label = Label::create();
    ASSERT_TRUE(label->setTTFConfig(TTFConfig(kDejaVuSans, 40)));
    label->setString("AV");
    label->getContentSize();
    ASSERT_EQ(label->getLetterCount(), 2);
    FontFreeType* font = const_cast<FontFreeType*>(static_cast<const FontFreeType*>(label->getFontAtlas()->getFont()));
    FontLetterDefinition a, v;
    ASSERT_TRUE(label->getFontAtlas()->getLetterDefinitionForChar(u'A', a));
    ASSERT_TRUE(label->getFontAtlas()->getLetterDefinitionForChar(u'V', v));
    const int kerning = font->getHorizontalKerningForChars('A', 'V');
    // The second letter starts at the first one's advance, plus its own offset cut to a whole
    // number, plus the pair's kerning. With an advance of 27, an offset of 0.6 and a kerning of
    // -3, that gives 27 + 0 - 3 = 24.
    EXPECT_FLOAT_EQ(label->getLetterInfo(1).position.x,
                    static_cast<float>(a.xAdvance + static_cast<int>(v.offsetX) + kerning));
}

TEST_F(LabelTrueType, IllFormedTextShowsAsReplacementsNeverTheTextBefore)
{
    Label* label = Label::create();
    ASSERT_TRUE(label->setTTFConfig(TTFConfig(kDejaVuSans, 20)));
    for (const e2dtest::Utf8Case& c : e2dtest::illFormedUtf8Cases()) {
        // Known text is laid out first in each round, so that a label which kept its old letters
        // on bad input would be caught.
        label->setString("before");
        label->getContentSize();
        ASSERT_EQ(label->getLaidOutString(), u"before");
        label->setString("a" + c.bytes + "b");
        EXPECT_EQ(label->getLaidOutString(), u"a" + c.decoded + u"b") << c.what;
        label->getContentSize();
        EXPECT_EQ(label->getLaidOutString(), u"a" + c.decoded + u"b") << c.what;
        EXPECT_EQ(label->getString(), "a" + c.bytes + "b") << "the text itself is kept as given: " << c.what;
    }
}

// A system-font label given ill-formed bytes draws what its text holds, never its text before
// and never nothing: the same picture as the text with U+FFFD in their place.
TEST_F(LabelTrueType, SystemFontTextWithIllFormedBytesShowsTheirReplacements)
{
    Label* label = Label::createWithSystemFont("before", "sans-serif", 20, Size(0, 0));
    Label* replaced = Label::createWithSystemFont("", "sans-serif", 20, Size(0, 0));
    for (const char* bytes : {"\xFF", "\xC3\x28", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE4"}) {
        label->setString("before");
        const Size before = label->getContentSize();
        std::string replacement;
        ASSERT_TRUE(StringUtils::UTF16ToUTF8(u"a" + StringUtils::UTF8ToUTF16Replacing(bytes) + u"z", replacement));
        replaced->setString(replacement);
        label->setString(std::string("a") + bytes + "z");
        const Size size = label->getContentSize();
        ASSERT_NE(label->getTextSprite(), nullptr) << bytes;
        // Sizes are compared, not pixels. The second check catches a label that still shows its
        // earlier text.
        EXPECT_EQ(size, replaced->getContentSize()) << bytes;
        EXPECT_NE(size, before) << bytes;
    }
}

TEST_F(LabelTrueType, APurgedAtlasIsRefilledByItsLabels)
{
    Label* label = Label::create();
    label->retain();
    // At size 120 the 26 letters do not fit on one page, which the page count check below depends
    // on.
    ASSERT_TRUE(label->setTTFConfig(TTFConfig(kDejaVuSans, 120)));
    label->setString("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    label->getContentSize();
    FontAtlas* atlas = label->getFontAtlas();
    ASSERT_GE(atlas->getPageCount(), 2u);
    label->onEnter();

    FontAtlasCache::purgeCachedData();
    // No layout call comes between the purge and these counts, so the refill has to happen during
    // the purge itself, in the same atlas object.
    EXPECT_EQ(atlas->getLetterDefinitionCount(), 26u) << "the label prepared its letters again";
    EXPECT_EQ(label->getBatchNodes().size(), atlas->getPageCount());
    // Letters are spread over one batch node per page, so the quads are summed: 26 means one per
    // letter, with none left from before the purge.
    size_t quads = 0;
    for (SpriteBatchNode* node : label->getBatchNodes()) quads += node->getTextureAtlas()->getTotalQuads();
    EXPECT_EQ(quads, 26u);

    label->onExit();
    label->release();
}

TEST_F(LabelTrueType, SystemFontLabelsMakeOneTextSpriteAndAShadowSprite)
{
    Label* label = Label::createWithSystemFont("Hello", "sans-serif", 20, Size(0, 0));
    label->retain();
    EXPECT_EQ(label->getLabelType(), Label::LabelType::STRING_TEXTURE);
    const Size size = label->getContentSize();
    ASSERT_NE(label->getTextSprite(), nullptr);
    EXPECT_GT(size.width, 0);
    EXPECT_EQ(label->getFontDefinition()._fontName, "sans-serif");
    EXPECT_EQ(label->getFontDefinition()._fontSize, 20);

    label->enableShadow(Color4B(10, 20, 30, 128), Size(3, -3));
    Renderer* renderer = Director::getInstance()->getRenderer();
    label->visit(renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    Sprite* shadow = label->getShadowNode();
    ASSERT_NE(shadow, nullptr);
    // The shadow is a second sprite on the same texture, moved by the offset and tinted, with its
    // opacity taken from the colour's alpha of 128.
    EXPECT_EQ(shadow->getTexture(), label->getTextSprite()->getTexture());
    EXPECT_EQ(shadow->getPosition(), Vec2(3, -3));
    EXPECT_EQ(shadow->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(shadow->getOpacity(), 128);

    // A new text colour re-renders at the next visit.
    Sprite* before = label->getTextSprite();
    label->setTextColor(Color4B(255, 0, 0, 255));
    // Flags of 0 report no transform change, so the new colour alone has to cause the new sprite.
    label->visit(renderer, Mat4::IDENTITY, 0);
    EXPECT_NE(label->getTextSprite(), before);
    EXPECT_EQ(label->getFontDefinition()._fontFillColor, Color3B(255, 0, 0));

    label->disableEffect();
    EXPECT_EQ(label->getShadowNode(), nullptr);
    label->release();
}

} // namespace
