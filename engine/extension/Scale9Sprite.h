#pragma once
// One image drawn at any size by cutting it into a 3 × 3 grid: the corners keep their size,
// the edges stretch along one axis and the centre along both.
#include "base/RefPtr.h"
#include <string>

#include "2d/Node.h"

namespace e2d {

class Sprite;
class SpriteBatchNode;
class SpriteFrame;

namespace extension {

class Scale9Sprite : public Node {
public:
    // No image and no slices: draws nothing until an image is given.
    static Scale9Sprite* create();
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* spriteFrame);

    ~Scale9Sprite() override;

    // Marks the slice layout stale; it is laid out at the next visit.
    void setContentSize(const Size& size) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    // Colour and opacity do nothing while there is no image.
    void setOpacity(unsigned char opacity) override;
    void updateDisplayedOpacity(unsigned char parentOpacity) override;
    void setColor(const Color3B& color) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void setOpacityModifyRGB(bool bValue) override;
    bool isOpacityModifyRGB() const override;
    bool init() override;

    // Cap insets are measured inside the image with y running down from its top; the zero
    // rect means three equal columns and rows. The zero image rect means the whole texture.
    virtual bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithFile(const Rect& capInsets, const std::string& file);
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets);
    virtual bool initWithSpriteFrame(SpriteFrame* spriteFrame);
    virtual bool initWithSpriteFrameName(const std::string& spriteFrameName, const Rect& capInsets);
    virtual bool initWithSpriteFrameName(const std::string& spriteFrameName);
    virtual bool initWithBatchNode(SpriteBatchNode* batchnode, const Rect& rect, bool rotated, const Rect& capInsets);
    virtual bool initWithBatchNode(SpriteBatchNode* batchnode, const Rect& rect, const Rect& capInsets);
    // Rebuilds the nine slices; false (and empty) without an image node.
    virtual bool updateWithBatchNode(SpriteBatchNode* batchnode, const Rect& rect, bool rotated, const Rect& capInsets);
    // The frame's image with default insets; the content size becomes the frame's.
    virtual void setSpriteFrame(SpriteFrame* spriteFrame);

    virtual Size getOriginalSize() const { return _originalSize; }
    virtual Size getPreferredSize() const { return _preferredSize; }
    virtual void setPreferredSize(const Size& size);
    virtual Rect getCapInsets() const { return _capInsets; }
    // Rebuilds the slices with new insets; the content size stays.
    virtual void setCapInsets(const Rect& capInsets);
    virtual float getInsetLeft() const { return _insetLeft; }
    virtual void setInsetLeft(float insetLeft);
    virtual float getInsetTop() const { return _insetTop; }
    virtual void setInsetTop(float insetTop);
    virtual float getInsetRight() const { return _insetRight; }
    virtual void setInsetRight(float insetRight);
    virtual float getInsetBottom() const { return _insetBottom; }
    virtual void setInsetBottom(float insetBottom);

protected:
    enum Slice { TOP_LEFT, TOP, TOP_RIGHT, LEFT, CENTRE, RIGHT, BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT, SLICE_COUNT };

    Scale9Sprite();

    // The four inset values as cap insets.
    void updateCapInset();
    // Places and stretches the slices for the content size.
    void updatePositions();
    void releaseSlices();

    bool _spritesGenerated;
    Rect _spriteRect;
    bool _spriteFrameRotated;
    Rect _capInsetsInternal;
    bool _positionsAreDirty;
    RefPtr<SpriteBatchNode> _scale9Image;
    Sprite* _slices[SLICE_COUNT];
    bool _opacityModifyRGB;
    Size _originalSize;
    Size _preferredSize;
    Rect _capInsets;
    float _insetLeft;
    float _insetTop;
    float _insetRight;
    float _insetBottom;
};

} // namespace extension
} // namespace e2d
