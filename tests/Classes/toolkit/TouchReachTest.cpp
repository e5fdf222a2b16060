// A touch reaches only what is drawn where it lands: the button manager, the screens' own hit
// tests and the layout watch's hold on touches, over one table of scenes.
#include "toolkit/TouchReach.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "2d/ActionInstant.h"
#include "2d/ClippingNode.h"
#include "2d/Layer.h"
#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "ToolkitFixture.h"
#include "base/LegacyString.h"
#include "extension/ScrollView.h"
#include "toolkit/LayoutWatch.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"

namespace {

using e2d::Vec2;

// The scene a case lays out around its 100 x 50 button: `screen` is the root the button's
// screen file names, placed in the running scene.
struct Case {
    // Printed with each failed check, as the generated test names carry only the row's index.
    const char* what;
    // Runs once the button stands at (200, 200) in `screen` but before it is registered, so a row
    // may hide, fade, move or re-parent any of the nodes.
    std::function<void(e2d::Node* screen, e2d::Sprite* button, e2d::Node* scene)> lay;
    // World point. The untouched button spans 150 to 250 across and 175 to 225 up, so (200, 200)
    // is its middle.
    Vec2 touch;
    // The one answer that the drawn check, the hit test, the button manager, the fired action and
    // the layout watch must all agree on.
    bool reaches;
};

// Runs each row of kCases through TEST_P and also serves the two plain TEST_F cases below, which
// ignore the parameter. The button manager is one instance for the whole process, so it is emptied
// on both sides of every test.
class TouchReachTest : public toolkittest::ToolkitFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        // Must come first: it makes the folder and search path that writeImage and Sprite::create
        // rely on.
        ToolkitFixture::SetUp();
        writeImage("button.png", 100, 50);
        writeImage("plate.png", 400, 300);
        ZBButton::setClickPlayer([](const char*) {});
        ZBButton::getInstance()->removeAllbutton();
    }
    void TearDown() override
    {
        ZBButton::getInstance()->removeAllbutton();
        // Lets go of a press that a failed check may have left held, so the next test starts with
        // none.
        ZBButton::getInstance()->touchesCancel(Vec2::ZERO);
        ZBButton::setClickPlayer(nullptr);
        ToolkitFixture::TearDown();
    }
};

// A pop-up of its own file, a 400 x 300 plate centred at the point.
e2d::Node* popUpAt(e2d::Node* scene, Vec2 at)
{
    e2d::Layer* popUp = e2d::Layer::create();
    screens::nameScreenFile(popUp, "popup.sbi");
    e2d::Sprite* plate = e2d::Sprite::create("plate.png");
    // The plate reaches 200 to each side and 150 up and down: at (300, 250) it covers 100 to 500
    // by 100 to 400 and so the touch at (200, 200); at (800, 400) it starts at 600 and leaves that
    // touch free.
    plate->setPosition(at);
    popUp->addChild(plate);
    scene->addChild(popUp);
    // Returned so that a row can hang a further screen inside the pop-up.
    return popUp;
}

// The button moved into the container of a 300 x 200 list window at (100, 100).
e2d::extension::ScrollView* listHolding(e2d::Node* screen, e2d::Sprite* button)
{
    auto* view = e2d::extension::ScrollView::create();
    view->setViewSize(e2d::Size(300, 200));
    // The window spans 100 to 400 across and 100 to 300 up in the world, while the content is 900
    // wide, so cells can lie beyond its right end.
    view->setPosition(Vec2(100, 100));
    e2d::Layer* container = e2d::Layer::create();
    view->setContainer(container);
    view->setContentSize(e2d::Size(900, 200));
    screen->addChild(view);
    // Holds a reference of its own across the move, since leaving the old parent gives up that
    // parent's. The release below hands the button over to the container.
    button->retain();
    button->removeFromParentAndCleanup(false);
    container->addChild(button);
    button->release();
    return view;
}

