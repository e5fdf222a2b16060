/*
 * Fills one page of the level map and runs its entries to the special modes. initChapterInfo takes
 * the page number and either opens the modes scene once or walks the level icons, giving each its
 * pictures and marks from the level records, the saved daily tasks and the player's progress. It
 * may run again on the same page, so the steps that add children or start looping actions guard
 * against doing so twice. Timelines are started by name through playTimeline, and the end of the
 * fade-out takes the page off its parent.
 */
#include "meta/CheckPointLayer.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/UserDefault.h"
#include "data/CheckPointDTO.h"
#include "data/UserData.h"
#include "label/Label.h"
#include "meta/CheckPointItem.h"
#include "meta/LevelStart.h"
#include "meta/MenuPopupSupport.h"
#include "toolkit/GameRandom.h"
#include "toolkit/ScreenSupport.h"

namespace {

constexpr int kIconsPerPage = 8;
// Daily task slots 1 to 3 are compared with the level icons; later slots are not read here.
constexpr int kDailySlotsNamingLevels = 3;

std::string pageFormat(const char* format, int value)
{
    // The result is cut at 63 characters, so formats have to stay short.
    char out[64];
    std::snprintf(out, sizeof out, format, value);
    return out;
}

int savedSlotValue(const char* format, int value)
{
    return e2d::UserDefault::getInstance()->getIntegerForKey(pageFormat(format, value).c_str());
}

void showPageMark(e2d::Node* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

} // namespace

CheckPointLayer::~CheckPointLayer() = default;

bool CheckPointLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    endlessButton = nullptr;
    pvpButton = nullptr;
    return true;
}

void CheckPointLayer::onEnter()
{
    ScenePanel::onEnter();
    listenToTimelines();
}

std::vector<scenemembers::Slot> CheckPointLayer::members()
{
    using scenemembers::slot;
    return {slot("checkPointBg", checkPointBg), slot("checkPointNameSpr", checkPointNameSpr),
        slot("checkPointName", checkPointName), slot("checkPointItemLayer", checkPointItemLayer)};
}

void CheckPointLayer::fadedOut()
{
    if (!getParent())
        return;
    // Removal can drop the last reference while the timeline's callback is still running in this
    // object, so the page is held until the frame ends.
    menupopup::keepUntilFrameEnd(this);
    removeFromParentAndCleanup(true);
}

void CheckPointLayer::addButton() { }

void CheckPointLayer::playTimeline(const char* name)
{
    // The animation manager is kept as the node's user object; a page without one plays nothing.
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
        timelines->runAnimationsForSequenceNamed(name);
}

std::vector<CheckPointItem*> CheckPointLayer::levelIcons() const
{
    std::vector<CheckPointItem*> icons;
    if (!checkPointItemLayer)
        return icons;
    // Children that are not level icons are skipped, so other nodes may share the layer.
    for (e2d::Node* child : checkPointItemLayer->getChildren())
        if (auto* icon = dynamic_cast<CheckPointItem*>(child))
            icons.push_back(icon);
    return icons;
}

CheckPointItem* CheckPointLayer::levelIcon(int level) const
{
    for (CheckPointItem* icon : levelIcons())
        if (icon->getTag() == level)
            return icon;
    return nullptr;
}

void CheckPointLayer::initChapterInfo(int page)
{
    screens::showPicture(checkPointBg, pageFormat("checkPoint_bg_%d.jpeg", page).c_str());
    setChapterID(page);
    if (page >= kModesPage) {
        if (checkPointBg) {
            checkPointBg->setOpacity(255);
            checkPointBg->setVisible(false);
        }
        showPageMark(checkPointNameSpr, false);
        // A refill stops here, so the modes scene is added and its buttons are registered once.
        if (_modesScene)
            return;
        e2d::Node* modes = screens::openScreenFile("bg_5.sbi");
        if (!modes)
            return;
        // The modes scene becomes a sibling of the background, not its child, because a hidden
        // node hides its children too. Sharing the parent also lets the background's position be
        // used unchanged.
        e2d::Node* under = checkPointBg && checkPointBg->getParent() ? checkPointBg->getParent() : this;
        if (checkPointBg)
            modes->setPosition(checkPointBg->getPosition());
        under->addChild(modes);
        _modesScene = modes;
        endlessButton = dynamic_cast<e2d::Sprite*>(modes->getChildByTag(1));
        pvpButton = dynamic_cast<e2d::Sprite*>(modes->getChildByTag(2));
        if (!endlessButton || !pvpButton)
            e2d::log("chapter page: \"bg_5.sbi\" lacks the sprite tagged %d", endlessButton ? 2 : 1);
        addModeButtons();
        return;
    }
    screens::showPicture(checkPointNameSpr, pageFormat("scene_name_%d.png", page).c_str());
    for (CheckPointItem* icon : levelIcons())
        fillLevelIcon(icon, page);
}

