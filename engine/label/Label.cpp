/*
 * Shows a text either as one sprite drawn with a system font or as letter quads taken from the
 * pages of a font atlas. The text and layout setters only store values and set _contentDirty or
 * _fontDirty; updateIfDirty, called from visit and getContentSize, does the work. updateContent
 * then goes to alignText when there is an atlas and to createSpriteWithFontDefinition when there
 * is none. The label is itself the batch node of page 0, with a child batch node for each further
 * page, and _lettersInfo links text positions to quads. Drawing is queued as a command that runs
 * onDraw later, with the shadow drawn before the text.
 */
#include "label/Label.h"

#include <cstdio>

#include "2d/Director.h"
#include "2d/EventDispatcher.h"
#include "2d/Sprite.h"
#include "base/EventCustom.h"
#include "base/EventListenerCustom.h"
#include "base/Macros.h"
#include "base/StringUtils.h"
#include "label/FontAtlasCache.h"
#include "label/LabelTextFormatter.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

namespace e2d {

// Distance field text is scaled from this size to the wanted one by setTTFConfig.
const int Label::DistanceFieldFontSize = kDistanceFieldFontSize;

namespace {

Color4F toColor4F(const Color4B& color)
{
    return Color4F(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
}

} // namespace

// ---- construction ----

Label* Label::create()
{
    Label* label = new Label(nullptr, TextHAlignment::LEFT, TextVAlignment::TOP, false, false);
    label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    Label* label = new Label(nullptr, hAlignment, vAlignment, false, false);
    label->setSystemFontName(font);
    label->setSystemFontSize(fontSize);
    // Fractions are dropped: a width of 99.9 becomes 99.
    label->setDimensions(static_cast<unsigned int>(dimensions.width), static_cast<unsigned int>(dimensions.height));
    label->setString(text);
    label->autorelease();
    return label;
}

Label* Label::createWithBMFont(const std::string& bmfontFilePath, const std::string& text,
                               TextHAlignment alignment, int maxLineWidth, const Vec2& imageOffset)
{
    Label* label = new Label(nullptr, alignment, TextVAlignment::TOP, false, false);
    if (!label->setBMFontFilePath(bmfontFilePath, imageOffset)) {
        // Deleted directly, as the label has not been autoreleased yet.
        delete label;
        return nullptr;
    }
    label->setMaxLineWidth(static_cast<unsigned int>(maxLineWidth));
    label->setString(text);
    label->autorelease();
    return label;
}

Label::Label(FontAtlas* /*atlas*/, TextHAlignment hAlignment, TextVAlignment vAlignment, bool useDistanceField,
             bool useA8Shader)
    : _hAlignment(hAlignment), _vAlignment(vAlignment), _useDistanceField(useDistanceField),
      _useA8Shader(useA8Shader), _effectColor(0, 0, 0, 0), _effectColorF(0, 0, 0, 1), _shadowColor(0, 0, 0),
      _textColor(255, 255, 255, 255), _textColorF(1, 1, 1, 1)
{
    // The atlas argument is not held: reset() would give back a reference never taken.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    reset();
}

void Label::onEnter()
{
    // Registered at the first entry rather than at construction: only a running label hears the
    // event, and a screen read from its file makes dozens of labels before any of them runs.
    if (!_purgeTextureListener && _eventDispatcher) {
        // The callback holds a plain pointer to this label, so the destructor has to remove the
        // listener.
        _purgeTextureListener = EventListenerCustom::create(
            FontAtlas::EVENT_PURGE_TEXTURES, [this](EventCustom* event) { onPurgeTextures(event->getUserData()); });
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_purgeTextureListener, this);
    }
    SpriteBatchNode::onEnter();
}

Label::~Label()
{
    releaseFontAtlas();
    E2D_SAFE_RELEASE(_reusedLetter);
    if (_eventDispatcher && _purgeTextureListener) _eventDispatcher->removeEventListener(_purgeTextureListener);
}

void Label::releaseFontAtlas()
{
    if (_fontAtlas) FontAtlasCache::releaseFontAtlas(_fontAtlas);
    // Set to null so that a second call, as from reset() and then the destructor, does not give
    // the same reference back twice.
    _fontAtlas = nullptr;
}

// The index in _batchNodes is the atlas page number, so the label itself must stay at entry 0. The
// child batch nodes are only forgotten here, not removed from the label.
void Label::resetBatchNodes()
{
    _batchNodes.clear();
    _batchNodes.push_back(this);
}

// Returns the label to plain system font text, both at construction and after a font fails to
// load. The text, alignment and dimensions are kept, so the label can still show its string.
void Label::reset()
{
    _fontConfig = TTFConfig();
    _fontDirty = false;
    _systemFont = "Helvetica";
    _systemFontSize = 12;
    resetBatchNodes();
    releaseFontAtlas();
    _currentLabelType = LabelType::STRING_TEXTURE;
    _currLabelEffect = LabelEffect::NORMAL;

    // The letters are parted from their batch nodes before those are removed, so that none keeps
    // pointing to a node that is gone.
    for (Sprite* sprite : _descendants) sprite->setBatchNode(nullptr);
    Node::removeAllChildrenWithCleanup(true);
    _descendants.clear();
    _textSprite = nullptr;
    _shadowNode = nullptr;
    E2D_SAFE_RELEASE(_reusedLetter);
    // The null makes setFontAtlas create a new letter sprite when an atlas is set again.
    _reusedLetter = nullptr;

    _textColor = Color4B(255, 255, 255, 255);
    _textColorF = Color4F(1, 1, 1, 1);
    setColor(Color3B::WHITE);
    _shadowEnabled = false;
    _blendFuncDirty = false;
}

std::string Label::getDescription() const
{
    std::string utf8;
    StringUtils::UTF16ToUTF8(_currentUTF16String, utf8);
    char buffer[64];
    snprintf(buffer, sizeof(buffer), "<Label | Tag = %d, Label = '", _tag);
    return std::string(buffer) + utf8 + "'>";
}

// ---- font configuration ----

bool Label::setTTFConfig(const TTFConfig& ttfConfig)
{
    // On success the cache hands over one reference, which setFontAtlas keeps or gives back. On
    // failure the label loses its former font too, since reset() drops it.
    FontAtlas* atlas = FontAtlasCache::getFontAtlasTTF(ttfConfig);
    if (!atlas) {
        reset();
        return false;
    }
    _fontDirty = false;
    // Set before setFontAtlas, which picks a shader itself for every type but TTF; for TTF the
    // choice is made below, once the effect is known.
    _currentLabelType = LabelType::TTF;
    setFontAtlas(atlas, ttfConfig.distanceFieldEnabled, true);
    _fontConfig = ttfConfig;
    // An outline wins over a distance field when both are asked for, and the stored configuration
    // is changed to match.
    if (_fontConfig.outlineSize >= 1) {
        _fontConfig.distanceFieldEnabled = false;
        _useDistanceField = false;
        _useA8Shader = false;
        _currLabelEffect = LabelEffect::OUTLINE;
        updateShaderProgram();
    } else {
        _currLabelEffect = LabelEffect::NORMAL;
        updateShaderProgram();
        // The glyphs are made at DistanceFieldFontSize, so the node is scaled to the wanted size:
        // half that font size gives 0.5 at content scale 1.
        if (ttfConfig.distanceFieldEnabled)
            setFontScale(1.0f * ttfConfig.fontSize / DistanceFieldFontSize * contentScaleFactor());
    }
    return true;
}

bool Label::setBMFontFilePath(const std::string& bmfontFilePath, const Vec2& imageOffset)
{
    FontAtlas* atlas = FontAtlasCache::getFontAtlasFNT(bmfontFilePath, imageOffset);
    if (!atlas) {
        reset();
        return false;
    }
    _bmFontPath = bmfontFilePath;
    _currentLabelType = LabelType::BMFONT;
    setFontAtlas(atlas);
    return true;
}

bool Label::setCharMapAtlas(FontAtlas* atlas)
{
    // The three setCharMap forms meet here, so a character map that cannot be loaded resets the
    // label whichever way it was given.
    if (!atlas) {
        reset();
        return false;
    }
    _currentLabelType = LabelType::CHARMAP;
    setFontAtlas(atlas);
    return true;
}

bool Label::setCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap)
{
    return setCharMapAtlas(FontAtlasCache::getFontAtlasCharMap(charMapFile, itemWidth, itemHeight, startCharMap));
}

