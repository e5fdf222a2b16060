// A press that never ends on every panel the game reads from its scene files: cancelled (the
// window lost, a finger taken away) it leaves no button of the panel drawn pressed, and taken
// away by a screen that takes the buttons and hands them back, the button comes back with its
// own normal look and scale. The panels are whatever the screen flow's files hold, so a new one
// is held to this without a list to update.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "../../ScreenChecks.h"
#include "2d/SpriteFrame.h"
#include "PanelFixture.h"
#include "base/LegacyArray.h"
#include "base/Touch.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "scenebuilder/SBReader.h"
#include "screens/HudLayer.h"
#include "shell/AppServices.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenFlow.h"
#include "toolkit/ScreenSupport.h"

namespace {

// Every scene file of the screen flow: the screens and the places they open over, the whole
// screens and the parts (a family by its first number).
std::vector<std::string> everySceneFile()
{
    std::set<std::string> seen;
    std::vector<std::string> files;
    auto add = [&](const std::string& file) {
        if (seen.insert(file).second)
            files.push_back(file);
    };
    for (const screenflow::Step& s : screenflow::kSteps) {
        add(s.over);
        add(s.screen);
    }
    for (const char* file : screenflow::kWholeScreens)
        add(file);
    for (const screenflow::Part& p : screenflow::kParts) {
        char file[96];
        std::snprintf(file, sizeof file, p.file, p.first);
        add(file);
    }
    return files;
}

void collectPanels(e2d::Node* node, std::vector<e2d::Node*>& panels)
{
    if (dynamic_cast<PanelTouches*>(node))
        panels.push_back(node);
    for (e2d::Node* child : node->getChildren())
        collectPanels(child, panels);
}

// A look of a button: the picture it shows and its scale.
struct Look {
    const e2d::Texture2D* texture;
    e2d::Rect rect;
    float scale;
};

Look lookOf(e2d::Sprite* sprite) { return {sprite->getTexture(), sprite->getTextureRect(), sprite->getScale()}; }

bool sameLook(const Look& a, const Look& b)
{
    return a.texture == b.texture && a.rect.equals(b.rect) && std::fabs(a.scale - b.scale) < 1e-4f;
}

Look normalLook(ButtonConfigDTO* entry)
{
    e2d::SpriteFrame* frame = entry->getNormalFrame();
    return {frame ? frame->getTexture() : entry->getButton()->getTexture(),
        frame ? frame->getRect() : entry->getButton()->getTextureRect(), entry->getButtonBaseScale()};
}

std::vector<ButtonConfigDTO*> registered()
{
    std::vector<ButtonConfigDTO*> entries;
    for (e2d::Ref* object : *ZBButton::getInstance()->getButtonArray())
        entries.push_back(static_cast<ButtonConfigDTO*>(object));
    return entries;
}

// Every visible picture under the node with its look, in the order of the tree.
void collectLooks(e2d::Node* node, std::vector<std::pair<e2d::Sprite*, Look>>& looks)
{
    if (!node->isVisible())
        return;
    if (auto* sprite = dynamic_cast<e2d::Sprite*>(node))
        looks.emplace_back(sprite, lookOf(sprite));
    for (e2d::Node* child : node->getChildren())
        collectLooks(child, looks);
}

ButtonConfigDTO* entryOf(e2d::Sprite* button)
{
    for (ButtonConfigDTO* entry : registered())
        if (entry->getButton() == button)
            return entry;
    return nullptr;
}

class CancelledPressTest : public panelstest::PanelFixture {
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        for (const battlescreens::Route& r : battlescreens::kRoutes)
            std::filesystem::remove(folder.path() + "/" + r.file);
        e2d::FileUtils::getInstance()->purgeCachedEntries();
        data()->setGameBeginGuideState(5);
        data()->setFirstTimePlayGame(2);
        // No login reward over the main menu: a press reaches nothing under a pop-up.
        data()->setRewardDayCount(31);
        AppServices().initTaskBaseInfo();
    }

    // A touch whose point, as the panel gives it to its buttons, is `at`: the panels take their
    // touches in their own space, on the screen or through their parent.
    bool touchAt(e2d::Node* panel, const e2d::Vec2& at, e2d::Touch& touch)
    {
        const float height = director->getOpenGLView()->getDesignResolutionSize().height;
        std::vector<e2d::Vec2> tries = {at, panel->convertToWorldSpace(at)};
        if (e2d::Node* parent = panel->getParent())
            tries.push_back(parent->convertToNodeSpace(at));
        for (const e2d::Vec2& location : tries) {
            touch.setTouchInfo(0, location.x, height - location.y);
            if (dynamic_cast<PanelTouches*>(panel)->touchPoint(&touch).distance(at) < 0.5f)
                return true;
        }
        return false;
    }
};

