/*
 * Runs the options panel. On entry it fades the backdrop in and sets the switches from the saved
 * settings; while it is open, each ended touch goes to settingswitches, which tests, saves and
 * redraws. The close button only starts the fade-out, and the panel leaves when the end of that
 * timeline reaches closeOptionLayerSelector through fadedOut. Help and start-over replace the
 * panel under the same parent, while the about page is added as its child and leaves it in place.
 */
#include "meta/OptionLayer.h"

#include "2d/Sprite.h"
#include "audio/SimpleAudioEngine.h"
#include "base/Log.h"
#include "meta/MenuPopupSupport.h"
#include "meta/SettingSwitches.h"
#include "toolkit/ScreenSupport.h"

namespace {

OptionLayer::ClickPlayer s_optionClickPlayer;

// The function given to setClickPlayer wins; while it is empty, as it is at start, the click goes
// to the sound engine.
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

bool OptionLayer::init() { return e2d::Layer::init(); }

void OptionLayer::onEnter()
{
    ScenePanel::onEnter();
    listenToTimelines();
    showLayerAction();
}

std::vector<scenemembers::Slot> OptionLayer::members()
{
    using scenemembers::slot;
    return {slot("btn1_open", btn1_open), slot("btn1_close", btn1_close), slot("btn2_open", btn2_open),
        slot("btn2_close", btn2_close), slot("btn3_open", btn3_open), slot("btn3_close", btn3_close),
        slot("helpBtn", helpBtn), slot("aboutUSBtn", aboutUSBtn), slot("restoreBtn", restoreBtn),
        slot("resetProgress", resetProgress), slot("closeOptionLayer", closeOptionLayer), slot("bg_mask", bg_mask),
        slot("menuBG", menuBG)};
}

// settingswitches counts by this order: index / 2 is the switch and an even index is its on half,
// so btn2_close at 3 is the off half of switch 1. A sprite that was not bound stays null in its
// slot.
settingswitches::Halves OptionLayer::switchHalves() const
{
    return {btn1_open, btn1_close, btn2_open, btn2_close, btn3_open, btn3_close};
}

void OptionLayer::showLayerAction()
{
    if (bg_mask)
        fadeIn(bg_mask);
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

void OptionLayer::panelTouchEnded(const TouchAt& at)
{
    const e2d::Vec2 point = at.point;
    settingswitches::touchEnded(switchHalves(), point, playOptionClick);
}

void OptionLayer::moveoutLayerAction()
{
    if (bg_mask)
        fadeOut(bg_mask);
    playFadeout();
}

void OptionLayer::closeOptionLayerSelector() { menupopup::closeOntoParent(this); }

// Opens the file before changing anything, so without a parent or a readable file it returns null
// and the panel stays as it was. With ownZOrder true the zOrder argument is ignored.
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
    // The parent may hold the last reference, and this method still runs inside the panel's own
    // button callback, so the panel is kept until the frame ends before it is removed.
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

// Passes the panel's z-order, so the confirmation stands at the same height among the parent's
// children; help keeps its own.
void OptionLayer::openResetConfirmSelector() { replacePanelWith("reset_confirm.sbi", false, getLocalZOrder()); }
