/*
 * Runs the level map: on entering it adds the banner, builds one chapter page and then opens the
 * start-up pop-ups the saved state calls for. Arrow touches go through stepPage, which swaps the
 * page, restarts the delay that holds back icon touches and registers the arrows that still lead
 * somewhere. Other touches reach levelHitTest, which opens the level pop-up or a lock prompt.
 * These paths share _currentPage, _currentPageLayer and _isPageReady, and the page pointer is null
 * when a page could not be opened.
 */
#include "meta/CheckPointChooseLayer.h"

#include <cstring>

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ClippingNode.h"
#include "2d/Director.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "label/Label.h"
#include "meta/CheckPointInfoLayer.h"
#include "meta/CheckPointItem.h"
#include "meta/CheckPointLayer.h"
#include "meta/MenuPopupSupport.h"
#include "meta/RoundUnlockLayer.h"
#include "screens/Banner_Up.h"
#include "screens/BattleExit.h"
#include "screens/ComboWinTipLayer.h"
#include "toolkit/ScreenFlow.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"

namespace {

constexpr int kLastStoredPage = 4;
constexpr int kStartupPopupZOrder = 999;
// As the banner's task button opens it.
constexpr int kTaskScreenZOrder = 10;
// Counted in pixels; stepPage divides it by the content scale factor, so a factor of 2 moves the
// arrow by 10 units.
constexpr float kArrowNudge = 20.0f;

// Guards the arrow callbacks: addButton registers both arrows whatever their visibility, so a
// hidden arrow can still be called and has to be refused here.
bool arrowShown(e2d::Sprite* arrow) { return arrow && arrow->isVisible(); }

// The combo tips: the buttons go to the tip, which hands them back to the map.
void openComboTip(CheckPointChooseLayer* map, const char* fileName, int boxId)
{
    e2d::Node* tip = screens::openScreenFile(fileName);
    if (!tip)
        return;
    if (auto* combo = dynamic_cast<ComboWinTipLayer*>(tip)) {
        // Box 0 means no box is set and the tip keeps its own; the three-wins tip is opened that
        // way.
        if (boxId)
            combo->setBoxID(boxId);
        combo->setLastNode(map);
    } else {
        e2d::log("level map: the combo tip's root is not the offer; box %d and the screen beneath are not set", boxId);
    }
    ZBButton::getInstance()->changeLayer(map, tip);
    map->addChild(tip);
    const e2d::Size area = map->getContentSize();
    tip->setPosition(e2d::Vec2(0.5f * area.width, 0.5f * area.height));
    tip->setLocalZOrder(kStartupPopupZOrder);
}

} // namespace

CheckPointChooseLayer::~CheckPointChooseLayer() = default;

bool CheckPointChooseLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    _isGuideToFirstLevel = false;
    setIsFromGame(false);
    // Only a starting value: an opener may replace it with setCurrentPage as long as that happens
    // before onEnter builds the page.
    _currentPage = UserData::getInstance()->getUserChapterBGCount();
    _isPageReady = false;
    return true;
}

void CheckPointChooseLayer::onEnter()
{
    ScenePanel::onEnter();
    startReadyDelay();
    addBanner();
    // The page uses the flag up.
    const bool fromGame = _isFromGame;
    addCheckPoint();
    openStartupPopups(fromGame);
}

std::vector<scenemembers::Slot> CheckPointChooseLayer::members()
{
    using scenemembers::slot;
    return {slot("leftMaskLayer", leftMaskLayer), slot("rightMaskLayer", rightMaskLayer)};
}

