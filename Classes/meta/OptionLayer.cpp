#include "meta/OptionLayer.h"

#include <cstring>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "audio/SimpleAudioEngine.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "meta/MenuPopupSupport.h"
#include "meta/SettingSwitches.h"
#include "toolkit/ScreenSupport.h"

namespace {

OptionLayer::ClickPlayer s_optionClickPlayer;

void playOptionClick()
{
    if (s_optionClickPlayer) {
        s_optionClickPlayer("UI_click.mp3");
        return;
    }
    SoundKit::SimpleAudioEngine::getInstance()->playEffect("UI_click.mp3", false, 1.0f, 0.0f, 1.0f);
}

} // namespace

void OptionLayer::setClickPlayer(const ClickPlayer& player) { s_optionClickPlayer = player; }

OptionLayer::~OptionLayer() = default;

bool OptionLayer::init() { return e2d::Layer::init(); }

void OptionLayer::onEnter()
{
    e2d::Node::onEnter();
    screens::listenToTouches(this, _touchListener, true, E2D_SCREEN_TOUCHES(OptionLayer));
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
        timelines->setDelegate(this);
    showLayerAction();
}

void OptionLayer::onExit() { e2d::Node::onExit(); }

bool OptionLayer::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    if (target != this || !name)
        return false;
    struct Member {
        const char* name;
        e2d::Sprite** field;
    };
    const Member members[] = {{"btn1_open", &btn1_open}, {"btn1_close", &btn1_close}, {"btn2_open", &btn2_open},
        {"btn2_close", &btn2_close}, {"btn3_open", &btn3_open}, {"btn3_close", &btn3_close}, {"helpBtn", &helpBtn},
        {"aboutUSBtn", &aboutUSBtn}, {"restoreBtn", &restoreBtn}, {"resetProgress", &resetProgress},
        {"closeOptionLayer", &closeOptionLayer}, {"bg_mask", &bg_mask}, {"menuBG", &menuBG}};
    for (const Member& m : members) {
        if (std::strcmp(name, m.name) != 0)
            continue;
        *m.field = dynamic_cast<e2d::Sprite*>(node);
        if (!*m.field)
            e2d::log("options: the member %s is not a sprite; declined", name);
        return *m.field != nullptr;
    }
    return false;
}

settingswitches::Halves OptionLayer::switchHalves() const
{
    return {btn1_open, btn1_close, btn2_open, btn2_close, btn3_open, btn3_close};
}

void OptionLayer::showLayerAction()
{
    if (bg_mask) {
        bg_mask->setOpacity(0);
        bg_mask->runAction(e2d::FadeTo::create(0.2f, 255));
    }
    settingswitches::showSaved(switchHalves());
}

void OptionLayer::addButton()
{
    screens::registerButton(
        closeOptionLayer, [this] { moveoutLayerAction(); }, "back_12.png", "back_11.png");
    screens::registerButton(
        helpBtn, [this] { openHelpLayerSelector(); }, "assistant_2.png", "assistant_1.png");
    screens::registerButton(
        aboutUSBtn, [this] { openaboutUsLayerSelector(); }, "aboutus_2.png", "aboutus_1.png");
    // The panel's start-over picture is the way to the start-over confirmation.
    screens::registerButton(
        resetProgress, [this] { openResetConfirmSelector(); }, "reset_progress_2.png", "reset_progress_1.png");
}

void OptionLayer::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

bool OptionLayer::onTouchBegan(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesBegin(convertTouchToNodeSpace(touch));
    return true;
}

void OptionLayer::onTouchMoved(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesMoved(convertTouchToNodeSpace(touch));
}

void OptionLayer::onTouchEnded(e2d::Touch* touch, e2d::Event*)
{
    const e2d::Vec2 point = convertTouchToNodeSpace(touch);
    ZBButton::getInstance()->touchesEnd(point);
    settingswitches::touchEnded(switchHalves(), point, playOptionClick);
}

void OptionLayer::onTouchCancelled(e2d::Touch*, e2d::Event*) { }

void OptionLayer::moveoutLayerAction()
{
    if (bg_mask)
        bg_mask->runAction(e2d::FadeTo::create(0.2f, 0));
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
        timelines->runAnimationsForSequenceNamed("fadeout");
}

void OptionLayer::completedAnimationSequenceNamed(const char* name)
{
    if (name && std::strcmp(name, "fadeout") == 0)
        closeOptionLayerSelector();
}

void OptionLayer::closeOptionLayerSelector() { menupopup::closeOntoParent(this); }

e2d::Node* OptionLayer::replacePanelWith(const char* fileName, bool ownZOrder, int zOrder)
{
    e2d::Node* parent = getParent();
    if (!parent) {
        e2d::log("options: the panel has no screen beneath it; \"%s\" is not opened", fileName);
        return nullptr;
    }
    e2d::Node* screen = screens::openScreenFile(fileName);
    if (!screen)
        return nullptr;
    ZBButton::getInstance()->changeLayer(this, screen);
    parent->addChild(screen, ownZOrder ? screen->getLocalZOrder() : zOrder);
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
    return screen;
}

void OptionLayer::openHelpLayerSelector() { replacePanelWith("HelpLayer_new.sbi", true, 0); }

void OptionLayer::openaboutUsLayerSelector()
{
    e2d::Node* about = screens::openScreenFile("Aboutus_word.sbi");
    if (!about)
        return;
    ZBButton::getInstance()->changeLayer(this, about);
    addChild(about);
}

void OptionLayer::openResetConfirmSelector() { replacePanelWith("reset_confirm.sbi", false, getLocalZOrder()); }
