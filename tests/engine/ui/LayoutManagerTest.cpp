// Placement by the linear and relative layout managers, and the parameters a layout gives its
// children by its type.
#include <gtest/gtest.h>

#include "2d/Sprite.h"
#include "base/AutoreleasePool.h"
#include "ui/UILayout.h"

using namespace e2d;
using namespace e2d::ui;
using Align = RelativeLayoutParameter::RelativeAlign;
using Gravity = LinearLayoutParameter::LinearGravity;

namespace {

// Builds a 400 × 300 layout for each test and fills it with fixed-size widgets, whose layout
// parameters are then edited in place. The layout's type has to be set before child() is called
// with a margin, since the type decides which parameter a new child gets. Positions are read after
// doLayout(); they are widget centres, measured from the layout's bottom left with y running up.
class LayoutManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        layout = Layout::create();
        // Keeps the layout alive for the whole test whatever happens to the autorelease pool;
        // TearDown gives this reference back.
        layout->retain();
        layout->setContentSize(Size(400, 300));
    }
    void TearDown() override
    {
        layout->release();
        // No main loop runs here to drain the pool, so it is emptied by hand; otherwise
        // autoreleased objects would outlive their test.
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    Widget* child(const Size& size, const Margin& margin = Margin())
    {
        Widget* w = Widget::create();
        // Makes the widget keep the size set on the next line instead of taking one from its
        // content.
        w->ignoreContentAdaptWithSize(false);
        w->setContentSize(size);
        layout->addChild(w);
        // The parameter is looked up only after addChild, because joining the layout is what
        // supplies it. In an absolute layout there is none, and the margin is dropped.
        if (LayoutParameter* p = w->getLayoutParameter())
            p->setMargin(margin);
        return w;
    }
    // The cast is unchecked: valid only while the layout is HORIZONTAL or VERTICAL.
    LinearLayoutParameter* linear(Widget* w) { return static_cast<LinearLayoutParameter*>(w->getLayoutParameter()); }
    // Needs a RELATIVE layout, as the cast is unchecked. Each call overwrites both names too, so
    // leaving out an argument clears what an earlier call set.
    RelativeLayoutParameter* relative(Widget* w, Align align, const std::string& name = "",
                                      const std::string& to = "")
    {
        auto* p = static_cast<RelativeLayoutParameter*>(w->getLayoutParameter());
        p->setAlign(align);
        p->setRelativeName(name);
        p->setRelativeToWidgetName(to);
        return p;
    }
    Layout* layout = nullptr;
};

TEST_F(LayoutManagerTest, HorizontalPlacesChildrenLeftToRightWithMargins)
{
    layout->setLayoutType(Layout::Type::HORIZONTAL);
    Widget* a = child(Size(100, 40), Margin(10, 0, 5, 0));
    Widget* b = child(Size(50, 20), Margin(10, 0, 5, 0));
    Sprite* plain = Sprite::create();
    // A position no pass would produce, so that an untouched sprite can be told from one placed at
    // the origin.
    plain->setPosition(Vec2(-7, -7));
    layout->addChild(plain, 0);
    Widget* c = child(Size(20, 20), Margin(0, 7, 0, 0));
    linear(c)->setGravity(Gravity::BOTTOM);
    Widget* d = child(Size(20, 20));
    linear(d)->setGravity(Gravity::CENTER_VERTICAL);

    EXPECT_EQ(a->getPosition(), Vec2::ZERO);  // nothing moves before the pass
    layout->doLayout();
    // Left margin plus half the width: 10 + 50.
    EXPECT_FLOAT_EQ(a->getPositionX(), 60);
    EXPECT_FLOAT_EQ(a->getPositionY(), 300 - 0.5f * 40);
    EXPECT_FLOAT_EQ(b->getPositionX(), 100 + 10 + 5 + 10 + 25);
    EXPECT_FLOAT_EQ(b->getPositionY(), 300 - 0.5f * 20);
    // The sprite takes no room and stays where it was.
    EXPECT_EQ(plain->getPosition(), Vec2(-7, -7));
    // b ends at 150 + 25 = 175; its right margin of 5 and half of c's width give 190, with nothing
    // added for the sprite between them.
    EXPECT_FLOAT_EQ(c->getPositionX(), 175 + 5 + 10);
    // With BOTTOM gravity it is the top margin that is subtracted: 10 − 7 = 3, so c's lower edge
    // lies below the layout's.
    EXPECT_FLOAT_EQ(c->getPositionY(), 0.5f * 20 - 7);
    EXPECT_FLOAT_EQ(d->getPositionX(), 200 + 10);
    EXPECT_FLOAT_EQ(d->getPositionY(), 150);
}