void CheckPointChooseLayer::startReadyDelay()
{
    // A page step restarts the delay: the earlier one must not end it early.
    if (_readyDelay)
        _readyDelay->removeFromParentAndCleanup(true);
    // The delay runs on an empty sprite of its own. stepPage starts it just before newLayerFadeIn
    // stops all of the map's actions, so a delay running on the map itself would be cancelled and
    // the icons would stay untouchable.
    e2d::Sprite* delay = e2d::Sprite::create();
    addChild(delay);
    _readyDelay = delay;
    delay->runAction(
        e2d::Sequence::create(e2d::DelayTime::create(kReadySeconds), e2d::CallFuncN::create([this](e2d::Node* self) {
            _isPageReady = true;
            // Cleared only while it still names this sprite, so a finishing delay cannot drop the
            // reference to a newer one.
            if (_readyDelay.get() == self)
                _readyDelay = nullptr;
            self->removeFromParentAndCleanup(true);
        }),
            nullptr));
}

void CheckPointChooseLayer::addBanner()
{
    auto* banner = dynamic_cast<BannerUp_Layer1*>(screens::openScreenFile("Hud_Up_1.sbi"));
    if (!banner) {
        e2d::log("level map: \"Hud_Up_1.sbi\" holds no banner; the map has none");
        return;
    }
    banner->addButton();
    setBanner(banner);
    addChild(banner);
}

void CheckPointChooseLayer::registerArrow(e2d::Sprite* arrow)
{
    if (!arrow)
        return;
    // The side is fixed when the arrow is registered, so the callback needs no arrow pointer
    // later.
    const bool left = arrow == leftMaskLayer;
    ZBButton::getInstance()->addButton(arrow, e2d::CallFunc::create([this, left] {
        if (left)
            changeCheckPointLeft();
        else
            changeCheckPointRight();
    }),
        nullptr, nullptr, e2d::__String::create(left ? "left_2.png" : "right_2.png"),
        e2d::__String::create(left ? "left.png" : "right.png"));
}

void CheckPointChooseLayer::hideArrow(e2d::Sprite* arrow)
{
    if (!arrow)
        return;
    arrow->setVisible(false);
    ZBButton::getInstance()->removeButton(arrow);
}

void CheckPointChooseLayer::addButton()
{
    registerArrow(leftMaskLayer);
    registerArrow(rightMaskLayer);
    // Page 5's entries were registered by the page alone; a screen closing over the page
    // hands the buttons back here, so they are registered again with the arrows.
    if (_currentPageLayer && _currentPageLayer->getChapterID() >= CheckPointLayer::kModesPage)
        _currentPageLayer->addModeButtons();
}

void CheckPointChooseLayer::addCheckPoint()
{
    auto* page = dynamic_cast<CheckPointLayer*>(screens::openScreenFile("checkpointLayer.sbi"));
    if (!page) {
        e2d::log("level map: \"checkpointLayer.sbi\" holds no chapter page; the map shows none");
        return;
    }
    // The negative order keeps the page beneath the map's children of order 0 and above, so a page
    // added after a step does not cover them.
    page->setLocalZOrder(-1);
    page->initChapterInfo(_currentPage);
    if (_isGuideToFirstLevel)
        for (CheckPointItem* icon : page->levelIcons())
            if (icon->getTag() == 1)
                icon->addTargetHand();
    _currentPageLayer = page;
    addChild(page);

    if (!_isFromGame) {
        page->playTimeline("fadein");
    } else {
        // The flag serves one entry only; onEnter has already copied it for openStartupPopups.
        _isFromGame = false;
        openIrisOver(page);
    }

    UserData* data = UserData::getInstance();
    if (_isGuideToFirstLevel) {
        hideArrow(leftMaskLayer);
    } else {
        if (_currentPage == 1 && data->getUserDifficulty() == 1)
            hideArrow(leftMaskLayer);
        if (data->getUserCheckPointLevel1State() == 0)
            hideArrow(rightMaskLayer);
    }
    // The resting place is kept because the nudge in stepPage moves the arrow, and a step can
    // interrupt it halfway.
    if (rightMaskLayer)
        _rightArrowPos = rightMaskLayer->getPosition();
}