bool Label::setCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap)
{
    return setCharMapAtlas(FontAtlasCache::getFontAtlasCharMap(texture, itemWidth, itemHeight, startCharMap));
}

bool Label::setCharMap(const std::string& plistFile)
{
    return setCharMapAtlas(FontAtlasCache::getFontAtlasCharMap(plistFile));
}

void Label::setSystemFontName(const std::string& systemFont)
{
    if (systemFont == _systemFont) return;
    _systemFont = systemFont;
    // The next updateFont gives back any atlas, so changing the system font turns an atlas label
    // into system font text.
    _fontDirty = true;
}

void Label::setSystemFontSize(float fontSize)
{
    if (fontSize == _systemFontSize) return;
    _systemFontSize = fontSize;
    _fontDirty = true;
}

void Label::setFontAtlas(FontAtlas* atlas, bool distanceFieldEnabled, bool useA8Shader)
{
    if (atlas == _fontAtlas) {
        // The caller brought a reference of its own, but the label already holds one for this
        // atlas, so the extra one goes back.
        FontAtlasCache::releaseFontAtlas(atlas);
        return;
    }
    releaseFontAtlas();
    _fontAtlas = atlas;

    Texture2D* page = _fontAtlas ? _fontAtlas->getTexture(0) : nullptr;
    // The label's own texture atlas is made once and afterwards only gets the new page 0.
    if (_textureAtlas) _textureAtlas->setTexture(page);
    else SpriteBatchNode::initWithTexture(page, 30);

    if (!_reusedLetter) {
        _reusedLetter = Sprite::create();
        _reusedLetter->setOpacityModifyRGB(_isOpacityModifyRGB);
        _reusedLetter->retain();
        // With the anchor at the top left, a letter's recorded position is the top left corner of
        // its quad.
        _reusedLetter->setAnchorPoint(Vec2(0.0f, 1.0f));
    }
    _reusedLetter->setBatchNode(this);

    if (_fontAtlas) _commonLineHeight = _fontAtlas->getCommonLineHeight();
    _contentDirty = true;
    _useDistanceField = distanceFieldEnabled;
    _useA8Shader = useA8Shader;
    if (_currentLabelType != LabelType::TTF) {
        _currLabelEffect = LabelEffect::NORMAL;
        updateShaderProgram();
    }
}

