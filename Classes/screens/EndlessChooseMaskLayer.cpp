/*
 * Lays the owned masks out as sliding pages of cells, lets the player view, wear or take off one,
 * and passes the worn one to the battle beneath. Two masks are tracked: ChoosedID is the one being
 * viewed and follows touches on cells, while the worn one is kept in UserData and changes through
 * the wear button. init picks the page to open, onEnter builds pages, wave number and details in
 * that order, and touches then turn pages or pick cells. startGameSelector ends the screen and
 * needs a GameScene as parent.
 */
#include "screens/EndlessChooseMaskLayer.h"

#include <cstdio>
#include <vector>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "battle/GameScene.h"
#include "data/FaceMaskInfo.h"
#include "data/FaceMaskRecords.h"
#include "data/UserData.h"
#include "label/Label.h"
#include "meta/MaskItem.h"
#include "meta/MenuPopupSupport.h"
#include "meta/PageStrip.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"

namespace {

// The filled star of a star picture in the star layer.
constexpr int kChooserFilledStarTag = 1;
// The chooser's own page file: eight cells tagged 1 to 8.
const char* const kChooserPageFile = "endless_mask_page.sbi";

// The name picture of a described mask.
const char* chooserMaskName(int mask)
{
    struct Name {
        int mask;
        const char* picture;
    };
    static const Name kNames[] = {{1, "mask_free_name1.png"}, {3, "mask_free_name5.png"}, {4, "mask_free_name3.png"},
        {5, "mask_free_name6.png"}, {7, "mask_free_name2.png"}, {8, "mask_gold_name1.png"}, {11, "mask_gold_name2.png"},
        {12, "mask_free_name4.png"}, {15, "mask_gold_name3.png"}, {16, "mask_try_name1.png"},
        {17, "mask_try_name2.png"}, {18, "mask_try_name3.png"}, {19, "mask_gold_name4.png"}};
    for (const Name& name : kNames)
        if (name.mask == mask)
            return name.picture;
    // A mask missing from the table gets the same picture as mask 16.
    return "mask_try_name1.png";
}

} // namespace

EndlessChooseMaskLayer::~EndlessChooseMaskLayer() = default;

bool EndlessChooseMaskLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    _isMoving = false;
    setMaskItemArray(e2d::__Array::create());
    setChoosedID(UserData::getInstance()->getFaceMaskID());
    setWaveCount(0);
    // The worn mask's place in the owned list, counted from 1; 0 means not found. It decides the
    // page shown first: with eight cells to a page, the tenth mask opens page 2.
    int position = 0;
    if (ChoosedID >= 1) {
        const std::vector<FaceMaskInfoDTO*> owned = facemasks::ownedInListOrder();
        for (std::size_t i = 0; i < owned.size() && position == 0; ++i)
            if (owned[i]->getFaceMaskID() == ChoosedID)
                position = static_cast<int>(i) + 1;
    }
    // A worn mask that is not among the owned ones (a damaged store) opens the first page too.
    setPageCount(position > 0 ? pagestrip::pagesFor(position, kCellsPerPage) : 1);
    return true;
}

void EndlessChooseMaskLayer::onEnter()
{
    ScenePanel::onEnter();
    initmoveLayer();
    initWaveInfo();
    initMaskInfo();
    if (bg_mask)
        fadeIn(bg_mask);
    // With no mask worn there is nothing to take off, so the button is not set up until a touched
    // cell gives it a mask to act on.
    if (ChoosedID >= 1)
        makeMaskButton(true);
}

