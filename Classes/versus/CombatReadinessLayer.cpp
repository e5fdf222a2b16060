/*
 * Shows both players' cards and a paged strip of the player's owned face masks while a countdown
 * runs, then loads the match. init finds the page of the saved mask; onEnter builds the strip and
 * the cards and starts the tick, so the scene file's nodes must be bound by then. A tap on a slot
 * changes _choosedID and the chosen record, from which the name and stars are drawn, but the
 * choice reaches UserData only through the chooseTheMask button. When the count runs out the tick
 * stops, the buttons go and the loading scene is prepared.
 */
#include "versus/CombatReadinessLayer.h"

#include <array>
#include <cstdio>
#include <string>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "audio/SimpleAudioEngine.h"
#include "base/LegacyDictionary.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "data/CheckPointDTO.h"
#include "data/FaceMaskInfo.h"
#include "data/FaceMaskRecords.h"
#include "data/FriendInfoDTO.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "label/Label.h"
#include "meta/PageStrip.h"
#include "screens/BattleExit.h"
#include "screens/LoadingView.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"
#include "versus/Battle_MenuLayer.h"
#include "versus/FriendItem.h"
#include "versus/OnlineSession.h"

namespace {

// A slot no owned mask fills shows that it is empty.
void showEmptySlot(e2d::Node* slot)
{
    // A null slot casts to null and is passed over, so callers may hand in whatever getChildByTag
    // returned.
    if (auto* picture = dynamic_cast<e2d::Sprite*>(slot))
        screens::showPicture(picture, "pvp_mask_slot_empty.png");
}

// A star slot of the star layer with this tag is no star.
constexpr int kNotAStarTag = 99;
constexpr float kPageMoveSeconds = 0.3f;

// A node that is null counts as not hit, which spares the touch handlers their own checks.
bool readinessHit(e2d::Node* node, const e2d::Vec2& point) { return node && touchreach::hits(node, point); }

void playArrowClick()
{
    SoundKit::SimpleAudioEngine::getInstance()->playEffect("UI_click.mp3", false, 1.0f, 0.0f, 1.0f);
}

} // namespace

CombatReadinessLayer::~CombatReadinessLayer() { setChoosedItemDTO(nullptr); }

std::vector<FaceMaskInfoDTO*> CombatReadinessLayer::ownedMasks() { return facemasks::ownedInListOrder(); }

bool CombatReadinessLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    setChoosedItemDTO(nullptr);
    _isPageMoving = false;
    // The array must exist before onEnter, since initmoveLayer empties it without a null check.
    setMaskItemArray(e2d::__Array::create());
    setChoosedID(UserData::getInstance()->getFaceMaskID());
    setWaveCount(0);
    // An id below 1 means that no mask is chosen, and the strip then starts at page 1.
    if (_choosedID < 1) {
        _pageCount = 1;
        return true;
    }
    const std::vector<FaceMaskInfoDTO*> owned = ownedMasks();
    int pos = 0;
    for (std::size_t i = 0; i < owned.size(); ++i)
        if (owned[i]->getFaceMaskID() == _choosedID) {
            // The position counts from 1, as the slot numbers in initmoveLayer do; 0 is left for a
            // chosen mask that is not among the owned ones.
            pos = static_cast<int>(i) + 1;
            break;
        }
    // _pageCount is the page in view, not a total; the total is _maxPageCount. The page that holds
    // the mask equals the number of pages needed for all masks up to it: with 4 slots a page,
    // position 5 would need 2 pages and so lies on page 2.
    _pageCount = pagestrip::pagesFor(pos, kSlotsPerPage);
    return true;
}

std::vector<scenemembers::Slot> CombatReadinessLayer::members()
{
    using scenemembers::slot;
    return {slot("timingLab", timingLab), slot("moveLayerBG", moveLayerBG), slot("leftMaskLayer", leftMaskLayer),
        slot("rightMaskLayer", rightMaskLayer), slot("chooseTheMask", chooseTheMask), slot("selfItem", selfItem),
        slot("otherItem", otherItem), slot("faceMaskQualitySpr", faceMaskQualitySpr), slot("starLayer", starLayer),
        slot("faceMaskNameSpr", faceMaskNameSpr)};
}

// The countdown starts afresh on each entry. The tick is scheduled last, when the strip and the
// cards it runs beside are in place.
void CombatReadinessLayer::onEnter()
{
    ScenePanel::onEnter();
    _countdownTime = kCountdownSeconds;
    showCountdown();
    initmoveLayer();
    initPersonInfo();
    schedule(E2D_SCHEDULE_SELECTOR(CombatReadinessLayer::tick));
}