void CheckPointChooseLayer::openIrisOver(CheckPointLayer* page)
{
    // The iris is the map's child: it runs only while the map does.
    battleexit::openIris(this, [this, page] {
        // The player may have paged on while the iris was opening. Comparing the pointers first
        // means the captured page is used only while _currentPageLayer still holds it.
        if (page == _currentPageLayer.get())
            page->playTimeline("fadein");
    });
}

void CheckPointChooseLayer::openStartupPopups(bool fromGame)
{
    UserData* data = UserData::getInstance();
    ZBButton* buttons = ZBButton::getInstance();

    // The offer does not hold back the round notice below, but it does hold back the combo tips
    // and the task screen.
    const bool offerShown = menupopup::openTryOutOffer(this);

    if (data->getNewRoundUnlockState() == 2) {
        // The state moves on before the screen is opened, so the notice is tried once even if its
        // file fails to open.
        data->setNewRoundUnlockState(3);
        if (e2d::Node* notice = screens::openScreenFile("round_2_unlock.sbi")) {
            if (auto* unlock = dynamic_cast<RoundUnlockLayer*>(notice))
                unlock->setBoxID(1);
            buttons->changeLayer(this, notice);
            addChild(notice, kStartupPopupZOrder);
        }
        return;
    }
    if (offerShown)
        return;

    if (data->getComboLoseCount() >= 2) {
        // Starting again from 0 means two more counted defeats are needed before the tip returns.
        data->setComboLoseCount(0);
        openComboTip(this, "guide_fail_twice.sbi", 9);
    }
    // The first defeat's pointer to the tasks comes first: the three-wins offer waits for it.
    const bool firstDefeat = data->getFirstLoseState() == 2;
    if (!firstDefeat && data->getComboWinCount() >= 3) {
        data->setComboWinCount(0);
        openComboTip(this, "guide_win_3times.sbi", 0);
    }
    // When the map is entered from elsewhere than a battle, the state stays 2: the task screen is
    // still due, and the three-wins offer keeps waiting with its count untouched.
    if (firstDefeat && fromGame) {
        data->setFirstLoseState(3);
        if (e2d::Node* tasks = screens::openScreenFile("task_new.sbi")) {
            buttons->changeLayer(this, tasks);
            addChild(tasks, kTaskScreenZOrder);
        }
    }
}

void CheckPointChooseLayer::newLayerFadeIn(e2d::Node* parent)
{
    if (!parent)
        return;
    // This stops actions on the parent node itself, not those on its children, so the ready delay
    // and the arrows carry on.
    parent->stopAllActions();
    auto* page = dynamic_cast<CheckPointLayer*>(screens::openScreenFile("checkpointLayer.sbi"));
    if (!page) {
        e2d::log("level map: \"checkpointLayer.sbi\" holds no chapter page; page %d is not shown", _currentPage);
        // The old page has already been removed by stepPage, so the pointer must not keep naming
        // it; levelHitTest, addButton and refreshLevelIcons all test for null.
        _currentPageLayer = nullptr;
        return;
    }
    page->setLocalZOrder(-1);
    _currentPageLayer = page;
    page->initChapterInfo(_currentPage);
    parent->addChild(page);
    // The special modes page is shown without the fade-in that the chapter pages play.
    if (_currentPage < CheckPointLayer::kModesPage)
        page->playTimeline("fadein");
}

