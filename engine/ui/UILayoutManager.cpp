/*
 * Places a container's children by one of three rules: a row, a column, or alignment to the
 * container or a named sibling. The two linear managers walk the children once, carrying a running
 * edge in a local variable, so they keep no state between calls. The relative manager sweeps its
 * children repeatedly, since a child may depend on a sibling later in the list, and its methods
 * share the current child, its position and the sibling's parameter through members. Nodes that
 * are not widgets, or whose layout parameter is of another kind, are skipped and keep their
 * position.
 */
#include "ui/UILayoutManager.h"

#include "ui/UILayoutParameter.h"
#include "ui/UIWidget.h"

namespace e2d {
namespace ui {

namespace {
// The new object goes to the autorelease pool, so a caller that wants to keep it for longer must
// retain it.
template <class T>
T* createManager()
{
    T* manager = new T();
    manager->autorelease();
    return manager;
}

// The child as a widget when its current parameter is a linear one.
Widget* linearChild(Node* node, LinearLayoutParameter** parameter)
{
    // A null node also ends here, since dynamic_cast of a null pointer yields null; the out
    // parameter is then left untouched.
    auto* widget = dynamic_cast<Widget*>(node);
    if (!widget)
        return nullptr;
    *parameter = dynamic_cast<LinearLayoutParameter*>(widget->getLayoutParameter());
    // A widget without a parameter, or with one of another kind, gives a null cast, so whenever a
    // widget is returned the out parameter is usable.
    return *parameter ? widget : nullptr;
}
}  // namespace

LinearHorizontalLayoutManager* LinearHorizontalLayoutManager::create()
{
    return createManager<LinearHorizontalLayoutManager>();
}

// Packs the children rightward from x = 0 in list order. Gravity decides just the vertical place
// here; a value other than BOTTOM or CENTER_VERTICAL, such as LEFT or NONE, puts the child at the
// top.
void LinearHorizontalLayoutManager::doLayout(LayoutProtocol* layout)
{
    const Size layoutSize = layout->getLayoutContentSize();
    // Held by value, so a change to the container's own list during the loop cannot invalidate the
    // iteration.
    const Vector<Node*> container = layout->getLayoutElements();
    float leftBoundary = 0.0f;
    for (Node* node : container) {
        LinearLayoutParameter* parameter = nullptr;
        Widget* child = linearChild(node, &parameter);
        if (!child)
            continue;
        const Vec2 ap = child->getAnchorPoint();
        const Size cs = child->getContentSize();
        // A position is where the anchor point goes, so the anchor's share of the width is added
        // to bring the left edge onto the boundary: boundary 65, width 40 and anchor 0.5 give 85.
        float finalPosX = leftBoundary + ap.x * cs.width;
        float finalPosY;
        switch (parameter->getGravity()) {
        case LinearLayoutParameter::LinearGravity::BOTTOM:
            finalPosY = ap.y * cs.height;
            break;
        case LinearLayoutParameter::LinearGravity::CENTER_VERTICAL:
            // Centres the box whatever its anchor: container height 100, child height 20 and
            // anchor 0.25 give 50 - 5 = 45, so the child spans 40 to 60.
            finalPosY = layoutSize.height / 2.0f - cs.height * (0.5f - ap.y);
            break;
        default:
            finalPosY = layoutSize.height - (1.0f - ap.y) * cs.height;
            break;
        }
        // Margins come after the alignment; the top one is subtracted because y grows upward.
        const Margin& margin = parameter->getMargin();
        finalPosX += margin.left;
        finalPosY -= margin.top;
        child->setPosition(Vec2(finalPosX, finalPosY));
        // Must follow setPosition, because the boundary is asked of the child already placed. The
        // next child adds its own left margin to this edge, so neighbouring margins add up: 5 on
        // the right and 10 on the left leave 15.
        leftBoundary = child->getRightBoundary() + margin.right;
    }
}

LinearVerticalLayoutManager* LinearVerticalLayoutManager::create()
{
    return createManager<LinearVerticalLayoutManager>();
}

// Stacks the children downward from the container's top edge in list order. Gravity decides just
// the horizontal place; a value other than RIGHT or CENTER_HORIZONTAL puts the child at the left.
void LinearVerticalLayoutManager::doLayout(LayoutProtocol* layout)
{
    const Size layoutSize = layout->getLayoutContentSize();
    const Vector<Node*> container = layout->getLayoutElements();
    float topBoundary = layoutSize.height;
    for (Node* node : container) {
        LinearLayoutParameter* parameter = nullptr;
        Widget* child = linearChild(node, &parameter);
        if (!child)
            continue;
        const Vec2 ap = child->getAnchorPoint();
        const Size cs = child->getContentSize();
        float finalPosX;
        switch (parameter->getGravity()) {
        case LinearLayoutParameter::LinearGravity::RIGHT:
            finalPosX = layoutSize.width - (1.0f - ap.x) * cs.width;
            break;
        case LinearLayoutParameter::LinearGravity::CENTER_HORIZONTAL:
            finalPosX = layoutSize.width / 2.0f - cs.width * (0.5f - ap.x);
            break;
        default:
            finalPosX = ap.x * cs.width;
            break;
        }
        const Margin& margin = parameter->getMargin();
        finalPosX += margin.left;
        // The part of the child above its anchor must fit below the boundary. With boundary 200,
        // height 40, anchor 0.5 and top margin 10, y is 200 - 20 - 10 = 170.
        const float finalPosY = topBoundary - (1.0f - ap.y) * cs.height - margin.top;
        child->setPosition(Vec2(finalPosX, finalPosY));
        // The child's bottom edge less its bottom margin is the next start: 170 - 20 - 5 = 145 for
        // a bottom margin of 5.
        topBoundary = child->getPosition().y - ap.y * cs.height - margin.bottom;
    }
}

RelativeLayoutManager* RelativeLayoutManager::create()
{
    // The constructor is private, so the createManager helper cannot be used and its steps are
    // repeated here.
    RelativeLayoutManager* manager = new RelativeLayoutManager();
    manager->autorelease();
    return manager;
}

// Collects the children this pass will place and counts them; the count later limits the number of
// sweeps. It appends to the list and adds to the counter, so both must be empty and zero on entry,
// as doLayout leaves them.
void RelativeLayoutManager::getAllWidgets(LayoutProtocol* layout)
{
    for (Node* node : layout->getLayoutElements()) {
        auto* child = dynamic_cast<Widget*>(node);
        if (!child)
            continue;
        auto* parameter = dynamic_cast<RelativeLayoutParameter*>(child->getLayoutParameter());
        if (!parameter)
            continue;
        // The flag lives in the parameter and is still true from an earlier pass, so without this
        // reset the child would be passed over.
        parameter->_put = false;
        _unlayoutChildCount++;
        _widgetChildren.pushBack(child);
    }
}

Widget* RelativeLayoutManager::getRelativeWidget(Widget* widget)
{
    auto* parameter = dynamic_cast<RelativeLayoutParameter*>(widget->getLayoutParameter());
    const std::string& name = parameter->getRelativeToWidgetName();
    if (name.empty())
        return nullptr;
    // Only collected children are searched, so a sibling without a relative parameter is not found
    // by name. If two share a name, the first in list order wins.
    for (Widget* sibling : _widgetChildren) {
        auto* rlp = dynamic_cast<RelativeLayoutParameter*>(sibling->getLayoutParameter());
        if (rlp && rlp->getRelativeName() == name) {
            // Set only together with a non-null result; after a null result it may still hold the
            // sibling of an earlier lookup, so callers must check the returned widget first.
            _relativeWidgetLP = rlp;
            return sibling;
        }
    }
    return nullptr;
}

bool RelativeLayoutManager::caculateFinalPositionWithRelativeWidget(LayoutProtocol* layout)
{
    using Align = RelativeLayoutParameter::RelativeAlign;
    const Vec2 ap = _widget->getAnchorPoint();
    const Size cs = _widget->getContentSize();
    const Size ls = layout->getLayoutContentSize();
    // The zeros matter when no case below assigns a position, as for a sibling alignment whose
    // sibling is not found: that child lands at the origin, shifted by its margins.
    _finalPositionX = 0.0f;
    _finalPositionY = 0.0f;

    auto* parameter = dynamic_cast<RelativeLayoutParameter*>(_widget->getLayoutParameter());
    const Align align = parameter->getAlign();
    const int code = static_cast<int>(align);
    Widget* relative = nullptr;
    // Codes 10 to 21 are the LOCATION values, which align to a sibling; 0 to 9 need just the
    // container. The range depends on the order of the enumerators.
    if (code >= 10 && code <= 21) {
        relative = getRelativeWidget(_widget);
        // A relative widget not placed yet holds this child back to a later sweep.
        if (relative && !_relativeWidgetLP->_put)
            return false;
    }
    // The six candidate coordinates put the child's box, not its anchor, against an edge or the
    // middle. In a container 200 wide, a child 40 wide with anchor 0.5 gets leftX 20, centreX 100
    // and rightX 180.
    const float topY = ls.height - (1.0f - ap.y) * cs.height;
    const float middleY = ls.height * 0.5f - cs.height * (0.5f - ap.y);
    const float bottomY = ap.y * cs.height;
    const float leftX = ap.x * cs.width;
    const float centreX = ls.width * 0.5f - cs.width * (0.5f - ap.x);
    const float rightX = ls.width - (1.0f - ap.x) * cs.width;

    switch (align) {
    case Align::NONE:
    case Align::PARENT_TOP_LEFT: _finalPositionX = leftX; _finalPositionY = topY; break;
    case Align::PARENT_TOP_CENTER_HORIZONTAL: _finalPositionX = centreX; _finalPositionY = topY; break;
    case Align::PARENT_TOP_RIGHT: _finalPositionX = rightX; _finalPositionY = topY; break;
    case Align::PARENT_LEFT_CENTER_VERTICAL: _finalPositionX = leftX; _finalPositionY = middleY; break;
    case Align::CENTER_IN_PARENT: _finalPositionX = centreX; _finalPositionY = middleY; break;
    case Align::PARENT_RIGHT_CENTER_VERTICAL: _finalPositionX = rightX; _finalPositionY = middleY; break;
    case Align::PARENT_LEFT_BOTTOM: _finalPositionX = leftX; _finalPositionY = bottomY; break;
    case Align::PARENT_BOTTOM_CENTER_HORIZONTAL: _finalPositionX = centreX; _finalPositionY = bottomY; break;
    case Align::PARENT_RIGHT_BOTTOM: _finalPositionX = rightX; _finalPositionY = bottomY; break;
    default:
        if (code >= 10 && code <= 21 && relative) {
            // These edges are final, because a sibling not yet placed has already made the method
            // return false.
            const float L = relative->getLeftBoundary();
            const float B = relative->getBottomBoundary();
            const float R = relative->getRightBoundary();
            const float T = relative->getTopBoundary();
            const Size rs = relative->getContentSize();
            // Centres the child on the sibling for any anchor: L 50, sibling width 40, child width
            // 20 and anchor 0 give 50 + 20 + 0 - 10 = 60, so the child spans 60 to 80 around the
            // middle at 70.
            const float alignedCentreX = L + rs.width * 0.5f + ap.x * cs.width - cs.width * 0.5f;
            const float alignedMiddleY = B + rs.height * 0.5f + ap.y * cs.height - cs.height * 0.5f;
            switch (align) {
            case Align::LOCATION_ABOVE_LEFTALIGN: _finalPositionX = L + ap.x * cs.width; _finalPositionY = T + ap.y * cs.height; break;
            case Align::LOCATION_ABOVE_CENTER: _finalPositionX = alignedCentreX; _finalPositionY = T + ap.y * cs.height; break;
            case Align::LOCATION_ABOVE_RIGHTALIGN: _finalPositionX = R - (1.0f - ap.x) * cs.width; _finalPositionY = T + ap.y * cs.height; break;
            case Align::LOCATION_LEFT_OF_TOPALIGN: _finalPositionX = L - (1.0f - ap.x) * cs.width; _finalPositionY = T - (1.0f - ap.y) * cs.height; break;
            case Align::LOCATION_LEFT_OF_CENTER: _finalPositionX = L - (1.0f - ap.x) * cs.width; _finalPositionY = alignedMiddleY; break;
            case Align::LOCATION_LEFT_OF_BOTTOMALIGN: _finalPositionX = L - (1.0f - ap.x) * cs.width; _finalPositionY = B + ap.y * cs.height; break;
            case Align::LOCATION_RIGHT_OF_TOPALIGN: _finalPositionX = R + ap.x * cs.width; _finalPositionY = T - (1.0f - ap.y) * cs.height; break;
            case Align::LOCATION_RIGHT_OF_CENTER: _finalPositionX = R + ap.x * cs.width; _finalPositionY = alignedMiddleY; break;
            case Align::LOCATION_RIGHT_OF_BOTTOMALIGN: _finalPositionX = R + ap.x * cs.width; _finalPositionY = B + ap.y * cs.height; break;
            case Align::LOCATION_BELOW_LEFTALIGN: _finalPositionX = L + ap.x * cs.width; _finalPositionY = B - (1.0f - ap.y) * cs.height; break;
            case Align::LOCATION_BELOW_CENTER: _finalPositionX = alignedCentreX; _finalPositionY = B - (1.0f - ap.y) * cs.height; break;
            case Align::LOCATION_BELOW_RIGHTALIGN: _finalPositionX = R - (1.0f - ap.x) * cs.width; _finalPositionY = B - (1.0f - ap.y) * cs.height; break;
            default: break;
            }
        }
        break;
    }
    return true;
}

void RelativeLayoutManager::caculateFinalPositionWithRelativeAlign()
{
    using Align = RelativeLayoutParameter::RelativeAlign;
    auto* parameter = dynamic_cast<RelativeLayoutParameter*>(_widget->getLayoutParameter());
    const Margin m = parameter->getMargin();
    // Which margins move the child, by alignment: left, right, top, bottom.
    struct Shift { bool left, right, top, bottom; };
    // Indexed by the numeric value of RelativeAlign, so the rows must stay in enumerator order.
    // Row 13, LOCATION_LEFT_OF_TOPALIGN, uses right and top: the right margin opens a gap to the
    // sibling and the top margin lowers the child from the shared top edge.
    static const Shift kShifts[22] = {
        {true, false, true, false},  {true, false, true, false},  {false, false, true, false},
        {false, true, true, false},  {true, false, false, false}, {false, false, false, false},
        {false, true, false, false}, {true, false, false, true},  {false, false, false, true},
        {false, true, false, true},  {true, false, false, true},  {false, false, false, true},
        {false, true, false, true},  {false, true, true, false},  {false, true, false, false},
        {false, true, false, true},  {true, false, true, false},  {true, false, false, false},
        {true, false, false, true},  {true, false, true, false},  {false, false, true, false},
        {false, true, true, false},
    };
    const int code = static_cast<int>(parameter->getAlign());
    // Keeps the index inside the 22 rows.
    if (code < 0 || code > static_cast<int>(Align::LOCATION_BELOW_RIGHTALIGN))
        return;
    const Shift& s = kShifts[code];
    if (s.left) _finalPositionX += m.left;
    if (s.right) _finalPositionX -= m.right;
    if (s.top) _finalPositionY -= m.top;
    if (s.bottom) _finalPositionY += m.bottom;
}

void RelativeLayoutManager::doLayout(LayoutProtocol* layout)
{
    getAllWidgets(layout);
    // One sweep per child is enough for the longest chain. If C depends on B, B on A, and the list
    // runs C, B, A, the sweeps place A, then B, then C. Children that wait on each other in a
    // circle are never placed and keep their position, but the loop still ends.
    while (_unlayoutChildCount > 0) {
        for (Widget* child : _widgetChildren) {
            _widget = child;
            auto* parameter = dynamic_cast<RelativeLayoutParameter*>(child->getLayoutParameter());
            if (parameter->_put)
                continue;
            if (!caculateFinalPositionWithRelativeWidget(layout))
                continue;
            caculateFinalPositionWithRelativeAlign();
            child->setPosition(Vec2(_finalPositionX, _finalPositionY));
            // Set after setPosition, so that a sibling waiting for this child reads its new edges,
            // possibly within the same sweep.
            parameter->_put = true;
        }
        // Counts sweeps, not placed children, and so reaches zero even when a child stays
        // unplaced.
        _unlayoutChildCount--;
    }
    // Readies the manager for another pass: leftover children would be collected twice, and the
    // pointers would outlast the widgets they refer to.
    _widgetChildren.clear();
    _widget = nullptr;
    _relativeWidgetLP = nullptr;
}

} // namespace ui
} // namespace e2d
