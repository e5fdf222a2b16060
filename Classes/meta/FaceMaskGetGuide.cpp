/*
 * Announces a face mask just obtained and records it as owned. Entry goes through the base class
 * to initSkillInfo, which sets the pictures, saves state and level and counts the tasks;
 * addGuideHand then points a hand at the equip button. The notice ends either through
 * maskdress::handBackAfterAward or by saving the mask as worn and putting the equip screen in its
 * place. Both ends set the scheduler's time scale to 1.
 */
#include "meta/FaceMaskGetGuide.h"

#include <cstdio>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "data/FaceMaskInfo.h"
#include "data/FaceMaskRecords.h"
#include "data/UserData.h"
#include "meta/EquipFaceMaskLayer.h"
#include "meta/FaceMaskDress.h"
#include "meta/MainTaskManager.h"
#include "meta/MenuPopupSupport.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"

namespace {

constexpr float kNoticeHandHiddenSeconds = 2.5f;
// Every obtained mask counts for this task; four masks also for one of their own.
constexpr int kAnyObtainedMaskTask = 10044;

// Gives the task that belongs to one particular mask, or 0 when it has none. The task numbers do
// not follow the mask order: mask 7 gives 10042 and mask 4 gives 10043.
int ownMaskTask(int mask)
{
    switch (mask) {
    case 1: return 10040;
    case 3: return 10041;
    case 7: return 10042;
    case 4: return 10043;
    default: return 0;
    }
}

// The star picture of a mask quality (1 to 4 show three to six stars); null for another value.
const char* qualityStars(int quality)
{
    static const char* const kStars[] = {"star_three.png", "star_four.png", "star_five.png", "star_six.png"};
    return quality >= 1 && quality <= 4 ? kStars[quality - 1] : nullptr;
}

} // namespace

void FaceMaskGetGuide::onEnter()
{
    FaceMaskNotice::onEnter();
    addGuideHand();
}

std::vector<scenemembers::Slot> FaceMaskGetGuide::members()
{
    using scenemembers::slot;
    return {slot("faceMaskIcon", faceMaskIcon), slot("faceMaskNameSpr", faceMaskNameSpr), slot("bg_mask", bg_mask),
        slot("starSpr", starSpr), slot("closeLayer", closeLayer), slot("gotoShop", gotoShop)};
}

void FaceMaskGetGuide::addButton()
{
    screens::registerButton(
        closeLayer, [this] { moveoutLayerAction(); }, "mask_button_2.png", "mask_button_1.png");
    screens::registerButton(
        gotoShop, [this] { equitFaceMaskSelector(); }, "mask_button_4.png", "mask_button_3.png");
}

void FaceMaskGetGuide::initSkillInfo()
{
    const int mask = FaceMaskID;
    // The stars come from the mask's level 1 row. With no such row, or a quality outside 1 to 4,
    // the star sprite is left as it is and the rest of the method still runs.
    if (FaceMaskLevelInfo* first = facemasks::levelRow(mask, 1)) {
        if (const char* stars = qualityStars(first->getMaskQuality()))
            screens::showPicture(starSpr, stars);
    } else {
        e2d::log("mask notice: face mask %d has no first level in the mask table; its stars stay", mask);
    }
    char picture[40];
    std::snprintf(picture, sizeof picture, "maskget_icon_%d.png", mask);
    screens::showPicture(faceMaskIcon, picture);
    std::snprintf(picture, sizeof picture, "mask_get_word_%d.png", mask);
    screens::showPicture(faceMaskNameSpr, picture);

    UserData* data = UserData::getInstance();
    // These writes happen on every entry: showing the notice for a mask already raised would put
    // it back to level 1 and count its tasks again. Open it only for a mask just obtained.
    data->setFaceMaskState(mask, UserData::kMaskNew);
    data->setFaceMaskLevel(mask, 1);
    MainTaskManager* tasks = MainTaskManager::getInstance();
    // A result of 0 skips the mask's own task. The progress check comes after both counts, so it
    // runs with the two updates made.
    if (const int own = ownMaskTask(mask))
        tasks->updateTaskProgressSelector(1.0f, own);
    tasks->updateTaskProgressSelector(1.0f, kAnyObtainedMaskTask);
    tasks->checkTaskProgressSelector();
}

void FaceMaskGetGuide::addGuideHand()
{
    // An earlier hand is taken away first, so entering again does not leave two of them.
    nodes::removeTagged(this, kHandTag);
    e2d::Sprite* hand = e2d::Sprite::create("target_hand_1.png");
    if (!hand || !gotoShop)
        return;
    const e2d::Vec2 button = nodes::worldPosition(gotoShop);
    const e2d::Size size = hand->getContentSize();
    // The hand is set left of the button's position and below it by parts of its own size: for a
    // button at (400, 300) and a hand of 100 by 100 it goes to (340, 270).
    hand->setPosition(e2d::Vec2(button.x - 0.6f * size.width, button.y - 0.3f * size.height));
    // Dividing by the notice's scale cancels it out: at a notice scale of 0.75 the hand gets 2,
    // which shows as 1.5. The notice's scale must not be 0.
    hand->setScale(1.5f / getScale());
    addChild(hand, kHandZ, kHandTag);
    hand->setVisible(false);
    // Two actions run side by side: this one reveals the hand after the delay, while the endless
    // frame animation below already runs unseen.
    hand->runAction(
        e2d::Sequence::create(e2d::DelayTime::create(kNoticeHandHiddenSeconds), e2d::Show::create(), nullptr));
    hand->runAction(e2d::RepeatForever::create(screens::guideHandFrames(1)));
}

void FaceMaskGetGuide::moveoutLayerAction()
{
    if (!getParent()) {
        e2d::log("mask notice: closed with no screen beneath; nothing to hand back");
        return;
    }
    // The time scale acts on everything the scheduler drives, so it is reset before the screen
    // beneath goes on.
    e2d::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    maskdress::handBackAfterAward(this);
}

void FaceMaskGetGuide::equitFaceMaskSelector()
{
    e2d::Node* parent = getParent();
    if (!parent) {
        e2d::log("mask notice: no screen beneath to show the equip effect on");
        return;
    }
    // The mask is saved as worn before the equip screen is opened, so the choice holds even when
    // that file gives no node.
    UserData::getInstance()->setFaceMaskID(FaceMaskID);
    e2d::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    e2d::Node* effect = screens::openScreenFile("mask_equip.sbi");
    if (effect) {
        // The mask is handed over before addChild, so the equip screen knows it on entering. A
        // root of another type is still added and takes the buttons, only without the mask.
        if (auto* equip = dynamic_cast<EquipFaceMaskLayer*>(effect))
            equip->faceMaskID = FaceMaskID;
        else
            e2d::log("mask notice: \"mask_equip.sbi\" holds no equip effect; mask %d is not shown", FaceMaskID);
        ZBButton::getInstance()->changeLayer(this, effect);
        parent->addChild(effect, kEquipZ);
    }
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
}
