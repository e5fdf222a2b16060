/*
 * Keeps the flags and visual state of a touch widget and routes its events to registered handlers.
 * Handlers sit in _dispatchTable, one list per event bit, made on demand by
 * dispatchListforControlEvent; the plural add and remove calls split a bit set and pass each bit
 * to the singular ones. A subclass decides in its touch callbacks which events to send, and
 * sendActionsForControlEvents then runs the matching Invocation objects. State setters end in
 * needsLayout, the hook through which a subclass redraws itself.
 */
#include "extension/Control.h"

#include <algorithm>

#include "base/Touch.h"

namespace e2d {
namespace extension {

Control::Control()
    : _enabled(false), _selected(false), _highlighted(false), _isOpacityModifyRGB(false), _state(State::NORMAL)
{
}

Control* Control::create()
{
    Control* ret = new Control();
    if (ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

Control::~Control()
{
    // The table holds plain pointers to lists allocated in dispatchListforControlEvent, so they
    // are deleted here.
    for (auto& entry : _dispatchTable)
        delete entry.second;
    _dispatchTable.clear();
}

bool Control::init()
{
    if (!Layer::init())
        return false;
    _state = State::NORMAL;
    // These setters are virtual and trigger needsLayout, so a subclass's overrides run here,
    // before its own initialisation is complete.
    setEnabled(true);
    setSelected(false);
    setHighlighted(false);
    // One touch at a time; a claimed touch goes to no listener behind the control.
    setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void Control::setOpacityModifyRGB(bool bOpacityModifyRGB)
{
    _isOpacityModifyRGB = bOpacityModifyRGB;
    // Only the present children are reached; one added later is not given the flag by this call.
    for (Node* child : _children)
        child->setOpacityModifyRGB(bOpacityModifyRGB);
}

bool Control::isOpacityModifyRGB() const { return _isOpacityModifyRGB; }

// Returning false leaves the touch unclaimed, so a subclass must override this to receive the rest
// of the touch.
bool Control::onTouchBegan(Touch*, Event*) { return false; }
void Control::onTouchMoved(Touch*, Event*) {}
void Control::onTouchEnded(Touch*, Event*) {}
void Control::onTouchCancelled(Touch*, Event*) {}

void Control::setEnabled(bool enabled)
{
    _enabled = enabled;
    // Enabling or disabling replaces the visual state outright, while the base setSelected and
    // setHighlighted change only their own flag.
    _state = enabled ? State::NORMAL : State::DISABLED;
    needsLayout();
}

bool Control::isEnabled() const { return _enabled; }

void Control::setSelected(bool selected)
{
    _selected = selected;
    needsLayout();
}

bool Control::isSelected() const { return _selected; }

void Control::setHighlighted(bool highlighted)
{
    _highlighted = highlighted;
    needsLayout();
}

bool Control::isHighlighted() const { return _highlighted; }

void Control::needsLayout() {}

Control::State Control::getState() const { return _state; }

Vector<Invocation*>& Control::dispatchListforControlEvent(EventType controlEvent)
{
    // The key is the bit's value, not its position, so the argument must be a single event and not
    // a combination.
    const int key = static_cast<int>(controlEvent);
    auto it = _dispatchTable.find(key);
    if (it == _dispatchTable.end())
        it = _dispatchTable.emplace(key, new Vector<Invocation*>()).first;
    return *it->second;
}

void Control::sendActionsForControlEvents(EventType controlEvents)
{
    // A handler may drop the last outside reference to the control.
    retain();
    // TOUCH_DOWN | TOUCH_UP_INSIDE is 1 | 32 = 33, so the loop acts at i = 0 and i = 5. The list
    // is copied anew for each bit, so a handler removed during one bit is still called for that
    // bit but not for a later one.
    const int bits = static_cast<int>(controlEvents);
    for (int i = 0; i < kEventTypeCount; i++) {
        if ((bits & (1 << i)) == 0)
            continue;
        // The list as it stands now: handlers may add or remove others while it runs.
        const Vector<Invocation*> invocations = dispatchListforControlEvent(static_cast<EventType>(1 << i));
        for (Invocation* invocation : invocations)
            invocation->invoke(this);
    }
    // This may destroy the control, so no member may be used after it.
    release();
}

void Control::addTargetWithActionForControlEvents(Ref* target, Handler action, EventType controlEvents)
{
    const int bits = static_cast<int>(controlEvents);
    for (int i = 0; i < kEventTypeCount; i++) {
        if (bits & (1 << i))
            addTargetWithActionForControlEvent(target, action, static_cast<EventType>(1 << i));
    }
}

void Control::addTargetWithActionForControlEvent(Ref* target, Handler action, EventType controlEvent)
{
    // There is no check for duplicates: a pair registered twice for an event is called twice.
    dispatchListforControlEvent(controlEvent).pushBack(Invocation::create(target, action, controlEvent));
}

void Control::removeTargetWithActionForControlEvents(Ref* target, Handler action, EventType controlEvents)
{
    const int bits = static_cast<int>(controlEvents);
    for (int i = 0; i < kEventTypeCount; i++) {
        if (bits & (1 << i))
            removeTargetWithActionForControlEvent(target, action, static_cast<EventType>(1 << i));
    }
}

void Control::removeTargetWithActionForControlEvent(Ref* target, Handler action, EventType controlEvent)
{
    Vector<Invocation*>& list = dispatchListforControlEvent(controlEvent);
    if (target == nullptr && action == nullptr) {
        list.clear();
        return;
    }
    // Matches are collected first, because erasing from the list while iterating over it would
    // invalidate the loop.
    std::vector<Invocation*> matches;
    for (Invocation* invocation : list) {
        const bool targetMatches = target == nullptr || invocation->getTarget() == target;
        const bool actionMatches = action == nullptr || invocation->getAction() == action;
        if (targetMatches && actionMatches)
            matches.push_back(invocation);
    }
    for (Invocation* invocation : matches)
        list.eraseObject(invocation);
}

Vec2 Control::getTouchLocation(Touch* touch) { return convertToNodeSpace(touch->getLocation()); }

bool Control::isTouchInside(Touch* touch)
{
    // The bounding box is in the parent's coordinates, hence the conversion. Without a parent the
    // location is compared as it is.
    Vec2 location = touch->getLocation();
    if (_parent != nullptr)
        location = _parent->convertToNodeSpace(location);
    return getBoundingBox().containsPoint(location);
}

bool Control::hasVisibleParents() const
{
    // The walk starts at the parent, so the control's own visibility must be checked separately.
    // Without a parent the result is true.
    for (const Node* p = getParent(); p != nullptr; p = p->getParent()) {
        if (!p->isVisible())
            return false;
    }
    return true;
}

Invocation* Invocation::create(Ref* target, Control::Handler action, Control::EventType controlEvent)
{
    Invocation* ret = new Invocation(target, action, controlEvent);
    ret->autorelease();
    return ret;
}

Invocation::Invocation(Ref* target, Control::Handler action, Control::EventType controlEvent)
    : _action(action), _target(target), _controlEvent(controlEvent)
{
}

void Invocation::invoke(Ref* sender)
{
    if (_target != nullptr && _action != nullptr)
        (_target->*_action)(sender, _controlEvent);
}

Rect ControlUtils::RectUnion(const Rect& src1, const Rect& src2)
{
    // For (0, 0, 10, 10) and (5, -5, 10, 10) the edges are 0, -5, 15 and 10, giving (0, -5, 15,
    // 15). An empty rectangle is not skipped; its position still stretches the result.
    const float left = std::min(src1.getMinX(), src2.getMinX());
    const float bottom = std::min(src1.getMinY(), src2.getMinY());
    const float right = std::max(src1.getMaxX(), src2.getMaxX());
    const float top = std::max(src1.getMaxY(), src2.getMaxY());
    return Rect(left, bottom, right - left, top - bottom);
}

} // namespace extension
} // namespace e2d
