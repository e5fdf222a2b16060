// The shared panel: the buttons get a touch in the space the panel is made with, the panel
// takes touches from the screen beneath unless it passes them on, its style decides which
// members must come and what a mistyped one does, and a timelined panel's backdrop fades in
// only where the members name one.
#include "toolkit/ScenePanel.h"
#include "../../engine/platform/DeathTestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "2d/EventDispatcher.h"
#include "2d/Layer.h"
#include "2d/Sprite.h"
#include "ToolkitFixture.h"
#include "toolkit/ScreenSupport.h"

namespace {

using e2d::Vec2;

class Panel : public ScenePanel {
public:
    static Panel* make(Style style, Space touches = Space::InPanel, bool passOn = false)
    {
        auto* panel = new Panel(style, touches);
        if (passOn)
            panel->passTouchesOn();
        panel->init();
        panel->autorelease();
        return panel;
    }
    std::vector<scenemembers::Slot> members() override
    {
        using scenemembers::slot;
        return {slot("button", button), slot("bg_mask", bg_mask)};
    }
    void addButton() override { }
    Vec2 pointOf(e2d::Touch* touch) const { return touchPoint(touch); }

    e2d::Sprite* button = nullptr;

private:
    Panel(Style style, Space touches)
        : ScenePanel("TestPanel", style, touches)
    {
    }
};

// A panel that is a sprite, as the pop-ups whose scene files root a sprite are: it owns no rule of
// its own and takes the panel base's touches.
class SpritePanel : public e2d::Sprite, public PanelTouches {
public:
    static SpritePanel* make()
    {
        auto* panel = new SpritePanel();
        panel->init();
        panel->autorelease();
        return panel;
    }
    void onEnter() override
    {
        e2d::Sprite::onEnter();
        listenToPanelTouches(true);
    }

    int cancelled = 0;

private:
    SpritePanel()
        : PanelTouches(this, Space::OnScreen)
    {
    }
    void panelTouchCancelled(const TouchAt&) override { ++cancelled; }
};

class ScenePanelTest : public toolkittest::ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        writeImage("button.png", 100, 50);
        ZBButton::setClickPlayer([](const char*) {});
        forgetButtons();
    }
    void TearDown() override
    {
        forgetButtons();
        ZBButton::setClickPlayer(nullptr);
        ToolkitFixture::TearDown();
    }
    static ZBButton* buttons() { return ZBButton::getInstance(); }
    // The manager is the process's: no button or press of another test stays in it.
    static void forgetButtons()
    {
        buttons()->removeAllbutton();
        buttons()->touchesCancel(Vec2::ZERO);
    }

    // A touch's start or end at a design point (the view shows the design space 1 : 1 on
    // 1136 x 640).
    enum class Phase { Begin, End, Cancel };
    void touch(Phase phase, float x, float y)
    {
        e2d::GLView* view = director->getOpenGLView();
        const float scale = view->getScaleX();
        float xs[] = {x * scale};
        float ys[] = {(view->getDesignResolutionSize().height - y) * scale};
        intptr_t ids[] = {1};
        switch (phase) {
        case Phase::Begin: view->handleTouchesBegin(1, ids, xs, ys); break;
        case Phase::End: view->handleTouchesEnd(1, ids, xs, ys); break;
        case Phase::Cancel: view->handleTouchesCancel(1, ids, xs, ys); break;
        }
    }
    void press(float x, float y) { touch(Phase::Begin, x, y); }
    void lift(float x, float y) { touch(Phase::End, x, y); }
    void cancel(float x, float y) { touch(Phase::Cancel, x, y); }

    // A panel moved to (200, 100) in the scene with a registered button at (300, 200) inside
    // it, so at (500, 300) on the screen.
    Panel* movedPanelWithButton(ScenePanel::Space touches, bool passOn = false)
    {
        Panel* panel = Panel::make(ScenePanel::Style::Plain, touches, passOn);
        panel->setPosition(Vec2(200, 100));
        panel->button = e2d::Sprite::create("button.png");
        panel->button->setPosition(Vec2(300, 200));
        panel->addChild(panel->button);
        screens::registerButton(
            panel->button, [] {}, "button.png", "button.png");
        scene->addChild(panel, 1);
        return panel;
    }
    e2d::Sprite* pressedButton()
    {
        ButtonConfigDTO* pressed = buttons()->getPressedButton();
        return pressed ? pressed->getButton() : nullptr;
    }
};

