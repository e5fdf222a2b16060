/*
 * Checks layers, menus, menu items and scenes by calling their handlers directly, mostly without
 * going through the event dispatcher. The fixture attaches a 1136 x 640 view, so a menu's origin
 * falls at (568, 320) and the touch points are written as offsets from there. ProbeLayer counts
 * the callbacks it receives, while LoggingItem writes selection and activation into a shared log
 * whose order the tests compare. Touches are made through the fixture, which owns them until
 * teardown.
 */
#include "harness/ScreenFixture.h"

#include "2d/EventDispatcher.h"
#include "2d/Layer.h"
#include "2d/Menu.h"
#include "2d/Scene.h"
#include "base/EventListenerTouch.h"
#include "base/EventTouch.h"

#include <string>
#include <vector>

using namespace e2d;

namespace {

// A layer that exposes its touch listener and records the touches it gets.
class ProbeLayer : public Layer {
public:
    // Follows the engine's two-step creation: construct, init, then autorelease, so the caller
    // gets a pointer it doesn't own and must retain to keep past the pool's next clear.
    static ProbeLayer* make()
    {
        ProbeLayer* layer = new ProbeLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    EventListener* touchListener() const { return _touchListener; }
    // Adds the number of touches in the batch and not the number of calls, so one call with two
    // touches gives 2.
    void onTouchesBegan(const std::vector<Touch*>& touches, Event*) override { began += static_cast<int>(touches.size()); }
    void onTouchEnded(Touch*, Event*) override { ++ended; }
    int began = 0;
    int ended = 0;
};

class LayerAndMenuTest : public e2dtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        attachView(1136, 640);
    }
    void TearDown() override
    {
        // The touches were made with new and never autoreleased, so this release gives up the
        // fixture's own reference before the base fixture is torn down.
        for (Touch* t : touches)
            t->release();
        ScreenFixture::TearDown();
    }

    // A touch at a point given in world (GL) coordinates.
    Touch* touchAt(float x, float y)
    {
        Touch* touch = new Touch();
        // The id is the touch's index in the list, so each touch in a test has its own. Touch
        // input measures y downwards from the top of the 640-high view, hence the flip: world y 10
        // is passed as 630.
        touch->setTouchInfo(static_cast<int>(touches.size()), x, 640 - y);
        touches.push_back(touch);
        return touch;
    }

    // Keeps the touch's id, so the menu sees the same finger at a new place. The y flip must match
    // the one in touchAt.
    void moveTo(Touch* touch, float x, float y) { touch->setTouchInfo(touch->getID(), x, 640 - y); }

    // Holds one owned reference to each touch, and its size supplies the next id.
    std::vector<Touch*> touches;
};

// An item that logs its state changes.
class LoggingItem : public MenuItem {
public:
    // The item borrows the log through a raw pointer, so the log must exist whenever the item is
    // selected, unselected or activated. The size is fixed at 100 x 50, so with a centred anchor
    // an unscaled item reaches 50 points left and right of its position and 25 above and below.
    static LoggingItem* make(const std::string& name, std::vector<std::string>* log, const Vec2& at)
    {
        LoggingItem* item = new LoggingItem();
        // The callback captures its own copy of the name, so it doesn't rely on the item's fields,
        // which are filled in only afterwards.
        item->initWithCallback([log, name](Ref*) { log->push_back(name + " activate"); });
        item->autorelease();
        item->_log = log;
        item->_name = name;
        item->setContentSize(Size(100, 50));
        item->setPosition(at);
        return item;
    }
    void selected() override
    {
        MenuItem::selected();
        _log->push_back(_name + " selected");
    }
    void unselected() override
    {
        MenuItem::unselected();
        _log->push_back(_name + " unselected");
    }

private:
    std::vector<std::string>* _log = nullptr;
    std::string _name;
};

} // namespace

TEST_F(LayerAndMenuTest, NewLayerCoversTheWindowWithTouchDefaults)
{
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(1136, 640));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getTouchMode(), Touch::DispatchMode::ALL_AT_ONCE);
    EXPECT_TRUE(layer->isSwallowsTouches());
    EXPECT_EQ(layer->getBoundingBox().size, Size(1136, 640));
    EXPECT_EQ(layer->getDescription(), "<Layer | Tag = -1>");
}