TEST_F(LayoutManagerTest, VerticalStacksChildrenTopDownByGravity)
{
    layout->setLayoutType(Layout::Type::VERTICAL);
    Widget* a = child(Size(100, 40), Margin(3, 10, 0, 6));
    Widget* b = child(Size(50, 20), Margin(0, 4, 0, 0));
    linear(b)->setGravity(Gravity::RIGHT);
    Widget* c = child(Size(60, 20));
    linear(c)->setGravity(Gravity::CENTER_HORIZONTAL);
    layout->doLayout();
    // Top edge of a at H − mT.
    EXPECT_FLOAT_EQ(a->getTopBoundary(), 300 - 10);
    EXPECT_FLOAT_EQ(a->getPositionX(), 50 + 3);
    // b's top is mB(a) + mT(b) below a's bottom.
    EXPECT_FLOAT_EQ(b->getTopBoundary(), a->getBottomBoundary() - 6 - 4);
    // RIGHT gravity puts b's right edge on the layout's: 400 − 25 = 375.
    EXPECT_FLOAT_EQ(b->getPositionX(), 400 - 25);
    EXPECT_FLOAT_EQ(c->getTopBoundary(), b->getBottomBoundary());
    EXPECT_FLOAT_EQ(c->getPositionX(), 200);
}

TEST_F(LayoutManagerTest, RelativeAlignmentsAgainstTheParentAndASibling)
{
    // Child 40 × 20, anchor (0.5, 0.5), margins (1, 2, 3, 4); the sibling R is 100 × 50 at
    // the centre: L = 150, B = 125, R = 250, T = 175.
    struct Case {
        Align align;
        Vec2 expected;
    };
    // Margins push away from the edge that is aligned to, and a centred axis ignores them.
    // PARENT_TOP_RIGHT gives x = 400 − 20 − 3 = 377 and y = 300 − 10 − 2 = 288;
    // LOCATION_ABOVE_LEFTALIGN gives x = 150 + 20 + 1 = 171 and y = 175 + 10 + 4 = 189. The last
    // row is a value outside the named alignments, which ends at the origin.
    const Case cases[] = {
        {Align::NONE, Vec2(20 + 1, 290 - 2)},
        {Align::PARENT_TOP_LEFT, Vec2(21, 288)},
        {Align::PARENT_TOP_CENTER_HORIZONTAL, Vec2(200, 288)},
        {Align::PARENT_TOP_RIGHT, Vec2(380 - 3, 288)},
        {Align::PARENT_LEFT_CENTER_VERTICAL, Vec2(21, 150)},
        {Align::CENTER_IN_PARENT, Vec2(200, 150)},
        {Align::PARENT_RIGHT_CENTER_VERTICAL, Vec2(377, 150)},
        {Align::PARENT_LEFT_BOTTOM, Vec2(21, 10 + 4)},
        {Align::PARENT_BOTTOM_CENTER_HORIZONTAL, Vec2(200, 14)},
        {Align::PARENT_RIGHT_BOTTOM, Vec2(377, 14)},
        {Align::LOCATION_ABOVE_LEFTALIGN, Vec2(170 + 1, 185 + 4)},
        {Align::LOCATION_ABOVE_CENTER, Vec2(200, 189)},
        {Align::LOCATION_ABOVE_RIGHTALIGN, Vec2(230 - 3, 189)},
        {Align::LOCATION_LEFT_OF_TOPALIGN, Vec2(130 - 3, 165 - 2)},
        {Align::LOCATION_LEFT_OF_CENTER, Vec2(127, 150)},
        {Align::LOCATION_LEFT_OF_BOTTOMALIGN, Vec2(127, 135 + 4)},
        {Align::LOCATION_RIGHT_OF_TOPALIGN, Vec2(270 + 1, 163)},
        {Align::LOCATION_RIGHT_OF_CENTER, Vec2(271, 150)},
        {Align::LOCATION_RIGHT_OF_BOTTOMALIGN, Vec2(271, 139)},
        {Align::LOCATION_BELOW_LEFTALIGN, Vec2(171, 115 - 2)},
        {Align::LOCATION_BELOW_CENTER, Vec2(200, 113)},
        {Align::LOCATION_BELOW_RIGHTALIGN, Vec2(227, 113)},
        {static_cast<Align>(22), Vec2(0, 0)},
    };
    layout->setLayoutType(Layout::Type::RELATIVE);
    Widget* sibling = child(Size(100, 50));
    relative(sibling, Align::CENTER_IN_PARENT, "R");
    Widget* w = child(Size(40, 20), Margin(1, 2, 3, 4));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        relative(w, c.align, "", "R");
        // Starts off the origin, so the (0, 0) expected in the last case must have been written by
        // the pass.
        w->setPosition(Vec2(-1, -1));
        // Asks for a new pass in each round; doLayout() does nothing when the layout has not
        // changed since the last one, and moving a child is not such a change.
        layout->setLayoutType(Layout::Type::RELATIVE);
        layout->doLayout();
        EXPECT_FLOAT_EQ(w->getPositionX(), c.expected.x);
        EXPECT_FLOAT_EQ(w->getPositionY(), c.expected.y);
    }
}

