/*
 * Builds the paged list of face masks and handles its touches, its page slides and its closing.
 * The configuration table is sorted by list order, then grouped by the saved state of each mask,
 * and the result fills the cells of the pages read from file. _pageCount ties the parts together:
 * it places the container when the list is built, a slide changes it, and the arrows and page
 * points are drawn from it. It must therefore be set before initmoveLayer runs. A touch on a cell
 * leads to openDetail, which lays a detail over the list and hands it the buttons.
 */
#include "meta/MaskChooseLayer.h"

#include <cstring>
#include <string>
#include <vector>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "base/LegacyDictionary.h"
#include "base/Log.h"
#include "base/UserDefault.h"
#include "data/GameConfig.h"
#include "data/MainTaskItemInfo.h"
#include "data/UserData.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/MaskDetailedInfo.h"
#include "meta/MaskItem.h"
#include "meta/MenuPopupSupport.h"
#include "meta/MenuScene_1.h"
#include "screens/Banner_Up.h"
#include "toolkit/BattleSound.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"

namespace {

constexpr int kListHandZ = 100;
// The main task whose go-to leads here for mask 1.
constexpr int kFirstMaskTaskUdid = 10059;

// The masks of the table in list order: each order 1 ... (entries) taken by the mask that
// carries it (an order no mask carries is skipped).
std::vector<FaceMaskInfoDTO*> masksInListOrder()
{
    std::vector<FaceMaskInfoDTO*> ordered;
    e2d::__Dictionary* table = GameConfig::getInstance()->getFaceMaskInfoDic();
    if (!table)
        return ordered;
    const int entries = static_cast<int>(table->count());
    // Orders count from 1, so there is one slot more than entries and slot 0 stays empty. With 15
    // entries, order 15 still has a slot and order 16 is dropped.
    std::vector<FaceMaskInfoDTO*> byOrder(entries + 1, nullptr);
    e2d::DictElement* element = nullptr;
    E2DDICT_FOREACH(table, element)
    {
        auto* mask = dynamic_cast<FaceMaskInfoDTO*>(element->getObject());
        const int order = mask ? mask->getItemListOrder() : 0;
        // Where two masks carry the same order, the one met first keeps the slot and the other
        // does not reach the list.
        if (order >= 1 && order <= entries && !byOrder[order])
            byOrder[order] = mask;
    }
    for (int o = 1; o <= entries; ++o)
        if (byOrder[o])
            ordered.push_back(byOrder[o]);
    return ordered;
}

// The masks as the list shows them: the owned ones, then those on sale, then the locked ones,
// each group in list order.
std::vector<FaceMaskInfoDTO*> masksAsListed(const std::vector<FaceMaskInfoDTO*>& ordered)
{
    UserData* data = UserData::getInstance();
    std::vector<FaceMaskInfoDTO*> list;
    // One pass per group over the same ordered input keeps the list order inside a group without a
    // sort. Masks in states owned, locked, on sale, owned come out as first, fourth, third,
    // second.
    for (int group = 0; group < 3; ++group)
        for (FaceMaskInfoDTO* mask : ordered) {
            const int state = data->getFaceMaskState(mask->getFaceMaskID());
            const int g = state >= MaskItem::kNewlyOwned ? 0 : state == MaskItem::kOnSale ? 1 : 2;
            if (g == group)
                list.push_back(mask);
        }
    return list;
}

// The page of the list that shows the mask; 1 for a mask the list does not hold.
int listedPage(int maskId)
{
    const std::vector<FaceMaskInfoDTO*> list = masksAsListed(masksInListOrder());
    // The index counts from 0 and the division drops the remainder: indexes 0 to 2 give page 1,
    // and index 7 gives 7 / 3 + 1 = page 3.
    for (size_t n = 0; n < list.size(); ++n)
        if (list[n]->getFaceMaskID() == maskId)
            return static_cast<int>(n) / MaskChooseLayer::kCellsPerPage + 1;
    return 1;
}

// Whether the main task in slot 1 of the saved task ids is the one that points at mask 1.
bool firstMaskTaskIsOpen()
{
    const int taskId = e2d::UserDefault::getInstance()->getIntegerForKey("mainTask_ID_1");
    e2d::__Dictionary* tasks = GameConfig::getInstance()->getMainTaskInfoDic();
    // The task table is keyed by the decimal text of the id. A missing table or an unknown id
    // counts as "not open", so no hand is shown.
    auto* task = tasks ? dynamic_cast<MainTaskItemInfo*>(tasks->objectForKey(std::to_string(taskId))) : nullptr;
    return task && task->getTaskUDID() == kFirstMaskTaskUdid;
}

} // namespace

