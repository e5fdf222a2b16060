/*
 * Holds the state behind a text node that is itself a batch node. The text is kept in two forms:
 * the UTF-8 string handed back to the caller and the UTF-16 string that layout works on and may
 * add breaks to. Layout turns the second form into letter records, which are read by index. The
 * inline getters return stored fields as they stand and trigger no rebuild, so after a setter,
 * call updateIfDirty() before reading line counts, letter counts or records.
 */
#pragma once
// The engine's one text node: TrueType, bitmap-font and character-map text laid out letter
// by letter from a shared font atlas and drawn as quads (one batch per atlas page), or a
// system-font text drawn by the platform into one texture shown by a child sprite.
// Setters record what changed; the letters or the text texture are rebuilt once, at the
// next visit, size query or letter query.
#include <memory>
#include <string>
#include <vector>

#include "2d/FontDefinition.h"
#include "2d/SpriteBatchNode.h"
#include "label/FontAtlas.h"
#include "label/LabelProtocol.h"
#include "label/TTFConfig.h"
#include "math/Color.h"
#include "renderer/CustomCommand.h"

namespace e2d {

// Used here only through pointers and a friend declaration, so forward declarations are enough and
// the full headers stay out of this one.
class Sprite;
class EventListenerCustom;
class LabelTextFormatter;

class Label : public SpriteBatchNode, public LabelProtocol {
public:
    // Given no value here, so code that includes this header cannot use it as a constant
    // expression, for example as an array bound.
    static const int DistanceFieldFontSize;

    enum class LabelType { TTF = 0, BMFONT = 1, CHARMAP = 2, STRING_TEXTURE = 3 };
    // The values have a gap: 2 is unused and GLOW is 3. Don't size or index a table by the number
    // of enumerators.
    enum class LabelEffect { NORMAL = 0, OUTLINE = 1, GLOW = 3 };

    struct LetterInfo {
        FontLetterDefinition def;
        // Top-left corner of the glyph image in the label's space, points.
        Vec2 position;
        Size contentSize;
        int atlasIndex = 0;
    };

    // An empty system-font label.
    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    // Null when the ".fnt" file cannot be used.
    static Label* createWithBMFont(const std::string& bmfontFilePath, const std::string& text,
                                   TextHAlignment alignment = TextHAlignment::LEFT, int maxLineWidth = 0,
                                   const Vec2& imageOffset = Vec2::ZERO);

    // The last four parameters matter even when defaulted: the alignment and shader fields they
    // correspond to have no initializer in the class, so the constructor has to set them.
    Label(FontAtlas* atlas = nullptr, TextHAlignment hAlignment = TextHAlignment::LEFT,
          TextVAlignment vAlignment = TextVAlignment::TOP, bool useDistanceField = false, bool useA8Shader = false);
    virtual ~Label();

    std::string getDescription() const override;
    void setScaleX(float scaleX) override;
    float getScaleX() const override;
    void setScaleY(float scaleY) override;
    float getScaleY() const override;
    void setScale(float scale) override;
    // Reports the horizontal scale alone; when the two axes differ, ask getScaleY() as well.
    float getScale() const override { return getScaleX(); }
    // Const in signature only: a size query can run the pending rebuild, so letter records fetched
    // earlier may no longer be valid after it.
    const Size& getContentSize() const override;
    // The label adds and orders its own children.
    void addChild(Node* child, int zOrder, int tag) override;
    void sortAllChildren() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void onEnter() override;
    Rect getBoundingBox() const override;
    void updateDisplayedOpacity(unsigned char parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void setOpacityModifyRGB(bool isOpacityModifyRGB) override;
    bool isOpacityModifyRGB() const override { return _isOpacityModifyRGB; }
    void updateColor() override;
    void setBlendFunc(const BlendFunc& blendFunc) override;

    virtual bool setTTFConfig(const TTFConfig& ttfConfig);
    virtual const TTFConfig& getTTFConfig() const { return _fontConfig; }
    virtual bool setBMFontFilePath(const std::string& bmfontFilePath, const Vec2& imageOffset = Vec2::ZERO);
    const std::string& getBMFontFilePath() const { return _bmFontPath; }
    virtual bool setCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);
    virtual bool setCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);
    virtual bool setCharMap(const std::string& plistFile);
    virtual void setSystemFontName(const std::string& systemFont);
    virtual const std::string& getSystemFontName() const { return _systemFont; }
    virtual void setSystemFontSize(float fontSize);
    virtual float getSystemFontSize() const { return _systemFontSize; }