std::vector<scenemembers::Slot> EndlessChooseMaskLayer::members()
{
    using scenemembers::slot;
    return {slot("bg_mask", bg_mask), slot("menuBG", menuBG), slot("startGame", startGame),
        slot("moveLayerBG", moveLayerBG), slot("chooseTheMask", chooseTheMask), slot("leftMaskLayer", leftMaskLayer),
        slot("rightMaskLayer", rightMaskLayer), slot("monsterDistributionPic", monsterDistributionPic),
        slot("recommendFaceMask", recommendFaceMask), slot("recommendReason", recommendReason),
        slot("waveCountLab", waveCountLab), slot("starLayer", starLayer), slot("faceMaskNameSpr", faceMaskNameSpr),
        slot("faceMaskIntroduction1", faceMaskIntroduction1), slot("faceMaskIntroduction2", faceMaskIntroduction2)};
}

void EndlessChooseMaskLayer::addButton()
{
    screens::registerButton(
        startGame, [this] { startGameSelector(); }, "button_no_upgrade_2.png", "button_no_upgrade_1.png");
}

MaskItem* EndlessChooseMaskLayer::cellAt(unsigned int index) const
{
    // Null past the end is what stops the loops that walk the cells with this method, so
    // MaskItemArray must hold nothing but MaskItem objects.
    return index < MaskItemArray->count() ? dynamic_cast<MaskItem*>(MaskItemArray->getObjectAtIndex(index)) : nullptr;
}

void EndlessChooseMaskLayer::initmoveLayer()
{
    // Entering again rebuilds the pages, so cells of an earlier build must not stay listed for
    // touches.
    MaskItemArray->removeAllObjects();
    const pagestrip::Strip strip = pagestrip::open(moveLayerBG, this, PageCount);
    _scrollView = strip.view;
    _pageStrip = strip.pages;
    const std::vector<FaceMaskInfoDTO*> owned = facemasks::ownedInListOrder();
    const int listed = static_cast<int>(owned.size());
    _pageTotal = pagestrip::pagesFor(listed, kCellsPerPage);
    // Done before the strip is checked, so the arrows match the page count even if no strip could
    // be opened.
    screens::showLivePageArrows(leftMaskLayer, rightMaskLayer, PageCount, _pageTotal);
    if (!_pageStrip)
        return;
    UserData* data = UserData::getInstance();
    const int worn = data->getFaceMaskID();
    const float middle = 0.5f * _scrollView->getContentSize().height;
    for (int page = 1; page <= _pageTotal; ++page) {
        e2d::Node* cells = screens::openScreenFile(kChooserPageFile);
        if (!cells) {
            e2d::log("mask chooser: \"%s\" cannot be read; page %d is empty", kChooserPageFile, page);
            continue;
        }
        _pageStrip->addChild(cells);
        // Puts each page at the middle of its own stretch of the strip: page 1 at 0.5 page widths,
        // page 2 at 1.5. A page that failed to load leaves its stretch empty and the later ones
        // keep their places.
        cells->setPosition(e2d::Vec2((page - 0.5f) * cells->getContentSize().width, middle));
        for (int slot = 1; slot <= kCellsPerPage; ++slot) {
            auto* cell = dynamic_cast<MaskItem*>(cells->getChildByTag(slot));
            if (!cell) {
                e2d::log("mask chooser: the page has no mask cell tagged %d", slot);
                continue;
            }
            // Place in the owned list, counted from 1: with eight cells to a page, slot 3 of page
            // 2 is mask 11, read from owned[10].
            const int position = kCellsPerPage * (page - 1) + slot;
            // The last page may be partly filled. With ten masks, page 2 shows slots 1 and 2 and
            // hides the rest, which also stay out of MaskItemArray and so cannot be picked.
            if (position > listed) {
                cell->setVisible(false);
                continue;
            }
            FaceMaskInfoDTO* mask = owned[position - 1];
            const int id = mask->getFaceMaskID();
            cell->setVisible(true);
            cell->setItemDTO(mask);
            if (cell->newMaskTag && data->getFaceMaskState(id) == UserData::kMaskNew)
                cell->newMaskTag->setVisible(true);
            cell->initMaskItem(id);
            MaskItemArray->addObject(cell);
            // Marks the worn mask with both its sign and the blue tint that a touched cell gets,
            // as it is also the one being viewed at the start.
            if (id == worn && !cell->getIsLock()) {
                if (cell->isChooseSpr)
                    cell->isChooseSpr->setVisible(true);
                cell->setColor(e2d::e2dBLUE);
            }
        }
    }
}