void Label::setFontDefinition(const FontDefinition& textDefinition)
{
    _fontDefinition = textDefinition;
    if (_fontDefinition._shadow._shadowEnabled) {
        // The label draws the shadow itself from a second sprite, so it is switched off in the
        // definition to keep it from being drawn into the texture as well. An opacity of 0.5
        // becomes an alpha of 127.
        _fontDefinition._shadow._shadowEnabled = false;
        enableShadow(Color4B(0, 0, 0, static_cast<uint8_t>(255 * textDefinition._shadow._shadowOpacity)),
                     textDefinition._shadow._shadowOffset, static_cast<int>(textDefinition._shadow._shadowBlur));
    }
    // From now on updateContent takes this definition as given instead of filling it from the
    // label's own settings.
    _compatibleMode = true;
}

// ---- text and layout settings ----

void Label::setString(const std::string& text)
{
    // Setting the same text again costs no rebuild.
    if (text == _originalUTF8String) return;
    _originalUTF8String = text;
    _contentDirty = true;
    _currentUTF16String = StringUtils::UTF8ToUTF16Replacing(_originalUTF8String);
}

void Label::setDimensions(unsigned int width, unsigned int height)
{
    if (width == _labelWidth && height == _labelHeight) return;
    _labelWidth = width;
    _labelHeight = height;
    _labelDimensions.width = static_cast<float>(width);
    _labelDimensions.height = static_cast<float>(height);
    // The fixed width is also the wrapping width, and a width of 0 lifts both limits.
    _maxLineWidth = width;
    _contentDirty = true;
}

void Label::setMaxLineWidth(unsigned int maxLineWidth)
{
    // A fixed width from setDimensions takes precedence; while one is set, this call changes
    // nothing.
    if (_labelWidth == 0 && _maxLineWidth != maxLineWidth) {
        _maxLineWidth = maxLineWidth;
        _contentDirty = true;
    }
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (hAlignment == _hAlignment && vAlignment == _vAlignment) return;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    _contentDirty = true;
}

void Label::setLineBreakWithoutSpace(bool breakWithoutSpace)
{
    if (breakWithoutSpace == _lineBreakWithoutSpaces) return;
    _lineBreakWithoutSpaces = breakWithoutSpace;
    _contentDirty = true;
}

// ---- colour, opacity, blending ----

void Label::setTextColor(const Color4B& color)
{
    // No rebuild is marked: TTF text gets the colour as a uniform in onDraw, and drawTextSprite
    // compares it with the colour in the texture.
    _textColor = color;
    _textColorF = toColor4F(color);
}

void Label::updateDisplayedColor(const Color3B& parentColor)
{
    // The parent's colour scales the label's own: 200 under a parent of 128 gives 100. The quads
    // and the sprites of system font text are then updated separately, since a label shows one or
    // the other.
    _displayedColor.r = static_cast<uint8_t>(_realColor.r * parentColor.r / 255.0);
    _displayedColor.g = static_cast<uint8_t>(_realColor.g * parentColor.g / 255.0);
    _displayedColor.b = static_cast<uint8_t>(_realColor.b * parentColor.b / 255.0);
    updateColor();
    if (_textSprite) {
        _textSprite->updateDisplayedColor(_displayedColor);
        if (_shadowNode) _shadowNode->updateDisplayedColor(_displayedColor);
    }
}

void Label::updateDisplayedOpacity(unsigned char parentOpacity)
{
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255.0);
    updateColor();
    if (_textSprite) {
        _textSprite->updateDisplayedOpacity(_displayedOpacity);
        if (_shadowNode) _shadowNode->updateDisplayedOpacity(_displayedOpacity);
    }
}

void Label::setOpacityModifyRGB(bool isOpacityModifyRGB)
{
    _isOpacityModifyRGB = isOpacityModifyRGB;
    for (Node* child : _children) child->setOpacityModifyRGB(_isOpacityModifyRGB);
    if (_reusedLetter) _reusedLetter->setOpacityModifyRGB(_isOpacityModifyRGB);
}

