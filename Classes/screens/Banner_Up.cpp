/*
 * Runs the banner of figures and buttons over the menu screens. Entering fills in strength, money
 * and diamonds and starts two refreshes: a timer each second for the recovery clock and a check
 * each frame for changed figures. addButton ties the buttons to routes that open another screen
 * and tell ZBButton about the change of layer. UserData holds what they share, including the guide
 * states that decide whether only the task button stays usable.
 */
#include "screens/Banner_Up.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "accounts/PPSDKManager.h"
#include "base/EventListenerTouch.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/StringUtils.h"
#include "data/UserData.h"
#include "data/tables/ClockGuard.h"
#include "label/Label.h"
#include "meta/MainTaskManager.h"
#include "meta/MenuScene_1.h"
#include "meta/ShopLayer.h"
#include "toolkit/GameRandom.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/PromptBoxSpr.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"

namespace {

using clockguard::kFullStrength;
using clockguard::kSecondsPerPoint;
constexpr int kDailyAwardsPerDay = 20;
// The badge and the mask bar count the masks of the first 21 ids only.
constexpr int kBadgeMaskCount = 21;

void showText(e2d::Label* label, const std::string& value)
{
    if (label)
        label->setString(value);
}

// A count grows rightwards from its left end beside its icon and keeps clear of the plus button
// after it, however many digits the saved amount has.
void showCountBefore(e2d::Label* label, int value, e2d::Node* button)
{
    if (!label)
        return;
    label->setString(e2d::StringUtils::format("%d", value));
    // The two positions can be compared only within one parent's coordinates; otherwise the text
    // is set but not fitted.
    if (!button || !label->getParent() || label->getParent() != button->getParent())
        return;
    constexpr float kGap = 4.0f;
    // With the button's left edge at 200 and the label at 120, the text may be 200 - 4 - 120 = 76
    // wide.
    screens::fitWidth(label, button->getBoundingBox().getMinX() - kGap - label->getPositionX());
}

// A shop of the banner's routes: the page and the chosen good are set before it enters.
void configureShop(e2d::Node* shop, int page, int chosenItem)
{
    if (auto* layer = dynamic_cast<ShopLayer*>(shop)) {
        layer->setShopPage(page);
        // A chosen item of 0 means none, and the shop keeps its own choice.
        if (chosenItem)
            layer->setChoosedItemID(chosenItem);
        return;
    }
    e2d::log("banner: the shop opened is not the shop screen; page %d and good %d are not set", page, chosenItem);
}

} // namespace

bool BannerUp_Layer1::init() { return e2d::Layer::init(); }

void BannerUp_Layer1::onEnter()
{
    ScenePanel::onEnter();

    // The timer below first fires after a second, so the figures are filled in by hand here.
    initBannerInfo(0);
    schedule(E2D_SCHEDULE_SELECTOR(BannerUp_Layer1::initBannerInfo), 1.0f);
    // The result is dropped because the figures have just been written; update asks again each
    // frame.
    _figures.changed();
    scheduleUpdate();

    showNewMaskBadge();
    checkMainTaskStateSelector();
    checkTaskStateSelector();
}

std::vector<scenemembers::Slot> BannerUp_Layer1::members()
{
    using scenemembers::slot;
    return {slot("strengthNumLab", strengthNumLab), slot("strengthRecoveryTimeLab", strengthRecoveryTimeLab),
        slot("moneyLab", moneyLab), slot("diamondLab", diamondLab), slot("gotoOption", gotoOption),
        slot("gotoShop", gotoShop), slot("addStrength", addStrength), slot("addGold", addGold),
        slot("addDiamond", addDiamond), slot("backToMenu", backToMenu), slot("registration", registration),
        slot("upgradeBtn", upgradeBtn), slot("gotoMaskLayer", gotoMaskLayer), slot("newMenuTag", newMenuTag),
        slot("taskBtn", taskBtn), slot("newTaskTag", newTaskTag), slot("communityBtn", communityBtn),
        slot("newCommunityTag", newCommunityTag)};
}