TEST_F(ScenePanelTest, TheButtonsGetATouchInTheSpaceThePanelIsMadeWith)
{
    // The button's hit box is on the screen: only the screen's point finds it under the finger.
    Panel* onScreen = movedPanelWithButton(ScenePanel::Space::OnScreen);
    press(500, 300);
    EXPECT_EQ(pressedButton(), onScreen->button) << "on screen, pressed where it shows";
    lift(500, 300);
    onScreen->removeFromParent();
    buttons()->removeAllbutton();

    // In the panel's space the same press lands 200 x 100 beside it; the press that the
    // panel's space puts on the button lies that far the other way.
    Panel* inPanel = movedPanelWithButton(ScenePanel::Space::InPanel);
    press(500, 300);
    EXPECT_EQ(pressedButton(), nullptr) << "in the panel, the press where it shows misses";
    lift(500, 300);
    press(700, 400);
    EXPECT_EQ(pressedButton(), inPanel->button) << "in the panel, (700, 400) is (500, 300) inside";
    lift(700, 400);
}

TEST_F(ScenePanelTest, ADialogInAMovedParentHasItsTouchCarriedThroughTheParent)
{
    // The lobby's dialogs lie unmoved in a parent moved to (200, 100); their button at (300, 200)
    // shows at (500, 300). Their touches are read in the parent's space and carried to the world,
    // so the press at (300, 200) is the one that finds the button.
    auto* parent = e2d::Layer::create();
    parent->setPosition(Vec2(200, 100));
    scene->addChild(parent, 1);
    Panel* dialog = Panel::make(ScenePanel::Style::Plain, ScenePanel::Space::ThroughParent);
    dialog->button = e2d::Sprite::create("button.png");
    dialog->button->setPosition(Vec2(300, 200));
    dialog->addChild(dialog->button);
    screens::registerButton(
        dialog->button, [] {}, "button.png", "button.png");
    parent->addChild(dialog);

    press(500, 300);
    EXPECT_EQ(pressedButton(), nullptr) << "where it shows, the parent's offset is added twice";
    lift(500, 300);
    press(300, 200);
    EXPECT_EQ(pressedButton(), dialog->button);
    lift(300, 200);
}

TEST_F(ScenePanelTest, TheScreenBeneathGetsATouchOnlyWhereThePanelPassesThemOn)
{
    for (bool passOn : {false, true}) {
        e2d::Layer* beneath = e2d::Layer::create();
        scene->addChild(beneath, 0);
        int began = 0;
        auto* counter = e2d::EventListenerTouchOneByOne::create();
        counter->onTouchBegan = [&began](e2d::Touch*, e2d::Event*) { return ++began > 0; };
        beneath->getEventDispatcher()->addEventListenerWithSceneGraphPriority(counter, beneath);
        Panel* panel = movedPanelWithButton(ScenePanel::Space::OnScreen, passOn);
        press(100, 100);
        lift(100, 100);
        EXPECT_EQ(began, passOn ? 1 : 0) << (passOn ? "passed on" : "taken");
        panel->removeFromParent();
        beneath->removeFromParent();
        buttons()->removeAllbutton();
    }
}

