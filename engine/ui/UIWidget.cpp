/*
 * Gives a scene node the size, touch and focus behaviour that concrete UI widgets build on through
 * virtual hooks. Size changes run downwards: setContentSize ends in onSizeChanged, which makes
 * each child widget recompute itself against the new size. Touches run upwards: the listener made
 * by setTouchEnabled calls the onTouch methods, which update the highlight, tell the parent chain,
 * and then report to the user's callbacks. The highlight links the touch phases, since its state
 * at release decides between ENDED and CANCELED. Focus is shared by all widgets through two static
 * pointers, which the focused widget clears when it is destroyed.
 */
#include "ui/UIWidget.h"

#include "2d/EventDispatcher.h"
#include "2d/NodeServices.h"
#include "base/EventFocus.h"
#include "base/EventListenerKeyboard.h"
#include "base/EventListenerTouch.h"
#include "base/Macros.h"
#include "base/Touch.h"
#include "ui/UILayout.h"

namespace e2d {
namespace ui {

// A plain pointer that holds no reference. onFocusChange sets it, and cleanupWidget resets it when
// the widget it points to is destroyed, so it does not outlive its target.
Widget* Widget::_focusedWidget = nullptr;
Widget::FocusNavigationController* Widget::_focusNavigationController = nullptr;

namespace {
// A ratio whose divisor is not above 0 counts as 0.
float ratio(float value, float divisor) { return divisor > 0 ? value / divisor : 0.0f; }
}  // namespace

Widget::FocusNavigationController::~FocusNavigationController() { removeKeyboardEventListener(); }

void Widget::FocusNavigationController::removeKeyboardEventListener()
{
    // Clearing the pointer afterwards makes a second call do nothing, so the method can be called
    // directly and again from the destructor.
    if (_keyboardListener) {
        if (EventDispatcher* dispatcher = nodeservices::directorEventDispatcher())
            dispatcher->removeEventListener(_keyboardListener);
        _keyboardListener = nullptr;
    }
}

Widget::Widget()
    : _enabled(true),
      _bright(true),
      _touchEnabled(false),
      _highlight(false),
      _affectByClipping(false),
      _ignoreSize(false),
      _brightStyle(BrightStyle::NONE),
      _sizeType(SizeType::ABSOLUTE),
      _positionType(PositionType::ABSOLUTE),
      _actionTag(0),
      _customSize(Size::ZERO),
      _sizePercent(Vec2::ZERO),
      _positionPercent(Vec2::ZERO),
      _hitted(false),
      _touchListener(nullptr),
      _flippedX(false),
      _flippedY(false),
      _layoutParameterType(LayoutParameter::Type::NONE),
      _focused(false),
      _focusEnabled(true),
      _touchEventListener(nullptr),
      _touchEventSelector(nullptr)
{
}

Widget::~Widget()
{
    // Runs first, while the listener and the static focus pointers can still be compared with this
    // widget.
    cleanupWidget();
    onFocusChanged = nullptr;
    onNextFocusedWidget = nullptr;
    _layoutParameterDictionary.clear();
}

void Widget::cleanupWidget()
{
    // The listener's callbacks capture this widget, so it has to leave the dispatcher before the
    // widget goes. The release matches the retain in setTouchEnabled.
    if (_touchListener) {
        if (_eventDispatcher)
            _eventDispatcher->removeEventListener(_touchListener);
        _touchListener->release();
        _touchListener = nullptr;
    }
    // The navigation controller goes together with the focused widget; destroying a widget without
    // focus leaves both statics alone.
    if (_focusedWidget == this) {
        delete _focusNavigationController;
        _focusNavigationController = nullptr;
        _focusedWidget = nullptr;
    }
}

Widget* Widget::create()
{
    // A widget whose init fails has not been handed to the autorelease pool yet, so it is deleted
    // directly.
    Widget* widget = new Widget();
    if (widget->init()) {
        widget->autorelease();
        return widget;
    }
    delete widget;
    return nullptr;
}

bool Widget::init()
{
    if (!ProtectedNode::init())
        return false;
    // Renderers come first because the brightness and size calls below reach virtual hooks that
    // may use them. Doing this in init, not in the constructor, lets the overrides of derived
    // classes run.
    initRenderer();
    setBright(true);
    // The default handler keeps the focus flags and the static pointer up to date. Replacing
    // onFocusChanged drops that bookkeeping unless the new handler calls onFocusChange itself.
    onFocusChanged = [this](Widget* lost, Widget* got) { onFocusChange(lost, got); };
    onNextFocusedWidget = nullptr;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The constructor starts with the flag false, so this call passes the equality check and
    // really applies the renderer's size.
    ignoreContentAdaptWithSize(true);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void Widget::onEnter()
{
    // Percent values set before the widget had a parent are turned into real sizes and positions
    // here.
    if (_parent)
        updateSizeAndPosition(_parent->getContentSize());
    ProtectedNode::onEnter();
}

void Widget::onExit()
{
    unscheduleUpdate();
    ProtectedNode::onExit();
}

void Widget::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // Leaving early also skips adaptRenderers, so renderer adjustments wait until the widget is
    // visible again.
    if (!_visible)
        return;
    adaptRenderers();
    ProtectedNode::visit(renderer, parentTransform, parentFlags);
}

Size Widget::parentSize() const { return _parent ? _parent->getContentSize() : Size::ZERO; }

// ---- size and position ----

void Widget::setContentSize(const Size& contentSize)
{
    ProtectedNode::setContentSize(contentSize);
    // _customSize keeps the size asked for, while _contentSize is the size in effect; they can
    // differ when _ignoreSize lets the renderer decide.
    _customSize = contentSize;
    _contentSize = _ignoreSize ? getVirtualRendererSize() : contentSize;
    // Only a running widget with a parent refreshes its fraction; otherwise a stored percent
    // survives. For example, 50 x 25 in a 200 x 100 parent gives (0.25, 0.25).
    if (_running && _parent) {
        const Size ps = parentSize();
        _sizePercent = Vec2(ratio(_customSize.width, ps.width), ratio(_customSize.height, ps.height));
    }
    onSizeChanged();
}

void Widget::setSizePercent(const Vec2& percent)
{
    _sizePercent = percent;
    Size size = _customSize;
    // With a running parent of 200 x 100, a percent of (0.5, 0.25) asks for 100 x 25. Without one,
    // the current custom size stands until updateSizeAndPosition applies the percent.
    if (_running && _parent) {
        const Size ps = parentSize();
        size = Size(ps.width * percent.x, ps.height * percent.y);
    }
    setContentSize(_ignoreSize ? getVirtualRendererSize() : size);
    // setContentSize has just stored its argument as the custom size, which is the renderer's size
    // when _ignoreSize is set; this puts the computed size back.
    _customSize = size;
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore)
{
    if (_ignoreSize == ignore)
        return;
    _ignoreSize = ignore;
    setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
    onSizeChanged();
}

void Widget::updateSizeAndPosition() { updateSizeAndPosition(parentSize()); }

// The mode decides which value is the source and which is derived: PERCENT computes the size or
// position from the fraction, ABSOLUTE keeps the size or position and refreshes the fraction.
void Widget::updateSizeAndPosition(const Size& parentSize)
{
    switch (_sizeType) {
    case SizeType::PERCENT: {
        const Size size(parentSize.width * _sizePercent.x, parentSize.height * _sizePercent.y);
        setContentSize(_ignoreSize ? getVirtualRendererSize() : size);
        // Restores the percent-based size, since setContentSize may have recorded the renderer's
        // size instead.
        _customSize = size;
        break;
    }
    case SizeType::ABSOLUTE:
    default:
        setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
        // Computed from the size passed in, and also for a widget that is not running, where
        // setContentSize leaves the fraction alone.
        _sizePercent = Vec2(ratio(_customSize.width, parentSize.width), ratio(_customSize.height, parentSize.height));
        break;
    }
    onSizeChanged();

    Vec2 position = _position;
    switch (_positionType) {
    case PositionType::PERCENT:
        // A percent of (0.5, 0.5) in a 200 x 100 parent places the widget at (100, 50).
        position = Vec2(parentSize.width * _positionPercent.x, parentSize.height * _positionPercent.y);
        break;
    case PositionType::ABSOLUTE:
    default:
        // If either side is not above 0, both fractions become zero, which avoids a division by
        // zero.
        if (parentSize.width <= 0 || parentSize.height <= 0)
            _positionPercent = Vec2::ZERO;
        else
            _positionPercent = Vec2(_position.x / parentSize.width, _position.y / parentSize.height);
        break;
    }
    setPosition(position);
}

void Widget::setPosition(const Vec2& position)
{
    // The fraction follows the position only while running under a parent that is itself a widget;
    // under a plain node it keeps its stored value.
    if (_running && getWidgetParent()) {
        const Size ps = parentSize();
        if (ps.width <= 0 || ps.height <= 0)
            _positionPercent = Vec2::ZERO;
        else
            _positionPercent = Vec2(position.x / ps.width, position.y / ps.height);
    }
    ProtectedNode::setPosition(position);
}

void Widget::onSizeChanged()
{
    // Each child's update calls its own setContentSize and so its own onSizeChanged, which carries
    // the change down the tree. A child that is not a widget is skipped, and so is everything
    // below it.
    for (Node* child : getChildren())
        if (auto* widget = dynamic_cast<Widget*>(child))
            widget->updateSizeAndPosition(_contentSize);
}

// Boundaries are in the parent's coordinates and leave out scale and rotation. With x = 100,
// anchor 0.5 and width 40, the left edge is 80 and the right edge 120.
float Widget::getLeftBoundary() const { return getPosition().x - getAnchorPoint().x * _contentSize.width; }
float Widget::getBottomBoundary() const { return getPosition().y - getAnchorPoint().y * _contentSize.height; }
float Widget::getRightBoundary() const { return getLeftBoundary() + _contentSize.width; }
float Widget::getTopBoundary() const { return getBottomBoundary() + _contentSize.height; }

// ---- flags and looks ----

void Widget::setEnabled(bool enabled) { _enabled = enabled; }

void Widget::setFlippedX(bool flippedX)
{
    _flippedX = flippedX;
    updateFlippedX();
}

void Widget::setFlippedY(bool flippedY)
{
    _flippedY = flippedY;
    updateFlippedY();
}

void Widget::setBright(bool bright)
{
    _bright = bright;
    if (_bright) {
        // Resetting to NONE gets past the equality check in setBrightStyle, so the normal look is
        // reapplied even if the style was already NORMAL.
        _brightStyle = BrightStyle::NONE;
        setBrightStyle(BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::setBrightStyle(BrightStyle style)
{
    // Press hooks run only on a real change of style, so repeated touch moves do not redo the
    // look.
    if (_brightStyle == style)
        return;
    _brightStyle = style;
    switch (_brightStyle) {
    case BrightStyle::NORMAL:
        onPressStateChangedToNormal();
        break;
    case BrightStyle::HIGHLIGHT:
        onPressStateChangedToPressed();
        break;
    default:
        break;
    }
}

void Widget::setHighlighted(bool highlight)
{
    if (highlight == _highlight)
        return;
    _highlight = highlight;
    // A widget that is not bright keeps its disabled look, yet _highlight is still tracked because
    // onTouchEnded depends on it.
    if (!_bright)
        onPressStateChangedToDisabled();
    else
        setBrightStyle(highlight ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
}

// ---- touches ----

void Widget::setTouchEnabled(bool enabled)
{
    // Ensures that at most one listener exists, and that the disabling branch has one to release.
    if (enabled == _touchEnabled)
        return;
    _touchEnabled = enabled;
    if (_touchEnabled) {
        _touchListener = EventListenerTouchOneByOne::create();
        // The widget holds its own reference, independent of the dispatcher's; disabling touch or
        // destroying the widget gives it back.
        _touchListener->retain();
        _touchListener->setSwallowTouches(true);
        _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        if (_eventDispatcher)
            _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    } else {
        if (_eventDispatcher)
            _eventDispatcher->removeEventListener(_touchListener);
        E2D_SAFE_RELEASE_NULL(_touchListener);
    }
}

Widget* Widget::getWidgetParent() { return dynamic_cast<Widget*>(_parent); }

Widget* Widget::getAncensterWidget(Node* node)
{
    if (!node)
        return nullptr;
    // Steps over plain nodes in between, unlike getWidgetParent, which looks at the direct parent
    // only.
    for (Node* parent = node->getParent(); parent; parent = parent->getParent())
        if (auto* widget = dynamic_cast<Widget*>(parent))
            return widget;
    return nullptr;
}

bool Widget::isAncestorsEnabled()
{
    // Starts above this widget, so callers test the widget's own flag separately, as onTouchBegan
    // does.
    for (Widget* ancestor = getAncensterWidget(this); ancestor; ancestor = getAncensterWidget(ancestor))
        if (!ancestor->isEnabled())
            return false;
    return true;
}

bool Widget::isAncestorsVisible(Node* node)
{
    // Checks plain nodes as well as widgets, since any hidden ancestor hides what is below it.
    for (Node* parent = node->getParent(); parent; parent = parent->getParent())
        if (!parent->isVisible())
            return false;
    return true;
}

bool Widget::hitTest(const Vec2& pt)
{
    // The point is moved into the widget's own space, where its area starts at (0, 0) whatever the
    // anchor.
    const Vec2 local = convertToNodeSpace(pt);
    const Rect bounds(0, 0, _contentSize.width, _contentSize.height);
    return bounds.containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& pt)
{
    _affectByClipping = false;
    Layout* clippingParent = nullptr;
    // Finds the nearest clipping layout, and stops at the first parent that is not a widget.
    for (Widget* parent = getWidgetParent(); parent; parent = parent->getWidgetParent()) {
        auto* layout = dynamic_cast<Layout*>(parent);
        if (layout && layout->isClippingEnabled()) {
            clippingParent = layout;
            break;
        }
    }
    if (!clippingParent)
        return true;
    _affectByClipping = true;
    if (!clippingParent->hitTest(pt))
        return false;
    // The recursion tests the next clipping layout further out, so the point must lie in each one
    // found; it also updates that layout's own _affectByClipping.
    return clippingParent->isClippingParentContainsPoint(pt);
}

bool Widget::onTouchBegan(Touch* touch, Event*)
{
    _hitted = false;
    // The flag and ancestor checks come before the geometric tests, so a disabled or hidden branch
    // refuses the touch without them.
    if (isVisible() && isEnabled() && isAncestorsEnabled() && isAncestorsVisible(this)) {
        _touchBeganPosition = touch->getLocation();
        if (hitTest(_touchBeganPosition) && isClippingParentContainsPoint(_touchBeganPosition))
            _hitted = true;
    }
    if (!_hitted)
        return false;
    setHighlighted(true);
    // Parents hear of the touch before the widget's own callbacks run; the move and end handlers
    // keep the same order.
    if (Widget* parent = getWidgetParent())
        parent->interceptTouchEvent(TouchEventType::BEGAN, this, touch);
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*)
{
    _touchMovePosition = touch->getLocation();
    // Sliding off the widget removes the highlight and sliding back restores it, which settles how
    // the touch will end.
    setHighlighted(hitTest(_touchMovePosition));
    if (Widget* parent = getWidgetParent())
        parent->interceptTouchEvent(TouchEventType::MOVED, this, touch);
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*)
{
    _touchEndPosition = touch->getLocation();
    if (Widget* parent = getWidgetParent())
        parent->interceptTouchEvent(TouchEventType::ENDED, this, touch);
    // Read after the parents were told, so a parent that clears the sender's highlight turns the
    // release into a cancel, and before the next line resets it.
    const bool highlighted = _highlight;
    setHighlighted(false);
    if (highlighted)
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::onTouchCancelled(Touch*, Event*)
{
    // Parents are not told about this phase; only the widget's own callbacks receive CANCELED.
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch)
{
    // The base version just passes the event on, so an override that does not call it ends the
    // climb there.
    if (Widget* parent = getWidgetParent())
        parent->interceptTouchEvent(event, sender, touch);
}

void Widget::reportTouchEvent(TouchEventType type)
{
    // The owner may release this widget from its callback.
    retain();
    if (_touchEventCallback)
        _touchEventCallback(this, type);
    // The older handler gets the phase as a number, for example 2 for ENDED.
    if (_touchEventListener && _touchEventSelector)
        (_touchEventListener->*_touchEventSelector)(this, static_cast<int>(type));
    // This may destroy the widget, so no member may be used after it, here or in the callers.
    release();
}

void Widget::pushDownEvent() { reportTouchEvent(TouchEventType::BEGAN); }
void Widget::moveEvent() { reportTouchEvent(TouchEventType::MOVED); }
void Widget::releaseUpEvent() { reportTouchEvent(TouchEventType::ENDED); }
void Widget::cancelUpEvent() { reportTouchEvent(TouchEventType::CANCELED); }

// ---- layout parameters ----

void Widget::setLayoutParameter(LayoutParameter* parameter)
{
    if (!parameter)
        return;
    const int type = static_cast<int>(parameter->getLayoutType());
    // One parameter is kept per layout type: the same type replaces the old entry, another type is
    // added beside it, and the latest one set becomes the current one.
    _layoutParameterDictionary[type] = parameter;
    _layoutParameterType = parameter->getLayoutType();
}

LayoutParameter* Widget::getLayoutParameter() const { return getLayoutParameter(_layoutParameterType); }

LayoutParameter* Widget::getLayoutParameter(LayoutParameter::Type type) const
{
    // Uses find because operator[] would insert an empty entry for a type that was not set.
    auto found = _layoutParameterDictionary.find(static_cast<int>(type));
    return found == _layoutParameterDictionary.end() ? nullptr : found->second.get();
}

// ---- copying ----

Widget* Widget::createCloneInstance() { return Widget::create(); }

Widget* Widget::clone()
{
    // Derived classes override this factory so that the copy has their own concrete type.
    Widget* copy = createCloneInstance();
    if (!copy)
        return nullptr;
    copy->copyProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

void Widget::copyClonedWidgetChildren(Widget* model)
{
    // Each child widget clones its own subtree in turn; children that are not widgets are left out
    // of the copy.
    for (Node* child : model->getChildren())
        if (auto* widget = dynamic_cast<Widget*>(child))
            if (Widget* copy = widget->clone())
                addChild(copy);
}

void Widget::copyProperties(Widget* model)
{
    setEnabled(model->isEnabled());
    setVisible(model->isVisible());
    setBright(model->isBright());
    // Gives the copy a listener of its own, bound to the copy, instead of sharing the model's.
    setTouchEnabled(model->isTouchEnabled());
    setLocalZOrder(model->getLocalZOrder());
    setTag(model->getTag());
    setName(model->getName());
    setActionTag(model->getActionTag());
    // Set directly because ignoreContentAdaptWithSize would resize at once; setContentSize below
    // already needs the right mode.
    _ignoreSize = model->_ignoreSize;
    setContentSize(model->_contentSize);
    // Has to follow setContentSize, which overwrites the custom size with its argument.
    _customSize = model->_customSize;
    _sizeType = model->getSizeType();
    _sizePercent = model->_sizePercent;
    _positionType = model->_positionType;
    _positionPercent = model->_positionPercent;
    setPosition(model->getPosition());
    setAnchorPoint(model->getAnchorPoint());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotation(model->getRotation());
    setRotationSkewX(model->getRotationSkewX());
    setRotationSkewY(model->getRotationSkewY());
    setFlippedX(model->isFlippedX());
    setFlippedY(model->isFlippedY());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    _touchEventCallback = model->_touchEventCallback;
    _touchEventListener = model->_touchEventListener;
    _touchEventSelector = model->_touchEventSelector;
    _focused = model->_focused;
    _focusEnabled = model->_focusEnabled;
    copySpecialProperties(model);
    // Parameters are cloned, so later changes to the copy's layout do not reach the model.
    for (auto& entry : model->_layoutParameterDictionary)
        setLayoutParameter(entry.second->clone());
    onSizeChanged();
}

// ---- focus ----

void Widget::onFocusChange(Widget* widgetLostFocus, Widget* widgetGetFocus)
{
    if (widgetLostFocus)
        widgetLostFocus->setFocused(false);
    if (widgetGetFocus) {
        widgetGetFocus->setFocused(true);
        _focusedWidget = widgetGetFocus;
        if (_focusNavigationController)
            _focusNavigationController->setFirstFocsuedWidget(widgetGetFocus);
    }
}

void Widget::dispatchFocusEvent(Widget* widgetLoseFocus, Widget* widgetGetFocus)
{
    // A caller may name a widget that does not hold focus; the one on record is then used as the
    // loser.
    if (widgetLoseFocus && !widgetLoseFocus->isFocused())
        widgetLoseFocus = _focusedWidget;
    // Covers the case where both are null, too, so nothing is sent when focus does not move.
    if (widgetGetFocus == widgetLoseFocus)
        return;
    // The gaining widget is told first, then the losing one, both with the same pair. With the
    // default handler onFocusChange runs twice, which is harmless because it only sets the same
    // values again.
    if (widgetGetFocus && widgetGetFocus->onFocusChanged)
        widgetGetFocus->onFocusChanged(widgetLoseFocus, widgetGetFocus);
    if (widgetLoseFocus && widgetLoseFocus->onFocusChanged)
        widgetLoseFocus->onFocusChanged(widgetLoseFocus, widgetGetFocus);
    if (EventDispatcher* dispatcher = nodeservices::directorEventDispatcher()) {
        EventFocus event(widgetLoseFocus, widgetGetFocus);
        dispatcher->dispatchEvent(&event);
    }
}

Widget* Widget::findNextFocusedWidget(FocusDirection direction, Widget* current)
{
    // A widget's own hook takes precedence over the layouts, and the focus change is dispatched
    // here.
    if (onNextFocusedWidget && onNextFocusedWidget(direction)) {
        Widget* next = onNextFocusedWidget(direction);
        dispatchFocusEvent(this, next);
        return next;
    }
    auto* currentLayout = dynamic_cast<Layout*>(current);
    // The search goes first to the parent layout, then to the current widget if it is a layout;
    // with neither, focus stays where it is.
    if (_focused || currentLayout) {
        if (auto* layout = dynamic_cast<Layout*>(_parent))
            return layout->findNextFocusedWidget(direction, current);
        if (currentLayout)
            return currentLayout->findNextFocusedWidget(direction, current);
        return current;
    }
    return current;
}

} // namespace ui
} // namespace e2d