void CheckPointChooseLayer::stepPage(int next)
{
    UserData* data = UserData::getInstance();
    const int cleared = data->getUserCheckPointLevel1State();
    const int chapter = data->getUserChapter();
    const int difficulty = data->getUserDifficulty();
    // The direction has to be worked out before _currentPage is overwritten below.
    const bool right = next > _currentPage;

    ZBButton* buttons = ZBButton::getInstance();
    for (e2d::Sprite* arrow : {leftMaskLayer, rightMaskLayer}) {
        if (!arrow)
            continue;
        // Both arrows start from the same state, shown but unregistered; the branches further down
        // register the usable ones and hide the one at the end of the range.
        buttons->removeButton(arrow);
        arrow->setVisible(true);
    }
    if (rightMaskLayer) {
        // Stopping the nudge halfway leaves the arrow off its place. Without the reset, the next
        // relative move would start from there and the arrow would drift a little with each step.
        rightMaskLayer->stopAllActions();
        rightMaskLayer->setPosition(_rightArrowPos);
    }

    _currentPage = next;
    // Page 5 is never stored: the map reopens on a chapter.
    if (cleared == 0)
        data->setUserChapterBGCount(chapter);
    else
        data->setUserChapterBGCount(right ? std::min(next, kLastStoredPage) : std::max(next, 1));

    _isPageReady = false;
    startReadyDelay();

    if (CheckPointLayer* old = _currentPageLayer.get()) {
        // The mode buttons must leave the button registry before their page goes. The page itself
        // outlives its removal from the map, because _currentPageLayer holds it until
        // newLayerFadeIn assigns another.
        if (old->hasModeButtons())
            old->removeModeButtons();
        old->removeFromParentAndCleanup(true);
    }
    newLayerFadeIn(this);

    if (right) {
        // The last reachable page is the player's chapter, or one past it once the campaign is
        // cleared: in chapter 3 uncleared the right arrow goes on page 3, in chapter 4 cleared it
        // goes on page 5.
        if ((cleared == 0 && next == chapter) || (cleared == 1 && next == chapter + 1)) {
            if (rightMaskLayer)
                rightMaskLayer->setVisible(false);
            registerArrow(leftMaskLayer);
        } else {
            registerArrow(leftMaskLayer);
            registerArrow(rightMaskLayer);
        }
    } else {
        if (next == 1 && difficulty == 1) {
            if (leftMaskLayer)
                leftMaskLayer->setVisible(false);
            registerArrow(rightMaskLayer);
        } else {
            registerArrow(leftMaskLayer);
            registerArrow(rightMaskLayer);
        }
    }

    // Below difficulty 2 the arrow nudges only on pages before the player's chapter: in chapter 3
    // it moves on page 2 and rests on page 3.
    const bool towardsFrontier = (difficulty < 2 && next < chapter) || (difficulty >= 2 && next != chapter);
    if (towardsFrontier && rightMaskLayer) {
        const float step = kArrowNudge / e2d::Director::getInstance()->getContentScaleFactor();
        rightMaskLayer->runAction(e2d::RepeatForever::create(e2d::Sequence::create(
            e2d::MoveBy::create(0.3f, e2d::Vec2(-step, 0)), e2d::MoveBy::create(0.3f, e2d::Vec2(step, 0)), nullptr)));
    }
}

void CheckPointChooseLayer::changeCheckPointRight()
{
    if (!arrowShown(rightMaskLayer))
        return;
    stepPage(_currentPage + 1);
}

void CheckPointChooseLayer::changeCheckPointLeft()
{
    // The page check stops a step to page 0 even while the arrow is visible.
    if (!arrowShown(leftMaskLayer) || _currentPage <= 1)
        return;
    stepPage(_currentPage - 1);
}

void CheckPointChooseLayer::refreshLevelIcons()
{
    // The same page object is filled again, so there is no fade-in and no new wait before icons
    // take touches.
    if (_currentPageLayer)
        _currentPageLayer->initChapterInfo(_currentPage);
}