void Label::updateColor()
{
    if (!_textureAtlas) return;
    Color4B color4(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
    // Colours are premultiplied when opacity modifies them: a red of 200 at opacity 128 is written
    // as 100.
    if (_isOpacityModifyRGB) {
        color4.r = static_cast<uint8_t>(color4.r * _displayedOpacity / 255.0f);
        color4.g = static_cast<uint8_t>(color4.g * _displayedOpacity / 255.0f);
        color4.b = static_cast<uint8_t>(color4.b * _displayedOpacity / 255.0f);
    }
    // Every page is recoloured, as a text may have letters on several of them.
    for (SpriteBatchNode* batchNode : _batchNodes) {
        TextureAtlas* textureAtlas = batchNode->getTextureAtlas();
        if (!textureAtlas) continue;
        V3F_C4B_T2F_Quad* quads = textureAtlas->getQuads();
        const ssize_t count = textureAtlas->getTotalQuads();
        for (ssize_t index = 0; index < count; ++index) {
            quads[index].bl.colors = quads[index].br.colors = quads[index].tl.colors = quads[index].tr.colors = color4;
            textureAtlas->updateQuad(&quads[index], index);
        }
    }
}

void Label::setBlendFunc(const BlendFunc& blendFunc)
{
    _blendFunc = blendFunc;
    // The flag stays set, because the text and shadow sprites are made anew on a rebuild and must
    // be given the blend function again.
    _blendFuncDirty = true;
    if (_textSprite) {
        _textSprite->setBlendFunc(blendFunc);
        if (_shadowNode) _shadowNode->setBlendFunc(blendFunc);
    }
}

// ---- effects ----

void Label::enableShadow(const Color4B& shadowColor, const Size& offset, int /*blurRadius*/)
{
    // Makes visit compute the shadow's matrix again even if the label has not moved.
    _shadowDirty = true;
    _shadowEnabled = true;
    _shadowColor = Color3B(shadowColor.r, shadowColor.g, shadowColor.b);
    _shadowOpacity = shadowColor.a / 255.0f;
    const float scale = contentScaleFactor();
    _shadowOffset.width = offset.width * scale;
    _shadowOffset.height = offset.height * scale;
    // Only system font text has a shadow sprite, and one already made is updated in place. Atlas
    // text needs nothing here, as drawShadowWithoutBlur reads these values while drawing.
    if (_textSprite && _shadowNode) {
        _shadowNode->setColor(_shadowColor);
        _shadowNode->setOpacity(static_cast<uint8_t>(_shadowOpacity * _displayedOpacity));
        _shadowNode->setPosition(_shadowOffset.width, _shadowOffset.height);
    }
}

void Label::enableOutline(const Color4B& outlineColor, int outlineSize)
{
    _effectColor = outlineColor;
    _effectColorF = toColor4F(outlineColor);
    // A size below 1 changes only the effect colour and leaves any present outline as it is.
    if (outlineSize < 1) return;
    _outlineSize = outlineSize;
    if (_currentLabelType == LabelType::TTF && _fontConfig.outlineSize != outlineSize) {
        // In a TTF atlas the border is part of the glyph images, so another size needs another
        // atlas. The other label types only change the effect.
        TTFConfig config = _fontConfig;
        config.outlineSize = outlineSize;
        setTTFConfig(config);
        updateShaderProgram();
    }
    _currLabelEffect = LabelEffect::OUTLINE;
    _contentDirty = true;
}

void Label::enableGlow(const Color4B& glowColor)
{
    if (_currentLabelType != LabelType::TTF) return;
    if (!_fontConfig.distanceFieldEnabled) {
        TTFConfig config = _fontConfig;
        // Glow needs distance field glyphs, and setTTFConfig switches those off for an outline of
        // 1 or more, so the outline has to go first.
        config.outlineSize = 0;
        config.distanceFieldEnabled = true;
        setTTFConfig(config);
        _contentDirty = true;
    }
    // Set after setTTFConfig, which leaves the effect at NORMAL, and followed by another choice of
    // shader.
    _currLabelEffect = LabelEffect::GLOW;
    _effectColor = glowColor;
    _effectColorF = toColor4F(glowColor);
    updateShaderProgram();
}

void Label::disableEffect()
{
    // The border is in the glyph images, so the label has to change to an atlas made without it.
    if (_currentLabelType == LabelType::TTF && _currLabelEffect == LabelEffect::OUTLINE) {
        TTFConfig config = _fontConfig;
        config.outlineSize = 0;
        setTTFConfig(config);
    }
    _currLabelEffect = LabelEffect::NORMAL;
    updateShaderProgram();
    _contentDirty = true;
    // The shadow counts as an effect too and goes with the outline or glow.
    _shadowEnabled = false;
    if (_shadowNode) {
        Node::removeChild(_shadowNode, true);
        _shadowNode = nullptr;
    }
}

void Label::updateShaderProgram()
{
    const char* name = nullptr;
    switch (_currLabelEffect) {
    case LabelEffect::NORMAL:
        if (_useDistanceField) name = GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_NORMAL;
        else if (_useA8Shader) name = GLProgram::SHADER_NAME_LABEL_NORMAL;
        else name = GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR;
        break;
    case LabelEffect::OUTLINE: name = GLProgram::SHADER_NAME_LABEL_OUTLINE; break;
    // Without a distance field no name is chosen, and the label keeps the program it had.
    case LabelEffect::GLOW:
        if (_useDistanceField) name = GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_GLOW;
        break;
    }
    if (name) setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(name));

    GLProgram* program = getGLProgram();
    if (!program) return;
    // Uniform locations belong to one program, so they are looked up again after each change. The
    // effect colour is only used by the outline and glow programs.
    const bool usesEffectColor = name && (_currLabelEffect == LabelEffect::OUTLINE || _currLabelEffect == LabelEffect::GLOW);
    if (usesEffectColor) _uniformEffectColor = glGetUniformLocation(program->getProgram(), "u_effectColor");
    _uniformTextColor = glGetUniformLocation(program->getProgram(), "u_textColor");
}