// While the bar is filling, strength is not counted up but worked out from the time at which it
// will be full, so it comes out right however long the banner was away.
void BannerUp_Layer1::initBannerInfo(float)
{
    UserData* data = UserData::getInstance();
    // The timer's now, so a step of the wall clock while the menu runs gives and takes nothing.
    const int now = clockguard::timerNow();
    // A full time further off than an empty bar is shown as an empty bar; the saved one is left
    // as it is, so a clamp never turns into strength once the clocks move on.
    const int full = clockguard::boundedFullTime(data->getStrengthFullTime(), now);
    if (now < full) {
        const long long d = static_cast<long long>(full) - now;
        // Rounding up means a point counts only once its whole time has passed: exactly two
        // points' time left gives full - 2, and one second more gives full - 3.
        const int strength = kFullStrength - static_cast<int>(std::ceil(static_cast<double>(d) / kSecondsPerPoint));
        showText(strengthNumLab, e2d::StringUtils::format("%d", strength));
        if (strengthRecoveryTimeLab) {
            strengthRecoveryTimeLab->setVisible(true);
            // For example 3725 seconds left are shown as 1:02:05.
            showText(strengthRecoveryTimeLab,
                e2d::StringUtils::format("%01d:%02d:%02d", static_cast<int>(d / 3600), static_cast<int>((d / 60) % 60),
                    static_cast<int>(d % 60)));
        }
        // Saved as well as shown, so other readers of UserData get the same number as the label.
        data->setStrength(strength);
    } else {
        int strength = data->getStrength();
        // Once the time is reached a lower saved amount is lifted to full, while an amount above
        // full is left alone.
        if (strength <= kFullStrength - 1) {
            strength = kFullStrength;
            data->setStrength(strength);
        }
        showText(strengthNumLab, e2d::StringUtils::format("%d", strength < 1 ? 0 : strength));
        showText(strengthRecoveryTimeLab, e2d::StringUtils::format("%01d:%02d:%02d", 0, 0, 0));
    }
    showCountBefore(moneyLab, data->getUserMoney(), addGold);
    showCountBefore(diamondLab, data->getUserDiamond(), addDiamond);
}

void BannerUp_Layer1::update(float)
{
    // Shows a purchase or reward in the next frame instead of up to a second later.
    if (_figures.changed()) {
        initBannerInfo(0);
        showNewMaskBadge();
    }
}

void BannerUp_Layer1::showNewMaskBadge()
{
    // In open state 1 a tap on the mask button brings only a prompt, so no badge is shown for it
    // even if a new mask is waiting.
    if (newMenuTag)
        newMenuTag->setVisible(UserData::getInstance()->getFaceMaskOpenState() != 1 && checkIsHaveNewMask());
}

bool BannerUp_Layer1::checkIsHaveNewMask()
{
    UserData* data = UserData::getInstance();
    for (int id = 1; id <= kBadgeMaskCount; ++id)
        if (data->getFaceMaskState(id) == UserData::kMaskNew)
            return true;
    return false;
}

e2d::Sprite* BannerUp_Layer1::addHandAtTaskButton()
{
    // Both the task check and the opening guide ask for a hand, so earlier ones go first and no
    // two ever lie on top of each other.
    while (getChildByTag(kHandTag))
        removeChildByTag(kHandTag, true);
    e2d::Sprite* hand = e2d::Sprite::create("target_hand_1.png");
    if (!hand || !taskBtn)
        return nullptr;
    // Within the banner, its finger on the button's upper left: clear of the diamonds' plus
    // button on its left and of the level map's title below the banner.
    const e2d::Size size = hand->getContentSize();
    const e2d::Vec2 at = nodes::worldPosition(taskBtn);
    // A hand of 80 by 60 over a button at (400, 300) lands at (360, 285).
    hand->setPosition(e2d::Vec2(at.x - 0.5f * size.width, at.y - 0.25f * size.height));
    // Cancels the banner's own scale, so the hand keeps the size of its picture.
    hand->setScale(1.0f / getScale());
    addChild(hand, 100, kHandTag);
    return hand;
}

void BannerUp_Layer1::checkMainTaskStateSelector()
{
    if (!MainTaskManager::getInstance()->checkTaskProgressSelector())
        return;
    e2d::Sprite* hand = addHandAtTaskButton();
    if (!hand)
        return;
    // A pause of its own for every hand, drawn once, so that hands do not blink in step.
    const float pause = 0.5f + GameRandom::getInstance()->fraction();
    e2d::Vector<e2d::FiniteTimeAction*> cycle;
    // One round plays the hand's frames, fades it out in 0.1 s, keeps it hidden for the pause of
    // 0.5 to 1.5 s and fades it in again in 0.2 s.
    cycle.pushBack(screens::guideHandFrames(2));
    cycle.pushBack(e2d::FadeTo::create(0.1f, 0));
    cycle.pushBack(e2d::DelayTime::create(pause));
    cycle.pushBack(e2d::FadeTo::create(0.2f, 255));
    hand->runAction(e2d::RepeatForever::create(e2d::Sequence::create(cycle)));
}

// Asking uses up the new day: the renewed time is saved at once, so a caller that gets true has to
// hand out the day's awards itself.
bool BannerUp_Layer1::checkDailyAward()
{
    UserData* data = UserData::getInstance();
    const int renewed = UserData::checkIsNewDay(data->getLastOpenGameTime());
    if (renewed == -1)
        return false;
    data->setLastOpenGameTime(renewed);
    return true;
}

