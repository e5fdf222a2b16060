// The control base: its handler table, its state flags and where a touch counts as inside.
#include "harness/ScreenFixture.h"

#include <string>
#include <vector>

#include "base/Touch.h"
#include "extension/Control.h"

using namespace e2d;
using e2d::extension::Control;
using e2d::extension::ControlUtils;
using EventType = Control::EventType;

namespace {

// Target whose handlers write one entry per call into the test's log, so a test compares the whole
// call order over several targets in one go. An entry is the name, the handler and the event's
// number: handler first of target a, run for event 32, logs "a.first32".
class ControlRecorder : public Ref {
public:
    explicit ControlRecorder(std::vector<std::string>* log, const char* name)
        : _log(log)
        , _name(name)
    {
    }
    // The number logged is the event as the handler gets it. That is how the tests see that a mask
    // such as 33 is delivered as separate calls for 1 and 32.
    void first(Ref*, EventType e) { _log->push_back(_name + ".first" + std::to_string(static_cast<int>(e))); }
    void second(Ref*, EventType e) { _log->push_back(_name + ".second" + std::to_string(static_cast<int>(e))); }
    // Registers another handler for the event that runs now: it is not called this time.
    void addsMore(Ref* sender, EventType e)
    {
        _log->push_back(_name + ".addsMore");
        // The cast relies on the sender being the control that runs the handler. The new handler
        // goes only to the event in e, not to the other bits of the mask being sent.
        static_cast<Control*>(sender)->addTargetWithActionForControlEvents(
            this, E2D_CONTROL_SELECTOR(ControlRecorder::second), e);
    }
    // Drops the last reference to the control while it is sending.
    void dropsControl(Ref* sender, EventType)
    {
        _log->push_back(_name + ".drops");
        // Gives up the reference the test took with retain(), so use it only where the test holds
        // one and does not touch the control after the send.
        sender->release();
    }

private:
    // Not owned: it points at the fixture's log, which outlives the recorders declared inside a
    // test body.
    std::vector<std::string>* _log;
    std::string _name;
};

// Lets a test write a mask as a plain number, for example 33 for events 32 and 1 together.
EventType ev(int bits) { return static_cast<EventType>(bits); }

class ControlTest : public e2dtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The height of 640 matters below: the touch test turns scene y into touch y with 640 - y.
        attachView(1136, 640);
        director->setProjection(Director::Projection::_2D);
    }
    std::vector<std::string> log;
};

} // namespace

TEST_F(ControlTest, EventsAreSentInBitOrderToTheListsAsTheyStand)
{
    Control* control = Control::create();
    ControlRecorder a(&log, "a"), b(&log, "b");
    // 33 is 32 + 1, so a joins two lists with one call.
    control->addTargetWithActionForControlEvents(&a, E2D_CONTROL_SELECTOR(ControlRecorder::first), ev(33));
    // b joins only the list of event 1, behind a. The send therefore runs a and b for event 1 in
    // the order they were added, then a alone for event 32.
    control->addTargetWithActionForControlEvents(&b, E2D_CONTROL_SELECTOR(ControlRecorder::first), ev(1));
    control->sendActionsForControlEvents(ev(33));
    EXPECT_EQ(log, (std::vector<std::string>{"a.first1", "b.first1", "a.first32"}));

    log.clear();
    // addsMore changes the list of event 4 while that list is being sent. The first send must run
    // only what stood there at its start; the second send finds the added handler as well.
    control->addTargetWithActionForControlEvents(&a, E2D_CONTROL_SELECTOR(ControlRecorder::addsMore), ev(4));
    control->sendActionsForControlEvents(ev(4));
    EXPECT_EQ(log, (std::vector<std::string>{"a.addsMore"}));
    log.clear();
    control->sendActionsForControlEvents(ev(4));
    EXPECT_EQ(log, (std::vector<std::string>{"a.addsMore", "a.second4"}));

    log.clear();
    control->sendActionsForControlEvents(ev(256 | 128));
    EXPECT_TRUE(log.empty()) << "no handlers for those events";
}

