// Touch claim, highlight and the reports of a widget; propagation up its widget chain; hit
// tests through clipping layouts.
#include "UIFixture.h"

#include "2d/Sprite.h"

using namespace e2d;
using namespace e2d::ui;
using e2dtest::Events;
using e2dtest::RecordingWidget;

namespace {

// Sends touches at scene points and checks which widget claims them, what it reports and what gets
// past it. Each test builds widgets under the fixture's scene, plays the phases with at() and
// compares the recorded events: 0 for begin, 1 for move, 2 for a release inside, 3 for a release
// outside or a cancel. A listener named "behind" on the scene serves as the counter-check. It logs
// a touch that no widget claimed and stays silent when one did.
class WidgetTouchTest : public e2dtest::UITest {
protected:
    // A touch-enabled 100 × 100 widget whose bottom-left corner is at the scene point.
    RecordingWidget* widgetAt(Node* parent, float x, float y)
    {
        RecordingWidget* w = RecordingWidget::create();
        // With the anchor at zero the position is the corner itself, so a widget placed at (100,
        // 100) covers 100 to 200 on both axes. The tests pick their points from that.
        w->setAnchorPoint(Vec2::ZERO);
        w->setPosition(Vec2(x, y));
        w->setTouchEnabled(true);
        parent->addChild(w);
        return w;
    }
    // The rectangle is in the parent's coordinates, so nested layouts add up their origins.
    Layout* clippingLayout(Node* parent, const Rect& r)
    {
        Layout* layout = Layout::create();
        layout->setContentSize(r.size);
        layout->setPosition(r.origin);
        layout->setClippingEnabled(true);
        parent->addChild(layout);
        return layout;
    }
};

TEST_F(WidgetTouchTest, ClickReportsAndHighlightFollowTheFinger)
{
    RecordingWidget* w = widgetAt(scene, 100, 100);
    oneByOne(scene, "behind");
    at("begin", 150, 150);
    EXPECT_TRUE(w->isHighlighted());
    // The finger has left the 100 to 200 square. The look goes back to normal, but the touch stays
    // claimed, so moving back to 160 presses the widget again.
    at("move", 300, 300);
    EXPECT_FALSE(w->isHighlighted());
    at("move", 160, 160);
    EXPECT_TRUE(w->isHighlighted());
    at("end", 160, 160);
    EXPECT_FALSE(w->isHighlighted());
    EXPECT_EQ(w->events, (Events{0, 1, 1, 2}));
    // init gave the normal look; then pressed, normal, pressed, normal.
    EXPECT_EQ(w->looks, "npnpn");
    // The claimed touch is swallowed.
    EXPECT_TRUE(takeLog().empty());

    w->events.clear();
    at("begin", 150, 150);
    at("move", 300, 300);
    at("end", 300, 300);
    // Released outside, the same claimed touch ends with 3 instead of 2, so no click is reported.
    EXPECT_EQ(w->events, (Events{0, 1, 3}));
}

TEST_F(WidgetTouchTest, TouchesThatMustNotBeClaimed)
{
    struct Case {
        const char* name;
        // An empty setup marks the case that changes nothing and touches beside the widget
        // instead.
        std::function<void(RecordingWidget* w, RecordingWidget* ancestor, Node* plain)> setup;
    };
    const Case cases[] = {
        {"disabled widget", [](RecordingWidget* w, RecordingWidget*, Node*) { w->setEnabled(false); }},
        {"disabled ancestor widget behind a plain node",
         [](RecordingWidget*, RecordingWidget* a, Node*) { a->setEnabled(false); }},
        {"invisible ancestor node", [](RecordingWidget*, RecordingWidget*, Node* plain) { plain->setVisible(false); }},
        {"invisible widget", [](RecordingWidget* w, RecordingWidget*, Node*) { w->setVisible(false); }},
        {"outside", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWidget* ancestor = RecordingWidget::create(Size(1136, 640));
        ancestor->setAnchorPoint(Vec2::ZERO);
        scene->addChild(ancestor);
        // A plain node between the two widgets shows that the search for a disabled ancestor does
        // not stop at nodes that are not widgets.
        Node* plain = Node::create();
        ancestor->addChild(plain);
        RecordingWidget* w = widgetAt(plain, 100, 100);
        oneByOne(scene, "behind");
        if (c.setup)
            c.setup(w, ancestor, plain);
        // 150 lies inside the widget's 100 to 200, 500 lies outside it.
        const float x = c.setup ? 150 : 500;
        at("begin", x, 150);
        at("end", x, 150);
        EXPECT_TRUE(w->events.empty());
        EXPECT_EQ(takeLog(), (e2dtest::Log{"behind:began0", "behind:ended0"}));
        // Clears both the nodes and the scene's listener. A "behind" left over from one case would
        // log the next case's touch twice.
        scene->removeAllChildren();
        dispatcher->removeEventListenersForTarget(scene);
    }
}

TEST_F(WidgetTouchTest, PhasesClimbTheWidgetChainUpToThePlainNode)
{
    RecordingWidget* top = RecordingWidget::create(Size(1136, 640));
    top->setAnchorPoint(Vec2::ZERO);
    scene->addChild(top);
    // Breaks the chain: phases climb from the widget to inner and outer, whose parent is this
    // node, so top sees none of them.
    Node* plain = Node::create();
    top->addChild(plain);
    RecordingWidget* outer = RecordingWidget::create(Size(1136, 640));
    outer->setAnchorPoint(Vec2::ZERO);
    plain->addChild(outer);
    RecordingWidget* inner = RecordingWidget::create(Size(1136, 640));
    inner->setAnchorPoint(Vec2::ZERO);
    outer->addChild(inner);
    RecordingWidget* w = widgetAt(inner, 100, 100);

    at("begin", 150, 150);
    at("move", 155, 155);
    at("end", 155, 155);
    EXPECT_EQ(inner->intercepted, (Events{0, 1, 2}));
    EXPECT_EQ(outer->intercepted, (Events{0, 1, 2}));
    EXPECT_TRUE(top->intercepted.empty());
    // Only the claiming widget reports to its owner.
    EXPECT_EQ(w->events, (Events{0, 1, 2}));
    EXPECT_TRUE(inner->events.empty());

    at("begin", 150, 150, 2);
    // The y is given as 640 - 150 = 490, the begin point measured from the opposite edge of the
    // 640-high scene.
    touches("cancel", {2}, 150, 640 - 150);
    // Only the second touch's begin is added. A cancel is not passed up the chain, though the
    // widget itself reports it as 3.
    EXPECT_EQ(inner->intercepted, (Events{0, 1, 2, 0}));
    EXPECT_EQ(w->events, (Events{0, 1, 2, 0, 3}));
}

struct Handler : Ref {
    void onTouch(Ref*, int type) { log->push_back("handler" + std::to_string(type)); }
    // Borrowed and without a default, so it must be set before the first touch arrives.
    std::vector<std::string>* log;
};

TEST_F(WidgetTouchTest, CallbackThenOlderHandlerBothReceiveEveryEvent)
{
    RecordingWidget* w = widgetAt(scene, 100, 100);
    std::vector<std::string> seen;
    Handler handler;
    handler.log = &seen;
    w->addTouchEventListener([&seen](Ref*, Widget::TouchEventType t) {
        seen.push_back("callback" + std::to_string(static_cast<int>(t)));
    });
    // The two kinds of listener are held side by side: adding this one does not replace the
    // callback, which still runs first for each event.
    w->addTouchEventListener(&handler, toucheventselector(Handler::onTouch));
    at("begin", 150, 150);
    at("end", 150, 150);
    EXPECT_EQ(seen, (std::vector<std::string>{"callback0", "handler0", "callback2", "handler2"}));
}

TEST_F(WidgetTouchTest, OneListenerPerWidgetRemovedWithTheWidget)
{
    RecordingWidget* w = widgetAt(scene, 100, 100);
    // Touch is already on, so this must not add a second listener; two would report {0, 0, 2, 2}.
    w->setTouchEnabled(true);
    oneByOne(scene, "behind");
    at("begin", 150, 150);
    at("end", 150, 150);
    EXPECT_EQ(w->events, (Events{0, 2}));

    w->setTouchEnabled(false);
    at("begin", 150, 150);
    at("end", 150, 150);
    EXPECT_EQ(w->events, (Events{0, 2}));
    EXPECT_EQ(takeLog(), (e2dtest::Log{"behind:began0", "behind:ended0"}));

    // Turned on again so that the widget has a live listener at the moment it is removed.
    w->setTouchEnabled(true);
    w->removeFromParent();  // destroyed here: its listener must go too
    at("begin", 150, 150);
    at("end", 150, 150);
    EXPECT_EQ(takeLog(), (e2dtest::Log{"behind:began0", "behind:ended0"}));
}

TEST_F(WidgetTouchTest, ClippingLayoutsLimitTheHitArea)
{
    // outer clips (0,0)-(300,300); inner, inside it at (200,200), clips 200 × 200 in world
    // (200,200)-(400,400); the widget covers world (250,250)-(350,350).
    Layout* outer = clippingLayout(scene, Rect(0, 0, 300, 300));
    Layout* inner = clippingLayout(outer, Rect(200, 200, 200, 200));
    RecordingWidget* w = widgetAt(inner, 50, 50);
    struct Case {
        Vec2 point;
        bool claimed;
    };
    // The three points lie within the widget and within inner, so outer's edge at 300 decides.
    // (260, 260) is inside it, (320, 320) is past it on both axes and (340, 260) on x alone.
    const Case cases[] = {{Vec2(260, 260), true}, {Vec2(320, 320), false}, {Vec2(340, 260), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.x);
        w->events.clear();
        at("begin", c.point.x, c.point.y);
        at("end", c.point.x, c.point.y);
        EXPECT_EQ(w->events.empty(), !c.claimed);
        EXPECT_TRUE(w->isAffectedByClipping());
    }
    // With clipping off the same point is claimed.
    outer->setClippingEnabled(false);
    inner->setClippingEnabled(false);
    w->events.clear();
    // This point was refused above, so the clipping alone had kept it from the widget.
    at("begin", 320, 320);
    EXPECT_EQ(w->events, (Events{0}));
    at("end", 320, 320);
}

}  // namespace
