#pragma once
// The base of the layout widgets: a node with protected children that can claim single touches
// (handing each phase up its chain of parent widgets), keeps a bright, pressed or disabled look,
// sizes and places itself absolutely or as a fraction of its parent, carries the layout
// parameters its container reads, and takes part in directional focus navigation.
#include <functional>
#include <map>

#include "2d/ProtectedNode.h"
#include "base/RefPtr.h"
#include "ui/UILayoutParameter.h"

namespace e2d {

class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Event;
class Touch;

namespace ui {

class Widget;
class Layout;

// The older form of the touch callback: a member function of the target.
typedef void (Ref::*SEL_TouchEvent)(Ref* sender, int eventType);
#define toucheventselector(_SELECTOR) (e2d::ui::SEL_TouchEvent)(&_SELECTOR)

class Widget : public ProtectedNode, public LayoutParameterProtocol {
public:
    enum class FocusDirection { LEFT = 0, RIGHT, UP, DOWN };
    enum class PositionType { ABSOLUTE = 0, PERCENT };
    enum class SizeType { ABSOLUTE = 0, PERCENT };
    enum class TouchEventType { BEGAN = 0, MOVED, ENDED, CANCELED };
    enum class TextureResType { LOCAL = 0, PLIST = 1 };
    enum class BrightStyle { NONE = -1, NORMAL, HIGHLIGHT };

    typedef std::function<void(Ref*, TouchEventType)> e2dWidgetTouchCallback;

    // Turns key presses into focus requests. Nothing in this system creates one; the widget
    // only tears it down with the focused widget.
    class FocusNavigationController {
    public:
        FocusNavigationController() : _keyboardListener(nullptr), _firstFocusedWidget(nullptr) {}
        ~FocusNavigationController();
        void setFirstFocsuedWidget(Widget* widget) { _firstFocusedWidget = widget; }
        Widget* getFirstFocusedWidget() const { return _firstFocusedWidget; }
        void removeKeyboardEventListener();

    protected:
        EventListenerKeyboard* _keyboardListener;
        Widget* _firstFocusedWidget;
    };

    static Widget* create();
    ~Widget() override;

    std::string getDescription() const override { return "Widget"; }
    bool init() override;
    void setPosition(const Vec2& position) override;
    using ProtectedNode::setPosition;
    void setContentSize(const Size& contentSize) override;
    void onEnter() override;
    void onExit() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

    // The added operations, in their fixed order.
    virtual void setEnabled(bool enabled);
    virtual void setTouchEnabled(bool enabled);
    virtual void setFlippedX(bool flippedX);
    virtual bool isFlippedX() const { return _flippedX; }
    virtual void setFlippedY(bool flippedY);
    virtual bool isFlippedY() const { return _flippedY; }
    virtual void setSize(const Size& size) { setContentSize(size); }
    virtual void setSizePercent(const Vec2& percent);
    virtual Size getLayoutSize() { return _contentSize; }
    virtual bool hitTest(const Vec2& pt);
    virtual bool onTouchBegan(Touch* touch, Event* unusedEvent);
    virtual void onTouchMoved(Touch* touch, Event* unusedEvent);
    virtual void onTouchEnded(Touch* touch, Event* unusedEvent);
    virtual void onTouchCancelled(Touch* touch, Event* unusedEvent);
    LayoutParameter* getLayoutParameter() const override;
    virtual void ignoreContentAdaptWithSize(bool ignore);
    virtual Node* getVirtualRenderer() { return this; }
    virtual Size getVirtualRendererSize() const { return _contentSize; }
    virtual Widget* findNextFocusedWidget(FocusDirection direction, Widget* current);
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    virtual void onSizeChanged();

    bool isEnabled() const { return _enabled; }
    bool isTouchEnabled() const { return _touchEnabled; }
    bool isHighlighted() const { return _highlight; }
    void setHighlighted(bool highlight);
    bool isBright() const { return _bright; }
    void setBright(bool bright);
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return _brightStyle; }
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    bool isAffectedByClipping() const { return _affectByClipping; }

