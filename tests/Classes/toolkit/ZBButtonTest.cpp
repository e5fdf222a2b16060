// The shared image-button manager on sprites in a running scene; time advances by frames.
#include "toolkit/ZBButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "2d/ActionInstant.h"
#include "2d/Layer.h"
#include "2d/Sprite.h"
#include "base/LegacyArray.h"
#include "base/LegacyString.h"
#include "renderer/TextureCache.h"
#include "ToolkitFixture.h"

namespace {

using e2d::Vec2;

// A screen with buttons: registers them when asked, removes all of them when asked.
class Screen : public e2d::Layer, public ZBButtonDelegate {
public:
    static Screen* make(std::function<void()> add)
    {
        auto* screen = new Screen();
        screen->init();
        screen->_add = std::move(add);
        screen->autorelease();
        return screen;
    }
    void addButton() override
    {
        ++added;
        if (_add) _add();
    }
    void removeButton() override
    {
        ++removed;
        ZBButton::getInstance()->removeAllbutton();
    }
    int added = 0;
    int removed = 0;

private:
    std::function<void()> _add;
};

class ZBButtonTest : public toolkittest::ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        writeImage("button.png", 100, 50);
        writeImage("button_pressed.png", 90, 40);
        writeImage("button_off.png", 80, 30);
        layer = e2d::Layer::create();
        scene->addChild(layer);
        ZBButton::setClickPlayer([this](const char* file) { clicks.push_back(file); });
        manager()->removeAllbutton();
        manager()->touchesCancel(Vec2::ZERO);
    }
    void TearDown() override
    {
        manager()->removeAllbutton();
        manager()->touchesEnd(Vec2::ZERO);
        ZBButton::setClickPlayer(nullptr);
        ToolkitFixture::TearDown();
    }

    static ZBButton* manager() { return ZBButton::getInstance(); }

    // A 100 x 50 button centred at (x, y) whose callback counts under its name.
    e2d::Sprite* button(const std::string& name, float x, float y, bool withUnavailable = true,
                        e2d::Node* parent = nullptr)
    {
        e2d::Sprite* sprite = e2d::Sprite::create("button.png");
        sprite->setPosition(Vec2(x, y));
        (parent ? parent : layer)->addChild(sprite);
        manager()->addButton(sprite, e2d::CallFunc::create([this, name] { ++fired[name]; }), nullptr, nullptr,
                             e2d::__String::create("button_pressed.png"),
                             withUnavailable ? e2d::__String::create("button_off.png") : nullptr);
        return sprite;
    }

    ButtonConfigDTO* entryOf(e2d::Sprite* sprite)
    {
        for (e2d::Ref* object : *manager()->getButtonArray()) {
            auto* entry = static_cast<ButtonConfigDTO*>(object);
            if (entry->getButton() == sprite) return entry;
        }
        return nullptr;
    }

    bool showsPressedImage(e2d::Sprite* sprite)
    {
        return sprite->getTexture() == director->getTextureCache()->addImage("button_pressed.png");
    }

    // Long enough for the delayed callback (1/60 s) to run.
    void settle()
    {
        for (int i = 0; i < 4; ++i) frame();
    }

    e2d::Layer* layer = nullptr;
    std::vector<std::string> clicks;
    std::map<std::string, int> fired;
};

TEST_F(ZBButtonTest, PressShowsThePressedLookAndAReleaseFiresOnceAfterADelay)
{
    // Registered at scale 2: that is its base scale.
    e2d::Sprite* a = e2d::Sprite::create("button.png");
    a->setPosition(Vec2(200, 200));
    a->setScale(2);
    layer->addChild(a);
    manager()->addButton(a, e2d::CallFunc::create([this] { ++fired["A"]; }), nullptr, nullptr,
                         e2d::__String::create("button_pressed.png"), e2d::__String::create("button_off.png"));

    EXPECT_TRUE(manager()->touchesBegin(Vec2(200, 200)));
    EXPECT_EQ(clicks, std::vector<std::string>{"UI_click.mp3"});
    EXPECT_FLOAT_EQ(a->getScale(), static_cast<float>(2 * 0.95));
    EXPECT_TRUE(showsPressedImage(a));
    EXPECT_TRUE(manager()->touchesMoved(Vec2(205, 200)));  // still inside: nothing changes
    EXPECT_TRUE(manager()->touchesEnd(Vec2(205, 200)));
    EXPECT_FLOAT_EQ(a->getScale(), 2);
    EXPECT_FALSE(showsPressedImage(a));
    EXPECT_EQ(fired["A"], 0) << "never inside the touch handler";
    EXPECT_NE(manager()->getPendingButton(), nullptr);
    settle();
    EXPECT_EQ(fired["A"], 1);
    EXPECT_EQ(manager()->getPendingButton(), nullptr);
    // A second release without a new touch does nothing.
    EXPECT_FALSE(manager()->touchesEnd(Vec2(200, 200)));
    settle();
    EXPECT_EQ(fired["A"], 1);
}