TEST_F(LayerAndMenuTest, TouchListenerFollowsModeAndSwallowing)
{
    ProbeLayer* layer = ProbeLayer::make();
    layer->setTouchMode(Touch::DispatchMode::ONE_BY_ONE);  // disabled: only stored
    EXPECT_EQ(layer->touchListener(), nullptr);
    layer->setTouchMode(Touch::DispatchMode::ALL_AT_ONCE);

    layer->setTouchEnabled(true);
    // Enabling touches builds the listener for the mode stored at that moment, here the one set
    // back just above. The dynamic cast proves the kind of listener as well as its presence.
    ASSERT_NE(dynamic_cast<EventListenerTouchAllAtOnce*>(layer->touchListener()), nullptr);
    EXPECT_TRUE(layer->touchListener()->isRegistered());
    EXPECT_TRUE(layer->touchListener()->isPaused()) << "a layer off stage registers its listener paused";

    // Changing the mode while touches are enabled swaps the listener for one of the other kind, so
    // a pointer taken earlier must not be used after this call.
    layer->setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    auto* oneByOne = dynamic_cast<EventListenerTouchOneByOne*>(layer->touchListener());
    ASSERT_NE(oneByOne, nullptr);
    EXPECT_TRUE(oneByOne->isSwallowTouches());
    EXPECT_TRUE(oneByOne->onTouchBegan(nullptr, nullptr)) << "the default handler claims every touch";

    layer->setSwallowsTouches(false);
    // The listener is fetched again after the setter, so the check doesn't depend on whether the
    // old object survived the change.
    oneByOne = dynamic_cast<EventListenerTouchOneByOne*>(layer->touchListener());
    ASSERT_NE(oneByOne, nullptr);
    EXPECT_FALSE(oneByOne->isSwallowTouches());

    // Entering and leaving the stage is done by hand here, with no scene running; entering is what
    // resumes the paused listener.
    layer->onEnter();
    EXPECT_FALSE(layer->touchListener()->isPaused());
    layer->onExit();

    layer->setTouchEnabled(false);
    EXPECT_EQ(layer->touchListener(), nullptr);
}

TEST_F(LayerAndMenuTest, CallbacksReachTheLayersOverrides)
{
    ProbeLayer* layer = ProbeLayer::make();
    layer->setTouchEnabled(true);
    auto* all = static_cast<EventListenerTouchAllAtOnce*>(layer->touchListener());
    Touch* t = touchAt(1, 1);
    // The same touch is passed twice on purpose: the batch holds two entries, so the layer must
    // count 2.
    all->onTouchesBegan({t, t}, nullptr);
    EXPECT_EQ(layer->began, 2);

    layer->setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    // The static cast is valid only because the mode was switched to one-by-one on the line above.
    static_cast<EventListenerTouchOneByOne*>(layer->touchListener())->onTouchEnded(t, nullptr);
    EXPECT_EQ(layer->ended, 1);
}

TEST_F(LayerAndMenuTest, MenuPlacesItemsFromTheWindowCentre)
{
    std::vector<std::string> log;
    LoggingItem* item = LoggingItem::make("a", &log, Vec2(0, 0));
    Menu* menu = Menu::create(item, nullptr);
    EXPECT_EQ(item->getLocalZOrder(), 0);
    // With a size of 100 x 50, the local point (50, 25) is the anchor point, which lies at the
    // item's position (0, 0) in the menu. The world result is then the window's centre, 1136 / 2 =
    // 568 and 640 / 2 = 320.
    Vec2 world = item->convertToWorldSpace(Vec2(50, 25));  // the item's centre
    EXPECT_NEAR(world.x, 568, 1e-3f);
    EXPECT_NEAR(world.y, 320, 1e-3f);
    EXPECT_TRUE(menu->isCascadeOpacityEnabled());
    EXPECT_EQ(menu->getDescription(), "<Menu | Tag = -1>");
}

