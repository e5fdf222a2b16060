/*
 * Shows one level with its three difficulty tabs, then either starts the chosen battle or returns
 * to the screen beneath. initChapterInfo works out from the cleared levels which tabs are open and
 * selects the hardest one; selectTab keeps that tab's record as ChoosesDto, which the start path
 * passes to levelstart. Both buttons go through closeBy, which notes the reason in _closeMode and
 * plays the fade-out, and fadedOut reads that reason to pick what follows.
 */
#include "meta/CheckPointInfoLayer.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "label/Label.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/CheckPointItem.h"
#include "meta/CheckPointLayer.h"
#include "meta/LevelStart.h"
#include "meta/MenuPopupSupport.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"

namespace {

constexpr int kChapterLevels = 8;

// The format must take exactly one int; text beyond 63 characters is cut off.
std::string costText(const char* format, int value)
{
    char out[64];
    std::snprintf(out, sizeof out, format, value);
    return out;
}

void showPopupPart(e2d::Node* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

// Level ids are built from chapter, level and difficulty digits: chapter 2, level 3 on easy is
// 231. The result is a count from 0 to 8 and does not tell which levels were cleared.
int clearedInChapter(int chapter, int difficulty)
{
    int count = 0;
    for (int level = 1; level <= kChapterLevels; ++level)
        count += levelstart::isCleared(chapter * 100 + level * 10 + difficulty) ? 1 : 0;
    return count;
}

bool tabTouched(e2d::Sprite* tab, const e2d::Vec2& point) { return tab && touchreach::hits(tab, point); }

} // namespace

CheckPointInfoLayer::~CheckPointInfoLayer() = default;

bool CheckPointInfoLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    // 0 means no close was asked for, and fadedOut then does nothing.
    _closeMode = 0;
    setChoosesDto(nullptr);
    return true;
}

void CheckPointInfoLayer::onEnter()
{
    ScenePanel::onEnter();
    listenToTimelines();
    if (bg_mask)
        fadeIn(bg_mask);
}

std::vector<scenemembers::Slot> CheckPointInfoLayer::members()
{
    using scenemembers::slot;
    // The frame; each difficulty's tab with its new and lock marks, strength cost and cleared
    // star; the two upper tabs' lock notes.
    return {
        slot("closeShopLayer", closeShopLayer),
        slot("bg_mask", bg_mask),
        slot("menuBG", menuBG),
        slot("startGame", startGame),
        slot("chapter_Name", chapter_Name),
        slot("easy_spr", easy_spr),
        slot("easy_new", easy_new),
        slot("easy_lock", easy_lock),
        slot("easy_phy", easy_phy),
        slot("easy_star_Spr", easy_star_Spr),
        slot("normal_spr", normal_spr),
        slot("normal_new", normal_new),
        slot("normal_lock", normal_lock),
        slot("normal_phy", normal_phy),
        slot("normal_star_Spr", normal_star_Spr),
        slot("hard_spr", hard_spr),
        slot("hard_new", hard_new),
        slot("hard_lock", hard_lock),
        slot("hard_phy", hard_phy),
        slot("hard_star_Spr", hard_star_Spr),
        slot("normal_spr_tip", normal_spr_tip),
        slot("normal_spr_tip_lab", normal_spr_tip_lab),
        slot("hard_spr_tip", hard_spr_tip),
        slot("hard_spr_tip_lab", hard_spr_tip_lab),
    };
}

void CheckPointInfoLayer::addButton()
{
    screens::registerButton(
        closeShopLayer, [this] { moveoutLayerAction(); }, "back_12.png", "back_11.png");
    screens::registerButton(
        startGame, [this] { moveoutLayerAction_startGame(); }, "point_button_start_2.png", "point_button_start_1.png");
}

CheckPointDTO* CheckPointInfoLayer::record(int difficulty) const
{
    return levelstart::levelRecord(_currentChapter, _currentCheckPoint, difficulty, "level pop-up");
}

void CheckPointInfoLayer::showCosts()
{
    e2d::Label* costs[] = {easy_phy, normal_phy, hard_phy};
    for (int d = 1; d <= 3; ++d) {
        CheckPointDTO* level = record(d);
        // A difficulty without a record keeps the text its label already has.
        if (costs[d - 1] && level)
            costs[d - 1]->setString(costText("x%d", level->getCostStrength()));
    }
}

// The highlighted tab and the chosen record change together, so the start button uses the
// difficulty the player sees selected.
void CheckPointInfoLayer::selectTab(int difficulty)
{
    screens::showPicture(easy_spr, difficulty == 1 ? "easy_2.png" : "easy_1.png");
    screens::showPicture(normal_spr, difficulty == 2 ? "normal_2.png" : "normal_1.png");
    screens::showPicture(hard_spr, difficulty == 3 ? "hard_2.png" : "hard_1.png");
    setChoosesDto(record(difficulty));
}