MaskChooseLayer::~MaskChooseLayer() = default;

bool MaskChooseLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    // By default the list opens at the worn mask. setPageOfMask can choose another one between
    // creation and entering.
    setChoosedID(UserData::getInstance()->getFaceMaskID());
    setPageCount();
    setPosArray(e2d::__Array::create());
    setMaskItemArray(e2d::__Array::create());
    _isMoving = false;
    return true;
}

void MaskChooseLayer::onEnter()
{
    ScenePanel::onEnter();
    listenToTimelines();
    initmoveLayer();
    if (bg_mask)
        fadeIn(bg_mask);
    setPagePointSpr();
}

std::vector<scenemembers::Slot> MaskChooseLayer::members()
{
    using scenemembers::slot;
    return {slot("closeLayerBtn", closeLayerBtn), slot("leftMaskLayer", leftMaskLayer),
        slot("rightMaskLayer", rightMaskLayer), slot("bg_mask", bg_mask), slot("moveLayerBG", moveLayerBG),
        slot("pagePointLayer", pagePointLayer)};
}

// The chosen id is 0 while no mask is worn, hence the test for at least 1 before the state is
// read. A mask that is not owned gives page 1 here, while setPageOfMask looks up its real page.
void MaskChooseLayer::setPageCount()
{
    // The owned masks lead the list, so an owned mask's page among them is its page there.
    const bool owned =
        _choosedID >= 1 && UserData::getInstance()->getFaceMaskState(_choosedID) >= MaskItem::kNewlyOwned;
    setPageCount(owned ? listedPage(_choosedID) : 1);
}

void MaskChooseLayer::setPageOfMask(int maskId)
{
    setChoosedID(maskId);
    setPageCount(listedPage(maskId));
}

void MaskChooseLayer::initmoveLayer()
{
    if (_maskItemArray)
        _maskItemArray->removeAllObjects();
    if (!moveLayerBG) {
        e2d::log("mask list: no list area; the list is not built");
        return;
    }
    // The old scroll view and its pages leave the tree before new ones are made. The cell array
    // was emptied above for the same reason: it must match the cells on show.
    moveLayerBG->removeAllChildrenWithCleanup(true);

    const e2d::Size view = moveLayerBG->getContentSize();
    _listScrollView = e2d::extension::ScrollView::create();
    moveLayerBG->addChild(_listScrollView.get());
    _listScrollView->setViewSize(view);
    _listScrollView->setAnchorPoint(e2d::Vec2(0.0f, 1.0f));
    _listScrollView->setDirection(e2d::extension::ScrollView::Direction::HORIZONTAL);
    _listScrollView->setDelegate(this);
    // Dragging is off, so the pages move by the arrows through slideBy, which keeps _pageCount in
    // step with the container's position.
    _listScrollView->setTouchEnabled(false);
    _listContainer = e2d::Layer::create();
    _listScrollView->setContainer(_listContainer.get());
    _listContainer->setContentSize(e2d::Size(3 * view.width, view.height));
    // Page 1 sits at offset 0 and each further page one view width to the left: page 3 gives (1 -
    // 3) * width = -2 widths.
    _listContainer->setPosition(e2d::Vec2((1 - _pageCount) * view.width, 0.0f));

    const std::vector<FaceMaskInfoDTO*> ordered = masksInListOrder();
    e2d::__Dictionary* table = GameConfig::getInstance()->getFaceMaskInfoDic();
    const int entries = table ? static_cast<int>(table->count()) : 0;
    // Rounds up, so that a part-filled last page counts: 15 entries give 17 / 3 = 5 pages, 16 give
    // 18 / 3 = 6. The count is taken from the table, not from the list, which can be shorter when
    // orders are skipped.
    _pageTotal = (entries + kCellsPerPage - 1) / kCellsPerPage;

    UserData* data = UserData::getInstance();
    const std::vector<FaceMaskInfoDTO*> list = masksAsListed(ordered);

    const int worn = data->getFaceMaskID();
    const bool handOnFirst = firstMaskTaskIsOpen();
    for (int page = 1; page <= _pageTotal; ++page) {
        e2d::Node* pageNode = screens::openScreenFile("maskListBG.sbi");
        if (!pageNode) {
            e2d::log("mask list: page %d cannot be read; the list stops there", page);
            break;
        }
        _listContainer->addChild(pageNode);
        // Pages are laid out by their own width, but slideBy and the start offset use the width of
        // moveLayerBG. The two widths have to agree, or a slide stops between pages. Page 2 is put
        // at 1.5 page widths.
        pageNode->setPosition(e2d::Vec2(
            (page - 0.5f) * pageNode->getContentSize().width, 0.5f * _listContainer->getContentSize().height));
        for (int j = 1; j <= kCellsPerPage; ++j) {
            auto* cell = dynamic_cast<MaskItem*>(pageNode->getChildByTag(j));
            if (!cell) {
                e2d::log("mask list: \"maskListBG.sbi\" has no cell tagged %d", j);
                continue;
            }
            // The position in the list, counted from 1: cell 2 of page 2 is 3 * 1 + 2 = 5, which
            // reads list[4] below.
            const size_t n = static_cast<size_t>(kCellsPerPage * (page - 1) + j);
            if (n > list.size()) {
                // Cells past the end of the list are hidden and stay out of _maskItemArray, so
                // neither touches nor the worn mark reach them.
                cell->setVisible(false);
                continue;
            }
            FaceMaskInfoDTO* mask = list[n - 1];
            const int id = mask->getFaceMaskID();
            const int state = data->getFaceMaskState(id);
            if (id == 1 && handOnFirst)
                screens::addGuideHand(cell, 0.4f, cell, kListHandZ, 2);
            cell->setVisible(true);
            cell->setItemDTO(mask);
            if (state == MaskItem::kLocked)
                cell->setIsLock(true);
            if (state == MaskItem::kNewlyOwned && cell->newMaskTag)
                cell->newMaskTag->setVisible(true);
            cell->initMaskItem(id);
            _maskItemArray->addObject(cell);
            if (id == worn && !cell->getIsLock() && cell->isChooseSpr)
                cell->isChooseSpr->setVisible(true);
        }
    }
    screens::showLivePageArrows(leftMaskLayer, rightMaskLayer, _pageCount, _pageTotal);
}