TEST_F(CancelledPressTest, NoPanelLeavesAButtonPressedWhenItsPressIsCancelledOrTakenAway)
{
    std::set<std::string> classesPressed;
    for (const std::string& file : everySceneFile()) {
        SCOPED_TRACE(file);
        e2d::Node* root = screenchecks::openWithGameClasses(file);
        if (!root)
            continue;
        scene->addChild(root);
        frame();
        std::vector<e2d::Node*> panels;
        collectPanels(root, panels);
        for (e2d::Node* node : panels) {
            auto* panel = dynamic_cast<PanelTouches*>(node);
            const std::string name = typeid(*node).name();
            SCOPED_TRACE(name);
            // The panel in front holds the buttons alone.
            buttons()->removeAllbutton();
            buttons()->changeLayer(nullptr, node);
            // By sprite: a hand-over below registers every button anew.
            std::vector<e2d::Sprite*> sprites;
            for (ButtonConfigDTO* entry : registered())
                sprites.push_back(entry->getButton());
            for (e2d::Sprite* button : sprites) {
                ButtonConfigDTO* entry = entryOf(button);
                if (!entry || !entry->getIsEnable() || !button->getParent())
                    continue;
                const Look before = normalLook(entry);
                const e2d::Rect box = screens::worldBox(button);
                e2d::Touch touch;
                if (!touchAt(node, e2d::Vec2(box.getMidX(), box.getMidY()), touch))
                    continue;

                // Cancelled: the window lost or the finger taken away.
                panel->touchBegan(&touch, nullptr);
                if (buttons()->getPressedButton() != entry)
                    continue; // another button lies over it
                classesPressed.insert(name);
                EXPECT_FALSE(sameLook(lookOf(button), before)) << "a press shows";
                panel->touchCancelled(&touch, nullptr);
                for (ButtonConfigDTO* other : registered()) {
                    if (other->getIsEnable() && other->getButton()->getParent()) {
                        EXPECT_TRUE(sameLook(lookOf(other->getButton()), normalLook(other)))
                            << "a button stays pressed after the cancel";
                    }
                }
                EXPECT_EQ(buttons()->getPressedButton(), nullptr);

                // Taken away: a screen over the panel takes the buttons while the press is held
                // and, closing, hands them back.
                panel->touchBegan(&touch, nullptr);
                buttons()->changeLayer(node, node);
                ButtonConfigDTO* again = entryOf(button);
                ASSERT_NE(again, nullptr);
                EXPECT_TRUE(sameLook(lookOf(button), before)) << "the button handed back shows pressed";
                EXPECT_TRUE(sameLook(normalLook(again), before)) << "the button handed back took its pressed look";
                panel->touchCancelled(&touch, nullptr);
            }
            buttons()->removeAllbutton();
        }
        root->removeFromParentAndCleanup(true);
        frame();
    }
    for (const std::string& name : classesPressed)
        std::printf("pressed and cancelled on %s\n", name.c_str());
    EXPECT_FALSE(classesPressed.empty());
}

// What a panel draws pressed under a finger by its own rules, apart from the button manager
// (a list's page arrows, the HUD's speed button), is let go by a cancel too: a press on each of
// its named pictures, then cancelled, leaves every picture of the panel as it was. The HUD is
// pressed in a running battle, which gives it its saved speed and the picture of that speed.
class CancelledOwnPressTest : public CancelledPressTest {
protected:
    // The panel's pictures a cancelled press left otherwise, each as a failure; the pictures a
    // press changed go to `changed`.
    void pressAndCancelEachNamedPicture(e2d::Node* node, std::set<std::string>& changed)
    {
        auto* panel = dynamic_cast<PanelTouches*>(node);
        const std::string name = typeid(*node).name();
        SCOPED_TRACE(name);
        std::vector<std::pair<e2d::Sprite*, Look>> before;
        collectLooks(node, before);
        for (const auto& shown : before) {
            e2d::Sprite* target = shown.first;
            if (target->getName().empty())
                continue;
            const e2d::Rect box = screens::worldBox(target);
            e2d::Touch touch;
            if (!touchAt(node, e2d::Vec2(box.getMidX(), box.getMidY()), touch) || !panel->touchBegan(&touch, nullptr))
                continue;
            std::vector<std::pair<e2d::Sprite*, Look>> pressed;
            collectLooks(node, pressed);
            panel->touchCancelled(&touch, nullptr);
            std::vector<std::pair<e2d::Sprite*, Look>> after;
            collectLooks(node, after);
            ASSERT_EQ(after.size(), before.size()) << "a cancelled press on " << target->getName();
            for (size_t i = 0; i < after.size(); ++i) {
                if (i < pressed.size() && !sameLook(pressed[i].second, before[i].second))
                    changed.insert(name + " " + target->getName());
                EXPECT_TRUE(sameLook(after[i].second, before[i].second))
                    << after[i].first->getName() << " stays pressed after a cancelled press on " << target->getName();
            }
        }
        buttons()->removeAllbutton();
    }
};

TEST_F(CancelledOwnPressTest, NoPanelLeavesAPictureOfItsOwnPressedWhenItsPressIsCancelled)
{
    std::set<std::string> changed;
    for (const std::string& file : everySceneFile()) {
        SCOPED_TRACE(file);
        e2d::Node* root = screenchecks::openWithGameClasses(file);
        if (!root)
            continue;
        scene->addChild(root);
        frame();
        std::vector<e2d::Node*> panels;
        collectPanels(root, panels);
        for (e2d::Node* node : panels)
            if (!dynamic_cast<HudLayer*>(node))
                pressAndCancelEachNamedPicture(node, changed);
        root->removeFromParentAndCleanup(true);
        frame();
    }
    for (int speed : {1, 2}) {
        SCOPED_TRACE(speed);
        data()->setGameSpeedLevel(speed);
        startBattle(1, 2, 1);
        pressAndCancelEachNamedPicture(hud(), changed);
    }
    for (const std::string& pressed : changed)
        std::printf("a press changed a picture of %s\n", pressed.c_str());
    // The arrows of the lists and of the hero's looks, and the HUD's speed button.
    for (const char* own : {"MaskChooseLayer rightMaskLayer", "CombatReadinessLayer leftMaskLayer",
             "MenuScene_1 personLeftBtn", "HudLayer gameSpeedBtn"})
        EXPECT_TRUE(std::any_of(
            changed.begin(), changed.end(), [own](const std::string& c) { return c.find(own) != std::string::npos; }))
            << "no press showed on " << own;
}

} // namespace