TEST_F(ZBButtonTest, RegistrationOrderDecidesBetweenOverlappingButtons)
{
    e2d::Sprite* first = button("first", 300, 300);
    e2d::Sprite* second = button("second", 320, 300);
    second->setLocalZOrder(10);  // drawn on top, still second in the list
    manager()->touchesBegin(Vec2(320, 300));
    manager()->touchesEnd(Vec2(320, 300));
    settle();
    EXPECT_EQ(fired["first"], 1);
    EXPECT_EQ(fired["second"], 0);

    // A disabled first button blocks the point: nothing is pressed, nothing clicks.
    entryOf(first)->setIsEnable(false);
    clicks.clear();
    EXPECT_FALSE(manager()->touchesBegin(Vec2(320, 300)));
    manager()->touchesEnd(Vec2(320, 300));
    settle();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(fired["second"], 0);
}

TEST_F(ZBButtonTest, OnlyTheButtonTheTouchBeganOnFires)
{
    button("A", 200, 200);
    button("B", 500, 200);
    struct Path {
        const char* name;
        std::vector<Vec2> moves;
        Vec2 end;
        int a, b;
        size_t clicks;
    };
    const Path paths[] = {
        {"A to B, end on B", {Vec2(500, 200)}, Vec2(500, 200), 0, 0, 2},
        {"leave A, come back", {Vec2(350, 200), Vec2(200, 200)}, Vec2(200, 200), 1, 0, 2},
        {"leave A, end outside", {Vec2(350, 200)}, Vec2(350, 200), 0, 0, 1},
        // Inside the resting box, outside the pressed (95 %) box: still fires.
        {"end near the edge", {}, Vec2(200 + 48.5f, 200), 1, 0, 1},
    };
    for (const Path& p : paths) {
        fired.clear();
        clicks.clear();
        manager()->touchesBegin(Vec2(200, 200));
        for (const Vec2& m : p.moves) manager()->touchesMoved(m);
        manager()->touchesEnd(p.end);
        settle();
        EXPECT_EQ(fired["A"], p.a) << p.name;
        EXPECT_EQ(fired["B"], p.b) << p.name;
        EXPECT_EQ(clicks.size(), p.clicks) << p.name;
    }
}

TEST_F(ZBButtonTest, ATouchBeginPutsButtonsBackAndKeepsDisabledOnesWithoutAnUnavailableLook)
{
    e2d::Sprite* a = button("A", 200, 200);
    e2d::Sprite* b = button("B", 500, 200, /*withUnavailable=*/false);
    e2d::Sprite* c = button("C", 800, 200);
    a->setPosition(Vec2(210, 230));
    entryOf(b)->setIsEnable(false);
    b->setScale(3);
    entryOf(c)->setIsEnable(false);
    manager()->touchesBegin(Vec2(1000, 600));
    manager()->touchesEnd(Vec2(1000, 600));
    EXPECT_EQ(a->getPosition(), Vec2(200, 200));
    EXPECT_FLOAT_EQ(b->getScale(), 3);  // no unavailable frame: left as it was
    EXPECT_EQ(c->getTexture(), director->getTextureCache()->addImage("button_off.png"));
}

TEST_F(ZBButtonTest, ChangeLayerHandsTheButtonsOver)
{
    Screen* parent = nullptr;
    parent = Screen::make([this, &parent] { button("parent", 200, 200, true, parent); });
    layer->addChild(parent);
    Screen* popup = nullptr;
    popup = Screen::make([this, &popup] { button("popup", 600, 300, true, popup); });
    parent->addChild(popup);

    manager()->changeLayer(nullptr, parent);
    EXPECT_EQ(manager()->getButtonArray()->count(), 1);
    manager()->changeLayer(parent, popup);
    EXPECT_EQ(parent->removed, 1);
    ASSERT_EQ(manager()->getButtonArray()->count(), 1);
    manager()->touchesBegin(Vec2(600, 300));
    manager()->touchesEnd(Vec2(600, 300));
    settle();
    EXPECT_EQ(fired["popup"], 1);
    manager()->changeLayer(popup, parent);
    EXPECT_EQ(parent->added, 2);
    EXPECT_EQ(manager()->getPressedButton(), nullptr);
    EXPECT_EQ(manager()->getButtonArray()->count(), 1);

    // A node that is no delegate: as "from" it empties the list; as "to" it registers nothing.
    manager()->changeLayer(layer, layer);
    EXPECT_EQ(manager()->getButtonArray()->count(), 0);
}

