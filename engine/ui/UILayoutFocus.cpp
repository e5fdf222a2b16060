// The layout's side of directional focus navigation: handing a request along its children by
// its layout type, into child layouts and up to parent layouts.
#include <cfloat>
#include <cmath>
#include <set>

#include "ui/UILayout.h"

namespace e2d {
namespace ui {

namespace {
// Child layouts that own no focusable widget can hand a request back and forth between a
// layout and its parent; this bounds how deep such a request may nest.
int s_focusSearchDepth = 0;
// The depth is compared after the guard has counted the current call, so 256 nested calls may run
// and the 257th returns its current widget. The counter is shared by all layouts, which is needed
// because the nesting alternates between different objects.
const int kMaxFocusSearchDepth = 256;

// Ties the count to scope, so each return path of findNextFocusedWidget gives its level back and
// the counter is zero again once the outermost call ends.
struct DepthGuard {
    DepthGuard() { ++s_focusSearchDepth; }
    ~DepthGuard() { --s_focusSearchDepth; }
    bool exceeded() const { return s_focusSearchDepth > kMaxFocusSearchDepth; }
};

bool isLayout(const Node* node) { return dynamic_cast<const Layout*>(node) != nullptr; }

// Gives null for a null node, a node that is no widget, and a widget with focus disabled, so
// callers need a single test.
Widget* focusableWidget(Node* node)
{
    auto* widget = dynamic_cast<Widget*>(node);
    return widget && widget->isFocusEnabled() ? widget : nullptr;
}
}  // namespace

// Works in two modes. If this layout is focused or was handed the request, it looks for a target
// below itself or passes the request up. Otherwise current is the place to step from, and the
// layout type decides between a sibling step and leaving the layout.
Widget* Layout::findNextFocusedWidget(FocusDirection direction, Widget* current)
{
    DepthGuard guard;
    if (guard.exceeded())
        return current;
    if (_isFocusPassing || isFocused()) {
        auto* parent = dynamic_cast<Layout*>(_parent);
        // Cleared before any further call, because the search can come back to this layout through
        // a parent or child and must then find the flag as that caller set it.
        _isFocusPassing = false;
        if (_passFocusToChild) {
            Widget* widget = passFocusToChild(direction, current);
            if (!widget)
                return nullptr;
            // A layout as the answer means the descent did not settle on a plain widget. The
            // request then moves to the parent with this layout as the starting point; with no
            // parent layout, that layout is the result.
            if (isLayout(widget) && parent) {
                parent->_isFocusPassing = true;
                return parent->findNextFocusedWidget(direction, this);
            }
            return widget;
        }
        if (!parent)
            return this;
        parent->_isFocusPassing = true;
        return parent->findNextFocusedWidget(direction, this);
    }
    if (!current)
        return nullptr;
    if (!current->isFocused() && !isLayout(current))
        return current;

    // Handles a direction across the layout's axis, such as UP in a horizontal row. Siblings are
    // no help there, so the request leaves with this layout as the starting point. Focus stays on
    // current only if nothing lies beyond in the enclosing layouts and none of them loops that
    // way.
    auto leaveAcross = [&]() -> Widget* {
        if (isLastWidgetInContainer(this, direction)) {
            if (isWidgetAncestorSupportLoopFocus(current, direction))
                return Widget::findNextFocusedWidget(direction, this);
            return current;
        }
        return Widget::findNextFocusedWidget(direction, this);
    };
    if (_layoutType == Type::HORIZONTAL) {
        switch (direction) {
        case FocusDirection::LEFT: return getPreviousFocusedWidget(direction, current);
        case FocusDirection::RIGHT: return getNextFocusedWidget(direction, current);
        case FocusDirection::UP:
        case FocusDirection::DOWN: return leaveAcross();
        default: return current;
        }
    }
    if (_layoutType == Type::VERTICAL) {
        switch (direction) {
        case FocusDirection::UP: return getPreviousFocusedWidget(direction, current);
        case FocusDirection::DOWN: return getNextFocusedWidget(direction, current);
        case FocusDirection::LEFT:
        case FocusDirection::RIGHT: return leaveAcross();
        default: return current;
        }
    }
    // ABSOLUTE and RELATIVE layouts define no order of children to step through, so focus does not
    // move.
    return current;
}

// Returning this layout signals that no direct child can take focus. Otherwise the search function
// is chosen first, since the choice depends on where focus is now, and then asked for an index;
// without a function, index 0 is used.
Widget* Layout::passFocusToChild(FocusDirection direction, Widget* current)
{
    if (!checkFocusEnabledChild())
        return this;
    Widget* previousWidget = getCurrentFocusedWidget();
    findProperSearchingFunctor(direction, previousWidget);
    const int index = onPassFocusToChild ? onPassFocusToChild(direction, previousWidget) : 0;
    Widget* widget = getChildWidgetByIndex(index);
    if (auto* layout = dynamic_cast<Layout*>(widget)) {
        // The flag must be set before the call, or the child layout would treat the request as a
        // step between its own children instead of an entry from outside.
        layout->_isFocusPassing = true;
        return layout->findNextFocusedWidget(direction, layout);
    }
    // Sent only where the descent ends at a plain widget, so passing through several nested
    // layouts raises one event, not one for each level.
    dispatchFocusEvent(current, widget);
    return widget;
}

// Compares the centre of the focused widget with that of the first plain widget inside. Moving
// LEFT from x = 300 towards a first widget at x = 100 picks the nearest child; from x = 50 the
// move must have wrapped round, so the farthest is picked. Equal centres count as nearest for
// RIGHT only. Without a base widget or a plain widget, the previous function stays in place.
void Layout::findProperSearchingFunctor(FocusDirection direction, Widget* baseWidget)
{
    if (!baseWidget)
        return;
    Widget* firstWidget = findFirstNonLayoutWidget();
    if (!firstWidget)
        return;
    const Vec2 p = getWorldCenterPoint(baseWidget);
    const Vec2 q = getWorldCenterPoint(firstWidget);
    bool nearest;
    switch (direction) {
    case FocusDirection::LEFT: nearest = p.x > q.x; break;
    case FocusDirection::RIGHT: nearest = !(p.x > q.x); break;
    case FocusDirection::UP: nearest = p.y < q.y; break;
    case FocusDirection::DOWN: nearest = p.y > q.y; break;
    default: return;
    }
    // Both lambdas capture this, so a copy stored in another layout would still search the
    // children of this one.
    if (nearest)
        onPassFocusToChild = [this](FocusDirection d, Widget* w) { return findNearestChildWidgetIndex(d, w); };
    else
        onPassFocusToChild = [this](FocusDirection d, Widget* w) { return findFarthestChildWidgetIndex(d, w); };
}

// Child layouts compete with the distance of their own nearest widget. The strict comparison keeps
// the earlier child on a tie: distances 120, 80 and 80 give index 1. Index 0 is also the result
// when no child qualifies.
int Layout::findNearestChildWidgetIndex(FocusDirection direction, Widget* baseWidget)
{
    if (!baseWidget || baseWidget == this)
        return findFirstFocusEnabledWidgetIndex();
    if (static_cast<int>(direction) > 3)
        return 0;
    const Vec2 p = getWorldCenterPoint(baseWidget);
    float distance = FLT_MAX;
    int found = 0;
    for (ssize_t index = 0; index < _children.size(); index++) {
        Widget* w = focusableWidget(_children.at(index));
        if (!w)
            continue;
        const float length = isLayout(w) ? static_cast<Layout*>(w)->calculateNearestDistance(baseWidget)
                                         : (getWorldCenterPoint(w) - p).length();
        if (length < distance) {
            found = static_cast<int>(index);
            distance = length;
        }
    }
    return found;
}

int Layout::findFarthestChildWidgetIndex(FocusDirection direction, Widget* baseWidget)
{
    if (!baseWidget || baseWidget == this)
        return findFirstFocusEnabledWidgetIndex();
    if (static_cast<int>(direction) > 3)
        return 0;
    const Vec2 p = getWorldCenterPoint(baseWidget);
    // Starts below any real distance, so even a child at distance 0 replaces it.
    float distance = -FLT_MAX;
    int found = 0;
    for (ssize_t index = 0; index < _children.size(); index++) {
        Widget* w = focusableWidget(_children.at(index));
        if (!w)
            continue;
        const float length = isLayout(w) ? static_cast<Layout*>(w)->calculateFarthestDistance(baseWidget)
                                         : (getWorldCenterPoint(w) - p).length();
        if (length > distance) {
            found = static_cast<int>(index);
            distance = length;
        }
    }
    return found;
}

// Nested layouts are entered whether or not they are focusable themselves, while plain widgets
// must be. A layout with nothing to offer returns FLT_MAX, which never beats the running minimum
// in its parent.
float Layout::calculateNearestDistance(Widget* baseWidget)
{
    const Vec2 p = getWorldCenterPoint(baseWidget);
    float distance = FLT_MAX;
    for (Node* node : _children) {
        float length;
        if (auto* layout = dynamic_cast<Layout*>(node))
            length = layout->calculateNearestDistance(baseWidget);
        else if (Widget* w = focusableWidget(node))
            length = (getWorldCenterPoint(w) - p).length();
        else
            continue;
        // Compares whole units, so 80.9 and 80.2 both count as 80 and the earlier child is kept.
        length = std::trunc(length);
        if (length < distance)
            distance = length;
    }
    return distance;
}

// Mirrors the nearest search; here an empty layout returns -FLT_MAX, which cannot exceed the
// running maximum and so drops out.
float Layout::calculateFarthestDistance(Widget* baseWidget)
{
    const Vec2 p = getWorldCenterPoint(baseWidget);
    float distance = -FLT_MAX;
    for (Node* node : _children) {
        float length;
        if (auto* layout = dynamic_cast<Layout*>(node))
            length = layout->calculateFarthestDistance(baseWidget);
        else if (Widget* w = focusableWidget(node))
            length = (getWorldCenterPoint(w) - p).length();
        else
            continue;
        length = std::trunc(length);
        if (length > distance)
            distance = length;
    }
    return distance;
}

// The widget must not be null. For a layout, the centre comes from the extent of its contents,
// which can differ from its content size.
Vec2 Layout::getWorldCenterPoint(Widget* widget) const
{
    auto* layout = dynamic_cast<Layout*>(widget);
    const Size size = layout ? layout->getLayoutAccumulatedSize() : widget->getContentSize();
    return widget->convertToWorldSpace(Vec2(size.width / 2.0f, size.height / 2.0f));
}

Size Layout::getLayoutAccumulatedSize() const
{
    Size size = Size::ZERO;
    int count = 0;
    for (Node* node : _children) {
        if (auto* layout = dynamic_cast<Layout*>(node)) {
            size = size + layout->getLayoutAccumulatedSize();
        } else if (auto* widget = dynamic_cast<Widget*>(node)) {
            count++;
            LayoutParameter* parameter = widget->getLayoutParameter();
            const Margin m = parameter ? parameter->getMargin() : Margin::ZERO;
            size = size + widget->getContentSize() + Size(m.right + m.left, m.top + m.bottom) * 0.5f;
        }
    }
    // Sums were taken on both axes, so the axis across the stacking direction is reduced to the
    // average. Three 100 by 40 widgets without margins in a VERTICAL layout sum to 300 by 120; 300
    // - 2 * 100 leaves 100 by 120. The count covers plain widgets, not nested layouts.
    if (count >= 1) {
        if (_layoutType == Type::VERTICAL)
            size.width = size.width - (count - 1) * (size.width / count);
        else if (_layoutType == Type::HORIZONTAL)
            size.height = size.height - (count - 1) * (size.height / count);
    }
    return size;
}

// Index 0 can also mean that nothing was found, which is why passFocusToChild calls
// checkFocusEnabledChild beforehand.
int Layout::findFirstFocusEnabledWidgetIndex()
{
    for (ssize_t index = 0; index < _children.size(); index++)
        if (focusableWidget(_children.at(index)))
            return static_cast<int>(index);
    return 0;
}

// Searches forward from the index and then wraps to the start, so the result is null only if no
// child is a widget. With a widget at index 1 only, index 2 yields that widget. Focusability is
// not checked here.
Widget* Layout::getChildWidgetByIndex(ssize_t index) const
{
    const ssize_t count = _children.size();
    for (ssize_t k = index < 0 ? 0 : index; k < count; k++)
        if (auto* widget = dynamic_cast<Widget*>(_children.at(k)))
            return widget;
    for (ssize_t k = 0; k < index && k < count; k++)
        if (auto* widget = dynamic_cast<Widget*>(_children.at(k)))
            return widget;
    return nullptr;
}

// Searches depth first and ignores whether the widget accepts focus, because it serves only as a
// reference position.
Widget* Layout::findFirstNonLayoutWidget()
{
    for (Node* node : _children) {
        if (auto* layout = dynamic_cast<Layout*>(node)) {
            if (Widget* found = layout->findFirstNonLayoutWidget())
                return found;
        } else if (auto* widget = dynamic_cast<Widget*>(node)) {
            return widget;
        }
    }
    return nullptr;
}

// Looks at direct children only. A focusable child layout counts even if it holds nothing
// focusable, so a descent into it may still come back up.
bool Layout::checkFocusEnabledChild() const
{
    for (Node* node : _children)
        if (focusableWidget(node))
            return true;
    return false;
}

Widget* Layout::getNextFocusedWidget(FocusDirection direction, Widget* current)
{
    return stepFocus(direction, current, 1);
}

Widget* Layout::getPreviousFocusedWidget(FocusDirection direction, Widget* current)
{
    return stepFocus(direction, current, -1);
}

// Walks from current until a focusable widget is met, skipping disabled ones. At the edge it wraps
// if this layout loops, stays if no enclosing layout can take the request, and otherwise passes
// the request up.
Widget* Layout::stepFocus(FocusDirection direction, Widget* current, int step)
{
    Widget* const requested = current;
    std::set<Widget*> examined;
    const ssize_t count = _children.size();
    for (;;) {
        const ssize_t index = _children.getIndex(current);
        const ssize_t nextIndex = step > 0 ? index + 1 : index - 1;
        // With three children, index 2 is past the end going forward (3 >= 3), and index 0 is past
        // it going backward (0 < 1).
        const bool pastEnd = step > 0 ? nextIndex >= count : index < 1;
        Widget* next = nullptr;
        if (!pastEnd) {
            next = getChildWidgetByIndex(nextIndex);
        } else if (_loopFocus) {
            if (!checkFocusEnabledChild())
                return isLayout(current) ? current : _focusedWidget;
            next = getChildWidgetByIndex(step > 0 ? 0 : count - 1);
        } else {
            if (isLastWidgetInContainer(current, direction) && !isWidgetAncestorSupportLoopFocus(this, direction))
                return isLayout(current) ? current : _focusedWidget;
            return Widget::findNextFocusedWidget(direction, this);
        }
        if (!next)
            return current;
        // Seeing a widget twice means the walk has come full circle without a focusable one. It
        // then returns the widget it started from, as current has moved on by now; without this
        // check the loop might not end.
        if (!examined.insert(next).second)
            return requested;
        if (next->isFocusEnabled()) {
            if (auto* layout = dynamic_cast<Layout*>(next)) {
                layout->_isFocusPassing = true;
                return layout->findNextFocusedWidget(direction, layout);
            }
            dispatchFocusEvent(current, next);
            return next;
        }
        current = next;
    }
}

// Climbs the enclosing layouts and is true only if the widget sits at the edge at each level whose
// axis matches the direction. For the last button of a row inside a column, RIGHT passes the row's
// test, skips the column's order and ends true at the top. An ABSOLUTE or RELATIVE parent gives
// false.
bool Layout::isLastWidgetInContainer(Widget* widget, FocusDirection direction) const
{
    auto* parent = dynamic_cast<Layout*>(widget->getParent());
    if (!parent)
        return true;
    const ssize_t index = parent->getChildren().getIndex(widget);
    const ssize_t count = parent->getChildren().size();
    if (parent->getLayoutType() == Type::HORIZONTAL) {
        switch (direction) {
        case FocusDirection::LEFT: return index == 0 && isLastWidgetInContainer(parent, direction);
        case FocusDirection::RIGHT: return index == count - 1 && isLastWidgetInContainer(parent, direction);
        case FocusDirection::UP:
        case FocusDirection::DOWN: return isLastWidgetInContainer(parent, direction);
        default: return false;
        }
    }
    if (parent->getLayoutType() == Type::VERTICAL) {
        switch (direction) {
        case FocusDirection::UP: return index == 0 && isLastWidgetInContainer(parent, direction);
        case FocusDirection::DOWN: return index == count - 1 && isLastWidgetInContainer(parent, direction);
        case FocusDirection::LEFT:
        case FocusDirection::RIGHT: return isLastWidgetInContainer(parent, direction);
        default: return false;
        }
    }
    return false;
}

bool Layout::isWidgetAncestorSupportLoopFocus(Widget* widget, FocusDirection direction) const
{
    Node* parent = widget->getParent();
    while (auto* layout = dynamic_cast<Layout*>(parent)) {
        // Advances before the tests below, since their continue statements would otherwise examine
        // the same layout forever.
        parent = layout->getParent();
        if (!layout->isLoopFocus())
            continue;
        const bool alongVertical = direction == FocusDirection::UP || direction == FocusDirection::DOWN;
        const bool alongHorizontal = direction == FocusDirection::LEFT || direction == FocusDirection::RIGHT;
        if (layout->getLayoutType() == Type::VERTICAL) {
            if (alongVertical)
                return true;
            continue;
        }
        if (layout->getLayoutType() == Type::HORIZONTAL) {
            if (alongHorizontal)
                return true;
            continue;
        }
        // A looping ABSOLUTE or RELATIVE ancestor ends the search, so looping layouts above it are
        // not considered; one that loops on the other axis is merely skipped.
        return false;
    }
    return false;
}

} // namespace ui
} // namespace e2d
