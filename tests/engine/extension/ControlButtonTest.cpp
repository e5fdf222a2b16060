// The control button: states and events from touches, the zoom, per-state titles, colours,
// labels and backgrounds, and the layout around the title.
#include "engine/events/DispatcherFixture.h"

#include <string>
#include <vector>

#include "2d/ActionInterval.h"
#include "extension/ControlButton.h"
#include "extension/Scale9Sprite.h"
#include "label/Label.h"
#include "label/LabelProtocol.h"

using namespace e2d;
using e2d::extension::Control;
using e2d::extension::ControlButton;
using e2d::extension::Scale9Sprite;
using State = Control::State;
using EventType = Control::EventType;

namespace {

// A title of a fixed size that records the text it is given.
class FakeLabel : public Node, public LabelProtocol {
public:
    // The label is autoreleased, so it outlives the pool only if something such as a button
    // retains it.
    static FakeLabel* make(float w, float h, const std::string& text = "")
    {
        FakeLabel* label = new FakeLabel();
        label->init();
        label->autorelease();
        label->setContentSize(Size(w, h));
        label->_text = text;
        return label;
    }
    // Changing the text leaves the content size alone, so the layout numbers in these tests do not
    // depend on fonts or on the title.
    void setString(const std::string& text) override { _text = text; }
    const std::string& getString() const override { return _text; }

private:
    std::string _text;
};

// Derives from Ref so that it can be the target of a control selector.
class EventLog : public Ref {
public:
    // Events are kept as their integer values, so an expected list such as {1, 64} reads as bit
    // flags in the order they were sent.
    void record(Ref*, EventType e) { events.push_back(static_cast<int>(e)); }
    std::vector<int> events;
};

class ControlButtonTest : public e2dtest::DispatcherFixture {
protected:
    void SetUp() override
    {
        DispatcherFixture::SetUp();
        director->setProjection(Director::Projection::_2D);
    }
    // A 116 × 24 button centred on scene (200, 200) that logs every event.
    ControlButton* makeButton()
    {
        // The plain constructor does not set the button up; the init call below gives it its title
        // and background, and must come before the button is used.
        ControlButton* button = new ControlButton2();
        button->initWithLabelAndBackgroundSprite(FakeLabel::make(100, 20, "OK"), Scale9Sprite::create());
        button->autorelease();
        button->setPosition(Vec2(200, 200));
        // 511 is the sum of the nine lowest bits, 1 to 256, so one registration covers each event
        // value the tests expect.
        button->addTargetWithActionForControlEvents(&log2, E2D_CONTROL_SELECTOR(EventLog::record), EventType(511));
        scene->addChild(button);
        return button;
    }
    // Takes scene coordinates, where y grows upwards, and turns them into view coordinates, where
    // it grows downwards: scene y 200 becomes 440. The finger ID is fixed at 1, so a press has to
    // be ended or cancelled before the next begin counts.
    void at(const char* phase, float x, float y) { touches(phase, {1}, x, 640 - y); }
    // The zoom is an action that needs several frames, so the tests call this before they compare
    // the scale.
    void settle()
    {
        for (int i = 0; i < 6; i++)
            frame();
    }
    // The button's constructor is protected; tests build through this.
    struct ControlButton2 : ControlButton {};
    // Separate from the fixture's own log. Tests with several touch sequences clear it between
    // them.
    EventLog log2;
};

} // namespace

TEST_F(ControlButtonTest, LaysItselfOutAroundItsTitle)
{
    ControlButton* button = makeButton();
    // Margins count on both sides: 100 + 2 × 8 = 116 and 20 + 2 × 2 = 24. After setMargins(10, 5)
    // the same sum gives 120 × 30. The title sits at half the size, (58, 12).
    EXPECT_EQ(button->getContentSize(), Size(116, 24)) << "the title plus the default margins";
    EXPECT_EQ(button->getBackgroundSprite()->getContentSize(), Size(116, 24));
    EXPECT_EQ(button->getTitleLabel()->getPosition(), Vec2(58, 12));
    EXPECT_TRUE(button->getTitleLabel()->isVisible());
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(button->getZoomOnTouchDown());
    EXPECT_FLOAT_EQ(button->getScaleRatio(), 1.1f);
    EXPECT_EQ(button->getTitleForState(State::NORMAL), "OK");

    button->setMargins(10, 5);
    EXPECT_EQ(button->getContentSize(), Size(120, 30));
    button->setPreferredSize(Size(200, 0));
    EXPECT_EQ(button->getContentSize(), Size(200, 20)) << "a zero height takes the title's";
    button->setPreferredSize(Size::ZERO);
    EXPECT_EQ(button->getContentSize(), Size(120, 30)) << "zero turns background adjustment back on";
}