void MaskChooseLayer::setPagePointSpr()
{
    if (!pagePointLayer)
        return;
    // A page point is matched by its tag, which has to equal the page number it stands for.
    for (e2d::Node* child : pagePointLayer->getChildren())
        if (auto* point = dynamic_cast<e2d::Sprite*>(child))
            screens::showPicture(
                point, point->getTag() == _pageCount ? "mask_pagepoint_2.png" : "mask_pagepoint_1.png");
}

// Runs as the last step of the slide's action. The points change here, at the end of the slide,
// while the arrows already changed at its start. Clearing _isMoving lets the arrows slide again.
void MaskChooseLayer::moveEnd()
{
    setPagePointSpr();
    _isMoving = false;
}

void MaskChooseLayer::checkNewMaskTag()
{
    if (!_maskItemArray)
        return;
    UserData* data = UserData::getInstance();
    for (e2d::Ref* object : *_maskItemArray) {
        // The unchecked cast needs the array to hold nothing but MaskItem, which is how
        // initmoveLayer fills it.
        auto* cell = static_cast<MaskItem*>(object);
        if (data->getFaceMaskState(cell->getMaskID()) == MaskItem::kNewlyOwned && cell->newMaskTag)
            cell->newMaskTag->setVisible(true);
    }
}

void MaskChooseLayer::addButton()
{
    if (closeLayerBtn)
        closeLayerBtn->setVisible(true);
    screens::registerButton(
        closeLayerBtn, [this] { layerMoveOutSelector(); }, "login_close_2.png", "login_close.png");
}

void MaskChooseLayer::removeButton()
{
    ScenePanel::removeButton();
    // A screen the list opens (a detail, the shop) has its own close in the same corner; the
    // list's, which no longer acts, would stand beside it.
    if (closeLayerBtn)
        closeLayerBtn->setVisible(false);
}

void MaskChooseLayer::layerMoveOutSelector()
{
    auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject());
    // A negative sequence id means that the screen file has no such timeline.
    if (timelines && timelines->getSequenceId("fadeout") >= 0) {
        timelines->runAnimationsForSequenceNamed("fadeout");
        return;
    }
    // Without the timeline the list would never close.
    e2d::log("mask list: no \"fadeout\" timeline; closing at once");
    closeLayerSelector();
}

void MaskChooseLayer::closeLayerSelector()
{
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    // The buttons go to the parent while the list is still its child; after the removal there
    // would be no link left between them.
    ZBButton::getInstance()->changeLayer(this, parent);
    if (dynamic_cast<CheckPointChooseLayer*>(parent) || dynamic_cast<MenuScene_1*>(parent)) {
        if (BannerUp_Layer1* banner = menupopup::bannerOf(parent)) {
            banner->addButton();
            // Opening a detail can turn a newly owned mask into a seen one, so the banner's tag is
            // worked out again when the list closes.
            if (banner->newMenuTag)
                banner->newMenuTag->setVisible(banner->checkIsHaveNewMask());
        }
    }
    // This can run from the list's own button callback or timeline. Without the extra hold,
    // removeChild could destroy the object while its own code is still running.
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
}