// ---- scale ----

void Label::setFontScale(float fontScale)
{
    _fontScale = fontScale;
    // This replaces the node's scale, so a scale set earlier through setScale is lost when the
    // font scale changes.
    Node::setScale(_fontScale);
}

void Label::setScale(float scale)
{
    // The font scale is hidden from callers: with a font scale of 0.5, setScale(2) gives the node
    // a scale of 1, and getScaleX divides it back to 2.
    Node::setScale(_useDistanceField ? scale * _fontScale : scale);
}

void Label::setScaleX(float scaleX)
{
    Node::setScaleX(_useDistanceField ? scaleX * _fontScale : scaleX);
}

void Label::setScaleY(float scaleY)
{
    Node::setScaleY(_useDistanceField ? scaleY * _fontScale : scaleY);
}

float Label::getScaleX() const { return _useDistanceField ? _scaleX / _fontScale : _scaleX; }

float Label::getScaleY() const { return _useDistanceField ? _scaleY / _fontScale : _scaleY; }

// ---- rebuild ----

void Label::updateIfDirty()
{
    // The font comes first, because updateFont marks the content dirty and the rebuild must follow
    // in the same call.
    if (_fontDirty) updateFont();
    if (_contentDirty) updateContent();
}

void Label::updateFont()
{
    if (_fontAtlas) {
        // The list must forget the further pages' batch nodes before the atlas they show is given
        // back.
        resetBatchNodes();
        releaseFontAtlas();
    }
    _contentDirty = true;
    _fontDirty = false;
}

void Label::computeStringNumLines()
{
    int quantityOfLines = 1;
    const size_t length = _currentUTF16String.length();
    if (length == 0) {
        _currNumLines = 0;
        return;
    }
    // The last character is not looked at, so a newline at the end opens no line: "a\nb\n" counts
    // as 2 lines.
    for (size_t i = 0; i + 1 < length; ++i)
        if (_currentUTF16String[i] == u'\n') ++quantityOfLines;
    _currNumLines = quantityOfLines;
}

bool Label::computeHorizontalKernings(const std::u16string& stringToRender)
{
    _horizontalKernings.reset();
    if (!_fontAtlas) return false;
    int letterCount = 0;
    // The font returns a new array that _horizontalKernings owns from here on. It may be null, for
    // a FreeType font when the text is empty.
    _horizontalKernings.reset(_fontAtlas->getFont()->getHorizontalKerningForTextUTF16(stringToRender, letterCount));
    return _horizontalKernings != nullptr;
}

void Label::updateContent()
{
    // Ill-formed bytes show as U+FFFD rather than leaving the previous text.
    _currentUTF16String = StringUtils::UTF8ToUTF16Replacing(_originalUTF8String);
    computeStringNumLines();
    if (_fontAtlas) computeHorizontalKernings(_currentUTF16String);

    // The old sprite shows the former text and the shadow sprite shares its texture, so both go.
    // drawTextSprite makes a new shadow when it is needed.
    if (_textSprite) {
        Node::removeChild(_textSprite, true);
        _textSprite = nullptr;
        if (_shadowNode) {
            Node::removeChild(_shadowNode, true);
            _shadowNode = nullptr;
        }
    }

    if (_fontAtlas) {
        alignText();
    } else {
        // Skipped after setFontDefinition, which brought its own values.
        if (!_compatibleMode) {
            _fontDefinition._fontName = _systemFont;
            _fontDefinition._fontSize = static_cast<int>(_systemFontSize);
            _fontDefinition._alignment = _hAlignment;
            _fontDefinition._vertAlignment = _vAlignment;
            _fontDefinition._dimensions.width = static_cast<float>(_labelWidth);
            _fontDefinition._dimensions.height = static_cast<float>(_labelHeight);
            _fontDefinition._fontFillColor = Color3B(_textColor.r, _textColor.g, _textColor.b);
            _fontDefinition._shadow._shadowEnabled = false;
            // System font text gets its outline drawn into the texture, so it goes into the
            // definition rather than to a shader.
            if (_currLabelEffect == LabelEffect::OUTLINE && _outlineSize > 0) {
                _fontDefinition._stroke._strokeEnabled = true;
                _fontDefinition._stroke._strokeSize = static_cast<float>(_outlineSize);
                _fontDefinition._stroke._strokeColor = Color3B(_effectColor.r, _effectColor.g, _effectColor.b);
            } else {
                _fontDefinition._stroke._strokeEnabled = false;
            }
        }
        createSpriteWithFontDefinition();
    }
    _contentDirty = false;
}