    void setString(const std::string& text) override;
    // Returns the caller's text without the breaks that wrapping adds; use getLaidOutString() for
    // those.
    const std::string& getString() const override { return _originalUTF8String; }

    virtual void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    virtual void enableShadow(const Color4B& shadowColor = Color4B(0, 0, 0, 255), const Size& offset = Size(2, -2),
                              int blurRadius = 0);
    virtual void enableOutline(const Color4B& outlineColor, int outlineSize = -1);
    virtual void enableGlow(const Color4B& glowColor);
    virtual void disableEffect();

    virtual void updateContent();
    // The sprite of one letter (made on first request), or null.
    virtual Sprite* getLetter(int letterIndex);
    virtual void setFontDefinition(const FontDefinition& textDefinition);
    const FontDefinition& getFontDefinition() const { return _fontDefinition; }
    virtual void setFontAtlas(FontAtlas* atlas, bool distanceFieldEnabled = false, bool useA8Shader = false);
    FontAtlas* getFontAtlas() const { return _fontAtlas; }
    virtual void alignText();
    virtual void updateShaderProgram();

    void setDimensions(unsigned int width, unsigned int height);
    const Size& getDimensions() const { return _labelDimensions; }
    // Changes one side and passes the stored other one along: with 200 by 50 set, setWidth(120)
    // calls setDimensions(120, 50). The parameter is unsigned, so a negative argument would wrap
    // to a huge width.
    void setWidth(unsigned int width) { setDimensions(width, _labelHeight); }
    void setHeight(unsigned int height) { setDimensions(_labelWidth, height); }
    // Wrapping width in points while the label has no fixed width.
    void setMaxLineWidth(unsigned int maxLineWidth);
    unsigned int getMaxLineWidth() const { return _maxLineWidth; }
    // Keeps the current vertical alignment by passing it back to the two-argument form.
    void setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _vAlignment); }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    TextHAlignment getTextAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    void setLineBreakWithoutSpace(bool breakWithoutSpace);

    // Counts UTF-16 code units of the laid-out text, not visible characters. Inserted breaks count
    // too, and a character outside the basic plane takes two units, so "A" followed by one emoji
    // of that kind gives 3.
    int getStringLength() const { return static_cast<int>(_currentUTF16String.length()); }
    int getStringNumLines() const { return _currNumLines; }
    float getCommonLineHeight() const { return _commonLineHeight; }
    LabelType getLabelType() const { return _currentLabelType; }
    LabelEffect getLabelEffect() const { return _currLabelEffect; }
    bool isShadowEnabled() const { return _shadowEnabled; }
    // The text as laid out, with the breaks wrapping inserted.
    const std::u16string& getLaidOutString() const { return _currentUTF16String; }
    int getLetterCount() const { return _limitShowCount; }
    // Record i of the last layout (i below getLetterCount()).
    const LetterInfo& getLetterInfo(int index) const { return _lettersInfo[index]; }
    const std::vector<SpriteBatchNode*>& getBatchNodes() const { return _batchNodes; }
    Sprite* getTextSprite() const { return _textSprite; }
    Sprite* getShadowNode() const { return _shadowNode; }
    float getFontScale() const { return _fontScale; }
    // Rebuilds now what the next visit would rebuild.
    void updateIfDirty();

    void reset();