void EndlessChooseMaskLayer::initWaveInfo()
{
    if (!waveCountLab)
        return;
    char text[16];
    // WaveCount counts from 0, so a value of 0 is shown as wave 1.
    std::snprintf(text, sizeof text, "%d", WaveCount + 1);
    waveCountLab->setString(text);
}

void EndlessChooseMaskLayer::initMaskInfo()
{
    // With no mask chosen the details of mask 1 are shown; ChoosedID itself stays 0.
    const int mask = ChoosedID == 0 ? 1 : ChoosedID;
    const int level = UserData::getInstance()->getFaceMaskLevel(mask);
    FaceMaskLevelInfo* row = facemasks::levelRow(mask, level);
    if (!row) {
        // A saved level past the table's rows shows the first level's figures.
        e2d::log("mask chooser: face mask %d has no level %d; its first level is shown", mask, level);
        row = facemasks::levelRow(mask, 1);
    }
    // Even the first level's row can be missing; 0 then hides the stars tagged 1 and up.
    const int stars = row ? row->getMaskStarCOunt() : 0;
    if (starLayer)
        for (e2d::Node* star : starLayer->getChildren()) {
            // A star's tag is its rank. The row's count decides how many are shown and the level
            // how many are filled, one fewer than the level: at level 3 with five stars, five are
            // visible and the first two are filled.
            const int t = star->getTag();
            star->setVisible(t <= stars);
            if (e2d::Node* filled = star->getChildByTag(kChooserFilledStarTag))
                filled->setVisible(t <= level - 1);
        }
    screens::showPicture(faceMaskNameSpr, chooserMaskName(mask));
    char picture[48];
    std::snprintf(picture, sizeof picture, "endless_mask_words_maskx_%d.png", mask);
    screens::showPicture(faceMaskIntroduction1, picture);
    std::snprintf(picture, sizeof picture, "endless_mask_words_stars_%d.png", mask);
    screens::showPicture(faceMaskIntroduction2, picture);
}

void EndlessChooseMaskLayer::makeMaskButton(bool takeOff)
{
    if (!chooseTheMask)
        return;
    // The same sprite serves for wearing and taking off, so its old registration goes before one
    // with the other action and pictures is added.
    ZBButton::getInstance()->removeButton(chooseTheMask);
    const char* normal = takeOff ? "undress_1.png" : "dress_1.png";
    screens::showPicture(chooseTheMask, normal);
    if (takeOff)
        screens::registerButton(
            chooseTheMask, [this] { removeTheMaskSelector(); }, "undress_2.png", normal);
    else
        screens::registerButton(
            chooseTheMask, [this] { chooseTheMaskSelector(); }, "dress_2.png", normal);
}

void EndlessChooseMaskLayer::chooseTheMaskSelector()
{
    // Walks the whole list instead of stopping at the match, because the mark of the mask worn
    // before may sit on a later cell.
    for (unsigned int i = 0; MaskItem* cell = cellAt(i); ++i) {
        if (cell->isChooseSpr)
            cell->isChooseSpr->setVisible(false);
        if (cell->getMaskID() != ChoosedID || cell->getIsLock())
            continue;
        UserData::getInstance()->setFaceMaskID(ChoosedID);
        if (cell->isChooseSpr)
            cell->isChooseSpr->setVisible(true);
        makeMaskButton(true);
    }
}