void Label::createSpriteWithFontDefinition()
{
    _currentLabelType = LabelType::STRING_TEXTURE;
    Texture2D* texture = new Texture2D();
    if (!texture->initWithString(_originalUTF8String.c_str(), _fontDefinition)) {
        // Nothing to show (an empty text, or one the device cannot draw).
        texture->release();
        // With no sprite to take a size from, the label must not keep the size of its former text.
        setContentSize(Size::ZERO);
        return;
    }

    _textSprite = Sprite::createWithTexture(texture);
    // Anchored at the lower left corner at position zero, the sprite covers exactly the label's
    // own area, whose size is taken from it.
    _textSprite->setAnchorPoint(Vec2::ZERO);
    setContentSize(_textSprite->getContentSize());
    // Gives back the reference from new, now that the sprite uses the texture.
    texture->release();
    if (_blendFuncDirty) _textSprite->setBlendFunc(_blendFunc);
    // Letter sprites carry their index in the text as their tag, so the label's own helper
    // children get INVALID_TAG to be told apart from them.
    Node::addChild(_textSprite, 0, Node::INVALID_TAG);
    // The sprite is new and has not seen the label's present colour and opacity, which otherwise
    // arrive only when they change.
    _textSprite->updateDisplayedColor(_displayedColor);
    _textSprite->updateDisplayedOpacity(_displayedOpacity);
}

void Label::alignText()
{
    if (!_fontAtlas || _currentUTF16String.empty()) return;

    // updateQuads adds at the end of each page's atlas, so the former text's quads have to go
    // first.
    for (SpriteBatchNode* batchNode : _batchNodes) batchNode->getTextureAtlas()->removeAllQuads();
    // This can add pages to the atlas, so the textures are counted only afterwards.
    _fontAtlas->prepareLetterDefinitions(_currentUTF16String);

    const auto& textures = _fontAtlas->getTextures();
    const ssize_t pageCount = static_cast<ssize_t>(textures.size());
    // Only pages without a batch node get one: with the label alone in the list and 3 pages, nodes
    // are made for pages 1 and 2.
    for (ssize_t index = static_cast<ssize_t>(_batchNodes.size()); index < pageCount; ++index) {
        Texture2D* page = _fontAtlas->getTexture(static_cast<int>(index));
        SpriteBatchNode* batchNode = SpriteBatchNode::createWithTexture(page, 29);
        if (!batchNode) break;
        batchNode->setAnchorPoint(Vec2(0.0f, 1.0f));
        batchNode->setPosition(Vec2::ZERO);
        Node::addChild(batchNode, 0, Node::INVALID_TAG);
        _batchNodes.push_back(batchNode);
    }

    LabelTextFormatter::createStringSprites(this);
    // The first layout measures the text on its unwrapped lines. Only when that is too wide are
    // breaks put in and the sprites laid out a second time.
    if (_maxLineWidth > 0 && _contentSize.width > _maxLineWidth) {
        LabelTextFormatter::multilineText(this);
        LabelTextFormatter::createStringSprites(this);
    }
    // A single line without a fixed width has nothing to be aligned against, and left-aligned
    // lines are already in place.
    if (_labelWidth > 0 || (_currNumLines > 1 && _hAlignment != TextHAlignment::LEFT))
        LabelTextFormatter::alignText(this);

    const int stringLength = static_cast<int>(_currentUTF16String.length());
    // A copy is walked, because removeChild changes _children during the loop.
    const Vector<Node*> children = _children;
    for (Node* child : children) {
        const int tag = child->getTag();
        // The letter sprite's place no longer exists: when "Hello" becomes "Hi", the sprites
        // tagged 2 to 4 are removed.
        if (tag >= stringLength) {
            SpriteBatchNode::removeChild(child, true);
        } else if (tag >= 0) {
            Sprite* sprite = dynamic_cast<Sprite*>(child);
            if (sprite && tag < static_cast<int>(_lettersInfo.size())) {
                const LetterInfo& letter = _lettersInfo[tag];
                // A letter sprite handed out earlier is kept for the same position and shows the
                // character that now stands there.
                sprite->setTexture(_fontAtlas->getTexture(letter.def.textureID));
                sprite->setTextureRect(Rect(letter.def.U, letter.def.V, letter.def.width, letter.def.height), false,
                                       Size(letter.def.width, letter.def.height));
            }
        }
    }

    // The quads come first, since updateColor then writes the label's colour over whatever the
    // shared letter sprite put into them.
    updateQuads();
    updateColor();
}

void Label::updateQuads()
{
    for (int ctr = 0; ctr < _limitShowCount; ++ctr) {
        LetterInfo& letter = _lettersInfo[ctr];
        // Placeholders keep their place in _lettersInfo but get no quad.
        if (!letter.def.validDefinition) continue;
        const int page = letter.def.textureID;
        if (page < 0 || page >= static_cast<int>(_batchNodes.size())) continue;
        SpriteBatchNode* batchNode = _batchNodes[page];

        _reusedRect.origin.x = letter.def.U;
        _reusedRect.origin.y = letter.def.V;
        _reusedRect.size.width = letter.def.width;
        _reusedRect.size.height = letter.def.height;
        // One sprite serves as a stamp for all letters: it is moved to the right page, cut to the
        // glyph and copied into that page's atlas, so no sprite per letter is needed.
        _reusedLetter->setBatchNode(batchNode);
        _reusedLetter->setTextureRect(_reusedRect, false, _reusedRect.size);
        _reusedLetter->setPosition(letter.position);
        // The index counts quads on this page, not letters of the text: with a placeholder at 1,
        // letter 2 gets atlas index 1 when letter 0 is on the same page. getLetter relies on it to
        // find the quad.
        letter.atlasIndex = static_cast<int>(batchNode->getTextureAtlas()->getTotalQuads());
        batchNode->insertQuadFromSprite(_reusedLetter, letter.atlasIndex);
    }
}

