#pragma once
// The base of the widgets that react to touches: enabled, selected and highlighted flags, a
// visual state, and target-handler pairs called when control events happen.
#include <map>

#include "2d/Layer.h"
#include "base/Vector.h"

namespace e2d {
namespace extension {

class Invocation;

class Control : public Layer {
public:
    // A bit set; the bits are dispatched in bit order.
    enum class EventType {
        TOUCH_DOWN = 1 << 0,
        DRAG_INSIDE = 1 << 1,
        DRAG_OUTSIDE = 1 << 2,
        DRAG_ENTER = 1 << 3,
        DRAG_EXIT = 1 << 4,
        TOUCH_UP_INSIDE = 1 << 5,
        TOUCH_UP_OUTSIDE = 1 << 6,
        TOUCH_CANCEL = 1 << 7,
        VALUE_CHANGED = 1 << 8,
    };
    enum class State {
        NORMAL = 1 << 0,
        HIGH_LIGHTED = 1 << 1,
        DISABLED = 1 << 2,
    };
    // A member operation of the target, called with the sender and the single event.
    typedef void (Ref::*Handler)(Ref* sender, EventType event);

    static const int kEventTypeCount = 9;

    static Control* create();

    ~Control() override;

    bool init() override;
    void setOpacityModifyRGB(bool bOpacityModifyRGB) override;
    bool isOpacityModifyRGB() const override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const;
    virtual void setSelected(bool selected);
    virtual bool isSelected() const;
    virtual void setHighlighted(bool highlighted);
    virtual bool isHighlighted() const;
    virtual void needsLayout();

    // Calls, for each event bit in order, every handler registered for that event.
    virtual void sendActionsForControlEvents(EventType controlEvents);
    // One invocation per event bit set in controlEvents.
    virtual void addTargetWithActionForControlEvents(Ref* target, Handler action, EventType controlEvents);
    void addTargetWithActionForControlEvent(Ref* target, Handler action, EventType controlEvent);
    // A null target matches every target and a null action every action; both null empty the list.
    virtual void removeTargetWithActionForControlEvents(Ref* target, Handler action, EventType controlEvents);
    void removeTargetWithActionForControlEvent(Ref* target, Handler action, EventType controlEvent);

    // The touch in this control's own coordinates.
    virtual Vec2 getTouchLocation(Touch* touch);
    // The touch, in the parent's coordinates, lies in the bounding box (edges included).
    virtual bool isTouchInside(Touch* touch);
    virtual State getState() const;

    bool hasVisibleParents() const;

protected:
    Control();

    // The handlers of one event, made on first access.
    Vector<Invocation*>& dispatchListforControlEvent(EventType controlEvent);

    bool _enabled;
    bool _selected;
    bool _highlighted;
    std::map<int, Vector<Invocation*>*> _dispatchTable;
    bool _isOpacityModifyRGB;
    State _state;
};

inline Control::EventType operator|(Control::EventType a, Control::EventType b)
{
    return static_cast<Control::EventType>(static_cast<int>(a) | static_cast<int>(b));
}

// A target-handler pair registered for one control event. The target is not retained.
class Invocation : public Ref {
public:
    static Invocation* create(Ref* target, Control::Handler action, Control::EventType controlEvent);
    Invocation(Ref* target, Control::Handler action, Control::EventType controlEvent);

    void invoke(Ref* sender);

    Control::Handler getAction() const { return _action; }
    Ref* getTarget() const { return _target; }
    Control::EventType getControlEvent() const { return _controlEvent; }

private:
    Control::Handler _action;
    Ref* _target;
    Control::EventType _controlEvent;
};

class ControlUtils {
public:
    // The smallest rectangle that holds both.
    static Rect RectUnion(const Rect& src1, const Rect& src2);
};

} // namespace extension
} // namespace e2d

#define E2D_CONTROL_SELECTOR(_SELECTOR) static_cast<e2d::extension::Control::Handler>(&_SELECTOR)