TEST_F(LayerAndMenuTest, TouchSlidingFromOneItemToAnotherActivatesTheLast)
{
    std::vector<std::string> log;
    LoggingItem* a = LoggingItem::make("A", &log, Vec2(-200, 0));
    LoggingItem* b = LoggingItem::make("B", &log, Vec2(200, 0));
    Menu* menu = Menu::create(a, b, nullptr);
    // Item A spans x 318 to 418 and item B 718 to 818, so the touch starts at A's centre and later
    // jumps over the gap to B's.
    Touch* touch = touchAt(568 - 200, 320);
    EXPECT_TRUE(menu->onTouchBegan(touch, nullptr));
    EXPECT_EQ(menu->getState(), Menu::State::TRACKING_TOUCH);
    // The second touch lies on B and would hit it, so the refusal comes from the menu already
    // tracking the first.
    EXPECT_FALSE(menu->onTouchBegan(touchAt(568 + 200, 320), nullptr)) << "one touch at a time";
    moveTo(touch, 568 + 200, 320);
    menu->onTouchMoved(touch, nullptr);
    menu->onTouchEnded(touch, nullptr);
    // The order is part of the check: the old item is unselected before the new one is selected,
    // and the last item is unselected before its callback runs.
    EXPECT_EQ(log, (std::vector<std::string>{"A selected", "A unselected", "B selected", "B unselected", "B activate"}));
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);
}

TEST_F(LayerAndMenuTest, TouchesThatMissOrLeaveActivateNothing)
{
    std::vector<std::string> log;
    LoggingItem* a = LoggingItem::make("A", &log, Vec2(0, 0));
    Menu* menu = Menu::create(a, nullptr);
    // The item covers x 518 to 618 and y 295 to 345, so (10, 10) misses it and the menu doesn't
    // claim the touch.
    EXPECT_FALSE(menu->onTouchBegan(touchAt(10, 10), nullptr));

    Touch* touch = touchAt(568, 320);
    ASSERT_TRUE(menu->onTouchBegan(touch, nullptr));
    moveTo(touch, 10, 10);
    menu->onTouchMoved(touch, nullptr);
    menu->onTouchEnded(touch, nullptr);
    // Sliding off unselects the item at once, which leaves nothing to activate when the touch
    // ends.
    EXPECT_EQ(log, (std::vector<std::string>{"A selected", "A unselected"}));
}

TEST_F(LayerAndMenuTest, HiddenAncestorsAndDisabledMenusClaimNothing)
{
    std::vector<std::string> log;
    Node* parent = Node::create();
    Menu* menu = Menu::create(LoggingItem::make("A", &log, Vec2(0, 0)), nullptr);
    parent->addChild(menu);
    // Only the parent is hidden. The menu's own visible flag stays set, so the refusal has to come
    // from looking up the chain of ancestors.
    parent->setVisible(false);
    EXPECT_FALSE(menu->onTouchBegan(touchAt(568, 320), nullptr));
    parent->setVisible(true);
    menu->setEnabled(false);
    EXPECT_FALSE(menu->onTouchBegan(touchAt(568, 320), nullptr));
    menu->setEnabled(true);
    // The same point is accepted once both obstacles are gone, which shows that the two refusals
    // above weren't simply misses.
    EXPECT_TRUE(menu->onTouchBegan(touchAt(568, 320), nullptr));
}

TEST_F(LayerAndMenuTest, HitTestPrefersTheFrontItemAndSkipsDisabledOnes)
{
    std::vector<std::string> log;
    LoggingItem* back = LoggingItem::make("back", &log, Vec2(0, 0));
    LoggingItem* front = LoggingItem::make("front", &log, Vec2(20, 0));
    Menu* menu = Menu::create(back, front, nullptr);
    menu->visit(nullptr, Mat4::IDENTITY, 0);
    // At x = 578 the touch lies in both items: back covers 518 to 618 and front 538 to 638. Front
    // was added later and wins until it is disabled; hiding back as well then leaves no item to
    // hit.
    Touch* overlap = touchAt(568 + 10, 320);
    EXPECT_EQ(menu->getItemForTouch(overlap), front);
    front->setEnabled(false);
    EXPECT_EQ(menu->getItemForTouch(overlap), back);
    back->setVisible(false);
    EXPECT_EQ(menu->getItemForTouch(overlap), nullptr);
}