bool Label::recordLetterInfo(const Vec2& point, const FontLetterDefinition& letterDef, int spriteIndex)
{
    // The list grows here but is not cut for a shorter text, so only entries below _limitShowCount
    // belong to the present one.
    if (spriteIndex >= static_cast<int>(_lettersInfo.size())) _lettersInfo.resize(spriteIndex + 1);
    LetterInfo& letter = _lettersInfo[spriteIndex];
    letter.def = letterDef;
    letter.position = point;
    letter.contentSize.width = letterDef.width;
    letter.contentSize.height = letterDef.height;
    ++_limitShowCount;
    return letterDef.validDefinition;
}

bool Label::recordPlaceholderInfo(int spriteIndex)
{
    if (spriteIndex >= static_cast<int>(_lettersInfo.size())) _lettersInfo.resize(spriteIndex + 1);
    // Only the validity is cleared; the entry's other fields may be left from an earlier text and
    // must not be read. The placeholder keeps list indices equal to text positions.
    _lettersInfo[spriteIndex].def.validDefinition = false;
    ++_limitShowCount;
    return false;
}

void Label::onPurgeTextures(void* atlas)
{
    // The event is heard by every running label and names the atlas it concerns, so labels with
    // another atlas ignore it.
    if (!_fontAtlas || _currentLabelType != LabelType::TTF || atlas != _fontAtlas) return;
    // The child batch nodes show the purged pages, so all children go, letter sprites included,
    // and alignText builds the pages and quads again from the unchanged text.
    for (Sprite* sprite : _descendants) sprite->setBatchNode(nullptr);
    Node::removeAllChildrenWithCleanup(true);
    _descendants.clear();
    _textSprite = nullptr;
    _shadowNode = nullptr;
    resetBatchNodes();
    alignText();
}

// ---- letters ----

Sprite* Label::getLetter(int letterIndex)
{
    // With a font change pending the atlas is about to be given back, and system font text has no
    // separate letters.
    if (_fontDirty || _currentLabelType == LabelType::STRING_TEXTURE) return nullptr;
    // The index must be checked against the present text, so a pending rebuild is done first.
    if (_contentDirty) updateContent();
    if (_textSprite || letterIndex < 0 || letterIndex >= _limitShowCount) return nullptr;
    const LetterInfo& letter = _lettersInfo[letterIndex];
    if (!letter.def.validDefinition) return nullptr;

    if (Sprite* existing = dynamic_cast<Sprite*>(getChildByTag(letterIndex))) return existing;

    const int page = letter.def.textureID;
    if (page < 0 || page >= static_cast<int>(_batchNodes.size())) return nullptr;
    Rect rect(letter.def.U, letter.def.V, letter.def.width, letter.def.height);
    Sprite* sprite = Sprite::createWithTexture(_fontAtlas->getTexture(page), rect);
    if (!sprite) return nullptr;
    SpriteBatchNode* batchNode = _batchNodes[page];
    sprite->setBatchNode(batchNode);
    // The recorded position is the letter's top left corner, and this moves it to the centre: (10,
    // 40) for a glyph of 8 x 12 becomes (14, 34).
    sprite->setPosition(Vec2(letter.position.x + letter.def.width / 2, letter.position.y - letter.def.height / 2));
    sprite->setOpacity(_realOpacity);
    // The letter's quad is already in the atlas at atlasIndex, so the sprite is tied to that one
    // instead of adding a second, and it takes its index in the text as its tag.
    batchNode->addSpriteWithoutQuad(sprite, letter.atlasIndex, letterIndex);
    return sprite;
}

// ---- node overrides ----

void Label::addChild(Node* /*child*/, int /*zOrder*/, int /*tag*/) {}

void Label::sortAllChildren() {}

const Size& Label::getContentSize() const
{
    // The size is known only after the layout, so a pending rebuild is done even in this const
    // method; callers get the size of the text last set.
    Label* self = const_cast<Label*>(this);
    self->updateIfDirty();
    return Node::getContentSize();
}

Rect Label::getBoundingBox() const
{
    // Called for its rebuild, so that the box is not taken from an outdated size.
    getContentSize();
    return Node::getBoundingBox();
}

// ---- drawing ----

void Label::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible || _originalUTF8String.empty()) return;
    // Done before the flags are worked out, so that they are taken with the new content size in
    // place.
    updateIfDirty();

    const uint32_t flags = processParentFlags(parentTransform, parentFlags);

    if (_shadowEnabled && (_shadowDirty || (flags & (FLAGS_TRANSFORM_DIRTY | FLAGS_CONTENT_SIZE_DIRTY)))) {
        // The position moves only while the shadow's matrix is taken: the label's place does not
        // change, so its stamp stays.
        _position.x += _shadowOffset.width;
        _position.y += _shadowOffset.height;
        _transformDirty = true;
        _shadowTransform = transform(parentTransform);
        _position.x -= _shadowOffset.width;
        _position.y -= _shadowOffset.height;
        // Marked again because the last matrix was taken at the shadow's position and must not be
        // reused for the label.
        _transformDirty = true;
        _shadowDirty = false;
    }

    Director* director = Director::getInstance();
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);
    if (_textSprite) drawTextSprite(renderer, flags);
    else draw(renderer, _modelViewTransform, flags);
    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