TEST_F(LayoutManagerTest, RelativeChainsMissingNamesCyclesAndDuplicates)
{
    layout->setLayoutType(Layout::Type::RELATIVE);
    // B (listed first) above A, A at the top left: the second sweep places B.
    Widget* b = child(Size(20, 20));
    relative(b, Align::LOCATION_ABOVE_LEFTALIGN, "B", "A");
    Widget* a = child(Size(40, 40));
    relative(a, Align::PARENT_LEFT_BOTTOM, "A");
    // Two widgets naming each other are never placed.
    Widget* x = child(Size(10, 10));
    relative(x, Align::LOCATION_BELOW_CENTER, "X", "Y");
    Widget* y = child(Size(10, 10));
    relative(y, Align::LOCATION_BELOW_CENTER, "Y", "X");
    // Distinct non-zero positions show that the pass leaves both widgets alone rather than
    // resetting them.
    x->setPosition(Vec2(-5, -5));
    y->setPosition(Vec2(-6, -6));
    // A code-11 child with no relative-to name lands at (0, mB).
    Widget* lone = child(Size(10, 10), Margin(0, 0, 0, 9));
    relative(lone, Align::LOCATION_ABOVE_CENTER, "lone");
    // Two siblings named "D": the earlier one is the relative widget.
    Widget* d1 = child(Size(10, 10));
    relative(d1, Align::PARENT_TOP_RIGHT, "D");
    Widget* d2 = child(Size(10, 10));
    relative(d2, Align::PARENT_LEFT_BOTTOM, "D");
    Widget* follower = child(Size(10, 10));
    relative(follower, Align::LOCATION_BELOW_LEFTALIGN, "F", "D");

    layout->doLayout();
    EXPECT_EQ(a->getPosition(), Vec2(20, 20));
    // A spans 0 to 40 on both axes, so B's centre is half its own size in from A's left edge and
    // above A's top.
    EXPECT_EQ(b->getPosition(), Vec2(10, 40 + 10));
    EXPECT_EQ(x->getPosition(), Vec2(-5, -5));
    EXPECT_EQ(y->getPosition(), Vec2(-6, -6));
    EXPECT_EQ(lone->getPosition(), Vec2(0, 9));
    EXPECT_EQ(d1->getPosition(), Vec2(395, 295));
    // d1's left edge is 390 and its bottom 290, giving (395, 285). Following d2 at the bottom left
    // would give (5, −5) instead.
    EXPECT_EQ(follower->getPosition(), Vec2(395, 290 - 5));
}

TEST_F(LayoutManagerTest, LayoutTypeSuppliesParametersAndPassesRunOncePerChange)
{
    Widget* w = child(Size(10, 10));
    EXPECT_EQ(w->getLayoutParameter(), nullptr);  // absolute layouts give none
    auto* rel = RelativeLayoutParameter::create();
    // Attached while the layout is still absolute, to see whether the later change of type
    // discards it.
    w->setLayoutParameter(rel);
    layout->setLayoutType(Layout::Type::VERTICAL);
    // Without an argument the getter returns the parameter matching the layout's current type; the
    // relative one stays stored under its own type.
    ASSERT_NE(dynamic_cast<LinearLayoutParameter*>(w->getLayoutParameter()), nullptr);
    EXPECT_EQ(w->getLayoutParameter(LayoutParameter::Type::RELATIVE), rel);

    layout->doLayout();
    EXPECT_FLOAT_EQ(w->getPositionY(), 295);
    // No change since the pass: the next one does nothing.
    w->setPosition(Vec2(1, 1));
    layout->doLayout();
    EXPECT_EQ(w->getPosition(), Vec2(1, 1));
    // A new child marks the layout for another pass.
    layout->addChild(Sprite::create());
    layout->doLayout();
    // Back from 1 to 300 − 5, so even a child that is not a widget triggers the pass.
    EXPECT_FLOAT_EQ(w->getPositionY(), 295);
}

}  // namespace