// The difficulty passed by the map is ignored; the tab to open on follows from what has been
// cleared.
void CheckPointInfoLayer::initChapterInfo(int chapter, int level, int)
{
    setCurrentChapter(chapter);
    setCurrentCheckPoint(level);
    if (chapter_Name) {
        char name[32];
        std::snprintf(name, sizeof name, "%d-%d", chapter, level);
        chapter_Name->setString(name);
    }
    showCosts();

    // This id is the chapter's eighth level on easy, 281 for chapter 2. Until it is cleared both
    // upper tabs are marked locked, and the counts below then lead to the same locks.
    if (!levelstart::isCleared(chapter * 100 + 81)) {
        showPopupPart(normal_lock, true);
        showPopupPart(hard_lock, true);
        _isNormalLock = true;
        _isHardLock = true;
        showPopupPart(normal_spr_tip_lab, false);
    }

    const int easyCleared = clearedInChapter(chapter, 1);
    const int normalCleared = clearedInChapter(chapter, 2);
    const int hardCleared = clearedInChapter(chapter, 3);
    // Normal needs all eight easy levels plus as many normal clears as there are levels before
    // this one: level 4 needs 3, level 1 none. Hard repeats the rule one step up and also needs
    // normal to be open.
    const bool normalOpen = easyCleared == kChapterLevels && normalCleared >= level - 1;
    const bool hardOpen = normalOpen && normalCleared == kChapterLevels && hardCleared >= level - 1;

    // Each branch sets the lock flags as well as the lock pictures, because panelTouchEnded goes
    // by the flags alone.
    if (!normalOpen) {
        selectTab(1);
        _isNormalLock = true;
        _isHardLock = true;
        showPopupPart(normal_lock, true);
        showPopupPart(hard_lock, true);
    } else if (!hardOpen) {
        selectTab(2);
        _isNormalLock = false;
        _isHardLock = true;
        showPopupPart(normal_lock, false);
        showPopupPart(hard_lock, true);
    } else {
        selectTab(3);
        _isNormalLock = false;
        _isHardLock = false;
        showPopupPart(normal_lock, false);
        showPopupPart(hard_lock, false);
    }

    e2d::Sprite* stars[] = {easy_star_Spr, normal_star_Spr, hard_star_Spr};
    for (int d = 1; d <= 3; ++d)
        if (levelstart::isCleared(chapter * 100 + level * 10 + d))
            screens::showPicture(stars[d - 1], "mask_star_1.png");
}

void CheckPointInfoLayer::showTabLockPrompt(e2d::Sprite* tab)
{
    e2d::Node* parent = tab ? tab->getParent() : nullptr;
    if (!parent)
        return;
    // The earlier prompt is looked for in the tab's parent, where the new one is added too, so
    // touching a locked tab again replaces it.
    while (e2d::Node* old = parent->getChildByTag(kLockPromptTag))
        old->removeFromParentAndCleanup(true);
    e2d::Node* prompt = screens::openScreenFile("prompt17.sbi");
    if (!prompt)
        return;
    // The tab's position is in its parent's coordinates, so the prompt must be added to that same
    // parent. A tab 100 high at y 200 puts it at y 170.
    const e2d::Vec2 at = tab->getPosition();
    prompt->setPosition(e2d::Vec2(at.x, at.y - 0.3f * tab->getContentSize().height));
    parent->addChild(prompt, 0, kLockPromptTag);
    screens::keepInsideDesignArea(prompt);
    screens::removeWhenRead(prompt);
}

// Takes the node off and nothing more; unlike the map's method of the same name, it does not hand
// the buttons back.
void CheckPointInfoLayer::removeFromParent(e2d::Node* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}

void CheckPointInfoLayer::closeBy(int closeMode)
{
    // Set before the timeline starts, since fadedOut reads it when the fade-out has ended.
    _closeMode = closeMode;
    if (bg_mask)
        fadeOut(bg_mask);
    auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject());
    // A negative id means the scene has no such timeline. The end of the sequence is then reported
    // by hand below, as otherwise the pop-up would wait for an end that never comes.
    if (timelines && timelines->getSequenceId("fadeout") >= 0) {
        timelines->runAnimationsForSequenceNamed("fadeout");
        return;
    }
    e2d::log("level pop-up: no \"fadeout\" timeline; closing at once");
    completedAnimationSequenceNamed("fadeout");
}

void CheckPointInfoLayer::moveoutLayerAction() { closeBy(1); }

void CheckPointInfoLayer::moveoutLayerAction_startGame() { closeBy(2); }

void CheckPointInfoLayer::fadedOut()
{
    if (_closeMode == 2)
        subStrengthSelector();
    else if (_closeMode == 1)
        closeShop();
}

void CheckPointInfoLayer::closeShop()
{
    // The parent is looked up first, because closing takes the pop-up off it and getParent would
    // no longer find the map.
    auto* map = dynamic_cast<CheckPointChooseLayer*>(getParent());
    menupopup::closeOntoParent(this);
    if (!map || !map->getCurrentPageLayer())
        return;
    // Brings back the guide hands that the map hid when this pop-up was opened.
    for (CheckPointItem* icon : map->getCurrentPageLayer()->levelIcons())
        if (e2d::Sprite* hand = icon->getTargetHand())
            hand->setVisible(true);
}

void CheckPointInfoLayer::subStrengthSelector() { levelstart::startFromLevelPopup(getChoosesDto(), this); }

void CheckPointInfoLayer::startGameSelector()
{
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    // The iris is given the parent, not the pop-up, because the pop-up is removed right after.
    levelstart::irisIntoBattle(getChoosesDto(), parent);
    // This must come before the removal, which could otherwise drop the last reference to the
    // pop-up while its own method is still running.
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
}

void CheckPointInfoLayer::panelTouchEnded(const TouchAt& at)
{
    const e2d::Vec2 point = at.point;
    showCosts();
    if (tabTouched(easy_spr, point))
        selectTab(1);
    if (tabTouched(normal_spr, point)) {
        // A locked tab leaves the selected difficulty as it is and only shows the prompt.
        if (!_isNormalLock)
            selectTab(2);
        else
            showTabLockPrompt(normal_spr);
    }
    if (tabTouched(hard_spr, point)) {
        if (!_isHardLock)
            selectTab(3);
        else
            showTabLockPrompt(hard_spr);
    }
}