void MaskChooseLayer::scrollViewDidScroll(e2d::extension::ScrollView*) { }

void MaskChooseLayer::scrollViewDidZoom(e2d::extension::ScrollView*) { }

void MaskChooseLayer::panelTouchBegan(const TouchAt& at)
{
    const e2d::Vec2 point = at.point;
    if (rightMaskLayer && touchreach::hits(rightMaskLayer, point)) {
        screens::showPicture(rightMaskLayer, "right_2.png");
        // The arrow looks pressed on any page, but the click sounds just where there is a page to
        // go to.
        if (_pageCount < _pageTotal)
            battlesound::playEffect("UI_click.mp3");
    }
    if (leftMaskLayer && touchreach::hits(leftMaskLayer, point)) {
        screens::showPicture(leftMaskLayer, "left_2.png");
        if (_pageCount > 1)
            battlesound::playEffect("UI_click.mp3");
    }
}

void MaskChooseLayer::panelTouchMoved(const TouchAt& at)
{
    screens::showPageArrowsUnder(leftMaskLayer, rightMaskLayer, at.point);
}

void MaskChooseLayer::panelTouchEnded(const TouchAt& at)
{
    const e2d::Vec2 point = at.point;
    if (rightMaskLayer && touchreach::hits(rightMaskLayer, point)) {
        screens::showPicture(rightMaskLayer, "right.png");
        // The page limits are checked here because slideBy does not check them. The _isMoving test
        // keeps a second slide from starting before the first has ended.
        if (!_isMoving && _pageCount < _pageTotal)
            slideBy(1);
    }
    if (leftMaskLayer && touchreach::hits(leftMaskLayer, point)) {
        screens::showPicture(leftMaskLayer, "left.png");
        if (!_isMoving && _pageCount > 1)
            slideBy(-1);
    }
    // Cells of the other pages are in the array too, lying beside the visible area. Testing the
    // area first keeps a touch outside it from opening one of them.
    if (moveLayerBG && touchreach::hitsArea(moveLayerBG, point))
        openCellsAt(point);
}

void MaskChooseLayer::panelTouchCancelled(const TouchAt&) { screens::releasePageArrows(leftMaskLayer, rightMaskLayer); }

// Takes 1 for the next page and -1 for the previous one. The container moves against the page
// direction: going from page 2 to 3 shifts it by -1 width. _pageCount already holds the new page
// while the slide is running.
void MaskChooseLayer::slideBy(int pages)
{
    if (!_listContainer || !moveLayerBG)
        return;
    _isMoving = true;
    _pageCount += pages;
    screens::showLivePageArrows(leftMaskLayer, rightMaskLayer, _pageCount, _pageTotal);
    const float step = moveLayerBG->getContentSize().width;
    _listContainer->runAction(e2d::Sequence::create(e2d::MoveBy::create(kSlideSeconds, e2d::Vec2(-pages * step, 0.0f)),
        e2d::CallFunc::create([this] { moveEnd(); }), nullptr));
}

void MaskChooseLayer::openCellsAt(const e2d::Vec2& point)
{
    if (!_maskItemArray)
        return;
    // Opening a detail may rebuild nothing, but hold the cells while walking them.
    std::vector<e2d::RefPtr<MaskItem>> cells;
    for (e2d::Ref* object : *_maskItemArray)
        cells.emplace_back(static_cast<MaskItem*>(object));
    for (const e2d::RefPtr<MaskItem>& cell : cells) {
        if (!touchreach::hits(cell.get(), point))
            continue;
        // A detail file that cannot be read for one cell would fail for the next as well, so the
        // walk ends.
        if (!openDetail(cell->getMaskID()))
            return;
    }
}

MaskDetailedInfo* MaskChooseLayer::openDetail(int maskId)
{
    UserData* data = UserData::getInstance();
    // Looking at the detail is what ends the "new" state. The cell's tag goes when the list is
    // next built, as initmoveLayer shows it for newly owned masks alone.
    if (data->getFaceMaskState(maskId) == MaskItem::kNewlyOwned)
        data->setFaceMaskState(maskId, MaskItem::kSeen);
    auto* detail = dynamic_cast<MaskDetailedInfo*>(screens::openScreenFile("mask_single.sbi"));
    if (!detail) {
        e2d::log("mask list: \"mask_single.sbi\" holds no mask detail");
        return nullptr;
    }
    // The id has to be set before the detail gets the buttons and enters: its addButton and
    // onEnter both build from it, and until now it holds the worn mask.
    detail->setChoosedID(maskId);
    ZBButton::getInstance()->changeLayer(this, detail);
    addChild(detail);
    return detail;
}