void CheckPointLayer::fillLevelIcon(CheckPointItem* icon, int page)
{
    const int level = icon->getTag();
    // The record of difficulty 1 stands for the level in all that follows; without it the icon
    // stays as it was.
    CheckPointDTO* record = levelstart::levelRecord(page, level, 1, "chapter page");
    if (!record)
        return;
    // Level 8 keeps the pictures it already has, unless it turns out to be the new level below.
    if (level < kIconsPerPage) {
        screens::showPicture(icon, "unlock_point.png");
        screens::showPicture(icon->pointNumSpr, pageFormat("point_%d.png", level).c_str());
    }

    // The tagged child shows that the badge is already built, so a refill adds neither a second
    // mask nor a second blinking loop.
    if (record->getIsTry() != 0 && icon->trySpr && !icon->trySpr->getChildByTag(CheckPointItem::kTryIconTag))
        showTryBadge(icon, record->getTryID());

    const int chapter = record->getChapterID();
    const int number = record->getCheckPointID();
    for (int slot = 1; slot <= kDailySlotsNamingLevels; ++slot) {
        // An id is chapter * 100 + level * 10 + difficulty: 231 gives 231 / 100 = 2 and 231 % 100
        // / 10 = 3, so it marks level 3 of chapter 2. The last digit is ignored, and a task for
        // any difficulty marks the icon.
        const int id = savedSlotValue("dailyTask_ID_%d", slot);
        if (id / 100 != chapter || id % 100 / 10 != number || !icon->newTaskTag)
            continue;
        icon->newTaskTag->setVisible(true);
        // The earlier pulse is stopped first, or a refill would run two scale loops on the same
        // tag.
        icon->newTaskTag->stopAllActions();
        icon->newTaskTag->runAction(
            e2d::RepeatForever::create(e2d::Sequence::create(e2d::EaseSineIn::create(e2d::ScaleTo::create(0.3f, 1.2f)),
                e2d::EaseSineOut::create(e2d::ScaleTo::create(0.3f, 1.0f)), nullptr)));
    }

    int cleared = 0;
    for (int d = 1; d <= 3; ++d)
        cleared += levelstart::isCleared(chapter * 100 + number * 10 + d) ? 1 : 0;
    // One mark for the count, whichever difficulties it counts; a refill after a win moves it.
    showPageMark(icon->hardSpr, cleared == 3);
    showPageMark(icon->normalSpr, cleared == 2);
    showPageMark(icon->easySpr, cleared == 1);

    UserData* data = UserData::getInstance();
    // Locks are set while the player's difficulty is 1. With progress at chapter 2, level 3, page
    // 2 locks levels 4 to 8 and leaves 1 to 3 open.
    if (data->getUserDifficulty() == 1 && data->getUserChapter() <= page && level > data->getUserCheckPoint()) {
        showPageMark(icon->lockSpr, true);
        icon->setIsLock(true);
    }
    // This has to follow the unlocked picture set above, since it replaces the picture of the same
    // icon.
    if (data->getUserCheckPointLevel1State() == 0 && data->getUserChapter() == page &&
        data->getUserCheckPoint() == level) {
        icon->setIsNewPoint(true);
        screens::showPicture(icon, level == kIconsPerPage ? "boss_new.png" : "new_point.png");
    }
}

void CheckPointLayer::showTryBadge(CheckPointItem* icon, int maskId)
{
    e2d::Sprite* badge = icon->trySpr;
    badge->setVisible(true);
    e2d::Sprite* mask = e2d::Sprite::create(pageFormat("facemask_icon%d.png", maskId));
    if (!mask) {
        // The badge still shows; without the tagged icon it would be built again on a refill.
        mask = e2d::Sprite::create();
        e2d::log("chapter page: no picture for the try-out id %d", maskId);
    }
    // The tag is what fillLevelIcon looks for before building a badge, so the mask must carry it.
    badge->addChild(mask, 0, CheckPointItem::kTryIconTag);
    // The scale changes at id 25: mask 24 is shown at 0.35, mask 25 at 0.8.
    mask->setScale(maskId < 25 ? 0.35f : 0.8f);
    const e2d::Size size = badge->getContentSize();
    mask->setPosition(e2d::Vec2(0.5f * size.width, 0.63f * size.height));
    // Drawn once when the page is built; the loop repeats the same waits.
    const float r1 = GameRandom::getInstance()->fraction();
    const float r2 = GameRandom::getInstance()->fraction();
    // The callbacks below share this reference, so the mask lives as long as the loop that uses
    // it.
    e2d::RefPtr<e2d::Sprite> held(mask);
    // The callback sets the starting opacity and starts the mask's own fade, and the badge's
    // sequence goes on without waiting for it.
    auto fadeIcon = [held](unsigned char from, unsigned char to) {
        return e2d::CallFunc::create([held, from, to] {
            held->setOpacity(from);
            held->runAction(e2d::FadeTo::create(0.3f, to));
        });
    };
    // One round keeps the badge up, fades it out, keeps it hidden and fades it in again. Draws of
    // 0.5 for both give waits of 11.5 and 9.5 seconds; separate draws keep several badges from
    // blinking in step.
    badge->runAction(e2d::RepeatForever::create(e2d::Sequence::create(e2d::DelayTime::create(10.0f + 3.0f * r1),
        e2d::FadeTo::create(0.3f, 0), fadeIcon(255, 0), e2d::Hide::create(), e2d::DelayTime::create(8.0f + 3.0f * r2),
        e2d::Show::create(), e2d::FadeTo::create(0.3f, 255), fadeIcon(0, 255), nullptr)));
}

void CheckPointLayer::addModeButtons()
{
    // The callbacks hold a bare pointer to the page, so they must not run once it is gone;
    // removeModeButtons unregisters them.
    screens::registerButton(
        endlessButton, [this] { gotoEndlessSelector(); }, "button_to_duobao_2.png", "button_to_duobao_1.png");
    screens::registerButton(
        pvpButton, [this] { gotoPVPSelector(); }, "button_to_pvp_2.png", "button_to_pvp_1.png");
}

void CheckPointLayer::removeModeButtons()
{
    // The sprite pointers stay set, so hasModeButtons remains true and addModeButtons can register
    // the same sprites again.
    ZBButton* buttons = ZBButton::getInstance();
    if (endlessButton)
        buttons->removeButton(endlessButton);
    if (pvpButton)
        buttons->removeButton(pvpButton);
}

void CheckPointLayer::gotoEndlessSelector() { menupopup::openMenuThen("endless_menu.sbi"); }

void CheckPointLayer::gotoPVPSelector() { menupopup::openMenuThen("pvp_menu.sbi"); }
