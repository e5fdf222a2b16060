#pragma once
// Placement rules of the layout container: one after another from left to right, from top to
// bottom, or each child aligned to the container or to a named sibling.
#include "base/Ref.h"
#include "base/Vector.h"
#include "math/Size.h"
#include "math/Vec2.h"
// Vector<Widget*> needs the complete widget type.
#include "ui/UIWidget.h"

namespace e2d {

class Node;

namespace ui {

class RelativeLayoutParameter;

// What a layout manager sees of its container.
class LayoutProtocol {
public:
    virtual ~LayoutProtocol() {}
    virtual class LayoutManager* createLayoutManager() = 0;
    virtual Size getLayoutContentSize() const = 0;
    virtual const Vector<Node*>& getLayoutElements() const = 0;
    virtual void doLayout() = 0;
};

class LayoutManager : public Ref {
public:
    ~LayoutManager() override {}
    virtual void doLayout(LayoutProtocol* layout) = 0;
};

class LinearHorizontalLayoutManager : public LayoutManager {
public:
    static LinearHorizontalLayoutManager* create();
    void doLayout(LayoutProtocol* layout) override;
};

class LinearVerticalLayoutManager : public LayoutManager {
public:
    static LinearVerticalLayoutManager* create();
    void doLayout(LayoutProtocol* layout) override;
};

class RelativeLayoutManager : public LayoutManager {
public:
    static RelativeLayoutManager* create();
    void doLayout(LayoutProtocol* layout) override;

private:
    RelativeLayoutManager()
        : _unlayoutChildCount(0), _widget(nullptr), _finalPositionX(0), _finalPositionY(0), _relativeWidgetLP(nullptr)
    {
    }

    void getAllWidgets(LayoutProtocol* layout);
    Widget* getRelativeWidget(Widget* widget);
    // The position before margins; false when the child must wait for its relative widget.
    bool caculateFinalPositionWithRelativeWidget(LayoutProtocol* layout);
    void caculateFinalPositionWithRelativeAlign();

    long long _unlayoutChildCount;
    Vector<Widget*> _widgetChildren;
    Widget* _widget;
    float _finalPositionX;
    float _finalPositionY;
    RelativeLayoutParameter* _relativeWidgetLP;
};

} // namespace ui
} // namespace e2d