// A row's position gives its test name, case0 onwards, so a row put in the middle renames those
// after it.
const Case kCases[] = {
    {"a shown button", [](e2d::Node*, e2d::Sprite*, e2d::Node*) {}, Vec2(200, 200), true},
    {"a button whose parent is hidden", [](e2d::Node* screen, e2d::Sprite*, e2d::Node*) { screen->setVisible(false); },
        Vec2(200, 200), false},
    {"a hidden button", [](e2d::Node*, e2d::Sprite* b, e2d::Node*) { b->setVisible(false); }, Vec2(200, 200), false},
    {"a see-through button", [](e2d::Node*, e2d::Sprite* b, e2d::Node*) { b->setOpacity(0); }, Vec2(200, 200), false},
    {"a clear icon seen through the portrait inside it",
        [](e2d::Node*, e2d::Sprite* b, e2d::Node*) {
            // The button's own picture is gone, but its opacity does not pass down, so the
            // portrait filling the same 100 x 50 is still drawn under the touch.
            b->setOpacity(0);
            e2d::Sprite* portrait = e2d::Sprite::create("button.png");
            portrait->setPosition(Vec2(50, 25));
            b->addChild(portrait);
        },
        Vec2(200, 200), true},
    {"a clear icon whose portrait lies beside the touch",
        [](e2d::Node*, e2d::Sprite* b, e2d::Node*) {
            b->setOpacity(0);
            e2d::Sprite* portrait = e2d::Sprite::create("button.png");
            // Shrunk to 20 x 10 and centred at (240, 220) in the world, it covers 230 to 250 by
            // 215 to 225. The touch at (160, 180) is inside the button's box but far from the
            // portrait.
            portrait->setScale(0.2f);
            portrait->setPosition(Vec2(90, 45));
            b->addChild(portrait);
        },
        Vec2(160, 180), false},
    {"a button whose panel fades its children out",
        [](e2d::Node* screen, e2d::Sprite*, e2d::Node*) {
            // Without the cascade the button would keep its full opacity; with it the screen's
            // zero is carried into what the button shows, though its own opacity stays untouched.
            screen->setCascadeOpacityEnabled(true);
            screen->setOpacity(0);
        },
        Vec2(200, 200), false},
    {"a cell inside its list's window",
        [](e2d::Node* screen, e2d::Sprite* b, e2d::Node*) {
            listHolding(screen, b);
            b->setPosition(Vec2(100, 100)); // (200, 200) in the world
        },
        Vec2(200, 200), true},
    {"a cell of the next page, out of its list's window",
        [](e2d::Node* screen, e2d::Sprite* b, e2d::Node*) {
            listHolding(screen, b);
            b->setPosition(Vec2(400, 100)); // (500, 200): right of the window's end at 400
        },
        Vec2(500, 200), false},
    {"a cell across the window's edge, touched on its part in the window",
        [](e2d::Node* screen, e2d::Sprite* b, e2d::Node*) {
            listHolding(screen, b);
            b->setPosition(Vec2(300, 100)); // spans 350 to 450 in the world
        },
        Vec2(380, 200), true},
    {"the same cell touched on its part past the window",
        [](e2d::Node* screen, e2d::Sprite* b, e2d::Node*) {
            listHolding(screen, b);
            b->setPosition(Vec2(300, 100));
        },
        Vec2(420, 200), false},
    {"a button outside its stencil",
        [](e2d::Node* screen, e2d::Sprite* b, e2d::Node*) {
            e2d::Sprite* stencil = e2d::Sprite::create("button.png");
            // The stencil lets through only 550 to 650 by 475 to 525. The clip node lies at the
            // origin, so the button keeps its place at (200, 200), wholly cut away.
            stencil->setPosition(Vec2(600, 500));
            auto* clip = e2d::ClippingNode::create(stencil);
            screen->addChild(clip);
            b->retain();
            b->removeFromParentAndCleanup(false);
            clip->addChild(b);
            b->release();
        },
        Vec2(200, 200), false},
    {"a button under a pop-up's plate",
        [](e2d::Node*, e2d::Sprite*, e2d::Node* scene) { popUpAt(scene, Vec2(300, 250)); }, Vec2(200, 200), false},
    {"a button beside a pop-up's plate",
        [](e2d::Node*, e2d::Sprite*, e2d::Node* scene) { popUpAt(scene, Vec2(800, 400)); }, Vec2(200, 200), true},
    {"a button under a dim across the screen",
        [](e2d::Node*, e2d::Sprite*, e2d::Node* scene) {
            scene->addChild(e2d::LayerColor::create(e2d::Color4B(0, 0, 0, 150), 1136, 640));
        },
        Vec2(200, 200), false},
    {"a button under a cleared dim",
        [](e2d::Node*, e2d::Sprite*, e2d::Node* scene) {
            scene->addChild(e2d::LayerColor::create(e2d::Color4B(0, 0, 0, 0), 1136, 640));
        },
        Vec2(200, 200), true},
    {"a button under its own screen's ribbon",
        [](e2d::Node* screen, e2d::Sprite*, e2d::Node*) {
            e2d::Sprite* ribbon = e2d::Sprite::create("button.png");
            // Covers 130 to 230 by 185 to 235, the touch included, and is drawn above the button
            // by its order of 5. It belongs to the button's own screen, so it does not take the
            // touch away.
            ribbon->setPosition(Vec2(180, 210));
            screen->addChild(ribbon, 5);
        },
        Vec2(200, 200), true},
    {"a button drawn over a pop-up of a screen beneath it",
        [](e2d::Node* screen, e2d::Sprite*, e2d::Node* scene) {
            screen->retain();
            screen->removeFromParentAndCleanup(false);
            // The screen joins the pop-up after the plate, at the same order, so the button is
            // drawn over the plate although the plate covers the touch.
            popUpAt(scene, Vec2(300, 250))->addChild(screen);
            screen->release();
        },
        Vec2(200, 200), true},
};