TEST_F(ControlTest, RemovingMatchesTargetAndHandler)
{
    struct Case {
        const char* name;
        bool byTarget;  // remove with target a (else any target)
        bool byHandler; // remove with the handler "first" (else any handler)
        std::vector<std::string> left;
    };
    // Null for the target or the handler means "any", so the four rows cover each mix of given and
    // null. The names in left are what a send of event 32 still calls.
    const Case cases[] = {
        {"both given", true, true, {"a.second32", "b.first32"}},
        {"any handler of a", true, false, {"b.first32"}},
        {"first of anyone", false, true, {"a.second32"}},
        {"neither: the list is emptied", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Control* control = Control::create();
        ControlRecorder a(&log, "a"), b(&log, "b");
        control->addTargetWithActionForControlEvents(&a, E2D_CONTROL_SELECTOR(ControlRecorder::first), ev(32));
        control->addTargetWithActionForControlEvents(&a, E2D_CONTROL_SELECTOR(ControlRecorder::second), ev(32));
        // b is registered for 32 and 1, but the removal below names only 32. Its handler for event
        // 1 must survive in each row, even when the list of 32 is emptied.
        control->addTargetWithActionForControlEvents(&b, E2D_CONTROL_SELECTOR(ControlRecorder::first), ev(32 | 1));
        control->removeTargetWithActionForControlEvents(
            c.byTarget ? &a : nullptr, c.byHandler ? E2D_CONTROL_SELECTOR(ControlRecorder::first) : nullptr, ev(32));
        control->sendActionsForControlEvents(ev(32));
        EXPECT_EQ(log, c.left);
        log.clear();
        control->sendActionsForControlEvents(ev(1));
        EXPECT_EQ(log, (std::vector<std::string>{"b.first1"})) << "other events keep their handlers";
    }
    log.clear();
    Control* control = Control::create();
    ControlRecorder a(&log, "a"), stranger(&log, "s");
    control->addTargetWithActionForControlEvents(&a, E2D_CONTROL_SELECTOR(ControlRecorder::first), ev(2));
    // The null handler would match any handler, but the target was not registered, so a's entry
    // has to stay.
    control->removeTargetWithActionForControlEvents(&stranger, nullptr, ev(2));
    control->sendActionsForControlEvents(ev(2));
    EXPECT_EQ(log, (std::vector<std::string>{"a.first2"}));
}

TEST_F(ControlTest, ControlStaysAliveWhileItSends)
{
    Control* control = Control::create();
    // create() leaves a reference with the pool and this adds a second one. Clearing the pool next
    // leaves just this one, which dropsControl then releases in the middle of the send.
    control->retain();
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();  // nothing but this one reference
    ControlRecorder a(&log, "a");
    control->addTargetWithActionForControlEvents(&a, E2D_CONTROL_SELECTOR(ControlRecorder::dropsControl), ev(1));
    control->addTargetWithActionForControlEvents(&a, E2D_CONTROL_SELECTOR(ControlRecorder::first), ev(1 | 2));
    // The control has to hold itself until the send is over: after the drop it still calls the
    // next handler of event 1 and goes on to event 2. The pointer must not be used after this
    // line.
    control->sendActionsForControlEvents(ev(1 | 2));
    EXPECT_EQ(log, (std::vector<std::string>{"a.drops", "a.first1", "a.first2"}));
}

TEST_F(ControlTest, StateFollowsEnabledButNotSelection)
{
    Control* control = Control::create();
    EXPECT_TRUE(control->isEnabled());
    EXPECT_FALSE(control->isSelected());
    EXPECT_FALSE(control->isHighlighted());
    EXPECT_EQ(control->getState(), Control::State::NORMAL);
    control->setEnabled(false);
    EXPECT_EQ(control->getState(), Control::State::DISABLED);
    // Selected and highlighted are flags of their own. Setting them leaves the state at DISABLED,
    // and enabling the control again gives NORMAL although both are still set.
    control->setSelected(true);
    control->setHighlighted(true);
    EXPECT_EQ(control->getState(), Control::State::DISABLED);
    control->setEnabled(true);
    EXPECT_EQ(control->getState(), Control::State::NORMAL);
    EXPECT_TRUE(control->isTouchEnabled());
    EXPECT_TRUE(control->isSwallowsTouches());
    EXPECT_EQ(control->getTouchMode(), Touch::DispatchMode::ONE_BY_ONE);
}

TEST_F(ControlTest, TouchInsideTheBoundingBoxInTheParentsSpace)
{
    Node* parent = Node::create();
    parent->setPosition(Vec2(100, 100));
    // With the offset of 100 and the scale of 2, the box (10, 10)-(60, 30) covers (120, 120)-(220,
    // 160) in the scene. The four points lie half a unit inside or outside one of its edges.
    parent->setScale(2);
    Control* control = Control::create();
    control->setContentSize(Size(50, 20));
    control->setPosition(Vec2(10, 10));  // layers ignore the anchor: box (10, 10)-(60, 30) in the parent
    parent->addChild(control);
    struct Case {
        Vec2 scene;
        bool inside;
    } cases[] = {
        {Vec2(120.5f, 120.5f), true},  // at the box's lower-left corner
        {Vec2(219.5f, 159.5f), true},  // at the upper-right corner
        {Vec2(119.5f, 130), false},
        {Vec2(150, 160.5f), false},
    };
    Touch* touch = new Touch();
    for (const Case& c : cases) {
        // Touch positions count y downwards from the top of the 640-high view, the scene counts
        // upwards, hence the flip.
        touch->setTouchInfo(0, c.scene.x, 640 - c.scene.y);
        EXPECT_EQ(control->isTouchInside(touch), c.inside) << c.scene.x << "," << c.scene.y;
    }
    // Scene (140, 130) is (20, 15) in the parent, and less the control's position (10, 10) that
    // gives (10, 5).
    touch->setTouchInfo(0, 140, 640 - 130);
    EXPECT_NEAR(control->getTouchLocation(touch).x, 10, 1e-3f);
    EXPECT_NEAR(control->getTouchLocation(touch).y, 5, 1e-3f);
    touch->release();

    // Only the parent is hidden; the control's own flag stays as it was, so the answer must come
    // from the walk up the tree.
    parent->setVisible(false);
    EXPECT_FALSE(control->hasVisibleParents());
}

TEST(ControlUtilsTest, RectUnionSpansBoth)
{
    // x runs from 0 to 25 and y from -5 to 10, which makes a size of 25 by 15.
    EXPECT_EQ(ControlUtils::RectUnion(Rect(0, 0, 10, 10), Rect(5, -5, 20, 8)), Rect(0, -5, 25, 15));
    // The zero rectangle is a point at the origin. The second rectangle already spans -58 to 58
    // and -12 to 12 around it, so the union adds nothing.
    EXPECT_EQ(ControlUtils::RectUnion(Rect::ZERO, Rect(-58, -12, 116, 24)), Rect(-58, -12, 116, 24));
}