TEST_F(ControlButtonTest, PressDragOutDragInRelease)
{
    ControlButton* button = makeButton();
    // The button covers x from 142 to 258 and y from 188 to 212, so 205 is still inside while 400
    // and 410 are outside.
    at("begin", 200, 200);
    EXPECT_EQ(button->getState(), State::HIGH_LIGHTED);
    EXPECT_TRUE(button->isPushed());
    settle();
    EXPECT_FLOAT_EQ(button->getScale(), 1.1f);
    at("move", 205, 200);
    at("move", 400, 200);  // out
    EXPECT_EQ(button->getState(), State::NORMAL);
    settle();
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    at("move", 410, 200);  // still out
    at("move", 200, 205);  // back in
    EXPECT_EQ(button->getState(), State::HIGH_LIGHTED);
    settle();
    EXPECT_FLOAT_EQ(button->getScale(), 1.1f);
    at("end", 200, 205);
    // One event for each touch call: press 1, move inside 2, leaving 16, moving outside 4, coming
    // back 8, release inside 32. The order matters, as leaving and moving outside are different
    // events.
    EXPECT_EQ(log2.events, (std::vector<int>{1, 2, 16, 4, 8, 32}));
    EXPECT_EQ(button->getState(), State::NORMAL);
    EXPECT_FALSE(button->isPushed());
    settle();
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);

    log2.events.clear();
    at("begin", 200, 200);
    // A release outside sends 64 even when no move came before it, because the end point itself is
    // tested against the button.
    at("end", 500, 500);
    EXPECT_EQ(log2.events, (std::vector<int>{1, 64}));
    EXPECT_EQ(button->getState(), State::NORMAL);
    log2.events.clear();
    at("begin", 200, 200);
    at("cancel", 200, 200);
    EXPECT_EQ(log2.events, (std::vector<int>{1, 128}));
}

