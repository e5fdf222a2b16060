/*
 * Warns the player before a level with a picture chosen by box number, and carries the answer
 * onward. The level and the box number must be set before the layer enters, because entering picks
 * the picture and, for a mask box, swaps the buttons. Starting anyway goes through the fade to
 * startGame, which charges strength and closes the iris into the battle. The other route puts the
 * upgrade or mask screen on the advice's parent and removes the advice.
 */
#include "screens/PointWaringLayer.h"

#include <cstdio>
#include <functional>

#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "data/tables/WeaponPictures.h"
#include "meta/LevelStart.h"
#include "meta/MaskChooseLayer.h"
#include "meta/MenuPopupSupport.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"

namespace {

constexpr int kAdviceScreenZOrder = 10;
// The mask both mask advices name.
constexpr int kAdvisedMask = 1;

} // namespace

std::vector<scenemembers::Slot> PointWaringLayer::members()
{
    using scenemembers::slot;
    return {slot("btn1", btn1), slot("btn2", btn2), slot("btn3", btn3), slot("closeShopLayer", closeShopLayer),
        slot("wordSpr", wordSpr)};
}

bool PointWaringLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    setChoosesDto(nullptr);
    return true;
}

void PointWaringLayer::onEnter()
{
    ScenePanel::onEnter();
    initPicture();
}

// The mask boxes have to be tested first, since the weapon rule below would read 41 and 42 as
// skill 5 and reject them. They map to the pictures ending in 1 and 2.
std::string PointWaringLayer::picture(int boxId)
{
    char name[48];
    if (boxId == kMaskLevel2Box || boxId == kMaskLevel3Box) {
        std::snprintf(name, sizeof name, "pay_attention_mask_1_%d.png", boxId - kMaskLevel2Box + 1);
        return name;
    }
    // Box 10 x (skill - 1) + (required - 1): skills 1 to 4, required levels 2 to 9.
    const int skill = boxId / 10 + 1;
    // Box 23, for example, is skill 3 with step 3, meaning required level 4. Steps 0 and 9 stand
    // for no advice, so boxes such as 10 or 19 give an empty name.
    const int step = boxId % 10;
    if (boxId < 1 || skill > 4 || step < 1 || step > 8)
        return std::string();
    return tables::weaponAdvicePicture(skill, step);
}

void PointWaringLayer::initPicture()
{
    const std::string file = picture(BoxID);
    if (file.empty())
        e2d::log("level advice: box %d is not an advice; no picture is shown", BoxID);
    else
        screens::showPicture(wordSpr, file.c_str());
    // Weapon boxes keep the buttons they have, and so does a box number that has no picture.
    if (!isMaskBox(BoxID))
        return;
    // Clearing comes before the two registrations below; done after them, it would drop the new
    // buttons as well.
    ZBButton::getInstance()->removeAllbutton();
    btn3->setVisible(true);
    closeShopLayer->setVisible(true);
    btn1->setVisible(false);
    btn2->setVisible(false);
    screens::registerButton(
        btn3, [this] { gotoMaskLayer(); }, "button_to_increase_2.png", "button_to_increase_1.png");
    screens::registerButton(
        closeShopLayer, [this] { closeLayerSelector(); }, "shop_back_2.png", "shop_back_1.png");
}

void PointWaringLayer::addButton()
{
    screens::registerButton(
        btn1, [this] { moveoutLayerStartGame(); }, "button_no_upgrade_2.png", "button_no_upgrade_1.png");
    screens::registerButton(
        btn2, [this] { backToMenu(); }, "button_to_upgrade_2.png", "button_to_upgrade_1.png");
}

// Nothing is charged yet: the end of the fade calls fadedOut, which runs startGame.
void PointWaringLayer::moveoutLayerStartGame() { playFadeout(); }

void PointWaringLayer::startGame()
{
    // Checked ahead of the charge, so that without a level no strength is taken.
    if (!ChoosesDto) {
        e2d::log("level advice: no level to start");
        return;
    }
    levelstart::chargeStrength(ChoosesDto->getCostStrength());
    startGameSelector();
}

void PointWaringLayer::startGameSelector()
{
    e2d::Node* parent = getParent();
    if (!parent || !ChoosesDto)
        return;
    levelstart::irisIntoBattle(ChoosesDto.get(), parent);
    // The layer is kept for the rest of the frame because the removal below gives up the parent's
    // reference while one of the layer's own methods is still running.
    menupopup::keepUntilFrameEnd(this);
    removeFromParentAndCleanup(true);
}

// Opens a screen in the advice's place. If the advice has no parent or the file cannot be opened,
// it returns before changing anything, so the advice and its buttons stay usable. The parent is
// fetched at the start because the advice has none once it is removed.
void PointWaringLayer::openOverPlaceBeneath(const char* fileName, const std::function<void(e2d::Node*)>& prepare)
{
    // Over the place the advice stands on (the level map), so that closing the screen returns
    // the player there rather than to a main menu they never opened.
    e2d::Node* beneath = getParent();
    e2d::Node* screen = beneath ? screens::openScreenFile(fileName) : nullptr;
    if (!screen)
        return;
    ZBButton::getInstance()->changeLayer(this, screen);
    if (prepare)
        prepare(screen);
    beneath->addChild(screen, kAdviceScreenZOrder);
    menupopup::keepUntilFrameEnd(this);
    removeFromParentAndCleanup(true);
}

void PointWaringLayer::backToMenu() { openOverPlaceBeneath("menu.sbi"); }

void PointWaringLayer::gotoMaskLayer()
{
    // The advice names a mask: the list opens on its page with its detail, where it is put on
    // and raised.
    openOverPlaceBeneath("mask.sbi", [](e2d::Node* screen) {
        // When the root is not a mask list the screen still opens, just without a page or detail
        // chosen, since the return leaves the preparation alone and not openOverPlaceBeneath.
        auto* masks = dynamic_cast<MaskChooseLayer*>(screen);
        if (!masks) {
            e2d::log("level advice: \"mask.sbi\" holds no mask list; mask %d is not shown", kAdvisedMask);
            return;
        }
        masks->setPageOfMask(kAdvisedMask);
        masks->openDetail(kAdvisedMask);
    });
}

void PointWaringLayer::closeLayerSelector() { menupopup::closeOntoParent(this, true); }