void CombatReadinessLayer::showCountdown()
{
    if (!timingLab)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(_countdownTime));
    timingLab->setString(text);
}

void CombatReadinessLayer::addButton()
{
    screens::registerButton(
        chooseTheMask, [this] { chooseMaskSelector(); }, "dress_2.png", "dress_1.png");
}

// The one place here that saves the choice; a slot that was tapped without this button leaves
// UserData as it was.
void CombatReadinessLayer::chooseMaskSelector() { UserData::getInstance()->setFaceMaskID(getChoosedID()); }

void CombatReadinessLayer::initmoveLayer()
{
    if (!moveLayerBG)
        return;
    // The array lists just the slots that hold a mask of the strip built below, so slots of an
    // earlier build must not stay in it.
    _maskItemArray->removeAllObjects();
    // The arrows turn the pages.
    pagestrip::Strip strip = pagestrip::open(moveLayerBG, this, _pageCount);
    _scrollView = strip.view;
    _scrollContainer = strip.pages;
    const float middle = _scrollView->getContentSize().height / 2;

    const std::vector<FaceMaskInfoDTO*> owned = ownedMasks();
    // With no mask owned, one page of empty slots is shown and the words for "no mask" take the
    // place of the name. The array stays empty, which makes panelTouchEnded ignore taps on the
    // strip, and one page in total keeps the arrows from turning.
    if (owned.empty()) {
        if (e2d::Node* page = screens::openScreenFile("pvp2_menu_maskBG.sbi")) {
            _scrollContainer->addChild(page);
            page->setPosition(e2d::Vec2(page->getContentSize().width / 2, middle));
            for (int s = 1; s <= kSlotsPerPage; ++s)
                showEmptySlot(page->getChildByTag(s));
        }
        screens::showPicture(faceMaskNameSpr, "pvp_nomask_words.png");
        if (starLayer)
            starLayer->setVisible(false);
        _maxPageCount = 1;
        return;
    }
    const int k = static_cast<int>(owned.size());
    _maxPageCount = pagestrip::pagesFor(k, kSlotsPerPage);
    for (int p = 1; p <= _maxPageCount; ++p) {
        e2d::Node* page = screens::openScreenFile("pvp2_menu_maskBG.sbi");
        if (!page) {
            e2d::log("readiness: \"pvp2_menu_maskBG.sbi\" cannot be read; page %d is empty", p);
            // Later pages take their place from p, so a page that fails leaves a gap and the
            // others do not shift.
            continue;
        }
        _scrollContainer->addChild(page);
        // Page p sits at p - 0.5 page widths: with a width of 320, page 1 is at 160 and page 2 at
        // 480. turnPage moves by the width of moveLayerBG, so the two widths must agree for a page
        // to stop squarely in view.
        page->setPosition(e2d::Vec2((p - 0.5f) * page->getContentSize().width, middle));
        for (int s = 1; s <= kSlotsPerPage; ++s) {
            // Numbers the slots through all pages from 1: with 4 slots a page, slot 3 of page 2
            // would be n = 7 and show owned[6]. Past k there is no mask left, and the slot is
            // drawn empty.
            const int n = kSlotsPerPage * (p - 1) + s;
            e2d::Node* slot = page->getChildByTag(s);
            if (n > k || !slot) {
                showEmptySlot(slot);
                continue;
            }
            FaceMaskInfoDTO* mask = owned[n - 1];
            // The saved mask gets its record here, which setMaskInfoSelector needs for the stars;
            // blue marks the chosen slot.
            if (mask->getFaceMaskID() == _choosedID) {
                setChoosedItemDTO(mask);
                slot->setColor(e2d::e2dBLUE);
            }
            char icon[40];
            std::snprintf(icon, sizeof icon, "facemask_icon%d.png", mask->getFaceMaskID());
            if (e2d::Sprite* picture = e2d::Sprite::create(icon)) {
                const e2d::Size size = slot->getContentSize();
                picture->setPosition(e2d::Vec2(size.width / 2, size.height / 2));
                picture->setScale(0.3f);
                // The icon carries its mask record, and a tap finds it again through kIconTag;
                // both must be set for the slot to be choosable.
                picture->setUserObject(mask);
                picture->setTag(kIconTag);
                slot->addChild(picture);
            }
            _maskItemArray->addObject(slot);
        }
    }
    setMaskInfoSelector();
}

