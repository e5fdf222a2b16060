// The prompt box lets touches through to the control beneath; both wait masks take every
// touch while they are shown and give the screen beneath back when they are removed.
#include <functional>

#include "2d/ActionInstant.h"
#include "2d/EventDispatcher.h"
#include "MenuFixture.h"
#include "base/EventListenerTouch.h"
#include "base/LegacyString.h"
#include "toolkit/LoadingMaskLayer.h"
#include "toolkit/LoadingMaskSprite.h"
#include "toolkit/PromptBoxSpr.h"
#include "toolkit/ScreenSupport.h"

namespace {

using menutest::MenuFixture;

// A screen with one image button in its middle, forwarding its touches to the button manager.
class ButtonScreen : public e2d::Layer, public ZBButtonDelegate {
public:
    // The screen comes back autoreleased, so the caller has to add it to a parent before the pool
    // is next emptied. The button stands at half of 1136 x 640, the middle of the view.
    static ButtonScreen* make()
    {
        auto* screen = new ButtonScreen();
        screen->init();
        screen->autorelease();
        screen->button = e2d::Sprite::create("menu_button_point_1.png");
        screen->button->setPosition(e2d::Vec2(568, 320));
        screen->addChild(screen->button);
        return screen;
    }
    void onEnter() override
    {
        e2d::Layer::onEnter();
        auto* listener = e2d::EventListenerTouchOneByOne::create();
        // Swallowing works only together with the true returned from onTouchBegan: that claims the
        // touch, brings its release to this listener and keeps it from listeners further back.
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](e2d::Touch* t, e2d::Event*) {
            // The manager gets the point in this screen's own space, the space the button's
            // position is given in.
            ZBButton::getInstance()->touchesBegin(convertTouchToNodeSpace(t));
            return true;
        };
        listener->onTouchEnded = [this](e2d::Touch* t, e2d::Event*) {
            ZBButton::getInstance()->touchesEnd(convertTouchToNodeSpace(t));
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }
    // Reached through ZBButtonDelegate when changeLayer() hands this screen the buttons. The
    // callback only counts, so fired tells how many presses got through.
    void addButton() override
    {
        ZBButton::getInstance()->addButton(button, e2d::CallFunc::create([this] { ++fired; }), nullptr, nullptr,
            e2d::__String::create("menu_button_point_2.png"), e2d::__String::create("menu_button_point_1.png"));
    }
    // Empties the whole manager, which is enough here because this screen has just the one button.
    void removeButton() override { ZBButton::getInstance()->removeAllbutton(); }
    e2d::Sprite* button = nullptr;
    int fired = 0;
};

class WaitMaskTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        screen = ButtonScreen::make();
        // Added to the scene that the base has already set running, so the screen enters and its
        // touch listener is in place before a test taps.
        scene->addChild(screen);
        buttons()->changeLayer(nullptr, screen);
        frame();
    }
    ButtonScreen* screen = nullptr;
};

TEST_F(WaitMaskTest, APromptBoxClaimsATouchAndTheButtonBeneathStillFires)
{
    auto* prompt = dynamic_cast<PromptBoxSpr*>(screens::openScreenFile("prompt4.sbi"));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getBoxID(), 0);
    EXPECT_FALSE(prompt->getIsLock());
    // Laid right over the button and, with order 5, in front of it, so that the tap below meets
    // the prompt first.
    prompt->setPosition(e2d::Vec2(568, 320));
    screen->addChild(prompt, 5);
    frame();
    tap(screen->button);
    EXPECT_EQ(screen->fired, 1);
}

// The two masks are made in different ways and each has its own wordSpr, so open hands the word
// back through a pointer and one test body serves both.
struct MaskCase {
    const char* name;
    // Opens the mask in the wanted mode; null when it cannot be read.
    std::function<e2d::Node*(int mode, e2d::Sprite** word)> open;
};

e2d::Node* openLayerMask(int mode, e2d::Sprite** word)
{
    auto* mask = dynamic_cast<LoadingMaskLayer*>(screens::openScreenFile("shop_loading.sbi"));
    if (!mask)
        return nullptr;
    EXPECT_EQ(mask->maskMode, 0);
    // Set between the opening and the adding to the screen, so the mask already has its mode when
    // it enters.
    mask->maskMode = mode;
    *word = mask->wordSpr;
    return mask;
}

e2d::Node* openSpriteMask(int mode, e2d::Sprite** word)
{
    // No pack file holds the sprite mask: it is made the way a scene file would make it.
    auto* mask = LoadingMaskSprite::create();
    EXPECT_EQ(mask->MaskType, 0);
    e2d::Sprite* child = e2d::Sprite::create("shop_loading_word.png");
    mask->addChild(child);
    // A name the mask does not know must be refused; with "wordSpr" the same child is taken and
    // becomes mask->wordSpr.
    EXPECT_FALSE(mask->onAssignSBMemberVariable(mask, "other", child));
    EXPECT_TRUE(mask->onAssignSBMemberVariable(mask, "wordSpr", child));
    mask->MaskType = mode;
    // No file gives this mask a size, so it is set by hand to cover the whole view.
    mask->setContentSize(e2d::Size(1136, 640));
    *word = mask->wordSpr;
    return mask;
}

TEST_F(WaitMaskTest, EveryTouchIsSwallowedWhileAMaskIsShownAndRemovingItRestoresTheButtons)
{
    const MaskCase cases[] = {{"LoadingMaskLayer", openLayerMask}, {"LoadingMaskSprite", openSpriteMask}};
    for (const MaskCase& c : cases) {
        for (int mode : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(mode));
            e2d::Sprite* word = nullptr;
            e2d::Node* mask = c.open(mode, &word);
            ASSERT_NE(mask, nullptr);
            ASSERT_NE(word, nullptr);
            // The tag 98 is what the removal below finds the mask by.
            screen->addChild(mask, 12, 98);
            frame();
            EXPECT_EQ(shows(word, "user_login_word.png"), mode == 1);
            EXPECT_EQ(shows(word, "shop_loading_word.png"), mode == 0) << "mode 0 keeps the file's word";

            // All four rounds share one screen and its count keeps growing, so each round compares
            // with the count at its start.
            const int before = screen->fired;
            tap(screen->button);
            EXPECT_EQ(screen->fired, before) << "the button beneath does not react";
            screen->removeChildByTag(98, true);
            frame();
            tap(screen->button);
            // Exactly one more: the press made under the mask is not kept and delivered
            // afterwards.
            EXPECT_EQ(screen->fired, before + 1) << "the button works again once the mask is gone";
        }
    }
}

} // namespace