TEST_P(TouchReachTest, AButtonTakesATouchOnlyWhereItIsDrawn)
{
    const Case& c = GetParam();
    e2d::Layer* screen = e2d::Layer::create();
    screens::nameScreenFile(screen, "panel.sbi");
    scene->addChild(screen);
    e2d::Sprite* button = e2d::Sprite::create("button.png");
    button->setPosition(Vec2(200, 200));
    screen->addChild(button);
    c.lay(screen, button, scene);
    // Registered where it stands: the manager puts a button back there at every touch.
    int fired = 0;
    ZBButton::getInstance()->addButton(
        button, e2d::CallFunc::create([&fired] { ++fired; }), nullptr, nullptr, nullptr, nullptr);
    frame();

    EXPECT_EQ(touchreach::drawnAt(button, c.touch), c.reaches) << c.what;
    EXPECT_EQ(touchreach::hits(button, c.touch), c.reaches) << c.what;
    ZBButton* manager = ZBButton::getInstance();
    EXPECT_EQ(manager->touchesBegin(c.touch), c.reaches) << c.what;
    // Sent even when the press was refused, so a release alone must not fire the action either.
    manager->touchesEnd(c.touch);
    // The action may need frames to run after the release; for a refused touch the same wait gives
    // a wrong firing time to show.
    for (int i = 0; i < 4; ++i)
        frame();
    EXPECT_EQ(fired, c.reaches ? 1 : 0) << c.what;
    // The watch, walking the frame on its own, finds a fault exactly where a hit would be wrong.
    EXPECT_EQ(layoutwatch::undrawnHit(button, c.touch.x, c.touch.y, false).empty(), c.reaches)
        << c.what << ": " << layoutwatch::undrawnHit(button, c.touch.x, c.touch.y, false);
}

INSTANTIATE_TEST_SUITE_P(Scenes, TouchReachTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<Case>& one) { return "case" + std::to_string(one.index); });

// A list's area marks where the list lies: see-through, it still takes the touch it holds.
TEST_F(TouchReachTest, AClearListAreaTakesTheTouchesOnItButNoneUnderAPopUp)
{
    // Zero alpha, covering 100 to 400 by 100 to 300 once placed; hence (450, 200) below is 50 past
    // its right edge.
    e2d::LayerColor* area = e2d::LayerColor::create(e2d::Color4B(0, 0, 0, 0), 300, 200);
    area->setPosition(Vec2(100, 100));
    scene->addChild(area);
    frame();
    EXPECT_TRUE(touchreach::hitsArea(area, Vec2(200, 200)));
    EXPECT_FALSE(touchreach::hits(area, Vec2(200, 200))) << "as a picture it is see-through";
    EXPECT_FALSE(touchreach::hitsArea(area, Vec2(450, 200))) << "off the area";
    // The plate covers 50 to 450 by 50 to 350, the whole area, so being exempt from the
    // see-through rule does not help the area here.
    popUpAt(scene, Vec2(250, 200));
    frame();
    EXPECT_FALSE(touchreach::hitsArea(area, Vec2(200, 200)));
}

// The watch turns every wrong hit it is told of into a fault of the next frame, and only those.
TEST_F(TouchReachTest, TheWatchReportsAHitOnANodeNotDrawnWhereItLanded)
{
    e2d::Layer* screen = e2d::Layer::create();
    screens::nameScreenFile(screen, "panel.sbi");
    scene->addChild(screen);
    e2d::Sprite* shown = e2d::Sprite::create("button.png");
    shown->setPosition(Vec2(200, 200));
    e2d::Sprite* hidden = e2d::Sprite::create("button.png");
    hidden->setPosition(Vec2(600, 200));
    hidden->setVisible(false);
    screen->addChild(shown);
    screen->addChild(hidden);
    frame();
    layoutwatch::Watch watch;
    touchreach::noteHit(shown, Vec2(200, 200));
    // This point is the middle of the hidden button, so only its visibility can make the hit
    // wrong.
    touchreach::noteHit(hidden, Vec2(600, 200));
    const std::vector<std::string> faults = watch.atFrame(1, scene);
    // One fault for two noted hits: the shown button's adds none. It is an ASSERT because the next
    // lines read faults[0].
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("panel.sbi: "), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("not shown"), std::string::npos) << faults[0];
    EXPECT_TRUE(watch.atFrame(2, scene).empty()) << "each hit is reported once";
}

} // namespace