// Draws the name and stars of the current choice, so _choosedID and the chosen record must both be
// set before the call. The name needs the id alone; without a record the stars keep their last
// look.
void CombatReadinessLayer::setMaskInfoSelector()
{
    if (_choosedID < 1) {
        if (faceMaskNameSpr)
            faceMaskNameSpr->setVisible(false);
        if (starLayer)
            starLayer->setVisible(false);
        return;
    }
    if (faceMaskNameSpr)
        faceMaskNameSpr->setVisible(true);
    if (starLayer)
        starLayer->setVisible(true);
    char name[40];
    std::snprintf(name, sizeof name, "mask_name_%d.png", _choosedID);
    screens::showPicture(faceMaskNameSpr, name);
    auto* mask = dynamic_cast<FaceMaskInfoDTO*>(getChoosedItemDTO());
    if (!mask || !starLayer || !mask->getFaceMaskLevelDic())
        return;
    const int level = UserData::getInstance()->getFaceMaskLevel(_choosedID);
    char key[16];
    std::snprintf(key, sizeof key, "%d", level);
    // The level records are keyed by the level as decimal text, so level 3 is looked up as "3".
    auto* record = dynamic_cast<FaceMaskLevelInfo*>(mask->getFaceMaskLevelDic()->objectForKey(key));
    if (!record) {
        e2d::log("readiness: face mask %d has no level %d; its stars stay as they are", _choosedID, level);
        return;
    }
    for (e2d::Node* star : starLayer->getChildren()) {
        const int tag = star->getTag();
        // Its tag would exceed the star count and hide it with the surplus stars.
        if (tag == kNotAStarTag)
            continue;
        // Tags number the stars from 1. With a star count of 5 and level 3, stars 1 to 5 are shown
        // and the filled pictures of 1 and 2; level 1 fills none.
        star->setVisible(tag <= record->getMaskStarCOunt());
        if (e2d::Node* filled = star->getChildByTag(kIconTag))
            filled->setVisible(tag <= level - 1);
    }
}

void CombatReadinessLayer::initPersonInfo()
{
    GameConfig* config = GameConfig::getInstance();
    if (e2d::__String* own = config->getSelfUserPhoneNum()) {
        if (selfItem) {
            FriendInfoDTO* self = config->getUserSelfDto();
            e2d::__String* name = self ? self->getFriendName() : nullptr;
            // Without an own record the card still gets the number, with null for the name and the
            // icon.
            selfItem->changeFriendItem(
                name ? name->getCString() : nullptr, own->getCString(), self ? self->getWeChatIcon() : nullptr);
        }
    }
    e2d::__String* other = config->getOtherUserPhoneNum();
    if (!other)
        return;
    // The random number is tested before the lookup because it stands for no particular player.
    // The texts are compared, not the pointers.
    if (std::string(other->getCString()) == OnlineSession::kRandomOpponentNumber) {
        Battle_MenuLayer::showRandomOpponent(otherItem);
        return;
    }
    // When no list knows the number, the card keeps the look the scene file gave it.
    if (FriendInfoDTO* record = Battle_MenuLayer::findPlayer(other->getCString()))
        if (otherItem)
            otherItem->initFriendItem(record);
}

void CombatReadinessLayer::panelTouchBegan(const TouchAt& at)
{
    const e2d::Vec2 point = at.point;
    if (readinessHit(rightMaskLayer, point)) {
        screens::showPicture(rightMaskLayer, "right_2.png");
        // The arrow looks pressed even on the last page, but clicks only when there is a page to
        // turn to.
        if (_pageCount < _maxPageCount)
            playArrowClick();
    }
    if (readinessHit(leftMaskLayer, point)) {
        screens::showPicture(leftMaskLayer, "left_2.png");
        if (_pageCount > 1)
            playArrowClick();
    }
}

void CombatReadinessLayer::panelTouchMoved(const TouchAt& at)
{
    screens::showPageArrowsUnder(leftMaskLayer, rightMaskLayer, at.point);
}