void EndlessChooseMaskLayer::removeTheMaskSelector()
{
    // 0 stands for no mask worn. ChoosedID is kept, so the button that now offers wearing can put
    // the same mask back on.
    UserData::getInstance()->setFaceMaskID(0);
    for (unsigned int i = 0; MaskItem* cell = cellAt(i); ++i)
        if (cell->isChooseSpr)
            cell->isChooseSpr->setVisible(false);
    makeMaskButton(false);
}

void EndlessChooseMaskLayer::startGameSelector()
{
    auto* battle = dynamic_cast<GameScene*>(getParent());
    if (!battle) {
        e2d::log("mask chooser: started over no battle; nothing to hand the mask to");
        return;
    }
    // The scheduler is shared by the whole game, so its speed is set to the battle's own as the
    // chooser leaves: a slow-action scale of 0.5 at game speed 2 gives 1.
    e2d::Director::getInstance()->getScheduler()->setTimeScale(
        battle->getSlowActionScale() * battle->getGameSpeedScale());
    // The worn mask is handed over, not the viewed one: a mask that was touched but not put on
    // does not go into battle.
    battle->setFaceMaskID(UserData::getInstance()->getFaceMaskID());
    battle->setGameState(GameScene::kStateBeforeStart);
    ZBButton::getInstance()->changeLayer(this, battle->getHud());
    // The parent's reference goes with the next line while this method is still running, so the
    // layer has to be held first.
    menupopup::keepUntilFrameEnd(this);
    battle->removeChild(this, true);
}

void EndlessChooseMaskLayer::moveEnd() { _isMoving = false; }

void EndlessChooseMaskLayer::turnPage(int step)
{
    if (!_pageStrip || !moveLayerBG)
        return;
    // Holds off further page turns until moveEnd runs after the slide.
    _isMoving = true;
    PageCount += step;
    screens::showLivePageArrows(leftMaskLayer, rightMaskLayer, PageCount, _pageTotal);
    const float width = moveLayerBG->getContentSize().width;
    // The strip moves against the step: going to the next page shifts it one window width to the
    // left.
    _pageStrip->runAction(e2d::Sequence::create(e2d::MoveBy::create(kPageMoveSeconds, e2d::Vec2(-step * width, 0)),
        e2d::CallFunc::create([this] { moveEnd(); }), nullptr));
}

void EndlessChooseMaskLayer::panelTouchEnded(const TouchAt& touch)
{
    // The touch point comes in this layer's coordinates, while the hit tests below are given world
    // coordinates.
    const e2d::Vec2 world = convertToWorldSpace(touch.point);
    // The page limits keep PageCount between 1 and _pageTotal. A turn to the right sets _isMoving,
    // so the left arrow cannot also act on the same touch.
    if (rightMaskLayer && touchreach::hits(rightMaskLayer, world) && !_isMoving && PageCount < _pageTotal)
        turnPage(1);
    if (leftMaskLayer && touchreach::hits(leftMaskLayer, world) && !_isMoving && PageCount > 1)
        turnPage(-1);
    // The list holds the cells of all pages, including those slid out of the window. Requiring the
    // touch to lie inside moveLayerBG keeps it from picking a cell that is out of view.
    if (!moveLayerBG || !touchreach::hitsArea(moveLayerBG, world) || MaskItemArray->count() == 0)
        return;
    MaskItem* picked = nullptr;
    // Runs over all cells so that the tint of the one picked before is cleared wherever it is. A
    // touch between cells picks nothing and leaves ChoosedID and the details as they were.
    for (unsigned int i = 0; MaskItem* cell = cellAt(i); ++i) {
        cell->setColor(e2d::e2dWHITE);
        if (!touchreach::hits(cell, world))
            continue;
        cell->setColor(e2d::e2dBLUE);
        setChoosedID(cell->getMaskID());
        picked = cell;
    }
    if (!picked)
        return;
    // Touching the worn mask offers to take it off, any other one to put it on; the touch alone
    // changes nothing in UserData.
    makeMaskButton(ChoosedID == UserData::getInstance()->getFaceMaskID());
    initMaskInfo();
}