TEST_F(ControlButtonTest, TouchesThatAreNotClaimed)
{
    struct Case {
        const char* name;
        std::function<void(ControlButton*)> prepare;
        Vec2 touch;
    };
    const Case cases[] = {
        {"outside", [](ControlButton*) {}, Vec2(300, 200)},
        {"disabled", [](ControlButton* b) { b->setEnabled(false); }, Vec2(200, 200)},
        {"invisible", [](ControlButton* b) { b->setVisible(false); }, Vec2(200, 200)},
        {"invisible ancestor", [this](ControlButton* b) {
             Node* parent = Node::create();
             // Between the two parents nothing else is sure to own the button, so this reference
             // keeps it alive until the new parent has it.
             b->retain();
             b->removeFromParent();
             parent->addChild(b);
             b->release();
             scene->addChild(parent);
             parent->setVisible(false);
         }, Vec2(200, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses a fresh button and an empty log, so a case cannot pass or fail because of
        // the one before it.
        log2.events.clear();
        ControlButton* button = makeButton();
        c.prepare(button);
        at("begin", c.touch.x, c.touch.y);
        EXPECT_TRUE(log2.events.empty());
        EXPECT_FALSE(button->isHighlighted());
        // The end must be silent too, as the button did not claim the begin. It also frees the
        // finger for the next case.
        at("end", c.touch.x, c.touch.y);
        EXPECT_TRUE(log2.events.empty());
        // The buttons all share one position, so one left behind could take the next case's touch.
        button->removeFromParent();
    }
}

TEST_F(ControlButtonTest, SelectedButtonClaimsButSendsNoMoves)
{
    ControlButton* button = makeButton();
    button->setSelected(true);
    at("begin", 200, 200);
    EXPECT_TRUE(button->isHighlighted());
    // Any move drops the highlight of a selected button, even one that stays inside, and no drag
    // event is sent for it.
    at("move", 201, 200);
    EXPECT_FALSE(button->isHighlighted());
    at("move", 400, 200);
    settle();
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f) << "a selected button zooms to 1";
    at("end", 400, 200);
    // Only the press and the release outside are reported; an unselected button would also have
    // sent 2 and 16 for these moves.
    EXPECT_EQ(log2.events, (std::vector<int>{1, 64}));
}

TEST_F(ControlButtonTest, PerStateEntriesFallBackToNormal)
{
    ControlButton* button = makeButton();
    // No colour has been set yet, so the default is white. Once the normal state has a colour, a
    // state without its own entry returns that one.
    EXPECT_EQ(button->getTitleColorForState(State::DISABLED), Color3B::WHITE);
    button->setTitleColorForState(Color3B(1, 2, 3), State::NORMAL);
    EXPECT_EQ(button->getTitleColorForState(State::DISABLED), Color3B(1, 2, 3));

    button->setTitleForState("Pressed", State::HIGH_LIGHTED);
    button->setHighlighted(true);
    EXPECT_EQ(button->getCurrentTitle(), "Pressed");
    EXPECT_EQ(static_cast<FakeLabel*>(button->getTitleLabel())->getString(), "Pressed");
    // An empty title removes the state's entry, so the lookup falls back to "OK". The highlight is
    // applied again before the current title is read.
    button->setTitleForState("", State::HIGH_LIGHTED);
    button->setHighlighted(true);
    EXPECT_EQ(button->getCurrentTitle(), "OK") << "the highlighted title is gone";

    // A background per state: only the current state's is shown.
    Scale9Sprite* normal = button->getBackgroundSpriteForState(State::NORMAL);
    Scale9Sprite* pressed = Scale9Sprite::create();
    // The sprite becomes a child of the button at once but is shown only while its state is
    // current. The disabled state has no background of its own and still gets the normal one.
    button->setBackgroundSpriteForState(pressed, State::HIGH_LIGHTED);
    EXPECT_EQ(pressed->getParent(), button);
    EXPECT_EQ(button->getBackgroundSpriteForState(State::DISABLED), normal);
    button->setHighlighted(true);
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    button->setHighlighted(false);
    EXPECT_FALSE(pressed->isVisible());
    EXPECT_TRUE(normal->isVisible());

    FakeLabel* disabledTitle = FakeLabel::make(10, 10);
    button->setTitleLabelForState(disabledTitle, State::DISABLED);
    // A title label is placed at local z-order 1 and stays hidden until the button enters its
    // state.
    EXPECT_EQ(disabledTitle->getLocalZOrder(), 1);
    EXPECT_FALSE(disabledTitle->isVisible());
    button->setEnabled(false);
    EXPECT_EQ(button->getTitleLabel(), disabledTitle);
    EXPECT_TRUE(disabledTitle->isVisible());
    FakeLabel* replacement = FakeLabel::make(10, 10);
    button->setTitleLabelForState(replacement, State::DISABLED);
    EXPECT_EQ(disabledTitle->getParent(), nullptr) << "the state's old label leaves the button";

    button->setColor(Color3B(10, 20, 30));
    button->setOpacity(99);
    EXPECT_EQ(replacement->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(replacement->getOpacity(), 99);
    // This label is hidden while the button is disabled, yet it gets the opacity as well, so
    // colour and opacity go to the titles of all states and not just the visible one.
    EXPECT_EQ(button->getTitleLabelForState(State::NORMAL)->getOpacity(), 99);
    EXPECT_EQ(normal->getColor(), Color3B::WHITE) << "an empty nine-patch sprite keeps no colour";
}

TEST_F(ControlButtonTest, AStatesOwnEntryPutBackStaysInPlace)
{
    ControlButton* button = makeButton();
    Scale9Sprite* pressed = Scale9Sprite::create();
    FakeLabel* disabledTitle = FakeLabel::make(10, 10);
    button->setBackgroundSpriteForState(pressed, State::HIGH_LIGHTED);
    button->setTitleLabelForState(disabledTitle, State::DISABLED);
    // With the pool's references gone, a setter that let go of the old entry before retaining the
    // new one would destroy the very object it was handed.
    PoolManager::getInstance()->getCurrentPool()->clear();  // only the button holds them now
    // The count is read from the sprite but also compared with the label's below, so the button
    // must hold both kinds of entry with the same number of references.
    const unsigned held = pressed->getReferenceCount();
    button->setBackgroundSpriteForState(pressed, State::HIGH_LIGHTED);
    button->setTitleLabelForState(disabledTitle, State::DISABLED);
    for (Node* node : {static_cast<Node*>(pressed), static_cast<Node*>(disabledTitle)}) {
        EXPECT_EQ(node->getParent(), button);
        EXPECT_EQ(node->getReferenceCount(), held);
    }
    EXPECT_EQ(button->getBackgroundSpriteForState(State::HIGH_LIGHTED), pressed);
    EXPECT_EQ(button->getTitleLabelForState(State::DISABLED), disabledTitle);
}

TEST_F(ControlButtonTest, PreferredSizeReachesEveryBackground)
{
    ControlButton* button = makeButton();
    Scale9Sprite* pressed = Scale9Sprite::create();
    button->setBackgroundSpriteForState(pressed, State::HIGH_LIGHTED);
    // The button is in its normal state here, so the size has to reach a background that is hidden
    // at the moment.
    button->setPreferredSize(Size(150, 40));
    EXPECT_EQ(pressed->getPreferredSize(), Size(150, 40));
    EXPECT_EQ(button->getContentSize(), Size(150, 40));
    Scale9Sprite* disabled = Scale9Sprite::create();
    button->setBackgroundSpriteForState(disabled, State::DISABLED);
    EXPECT_EQ(disabled->getPreferredSize(), Size(150, 40)) << "a later background takes it too";
}

TEST_F(ControlButtonTest, CreateUsesASystemFontLabel)
{
    ControlButton* button = ControlButton::create();
    ASSERT_NE(button, nullptr);
    Label* label = dynamic_cast<Label*>(button->getTitleLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(button->getTitleTTFForState(State::NORMAL), "Helvetica");
    EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(State::NORMAL), 12);
    button->setTitleForState("Go", State::NORMAL);
    // Only the highlighted state gets its own font and size, which leaves the disabled state to
    // show the fallback to Helvetica.
    button->setTitleTTFForState("Arial", State::HIGH_LIGHTED);
    button->setTitleTTFSizeForState(20, State::HIGH_LIGHTED);
    EXPECT_EQ(button->getTitleTTFForState(State::HIGH_LIGHTED), "Arial");
    EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(State::HIGH_LIGHTED), 20);
    EXPECT_EQ(button->getTitleTTFForState(State::DISABLED), "Helvetica") << "falls back to the normal state's";
    EXPECT_EQ(button->getTitleBMFontForState(State::NORMAL), "");
    // The literal is too large for a 32-bit int and so has an unsigned type; the cast gives the
    // signed value the tag holds, -859111423.
    EXPECT_EQ(ControlButton::kZoomActionTag, static_cast<int>(0xcccb0001));
}

TEST_F(ControlButtonTest, LabelWithoutTextOrBackgroundIsRefusedWithOneLogLine)
{
    ControlButton* button = new ControlButton2();
    // Autoreleased before the init call because that call is meant to fail, and the button has to
    // be freed either way.
    button->autorelease();
    testing::internal::CaptureStdout();
    // A plain Node has no text interface, so init refuses it although the sprite is valid.
    EXPECT_FALSE(button->initWithLabelAndBackgroundSprite(Node::create(), Scale9Sprite::create()));
    // The whole captured output is compared, so a second log line or any other print between the
    // two capture calls would fail the test.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "e2d: a control button needs a text label and a background sprite\n");
}