void CombatReadinessLayer::panelTouchEnded(const TouchAt& at)
{
    const e2d::Vec2 point = at.point;
    if (readinessHit(rightMaskLayer, point)) {
        screens::showPicture(rightMaskLayer, "right.png");
        turnPage(+1);
    }
    if (readinessHit(leftMaskLayer, point)) {
        screens::showPicture(leftMaskLayer, "left.png");
        turnPage(-1);
    }
    // Only a touch that ends inside the strip's frame may choose, since slots of the other pages
    // lie outside it. The arrows were handled above and do not end the method.
    if (!readinessHit(moveLayerBG, point) || _maskItemArray->count() == 0)
        return;
    // All slots are whitened first so that the blue of the former choice does not stay beside the
    // new one.
    for (e2d::Ref* object : *_maskItemArray)
        static_cast<e2d::Node*>(object)->setColor(e2d::e2dWHITE);
    for (e2d::Ref* object : *_maskItemArray) {
        auto* slot = static_cast<e2d::Node*>(object);
        if (!readinessHit(slot, point))
            continue;
        if (e2d::Node* icon = slot->getChildByTag(kIconTag))
            if (auto* mask = dynamic_cast<FaceMaskInfoDTO*>(icon->getUserObject())) {
                // The id and the record change together, before setMaskInfoSelector reads both.
                setChoosedID(mask->getFaceMaskID());
                setChoosedItemDTO(mask);
            }
        setMaskInfoSelector();
        slot->setColor(e2d::e2dBLUE);
    }
}

void CombatReadinessLayer::panelTouchCancelled(const TouchAt&)
{
    screens::releasePageArrows(leftMaskLayer, rightMaskLayer);
}

void CombatReadinessLayer::turnPage(int step)
{
    // A turn during a running move is dropped; two moves at once would add up and leave the strip
    // out of step with _pageCount.
    if (_isPageMoving || !_scrollContainer || !moveLayerBG)
        return;
    if ((step > 0 && _pageCount >= _maxPageCount) || (step < 0 && _pageCount <= 1))
        return;
    _isPageMoving = true;
    _pageCount += step;
    const float w = moveLayerBG->getContentSize().width;
    // The strip moves against the step: +1 shifts it left by one width to bring in the page on the
    // right. moveEnd runs last in the sequence and allows the next turn.
    _scrollContainer->runAction(e2d::Sequence::create(e2d::MoveBy::create(kPageMoveSeconds, e2d::Vec2(-step * w, 0)),
        e2d::CallFunc::create([this] { moveEnd(); }), nullptr));
}

void CombatReadinessLayer::moveEnd() { _isPageMoving = false; }

// Each frame shows the time left and then takes dt off, so the label reads one frame behind; the
// fraction is cut, and 0.4 seconds left reads "0". Loading starts in the first frame that finds no
// time left.
void CombatReadinessLayer::tick(float dt)
{
    // A lost connection stops further ticks, which freezes the count; the present call still runs
    // to its end.
    if (GameConfig::getInstance()->getGameLostConnectState() == GameConfig::kConnectionLost)
        unschedule(E2D_SCHEDULE_SELECTOR(CombatReadinessLayer::tick));
    if (_countdownTime > 0) {
        showCountdown();
        _countdownTime -= dt;
        return;
    }
    // The tick stops before loading starts, or each later frame would start it again.
    unschedule(E2D_SCHEDULE_SELECTOR(CombatReadinessLayer::tick));
    removeButton();
    startLoading();
}

void CombatReadinessLayer::startLoading()
{
    CheckPointDTO* level = CheckPointDTO::create();
    level->setCostStrength(5);
    level->setIsTry(0);
    level->setCheckPointName(e2d::__String::create("13"));
    level->setCheckPointTip(e2d::__String::create(""));
    level->setChapterID(9);
    level->setCheckPointID(9);
    level->setDifficultLevel(9);
    level->setRewardMoney(3000.0f);
    // The level is stored before the loading scene is created, so that it is already the chosen
    // one by then.
    GameConfig::getInstance()->setChoosedDto(level);
    // The callback captures nothing, so it does not depend on this layer still being alive.
    battleexit::closeIris(this, [] {
        e2d::Scene* loading = LoadingView::scene();
        // The LoadingView is a child of the scene it comes in, so it is searched for by type; its
        // game type is set before the scene is shown.
        for (e2d::Node* child : loading->getChildren())
            if (auto* view = dynamic_cast<LoadingView*>(child)) {
                view->setGameType(2);
                break;
            }
        // The state is read again here because the connection may have gone since the tick looked
        // at it.
        if (GameConfig::getInstance()->getGameLostConnectState() == GameConfig::kConnected)
            e2d::Director::getInstance()->replaceScene(loading);
    });
}