TEST_F(ScenePanelTest, ACancelFromTheViewLetsThePressGoOnALayerPanelAndASpritePanelAlike)
{
    // The button at (500, 300) on the screen, its press cancelled as the view cancels a touch
    // when the window loses it: the button shows its normal look, and a release that might
    // still come fires nothing.
    e2d::Sprite* spriteButton = e2d::Sprite::create("button.png");
    SpritePanel* spritePanel = SpritePanel::make();
    spritePanel->addChild(spriteButton);
    struct Case {
        const char* name;
        std::function<e2d::Sprite*()> open;
    };
    const Case cases[] = {
        {"a layer", [&] { return movedPanelWithButton(ScenePanel::Space::OnScreen)->button; }},
        {"a sprite",
            [&] {
                spriteButton->setPosition(Vec2(500, 300));
                screens::registerButton(
                    spriteButton, [] {}, "button.png", "button.png");
                scene->addChild(spritePanel, 1);
                return spriteButton;
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e2d::Sprite* button = c.open();
        const float scale = button->getScale();
        press(500, 300);
        ASSERT_EQ(pressedButton(), button);
        EXPECT_FLOAT_EQ(button->getScale(), scale * 0.95f);
        cancel(500, 300);
        EXPECT_EQ(pressedButton(), nullptr);
        EXPECT_FLOAT_EQ(button->getScale(), scale) << "drawn pressed after the cancel";
        button->getParent()->removeFromParent();
        buttons()->removeAllbutton();
    }
    EXPECT_EQ(spritePanel->cancelled, 1) << "the panel's own rule hears the cancel after its buttons";
}

TEST_F(ScenePanelTest, APanelsStyleDecidesWhichMembersMustComeAndWhatAMistypedOneDoes)
{
    e2dtest::ThreadsafeDeathTests deaths;
    e2d::Sprite* sprite = e2d::Sprite::create();
    e2d::Layer* layer = e2d::Layer::create();
    using Style = ScenePanel::Style;

    for (Style style : {Style::Timelined, Style::Bound}) {
        Panel* panel = Panel::make(style);
        EXPECT_DEATH(panel->onNodeLoadFinished(panel, nullptr), "TestPanel: this->button is missing");
        EXPECT_TRUE(panel->onAssignSBMemberVariable(panel, "button", sprite));
        EXPECT_TRUE(panel->onAssignSBMemberVariable(panel, "bg_mask", sprite));
        panel->onNodeLoadFinished(panel, nullptr);
        EXPECT_DEATH(panel->onAssignSBMemberVariable(panel, "button", layer), "TestPanel: this->button is not of");
    }

    Panel* plain = Panel::make(Style::Plain);
    plain->onNodeLoadFinished(plain, nullptr);
    EXPECT_FALSE(plain->onAssignSBMemberVariable(plain, "other", sprite));
    EXPECT_FALSE(plain->onAssignSBMemberVariable(sprite, "button", sprite)) << "another target";
    EXPECT_DEATH(plain->onAssignSBMemberVariable(plain, "button", layer), "TestPanel: this->button is not of");

    // Lenient: the mistyped member is declined with a line and leaves its field empty, even
    // where an earlier node of that name had filled it; the others still bind.
    Panel* lenient = Panel::make(Style::Lenient);
    lenient->onNodeLoadFinished(lenient, nullptr);
    EXPECT_TRUE(lenient->onAssignSBMemberVariable(lenient, "button", sprite));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(lenient->onAssignSBMemberVariable(lenient, "button", layer));
    EXPECT_FALSE(lenient->onAssignSBMemberVariable(lenient, "bg_mask", nullptr));
    const std::string lines = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lenient->button, nullptr);
    EXPECT_NE(lines.find("TestPanel: this->button is not of its class; declined"), std::string::npos) << lines;
    EXPECT_NE(lines.find("TestPanel: this->bg_mask is not of its class; declined"), std::string::npos) << lines;
    EXPECT_TRUE(lenient->onAssignSBMemberVariable(lenient, "bg_mask", sprite));
    EXPECT_EQ(lenient->bg_mask, sprite);
}

TEST_F(ScenePanelTest, ATimelinedPanelsBackdropFadesInOnlyWhereItsMembersNameOne)
{
    struct Case {
        ScenePanel::Style style;
        bool withBackdrop;
        bool fades;
    };
    const Case cases[] = {
        {ScenePanel::Style::Timelined, true, true},
        {ScenePanel::Style::Timelined, false, false},
        {ScenePanel::Style::Bound, true, false},
        {ScenePanel::Style::Plain, true, false},
    };
    for (const Case& c : cases) {
        Panel* panel = Panel::make(c.style);
        e2d::Sprite* backdrop = e2d::Sprite::create("button.png");
        panel->addChild(backdrop);
        if (c.withBackdrop)
            panel->bg_mask = backdrop;
        scene->addChild(panel);
        EXPECT_EQ(backdrop->getOpacity(), c.fades ? 0 : 255) << "as it enters";
        for (int n = 0; n < 30; ++n)
            frame();
        EXPECT_EQ(backdrop->getOpacity(), 255) << "half a second on";
        panel->removeFromParent();
    }
}

} // namespace