void BannerUp_Layer1::checkTaskStateSelector()
{
    UserData* data = UserData::getInstance();
    // Comes before the count is read, so on a new day the test below sees the fresh 20 and not
    // yesterday's remainder.
    if (checkDailyAward()) {
        data->setDailyTaskLeaveCount(kDailyAwardsPerDay);
        data->initTaskInfo();
    }
    if (data->getDailyTaskLeaveCount() < 1 || !newTaskTag)
        return;
    newTaskTag->setVisible(true);
    // This may run more than once on the same tag; without the stop a second pulse would be added
    // to the first and both would set the scale.
    newTaskTag->stopAllActions();
    newTaskTag->runAction(
        e2d::RepeatForever::create(e2d::Sequence::create(e2d::EaseSineIn::create(e2d::ScaleTo::create(0.3f, 1.2f)),
            e2d::EaseSineOut::create(e2d::ScaleTo::create(0.3f, 1.0f)), nullptr)));
    // In open state 1 the tag is hidden again, though its pulse goes on unseen.
    if (data->getTaskSystemOpenState() == 1)
        newTaskTag->setVisible(false);
}

// Kept apart from addButton because both guides clear the buttons and then register this one
// alone.
void BannerUp_Layer1::registerTaskButton()
{
    screens::registerButton(
        taskBtn, [this] { gototaskSelector(); }, "menu_button_task_2.png", "menu_button_task_1.png");
}

void BannerUp_Layer1::addButton()
{
    // May put up a hand with its own blinking cycle; if the opening guide applies further down,
    // addHandAtTaskButton replaces it.
    checkMainTaskStateSelector();
    screens::registerButton(
        gotoOption, [this] { gotoOptionSelector(); }, "option_4.png", "option_3.png");
    screens::registerButton(
        gotoShop, [this] { gotoShopSelector(); }, "shop_2.png", "shop_1.png");
    screens::registerButton(
        addStrength, [this] { gotoShop2Selector(); }, "plus_2.png", "plus_1.png");
    screens::registerButton(
        addGold, [this] { gotoShop1Selector(); }, "plus_2.png", "plus_1.png");
    screens::registerButton(
        addDiamond, [this] { gotoShop3Selector(); }, "plus_2.png", "plus_1.png");
    screens::registerButton(
        backToMenu, [this] { gotoMainMenuSelector(); }, "button_menu_2.png", "button_menu_1.png");
    if (registration)
        registration->setVisible(false);
    screens::registerButton(
        upgradeBtn, [this] { gotoUpgradeLayerSelector(); }, "menu_button_upgrade_2.png", "menu_button_upgrade_1.png");
    registerTaskButton();
    UserData* data = UserData::getInstance();
    if (data->getFaceMaskOpenState() == 1) {
        screens::showPicture(gotoMaskLayer, "menu_button_mask_0.png");
        // The button stays registered in this state so that a tap can bring up the prompt, but it
        // uses one picture for both looks and does not react visibly.
        screens::registerButton(
            gotoMaskLayer, [this] { gotoMaskChooseLayerSelector(); }, "menu_button_mask_0.png",
            "menu_button_mask_0.png");
    } else {
        screens::registerButton(
            gotoMaskLayer, [this] { gotoMaskChooseLayerSelector(); }, "menu_button_mask_2.png",
            "menu_button_mask_1.png");
    }
    // Directly on the main menu the button back to it has no use, so its registration from above
    // is taken out again.
    if (backToMenu && dynamic_cast<MenuScene_1*>(getParent()))
        ZBButton::getInstance()->removeButton(backToMenu);

    const int guide = data->getGameBeginGuideState();
    if (guide == 2 || guide == 4) {
        // The opening guide sends the player to the tasks: the task button is the only way on.
        if (e2d::Sprite* hand = addHandAtTaskButton())
            hand->runAction(e2d::RepeatForever::create(screens::guideHandFrames(2)));
        // Must come after all the registrations above, as it wipes them, the task button's
        // included; that is why it is registered once more.
        ZBButton::getInstance()->removeAllbutton();
        registerTaskButton();
    }
}

void BannerUp_Layer1::maintask10057Guide()
{
    UserData* data = UserData::getInstance();
    if (data->getMainTask_10057_guideState() != 1)
        return;
    // The state goes from 1 to 2 here and from 2 to 3 when the tasks are opened, so the buttons
    // are cut down only once.
    data->setMainTask_10057_guideState(2);
    removeButton();
    registerTaskButton();
}