// The callback of a release whose button left the list before it ran does not run (its
// entry may otherwise be gone by then).
TEST_F(ZBButtonTest, ARemovedButtonsPendingCallbackDoesNotRun)
{
    e2d::Sprite* a = button("A", 200, 200);
    manager()->touchesBegin(Vec2(200, 200));
    manager()->touchesEnd(Vec2(200, 200));
    manager()->removeButton(a);
    settle();
    EXPECT_EQ(fired["A"], 0);
    EXPECT_EQ(manager()->getPendingButton(), nullptr);

    button("B", 500, 200);
    manager()->touchesBegin(Vec2(500, 200));
    manager()->touchesEnd(Vec2(500, 200));
    manager()->removeAllbutton();
    settle();
    EXPECT_EQ(fired["B"], 0);

    // A new touch right after an accepted release clears the pending mark but not the firing.
    button("C", 800, 200);
    manager()->touchesBegin(Vec2(800, 200));
    manager()->touchesEnd(Vec2(800, 200));
    manager()->touchesBegin(Vec2(10, 10));
    EXPECT_EQ(manager()->getPendingButton(), nullptr);
    settle();
    EXPECT_EQ(fired["C"], 1);
}

TEST_F(ZBButtonTest, ASecondFingerTakesOverThePress)
{
    button("A", 200, 200);
    button("B", 500, 200);
    manager()->touchesBegin(Vec2(200, 200));
    manager()->touchesBegin(Vec2(500, 200));  // second finger
    EXPECT_TRUE(manager()->touchesEnd(Vec2(500, 200)));  // first finger, judged against B
    EXPECT_FALSE(manager()->touchesEnd(Vec2(200, 200)));  // the touch has ended already
    settle();
    EXPECT_EQ(fired["A"], 0);
    EXPECT_EQ(fired["B"], 1);
}

TEST_F(ZBButtonTest, AButtonTakenFromTheListWhileHeldIsLetGoAndComesBackWithItsOwnLook)
{
    // Every way a screen gives its held button up: one button removed, all removed, or the
    // buttons handed to a screen over it and back (a pop-up that opened during the press).
    struct Case {
        const char* name;
        std::function<void(Screen* screen, e2d::Sprite* held)> giveUp;
    };
    const Case cases[] = {
        {"removed", [](Screen*, e2d::Sprite* held) { manager()->removeButton(held); }},
        {"all removed", [](Screen*, e2d::Sprite*) { manager()->removeAllbutton(); }},
        {"handed over and back",
            [](Screen* screen, e2d::Sprite*) {
                Screen* popUp = Screen::make(nullptr);
                manager()->changeLayer(screen, popUp);
                manager()->changeLayer(popUp, screen);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At scale 2: the base scale it is registered with each time.
        e2d::Sprite* held = e2d::Sprite::create("button.png");
        held->setPosition(Vec2(200, 200));
        held->setScale(2);
        layer->addChild(held);
        Screen* screen = Screen::make([&] {
            manager()->addButton(held, e2d::CallFunc::create([this] { ++fired["A"]; }), nullptr, nullptr,
                e2d::__String::create("button_pressed.png"), nullptr);
        });
        layer->addChild(screen);
        manager()->changeLayer(nullptr, screen);
        manager()->touchesBegin(Vec2(200, 200));
        ASSERT_TRUE(showsPressedImage(held));
        c.giveUp(screen, held);
        EXPECT_FALSE(showsPressedImage(held));
        EXPECT_FLOAT_EQ(held->getScale(), 2.0f);
        EXPECT_EQ(manager()->getPressedButton(), nullptr);
        // Registered again, its normal look is its own, not the pressed one it was given up with.
        if (!entryOf(held))
            manager()->changeLayer(nullptr, screen);
        ASSERT_NE(entryOf(held), nullptr);
        EXPECT_FLOAT_EQ(entryOf(held)->getButtonBaseScale(), 2.0f);
        manager()->touchesBegin(Vec2(200, 200));
        manager()->touchesCancel(Vec2(200, 200));
        EXPECT_FALSE(showsPressedImage(held)) << "its normal frame is the pressed picture";
        manager()->removeAllbutton();
        screen->removeFromParent();
        held->removeFromParent();
    }
}

} // namespace