protected:
    // The formatter can reach the protected layout fields and record methods directly, so renaming
    // or changing the meaning of one affects it as well.
    friend class LabelTextFormatter;

    void onDraw(const Mat4& transform, bool transformUpdated);
    void drawShadowWithoutBlur();
    void drawTextSprite(Renderer* renderer, uint32_t parentFlags);
    void createSpriteWithFontDefinition();
    void updateFont();
    void updateQuads();
    void setFontScale(float fontScale);
    void resetBatchNodes();
    void releaseFontAtlas();
    void onPurgeTextures(void* atlas);
    bool setCharMapAtlas(FontAtlas* atlas);

    bool recordLetterInfo(const Vec2& point, const FontLetterDefinition& letterDef, int spriteIndex);
    bool recordPlaceholderInfo(int spriteIndex);
    void computeStringNumLines();
    bool computeHorizontalKernings(const std::u16string& stringToRender);

    std::string _bmFontPath;
    bool _isOpacityModifyRGB = false;
    bool _contentDirty = false;
    bool _fontDirty = false;
    std::string _systemFont;
    float _systemFontSize = 12;
    LabelType _currentLabelType = LabelType::STRING_TEXTURE;
    std::vector<SpriteBatchNode*> _batchNodes;
    FontAtlas* _fontAtlas = nullptr;
    std::vector<LetterInfo> _lettersInfo;
    TTFConfig _fontConfig;
    Sprite* _textSprite = nullptr;
    FontDefinition _fontDefinition;
    bool _compatibleMode = false;
    Sprite* _reusedLetter = nullptr;
    Rect _reusedRect;
    int _limitShowCount = 0;
    float _commonLineHeight = 0;
    bool _lineBreakWithoutSpaces = false;
    // The array carries no length of its own, so an index into it must be bounded by the string
    // the kernings were computed for.
    std::unique_ptr<int[]> _horizontalKernings;
    unsigned int _maxLineWidth = 0;
    // The same size is stored twice: getDimensions() reads this field, while setWidth() and
    // setHeight() read the two integers below. Update all three together, or the next setWidth()
    // would pass on a stale height.
    Size _labelDimensions;
    unsigned int _labelWidth = 0;
    unsigned int _labelHeight = 0;
    // No initializer here or on _vAlignment, _useDistanceField and _useA8Shader; any new
    // constructor must set all four, or they hold indeterminate values.
    TextHAlignment _hAlignment;
    TextVAlignment _vAlignment;
    // Starts at -1, which no real count can be, so it is distinct from a counted result.
    int _currNumLines = -1;
    std::u16string _currentUTF16String;
    std::string _originalUTF8String;
    float _fontScale = 1;
    bool _useDistanceField;
    bool _useA8Shader;
    LabelEffect _currLabelEffect = LabelEffect::NORMAL;
    Color4B _effectColor;
    Color4F _effectColorF;
    // Zero is a valid uniform location in OpenGL, so this starting value does not tell whether a
    // lookup has taken place.
    GLint _uniformEffectColor = 0;
    GLint _uniformTextColor = 0;
    // A member rather than a local of draw(), so the command stays alive after that call returns.
    CustomCommand _customCommand;
    bool _shadowDirty = false;
    bool _shadowEnabled = false;
    Size _shadowOffset;
    Mat4 _shadowTransform;
    // Color3B has no alpha, so the opacity of the shadow has its own field, although
    // enableShadow() takes both in one Color4B.
    Color3B _shadowColor;
    float _shadowOpacity = 0;
    Sprite* _shadowNode = nullptr;
    int _outlineSize = 0;
    // getTextColor() returns this byte form; the float form below must change with it, or the two
    // would describe different colours.
    Color4B _textColor;
    Color4F _textColorF;
    bool _blendFuncDirty = false;
    bool _insideBounds = true;
    // A listener that calls back into this label must be unregistered before the label is
    // destroyed, otherwise the callback would run on freed memory.
    EventListenerCustom* _purgeTextureListener = nullptr;

private:
    // A copy would share the raw atlas, sprite and listener pointers with its source, and both
    // destructors would then act on the same objects.
    Label(const Label&) = delete;
    Label& operator=(const Label&) = delete;
};

} // namespace e2d
