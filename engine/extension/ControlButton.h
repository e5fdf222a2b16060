#pragma once
// A button whose title, title colour, title label and nine-patch background are chosen per
// state; it sizes itself around its title, zooms while pressed and turns touches into the
// control events.
#include <functional>
#include <map>
#include <string>

#include "base/Map.h"
#include "base/RefPtr.h"
#include "extension/Control.h"

namespace e2d {

class SpriteFrame;

namespace extension {

class Scale9Sprite;

class ControlButton : public Control {
public:
    // The tag of the zoom action a highlight change runs.
    static constexpr int kZoomActionTag = static_cast<int>(0xcccb0001u);

    static ControlButton* create();

    ~ControlButton() override;

    void setOpacity(unsigned char opacity) override;
    void updateDisplayedOpacity(unsigned char parentOpacity) override;
    void setColor(const Color3B& color) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    bool init() override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void setEnabled(bool enabled) override;
    void setSelected(bool enabled) override;
    void setHighlighted(bool enabled) override;
    // Shows the current state's title and background and sizes the button around them.
    void needsLayout() override;

    // Per-state lookups fall back to the normal state, then to "", white, null or 0.
    virtual std::string getTitleForState(State state);
    // An empty title removes the state's entry.
    virtual void setTitleForState(const std::string& title, State state);
    virtual Color3B getTitleColorForState(State state) const;
    virtual void setTitleColorForState(const Color3B& color, State state);
    virtual Node* getTitleLabelForState(State state);
    virtual void setTitleLabelForState(Node* label, State state);
    virtual void setTitleTTFForState(const std::string& fntFile, State state);
    virtual const std::string& getTitleTTFForState(State state);
    virtual void setTitleTTFSizeForState(float size, State state);
    virtual float getTitleTTFSizeForState(State state);
    virtual void setTitleBMFontForState(const std::string& fntFile, State state);
    virtual const std::string& getTitleBMFontForState(State state);
    virtual Scale9Sprite* getBackgroundSpriteForState(State state);
    virtual void setBackgroundSpriteForState(Scale9Sprite* sprite, State state);
    virtual void setBackgroundSpriteFrameForState(SpriteFrame* spriteFrame, State state);
    virtual void setMargins(int marginH, int marginV);

    virtual bool initWithLabelAndBackgroundSprite(Node* label, Scale9Sprite* backgroundSprite);
    virtual bool initWithBackgroundSprite(Scale9Sprite* sprite);
    virtual bool initWithTitleAndFontNameAndFontSize(const std::string& title, const std::string& fontName,
                                                     float fontSize);

    virtual const Color3B& getCurrentTitleColor() const { return _currentTitleColor; }
    virtual Node* getTitleLabel() const { return _titleLabel.get(); }
    virtual void setTitleLabel(Node* label);
    virtual Scale9Sprite* getBackgroundSprite() const { return _backgroundSprite.get(); }
    virtual void setBackgroundSprite(Scale9Sprite* sprite);
    virtual const Size& getPreferredSize() const { return _preferredSize; }
    // A zero size sizes the background to the title again.
    virtual void setPreferredSize(const Size& size);
    virtual bool getZoomOnTouchDown() const { return _zoomOnTouchDown; }
    virtual void setZoomOnTouchDown(bool zoomOnTouchDown) { _zoomOnTouchDown = zoomOnTouchDown; }
    virtual float getScaleRatio() const { return _scaleRatio; }
    virtual void setScaleRatio(float scaleRatio) { _scaleRatio = scaleRatio; }
    virtual const Vec2& getLabelAnchorPoint() const { return _labelAnchorPoint; }
    virtual void setLabelAnchorPoint(const Vec2& labelAnchorPoint);
    virtual int getVerticalMargin() const { return _marginV; }
    virtual int getHorizontalOrigin() const { return _marginH; }

    const std::string& getCurrentTitle() const { return _currentTitle; }
    bool isPushed() const { return _isPushed; }

protected:
    ControlButton();

    // Every background, then every title label, of the state tables.
    void forEachStateNode(const std::function<void(Node*)>& apply);

    bool _isPushed;
    bool _parentInited;
    bool _doesAdjustBackgroundImage;
    std::string _currentTitle;
    Color3B _currentTitleColor;
    RefPtr<Node> _titleLabel;
    RefPtr<Scale9Sprite> _backgroundSprite;
    Size _preferredSize;
    bool _zoomOnTouchDown;
    float _scaleRatio;
    Vec2 _labelAnchorPoint;
    std::map<int, std::string> _titleDispatchTable;
    std::map<int, Color3B> _titleColorDispatchTable;
    Map<int, Node*> _titleLabelDispatchTable;
    Map<int, Scale9Sprite*> _backgroundSpriteDispatchTable;
    int _marginV;
    int _marginH;
};

} // namespace extension
} // namespace e2d