void CheckPointChooseLayer::levelHitTest(const e2d::Vec2& point)
{
    UserData* data = UserData::getInstance();
    // Touches are dropped during this guide state, on the special modes page, while the ready
    // delay runs, and when no page could be opened.
    if (data->getMainTask_10057_guideState() == 2 || _currentPage >= CheckPointLayer::kModesPage || !_isPageReady ||
        !_currentPageLayer)
        return;
    CheckPointItem* hit = nullptr;
    for (CheckPointItem* icon : _currentPageLayer->levelIcons()) {
        if (touchreach::hits(icon, point)) {
            hit = icon;
            // If icons overlap, the first one in the page's list takes the touch.
            break;
        }
    }
    if (!hit)
        return;

    if (hit->getIsLock()) {
        // Removes the prompt of an earlier touch, so that repeated touches on locked icons do not
        // pile prompts up.
        while (e2d::Node* old = getChildByTag(kLockPromptTag))
            old->removeFromParentAndCleanup(true);
        e2d::Node* prompt = screens::openScreenFile("prompt8.sbi");
        if (!prompt)
            return;
        // The icon's place is turned into world coordinates and then used as a place on the map,
        // which matches only while the map lies unscaled at the world origin.
        const e2d::Vec2 at = hit->getParent()->convertToWorldSpace(hit->getPosition());
        prompt->setPosition(e2d::Vec2(at.x, at.y + 0.4f * hit->getContentSize().height));
        addChild(prompt, 0, kLockPromptTag);
        screens::keepInsideDesignArea(prompt);
        screens::removeWhenRead(prompt);
        return;
    }

    const int guide = data->getGameBeginGuideState();
    // These two guide states block the level pop-up only; a locked icon has already shown its
    // prompt above.
    if (guide == 2 || guide == 4)
        return;
    // Hidden rather than removed, because the level pop-up's closeShop shows the hand again.
    if (e2d::Sprite* hand = hit->getTargetHand())
        hand->setVisible(false);
    while (e2d::Node* old = getChildByTag(kHandTag))
        old->removeFromParentAndCleanup(true);
    auto* popup = dynamic_cast<CheckPointInfoLayer*>(screens::openScreenFile("point.sbi"));
    if (!popup) {
        e2d::log("level map: \"point.sbi\" holds no level pop-up; level %d does not open", hit->getTag());
        return;
    }
    // The pop-up has to be the map's direct child: closeShop casts its parent to this class to
    // find the icons.
    addChild(popup);
    popup->initChapterInfo(_currentPageLayer->getChapterID(), hit->getTag(), data->getUserDifficulty());
    ZBButton::getInstance()->changeLayer(getParent(), popup);
}

void CheckPointChooseLayer::panelTouchEnded(const TouchAt& at)
{
    const e2d::Vec2 point = at.point;
    levelHitTest(point);
}

void CheckPointChooseLayer::runChildOpacityAction(e2d::Node* node, int opacity, float seconds)
{
    if (!node)
        return;
    // The cast keeps only the low eight bits, so the opacity must lie within 0 to 255; 256 would
    // become 0.
    const auto target = static_cast<unsigned char>(opacity);
    if (dynamic_cast<e2d::Label*>(node) || dynamic_cast<e2d::ProgressTimer*>(node)) {
        node->runAction(e2d::FadeTo::create(seconds, target));
        return;
    }
    for (e2d::Node* child : node->getChildren())
        runChildOpacityAction(child, opacity, seconds);
    // A plain container passes the fade on to its children but gets no action itself.
    if (dynamic_cast<e2d::Sprite*>(node))
        node->runAction(e2d::FadeTo::create(seconds, target));
}

void CheckPointChooseLayer::setChildOpacity(e2d::Node* node, int opacity)
{
    if (!node)
        return;
    const auto target = static_cast<unsigned char>(opacity);
    if (dynamic_cast<e2d::Label*>(node)) {
        node->setOpacity(target);
        return;
    }
    for (e2d::Node* child : node->getChildren())
        setChildOpacity(child, opacity);
    if (dynamic_cast<e2d::Sprite*>(node))
        node->setOpacity(target);
}

void CheckPointChooseLayer::removeFromParent(e2d::Node* popup)
{
    if (popup)
        menupopup::closeOntoParent(popup);
}