TEST_F(LayerAndMenuTest, ScaledItemsAreHitOverTheirTransformedArea)
{
    std::vector<std::string> log;
    LoggingItem* item = LoggingItem::make("A", &log, Vec2(0, 0));
    item->setScale(2);
    Menu* menu = Menu::create(item, nullptr);
    // Unscaled the item spans 50 points right of the centre; scaled by 2 it spans 100.
    EXPECT_EQ(menu->getItemForTouch(touchAt(568 + 90, 320)), item);
    // The touch at x = 658 is inside the doubled item, which reaches 668, but outside the plain
    // one, which ends at 618.
    item->setScale(1);
    EXPECT_EQ(menu->getItemForTouch(touchAt(568 + 90, 320)), nullptr);
}

TEST_F(LayerAndMenuTest, RemovingTheSelectedItemClearsTheSelection)
{
    std::vector<std::string> log;
    LoggingItem* a = LoggingItem::make("A", &log, Vec2(0, 0));
    Menu* menu = Menu::create(a, nullptr);
    Touch* touch = touchAt(568, 320);
    ASSERT_TRUE(menu->onTouchBegan(touch, nullptr));
    // Removal clears the selection without calling unselected, so the log keeps its single entry
    // and the end of the touch finds no item to activate.
    menu->removeChild(a, true);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    menu->onTouchEnded(touch, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"A selected"}));
}

TEST_F(LayerAndMenuTest, MenuExitDropsATrackedTouch)
{
    std::vector<std::string> log;
    Menu* menu = Menu::create(LoggingItem::make("A", &log, Vec2(0, 0)), nullptr);
    menu->onEnter();
    ASSERT_TRUE(menu->onTouchBegan(touchAt(568, 320), nullptr));
    // Leaving the stage in mid-touch unselects the item and returns the menu to waiting, so it can
    // accept a new touch later.
    menu->onExit();
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);
    EXPECT_EQ(log.back(), "A unselected");
}

TEST_F(LayerAndMenuTest, SpriteItemShowsTheImageOfItsState)
{
    Node* normal = Node::create();
    normal->setContentSize(Size(30, 40));
    Node* selected = Node::create();
    // The item takes its size from the normal image; the selected one is left without a size here.
    // Both become children under role tags, and visibility decides which of them shows.
    MenuItemSprite* item = MenuItemSprite::create(normal, selected);
    EXPECT_EQ(item->getContentSize(), Size(30, 40));
    EXPECT_EQ(item->getChildByTag(kNormalTag), normal);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());

    item->selected();
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(selected->isVisible());
    item->unselected();

    item->setSelectedImage(selected);  // the same image: nothing changes
    EXPECT_EQ(item->getChildrenCount(), 2);
    Node* replacement = Node::create();
    // The old image is detached from the item, yet the pointer to it can still be read below
    // because the autorelease pool holds a reference until teardown.
    item->setSelectedImage(replacement);
    EXPECT_EQ(selected->getParent(), nullptr);
    EXPECT_EQ(item->getChildByTag(kSelectedTag), replacement);

    item->setEnabled(false);  // no disabled image: the normal one shows
    EXPECT_TRUE(normal->isVisible());
    Node* disabled = Node::create();
    // The item is already disabled, so giving it a disabled image must switch the display at once,
    // without another change of state.
    item->setDisabledImage(disabled);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(disabled->isVisible());

    item->setOpacity(128);
    // The normal image is hidden at this point but still receives the item's opacity: 255 scaled
    // by 128 / 255 is 128.
    EXPECT_EQ(normal->getDisplayedOpacity(), 128);
}

TEST_F(LayerAndMenuTest, ItemActivationNeedsEnabledAndACallback)
{
    int calls = 0;
    MenuItem* item = MenuItem::create([&](Ref*) { ++calls; });
    item->activate();
    item->setEnabled(false);
    item->activate();
    // An item without a callback must accept activation and do nothing. Of the three activations
    // only the first reaches the counter.
    MenuItem::create()->activate();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(LayerAndMenuTest, SceneIsSizedToTheWindow)
{
    Scene* scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), Size(1136, 640));
    EXPECT_EQ(scene->getAnchorPointInPoints(), Vec2(568, 320));
    Rect box = scene->getBoundingBox();
    // The anchor point is at the centre, yet the box starts at (0, 0), so a scene ignores its
    // anchor when placed. Otherwise the origin would be (-568, -320).
    EXPECT_EQ(box.origin, Vec2(0, 0));
    EXPECT_EQ(box.size, Size(1136, 640));
}