void Label::drawTextSprite(Renderer* renderer, uint32_t parentFlags)
{
    // The text colour is part of the system font's texture, so a change by setTextColor shows only
    // after the texture is made again.
    if (_fontDefinition._fontFillColor != Color3B(_textColor.r, _textColor.g, _textColor.b)) updateContent();
    // The rebuild just above can end without a sprite.
    if (!_textSprite) return;

    // The shadow is the same texture in another colour, moved by the offset, and is made only once
    // it is first drawn.
    if (_shadowEnabled && !_shadowNode) {
        _shadowNode = Sprite::createWithTexture(_textSprite->getTexture());
        if (_shadowNode) {
            if (_blendFuncDirty) _shadowNode->setBlendFunc(_blendFunc);
            _shadowNode->setAnchorPoint(Vec2::ZERO);
            _shadowNode->setColor(_shadowColor);
            _shadowNode->setOpacity(static_cast<uint8_t>(_shadowOpacity * _displayedOpacity));
            _shadowNode->setPosition(_shadowOffset.width, _shadowOffset.height);
            Node::addChild(_shadowNode, 0, Node::INVALID_TAG);
        }
    }
    // Visited before the text, so that it lies behind it.
    if (_shadowNode) _shadowNode->visit(renderer, _modelViewTransform, parentFlags);
    _textSprite->visit(renderer, _modelViewTransform, parentFlags);
}

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (!renderer) return;
    // Visibility is tested only when the label has moved; in between, the last answer in
    // _insideBounds holds.
    if (flags & FLAGS_TRANSFORM_DIRTY) _insideBounds = renderer->checkVisibility(transform, _contentSize);
    if (!_insideBounds) return;
    _customCommand.init(_globalZOrder);
    // The command runs later, when the renderer reaches it, so the matrix is captured by value.
    // The command is a member of the label, which therefore has to live until then.
    _customCommand.func = [this, transform, flags]() { onDraw(transform, (flags & FLAGS_TRANSFORM_DIRTY) != 0); };
    renderer->addCommand(&_customCommand);
}

void Label::drawShadowWithoutBlur()
{
    const Color3B oldColor = _realColor;
    const uint8_t oldOpacity = _displayedOpacity;
    // updateColor writes colour and opacity into the quads together, so the opacity is set before
    // setColor, here and in the restoring below. A label at opacity 200 with a shadow of 0.5 draws
    // it at 100.
    _displayedOpacity = static_cast<uint8_t>(_shadowOpacity * _displayedOpacity);
    setColor(_shadowColor);

    // The same quads are drawn at the shadow's place by using the matrix visit took there; onDraw
    // sets the label's own matrix again afterwards.
    getGLProgram()->setUniformsForBuiltins(_shadowTransform);
    for (Node* child : _children) child->updateTransform();
    for (SpriteBatchNode* batchNode : _batchNodes) batchNode->getTextureAtlas()->drawQuads();

    _displayedOpacity = oldOpacity;
    setColor(oldColor);
}

void Label::onDraw(const Mat4& transform, bool /*transformUpdated*/)
{
    // With several pages, page 0 may be empty while others hold letters, so the early return is
    // only for a single page.
    if (_batchNodes.size() == 1 && _textureAtlas && _textureAtlas->getTotalQuads() == 0) return;
    GLProgram* program = getGLProgram();
    if (!program) return;
    program->use();
    GL::blendFunc(_blendFunc.src, _blendFunc.dst);

    // TTF glyphs hold coverage and no colour of their own, so the text colour reaches the shader
    // as a uniform.
    if (_currentLabelType == LabelType::TTF) {
        program->setUniformLocationWith4f(_uniformTextColor, _textColorF.r, _textColorF.g, _textColorF.b,
                                          _textColorF.a);
    }
    if (_currLabelEffect == LabelEffect::OUTLINE || _currLabelEffect == LabelEffect::GLOW) {
        program->setUniformLocationWith4f(_uniformEffectColor, _effectColorF.r, _effectColorF.g, _effectColorF.b,
                                          _effectColorF.a);
    }
    // Drawn first so the text covers it, and before the matrix is set, because the shadow pass
    // leaves its own in the program.
    if (_shadowEnabled) drawShadowWithoutBlur();

    program->setUniformsForBuiltins(transform);
    for (Node* child : _children) {
        // Children with a tag from 0 up are letter sprites handed out by getLetter; their changes
        // have to be in the quads before the pages are drawn.
        if (child->getTag() >= 0) child->updateTransform();
    }
    // One draw for each atlas page, the label's own page first.
    for (SpriteBatchNode* batchNode : _batchNodes) batchNode->getTextureAtlas()->drawQuads();
}

} // namespace e2d