// Returns null when there is no parent or the file does not open, and in both cases ZBButton's
// layer is left as it was.
e2d::Node* BannerUp_Layer1::openOnParent(const char* fileName, int zOrder, bool handOverFirst)
{
    e2d::Node* parent = getParent();
    if (!parent) {
        e2d::log("banner: no screen beneath the banner; \"%s\" is not opened", fileName);
        return nullptr;
    }
    e2d::Node* screen = screens::openScreenFile(fileName);
    if (!screen)
        return nullptr;
    // Adding a child to a running parent enters it at once, so the flag decides whether ZBButton
    // changes layer before or after the new screen's onEnter.
    if (handOverFirst)
        ZBButton::getInstance()->changeLayer(parent, screen);
    parent->addChild(screen, zOrder);
    if (!handOverFirst)
        ZBButton::getInstance()->changeLayer(parent, screen);
    return screen;
}

void BannerUp_Layer1::gotoOptionSelector()
{
    MainTaskManager::getInstance()->updateTaskProgressSelector(1, 88888);
    MainTaskManager::getInstance()->checkTaskProgressSelector();
    openOnParent("option.sbi", 100, false);
}

void BannerUp_Layer1::gotoShopSelector() { openOnParent("shop_new.sbi", 0, false); }

namespace {

// The shop with its page set before it enters the parent.
void openShop(BannerUp_Layer1* banner, int page, int chosenItem)
{
    e2d::Node* parent = banner->getParent();
    if (!parent)
        return;
    e2d::Node* shop = screens::openScreenFile("shop_new.sbi");
    if (!shop)
        return;
    // Page and good are set before addChild, so the shop finds them when it enters.
    configureShop(shop, page, chosenItem);
    parent->addChild(shop);
    ZBButton::getInstance()->changeLayer(parent, shop);
}

} // namespace

void BannerUp_Layer1::gotoShop1Selector() { openShop(this, 1, 0); }

void BannerUp_Layer1::gotoShop2Selector() { openShop(this, 2, 0); }

// The diamonds' plus button leads to the same page 1 as the gold's, but with good 3 already
// chosen.
void BannerUp_Layer1::gotoShop3Selector() { openShop(this, 1, 3); }

void BannerUp_Layer1::gotoMainMenuSelector()
{
    e2d::Node* menu = screens::openScreenFile("menu_new.sbi");
    if (!menu)
        return;
    e2d::Scene* scene = e2d::Scene::create();
    scene->addChild(menu);
    // Names the present parent as the layer being left, so it runs while that screen is still in
    // place, before the scene is replaced.
    ZBButton::getInstance()->changeLayer(getParent(), menu);
    e2d::Director::getInstance()->replaceScene(scene);
}

void BannerUp_Layer1::gotoUpgradeLayerSelector() { openOnParent("menu.sbi", 2, true); }

void BannerUp_Layer1::gototaskSelector()
{
    // The hand has done its work once the tasks are opened, whichever guide put it there.
    while (getChildByTag(kHandTag))
        removeChildByTag(kHandTag, true);
    UserData* data = UserData::getInstance();
    const int guide = data->getGameBeginGuideState();
    // Opening the tasks completes the guide's waiting step, 2 to 3 or 4 to 5. addButton then no
    // longer finds 2 or 4 and leaves all the buttons in place.
    if (guide == 2) {
        data->setGameBeginGuideState(3);
        data->setFirstTimePlayGame(2);
    } else if (guide == 4) {
        data->setGameBeginGuideState(5);
    }
    if (data->getMainTask_10057_guideState() == 2)
        data->setMainTask_10057_guideState(3);
    openOnParent("task_new.sbi", 10, true);
}

void BannerUp_Layer1::gotoMaskChooseLayerSelector()
{
    if (UserData::getInstance()->getFaceMaskOpenState() == 1) {
        auto* prompt = dynamic_cast<PromptBoxSpr*>(screens::openScreenFile("prompt4.sbi"));
        if (!prompt || !gotoMaskLayer)
            return;
        prompt->setBoxID(1);
        const e2d::Vec2 at = nodes::worldPosition(gotoMaskLayer);
        // Lifts the prompt above the button's position by 0.4 of its height, 40 for a button 100
        // high.
        prompt->setPosition(e2d::Vec2(at.x, at.y + 0.4f * gotoMaskLayer->getContentSize().height));
        addChild(prompt);
        screens::keepInsideDesignArea(prompt);
        // The prompt takes itself away after a second, and the buttons stay registered meanwhile.
        screens::removeAfter(prompt, 1.0f, true);
        return;
    }
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    e2d::Node* masks = screens::openScreenFile("mask.sbi");
    if (!masks)
        return;
    ZBButton::getInstance()->changeLayer(this, masks);
    parent->addChild(masks, 10);
}

void BannerUp_Layer1::panelTouchEnded(const TouchAt& at)
{
    const e2d::Vec2 point = at.point;
    // The community button is not among those addButton registers, so its tap is caught here, and
    // a hidden button is ruled out before the touch is tested.
    if (communityBtn && communityBtn->isVisible() && touchreach::hits(communityBtn, point))
        PPSDKManager::getInstance()->OpenPPUserCenter();
}
