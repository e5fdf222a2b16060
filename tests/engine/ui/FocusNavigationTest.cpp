// Directional focus through layouts: along the children, looping, skipping widgets that take
// no focus, climbing to the parent layout and passing into a child layout.
#include "UIFixture.h"

#include "base/AutoreleasePool.h"
#include "base/EventFocus.h"
#include "base/EventListener.h"

using namespace e2d;
using namespace e2d::ui;
using Dir = Widget::FocusDirection;

namespace {

// Records the focus events the director's dispatcher delivers.
class FocusRecorder : public EventListener {
public:
    // Each delivered event is appended to `seen` as a pair, loser first and getter second. The
    // lambda keeps only the raw pointer, so the vector must live as long as the listener can still
    // be called.
    static FocusRecorder* create(std::vector<std::pair<Widget*, Widget*>>* seen)
    {
        auto* l = new FocusRecorder();
        l->init(Type::FOCUS, kListenerIdFocus, [seen](Event* e) {
            auto* f = static_cast<EventFocus*>(e);
            seen->push_back({f->getWidgetLoseFocus(), f->getWidgetGetFocus()});
        });
        l->autorelease();
        return l;
    }
    bool checkAvailable() override { return true; }
    // There is no copy to hand out: a caller that clones this listener gets null.
    EventListener* clone() override { return nullptr; }
};

// Tests build a small widget tree under `scene`, put the focus somewhere with focus(), send a
// request and then compare the returned widget, the focused widget and `events`.
class FocusNavigationTest : public e2dtest::UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        dispatcher->addEventListenerWithSceneGraphPriority(FocusRecorder::create(&events), scene);
    }
    void TearDown() override
    {
        // The class-wide focused widget must not outlive the scene of this test.
        scene->removeAllChildren();
        UITest::TearDown();
    }
    // The parent takes the new layout as a child, so the returned pointer is only for use while
    // the tree stands. The width of 600 leaves room for several 50-wide buttons in a row.
    Layout* layout(Node* parent, Layout::Type type, const Vec2& at = Vec2::ZERO)
    {
        Layout* l = Layout::create();
        l->setLayoutType(type);
        l->setContentSize(Size(600, 100));
        l->setPosition(at);
        parent->addChild(l);
        return l;
    }
    // A bare Widget is enough, since the tests need only something that can hold focus. Its name
    // shows up in the strings the callback test compares.
    Widget* button(Layout* parent, const char* name)
    {
        Widget* w = Widget::create();
        w->ignoreContentAdaptWithSize(false);
        w->setContentSize(Size(50, 50));
        w->setName(name);
        parent->addChild(w);
        return w;
    }
    // Gives w the focus with no loser, then drops the event this causes, so that a later count
    // covers only what the test itself does. Focus callbacks already set on w would receive a null
    // loser.
    void focus(Widget* w)
    {
        w->dispatchFocusEvent(nullptr, w);
        events.clear();
    }
    std::vector<std::pair<Widget*, Widget*>> events;
};

TEST_F(FocusNavigationTest, RightMovesAlongAndLoopsWhenAsked)
{
    Layout* row = layout(scene, Layout::Type::HORIZONTAL);
    Widget* a = button(row, "a");
    Widget* b = button(row, "b");
    Widget* c = button(row, "c");
    frame();
    focus(b);
    // The call does more than look up a neighbour: it also moves the focus and sends the event, as
    // the checks below show.
    EXPECT_EQ(b->findNextFocusedWidget(Dir::RIGHT, b), c);
    EXPECT_TRUE(c->isFocused());
    EXPECT_FALSE(b->isFocused());
    EXPECT_EQ(Widget::getCurrentFocusedWidget(), c);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(b, c));

    // Loop off and no looping ancestor: the focus stays.
    events.clear();
    // Having nowhere to go is reported by returning the asking widget, not null.
    EXPECT_EQ(c->findNextFocusedWidget(Dir::RIGHT, c), c);
    EXPECT_TRUE(events.empty());

    row->setLoopFocus(true);
    EXPECT_EQ(c->findNextFocusedWidget(Dir::RIGHT, c), a);
    EXPECT_EQ(Widget::getCurrentFocusedWidget(), a);
    // Left from the first child loops to the last.
    EXPECT_EQ(a->findNextFocusedWidget(Dir::LEFT, a), c);
}

TEST_F(FocusNavigationTest, AWidgetThatTakesNoFocusIsSkippedWithoutAnEvent)
{
    Layout* row = layout(scene, Layout::Type::HORIZONTAL);
    Widget* a = button(row, "a");
    Widget* b = button(row, "b");
    Widget* c = button(row, "c");
    frame();
    b->setFocusEnabled(false);
    focus(a);
    EXPECT_EQ(a->findNextFocusedWidget(Dir::RIGHT, a), c);
    // A single pair (a, c) shows that b was passed over, not focused and left again, which would
    // give (a, b) and (b, c).
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(a, c));
}