    void addTouchEventListener(const e2dWidgetTouchCallback& callback) { _touchEventCallback = callback; }
    void addTouchEventListener(Ref* target, SEL_TouchEvent selector)
    {
        _touchEventListener = target;
        _touchEventSelector = selector;
    }

    // The parent when it is a widget.
    Widget* getWidgetParent();
    // The nearest ancestor of the node that is a widget.
    Widget* getAncensterWidget(Node* node);
    // Whether the point lies inside every clipping layout above this widget.
    bool isClippingParentContainsPoint(const Vec2& pt);
    void updateSizeAndPosition();
    void updateSizeAndPosition(const Size& parentSize);

    void setSizeType(SizeType type) { _sizeType = type; }
    SizeType getSizeType() const { return _sizeType; }
    const Vec2& getSizePercent() const { return _sizePercent; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    void setPositionPercent(const Vec2& percent) { _positionPercent = percent; }
    const Vec2& getPositionPercent() const { return _positionPercent; }
    const Size& getCustomSize() const { return _customSize; }
    void setActionTag(int tag) { _actionTag = tag; }
    int getActionTag() const { return _actionTag; }

    void setLayoutParameter(LayoutParameter* parameter);
    LayoutParameter* getLayoutParameter(LayoutParameter::Type type) const;

    float getLeftBoundary() const;
    float getBottomBoundary() const;
    float getRightBoundary() const;
    float getTopBoundary() const;

    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // A complete copy: instance, properties, then widget children.
    Widget* clone();
    void copyProperties(Widget* model);

    // Focus.
    bool isFocused() const { return _focused; }
    void setFocused(bool focus) { _focused = focus; }
    bool isFocusEnabled() const { return _focusEnabled; }
    void setFocusEnabled(bool enable) { _focusEnabled = enable; }
    static Widget* getCurrentFocusedWidget() { return _focusedWidget; }
    void onFocusChange(Widget* widgetLostFocus, Widget* widgetGetFocus);
    void dispatchFocusEvent(Widget* widgetLoseFocus, Widget* widgetGetFocus);

    std::function<void(Widget*, Widget*)> onFocusChanged;
    std::function<Widget*(FocusDirection)> onNextFocusedWidget;

protected:
    Widget();

    virtual void initRenderer() {}
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    virtual void updateFlippedX() {}
    virtual void updateFlippedY() {}
    virtual void adaptRenderers() {}
    virtual Widget* createCloneInstance();
    virtual void copySpecialProperties(Widget*) {}
    virtual void copyClonedWidgetChildren(Widget* model);

    void pushDownEvent();
    void moveEvent();
    void cleanupWidget();
    // Reports one touch event to the callback, then to the older target and handler.
    void reportTouchEvent(TouchEventType type);
    bool isAncestorsEnabled();
    bool isAncestorsVisible(Node* node);
    // Content size of the parent node, zero without one.
    Size parentSize() const;

    bool _enabled;
    bool _bright;
    bool _touchEnabled;
    bool _highlight;
    bool _affectByClipping;
    bool _ignoreSize;
    BrightStyle _brightStyle;
    SizeType _sizeType;
    PositionType _positionType;
    int _actionTag;
    Size _customSize;
    Vec2 _sizePercent;
    Vec2 _positionPercent;
    bool _hitted;
    EventListenerTouchOneByOne* _touchListener;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
    bool _flippedX;
    bool _flippedY;
    std::map<int, RefPtr<LayoutParameter>> _layoutParameterDictionary;
    LayoutParameter::Type _layoutParameterType;
    bool _focused;
    bool _focusEnabled;
    Ref* _touchEventListener;
    SEL_TouchEvent _touchEventSelector;
    e2dWidgetTouchCallback _touchEventCallback;

    static Widget* _focusedWidget;
    static FocusNavigationController* _focusNavigationController;
};

} // namespace ui
} // namespace e2d
