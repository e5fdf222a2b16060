/*
 * Drives the help menu's ring of pages. inithelpInfo opens a page for helpIndex and then lets taps
 * turn it; changeHelpInfo blocks further turns, moves the index, sends the old page off and calls
 * inithelpInfo again after a pause. canChangeHelp is the lock between the two, so a tap during the
 * pause cannot start a second change.
 */
#include "tutorials/HelpLayer.h"

#include <string>
#include <vector>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "label/Label.h"
#include "meta/MenuPopupSupport.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"
#include "tutorials/HelpInfoLayer.h"

namespace {

constexpr float kNextPageDelay = 0.4f;

void helpNormalSpeed() { e2d::Director::getInstance()->getScheduler()->setTimeScale(1.0f); }

} // namespace

HelpLayer::HelpLayer()
    : ScenePanel("HelpLayer", Style::Bound)
{
}

HelpLayer::~HelpLayer() = default;

bool HelpLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    helpIndex = 1;
    canChangeHelp = false;
    return true;
}

std::vector<scenemembers::Slot> HelpLayer::members()
{
    using scenemembers::slot;
    return {slot("closeBtn", closeBtn), slot("rightMaskLayer", rightMaskLayer), slot("leftMaskLayer", leftMaskLayer),
        slot("helpCountLab", helpCountLab)};
}

void HelpLayer::onEnter()
{
    ScenePanel::onEnter();
    inithelpInfo();
}

void HelpLayer::inithelpInfo()
{
    auto* page = dynamic_cast<HelpInfoLayer*>(screens::openScreenFile("HelpLayer.sbi"));
    if (!page) {
        e2d::log("HelpLayer: \"HelpLayer.sbi\" gives no help page; page %d is not shown", helpIndex);
        return;
    }
    // Set before addChild: the menu is already running here, so adding the page enters it at once,
    // and its onEnter reads guideIndex.
    page->guideIndex = helpIndex;
    addChild(page);
    // Held by reference: the page removes itself at the end of its "fadeout", yet the pointer
    // stays valid until the next page replaces it.
    helpInfo = page;
    canChangeHelp = true;
    helpCountLab->setString(std::to_string(helpIndex));
}

void HelpLayer::changeHelpInfo(int direction)
{
    canChangeHelp = false;
    // With four pages, forward from 4 gives 1 and back from 1 gives 4. Another direction leaves
    // the index as it is and shows the same page anew.
    if (direction == 1)
        helpIndex = helpIndex == kPages ? 1 : helpIndex + 1;
    else if (direction == -1)
        helpIndex = helpIndex == 1 ? kPages : helpIndex - 1;
    if (helpInfo) {
        helpNormalSpeed();
        helpInfo->leavePage();
    }
    // The next page comes after the pause whatever the length of the old page's "fadeout".
    runAction(e2d::Sequence::create(
        e2d::DelayTime::create(kNextPageDelay), e2d::CallFunc::create([this] { inithelpInfo(); }), nullptr));
}

void HelpLayer::addButton()
{
    ZBButton::getInstance()->addButton(closeBtn, e2d::CallFunc::create([this] { moveoutLayerAction(); }), nullptr,
        nullptr, e2d::__String::create("button_menu_2.png"), e2d::__String::create("button_menu_1.png"));
}

void HelpLayer::moveoutLayerAction()
{
    // The page goes with the menu, maybe in a slowed drag: a demonstration never restores the speed.
    helpNormalSpeed();
    menupopup::closeOntoParent(this);
}

void HelpLayer::panelTouchEnded(const TouchAt& at)
{
    const e2d::Vec2 point = at.point;
    // Ahead of the lock check, so a release during the pause between pages also restores the
    // speed.
    helpNormalSpeed();
    if (!canChangeHelp)
        return;
    if (touchreach::hits(leftMaskLayer, point))
        changeHelpInfo(-1);
    if (touchreach::hits(rightMaskLayer, point))
        changeHelpInfo(1);
}