TEST_F(FocusNavigationTest, AtTheEndTheRequestClimbsToTheParentLayout)
{
    Layout* outer = layout(scene, Layout::Type::HORIZONTAL);
    // The tree is outer[row[a, c], d]. Looping is off in row, so a request going right from c
    // finds nothing there, and outer answers with d, the sibling after row.
    Layout* row = layout(outer, Layout::Type::HORIZONTAL);
    button(row, "a");
    Widget* c = button(row, "c");
    Widget* d = button(outer, "d");
    frame();
    focus(c);
    EXPECT_EQ(c->findNextFocusedWidget(Dir::RIGHT, c), d);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(c, d));
}

TEST_F(FocusNavigationTest, AChildLayoutPassesTheFocusToItsNearestChild)
{
    Layout* outer = layout(scene, Layout::Type::HORIZONTAL);
    Widget* d = button(outer, "d");
    Layout* row = layout(outer, Layout::Type::HORIZONTAL);
    Widget* a = button(row, "a");
    button(row, "b");
    frame();
    focus(d);
    // The request goes from d to row and on to a, the child on the side it enters from. The one
    // event is (d, a): row never appears in it as a getter.
    EXPECT_EQ(d->findNextFocusedWidget(Dir::RIGHT, d), a);
    EXPECT_TRUE(a->isFocused());
    EXPECT_FALSE(d->isFocused());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(d, a));
}

TEST_F(FocusNavigationTest, PlainNodesAndUnfocusableWidgetsDoNotMakeTheRequestCircle)
{
    Layout* row = layout(scene, Layout::Type::HORIZONTAL);
    // Looping is what could make this endless: going right from a passes a plain node, b and
    // another plain node, then comes round to a, with no candidate met.
    row->setLoopFocus(true);
    Widget* a = button(row, "a");
    row->addChild(Node::create());
    Widget* b = button(row, "b");
    row->addChild(Node::create());
    frame();
    focus(a);
    // Done after focus(a), so a holds the focus while no longer accepting it, and even the
    // starting widget cannot end the search as a valid target.
    a->setFocusEnabled(false);
    b->setFocusEnabled(false);
    EXPECT_EQ(a->findNextFocusedWidget(Dir::RIGHT, a), a);
    EXPECT_TRUE(events.empty());
}

TEST_F(FocusNavigationTest, DispatchRunsBothCallbacksGetterFirstAndSendsOneEvent)
{
    Layout* row = layout(scene, Layout::Type::HORIZONTAL);
    Widget* a = button(row, "a");
    Widget* b = button(row, "b");
    focus(a);
    std::vector<std::string> calls;
    // Set only after focus(a), because these lambdas dereference both widgets and focus() passes a
    // null loser. Each entry reads owner, colon, loser, getter: "b:ab" is b's callback told that a
    // lost to b.
    a->onFocusChanged = [&calls](Widget* lost, Widget* got) { calls.push_back("a:" + lost->getName() + got->getName()); };
    b->onFocusChanged = [&calls](Widget* lost, Widget* got) { calls.push_back("b:" + lost->getName() + got->getName()); };
    // Loser and getter are the same widget, so nothing has changed and neither callbacks nor event
    // follow.
    a->dispatchFocusEvent(a, a);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(events.empty());
    a->dispatchFocusEvent(a, b);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:ab", "a:ab"}));
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(FocusNavigationTest, DestroyingTheFocusedWidgetLeavesNone)
{
    Layout* row = layout(scene, Layout::Type::HORIZONTAL);
    Widget* a = button(row, "a");
    focus(a);
    EXPECT_EQ(Widget::getCurrentFocusedWidget(), a);
    // Detaching alone does not destroy a, as the autorelease pool still holds a reference from its
    // creation. Once the pool is cleared the pointer dangles and must not be used.
    row->removeChild(a);
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();  // the last reference goes here
    EXPECT_EQ(Widget::getCurrentFocusedWidget(), nullptr);
}

}  // namespace

TEST_F(FocusNavigationTest, LayoutsThatHandTheRequestBackAndForthStopAtTheNestingCap)
{
    // The row's only focusable child is a layout with nothing to focus: the row passes the
    // request into it, it hands the request back up, the row passes it in again, and so on.
    // Without a bound this overflows the stack.
    Layout* row = layout(scene, Layout::Type::HORIZONTAL);
    Layout* empty = layout(row, Layout::Type::HORIZONTAL);
    empty->addChild(Node::create());
    frame();
    // One direction runs along the rows and the other across them, so both ways of handling a
    // request are held to the bound.
    for (Dir direction : {Dir::RIGHT, Dir::DOWN}) {
        focus(row);
        // The returned widget is not proof of a move here: `empty` comes back although the focus
        // stays on row and no event is sent.
        EXPECT_EQ(row->findNextFocusedWidget(direction, row), empty) << int(direction);
        EXPECT_TRUE(events.empty()) << int(direction);
        EXPECT_EQ(Widget::getCurrentFocusedWidget(), row) << int(direction);
    }

    // The bound is on nesting, not on requests: a request after those runs normally.
    Layout* other = layout(scene, Layout::Type::HORIZONTAL, Vec2(0, 200));
    Widget* a = button(other, "a");
    Widget* b = button(other, "b");
    frame();
    focus(a);
    // Were the nesting count left raised by the requests above, this ordinary step from a to b
    // could be cut short.
    EXPECT_EQ(a->findNextFocusedWidget(Dir::RIGHT, a), b);
    EXPECT_EQ(events.size(), 1u);
}
