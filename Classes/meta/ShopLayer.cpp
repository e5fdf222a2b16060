/*
 * Runs the shop screen: it builds the row of cells for the shown page, tells taps from scrolls,
 * opens a pop-up on the tapped good and gives control back on closing. initCommodityList does the
 * building on entry, on a tab change and after a purchase, and takes the page, the chosen id and
 * the saved offset from the fields, so these must be set before it runs. Closing starts in
 * moveoutLayerAction and ends in closeShop, directly or after the fade-out timeline.
 */
#include "meta/ShopLayer.h"

#include <cstdio>
#include <vector>

#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "base/LegacyDictionary.h"
#include "base/Log.h"
#include "battle/GameScene.h"
#include "data/GameConfig.h"
#include "meta/BuyConfirmSpr.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/MainMenu.h"
#include "meta/MaskChooseLayer.h"
#include "meta/MenuPopupSupport.h"
#include "meta/MenuScene_1.h"
#include "meta/ShopItem.h"
#include "meta/Shop_mask_info.h"
#include "screens/HudLayer.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"

namespace {

constexpr int kPageCount = 4;
// Every opener gives its pop-ups this kind.
constexpr int kShopBoxId = 12;
constexpr int kFaceMaskGood = 5;

struct ShopPageInfo {
    e2d::__Dictionary* (GameConfig::*goods)() const;
    const char* selected;
    const char* other;
};
// Row k belongs to page k + 1 and to the tab of that number, so the order here must match the
// tabs.
const ShopPageInfo kPages[kPageCount] = {
    {&GameConfig::getShopIAPInfoDic, "shop_button_word_1.png", "shop_button_word_2.png"},
    {&GameConfig::getShopNormalInfoDic, "shop_button_word_5.png", "shop_button_word_6.png"},
    {&GameConfig::getShopFaceMaskInfoDic, "shop_button_word_3.png", "shop_button_word_4.png"},
    {&GameConfig::getShopAutoSightInfoDic, "shop_button_word_7.png", "shop_button_word_8.png"},
};

// A pop-up of the shop on a cell's good, with the shop's buttons, at the shop's centre.
void openOverShop(e2d::Node* shop, e2d::Node* popup)
{
    // The buttons change hands before addChild makes the pop-up enter.
    ZBButton::getInstance()->changeLayer(shop, popup);
    shop->addChild(popup);
    const e2d::Size size = shop->getContentSize();
    popup->setPosition(e2d::Vec2(0.5f * size.width, 0.5f * size.height));
}

} // namespace

bool ShopLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    // Defaults only: the list waits for onEnter, so an opener can still choose the page and item
    // after creation.
    setShopPage(1);
    setChoosedItemID(0);
    _savedListOffset = e2d::Vec2::ZERO;
    _touchStart = e2d::Vec2::ZERO;
    return true;
}

void ShopLayer::onEnter()
{
    ScenePanel::onEnter();
    listenToTimelines();
    if (bg_mask)
        fadeIn(bg_mask);
    initCommodityList();
}

std::vector<scenemembers::Slot> ShopLayer::members()
{
    using scenemembers::slot;
    return {slot("closeShopLayer", closeShopLayer), slot("bg_mask", bg_mask), slot("menuBG", menuBG),
        slot("moveLayerBG", moveLayerBG), slot("pageTag1", pageTag1), slot("pageTag2", pageTag2),
        slot("pageTag3", pageTag3), slot("pageTag4", pageTag4)};
}

void ShopLayer::addButton()
{
    screens::registerButton(
        closeShopLayer, [this] { moveoutLayerAction(); }, "shop_back_2.png", "shop_back_1.png");
}

void ShopLayer::removeButton()
{
    if (closeShopLayer)
        ZBButton::getInstance()->removeButton(closeShopLayer);
}

void ShopLayer::scrollViewDidScroll(e2d::extension::ScrollView*) { }

void ShopLayer::initCommodityList()
{
    if (!moveLayerBG) {
        e2d::log("shop: no list area; the list is not built");
        return;
    }
    const shopcells::CellList list = shopcells::openList(moveLayerBG, this, _savedListOffset, true);
    _scrollView = list.view;
    _container = list.container;
    // Guards the index into kPages. The old list is gone by now, so a bad page shows an empty row.
    if (_shopPage < 1 || _shopPage > kPageCount) {
        e2d::log("shop: page %d is not a shop page; the list stays empty", _shopPage);
        setChoosedItemID(0);
        return;
    }
    e2d::Sprite* tabs[kPageCount] = {pageTag1, pageTag2, pageTag3, pageTag4};
    for (int k = 0; k < kPageCount; ++k)
        screens::showPicture(tabs[k], k == _shopPage - 1 ? kPages[k].selected : kPages[k].other);
    shopcells::fillList(list, (GameConfig::getInstance()->*kPages[_shopPage - 1].goods)());

    // The amounts are floats compared exactly, so id 7 finds 7.0 but not 7.5. With no match the
    // row stays where it is.
    if ((_shopPage == 3 || _shopPage == 4) && _choosedItemID != 0) {
        for (e2d::Node* child : _container->getChildren()) {
            auto* cell = dynamic_cast<ShopItem*>(child);
            if (!cell || !cell->getItemDTO() ||
                cell->getItemDTO()->getCommodityNum() != static_cast<float>(_choosedItemID))
                continue;
            // The chosen cell takes the place of the first.
            const e2d::Vec2 world = _container->convertToWorldSpace(cell->getPosition());
            const float x = _scrollView->convertToNodeSpace(world).x;
            // The first place is half a cell plus the gap from the view's left edge. With cells
            // 100 wide and the container at 0, the third cell is at 340, so the container moves to
            // 80 - 340 = -260 and brings it to 80.
            _container->setPositionX(list.cellWidth / 2 + shopcells::kCellGap - x);
            break;
        }
    }
    // Cleared so that a later tab change or purchase does not jump to the same cell again.
    setChoosedItemID(0);
}

void ShopLayer::refreshAfterPurchase()
{
    // Read before the rebuild, which replaces _container.
    if (_container)
        _savedListOffset = _container->getPosition();
    initCommodityList();
}

void ShopLayer::panelTouchBegan(const TouchAt& at) { _touchStart = at.point; }

// Tabs come first and need no tap: a drag released on a tab switches the page too. Elsewhere a
// press at (100, 50) let go at (112, 59) has moved 15 points and opens a cell, while one let go at
// (120, 50) has moved 20 and is a scroll.
void ShopLayer::panelTouchEnded(const TouchAt& at)
{
    const e2d::Vec2 point = at.point;
    e2d::Sprite* tabs[kPageCount] = {pageTag1, pageTag2, pageTag3, pageTag4};
    for (int k = 0; k < kPageCount; ++k) {
        e2d::Sprite* tab = tabs[k];
        if (!tab || !tab->isVisible() || !touchreach::hits(tab, point))
            continue;
        setShopPage(k + 1);
        // Without this the new page would open at the offset saved for the old one.
        _savedListOffset = e2d::Vec2::ZERO;
        initCommodityList();
        return;
    }
    // A touch that began at x = 0 never counts as a tap.
    if (point.distance(_touchStart) < kTapSlop && _touchStart.x != 0)
        openCellAt(point);
}

void ShopLayer::openCellAt(const e2d::Vec2& point)
{
    if (!_container)
        return;
    // A purchase rebuilds the list: walk a held copy of the cells.
    std::vector<e2d::RefPtr<ShopItem>> cells;
    for (e2d::Node* child : _container->getChildren())
        if (auto* cell = dynamic_cast<ShopItem*>(child))
            cells.emplace_back(cell);
    for (const e2d::RefPtr<ShopItem>& cell : cells) {
        if (!touchreach::hits(cell.get(), point) || !cell->getItemDTO())
            continue;
        ShopItemDTO* dto = cell->getItemDTO();
        if (!cell->getIsLock()) {
            const bool mask = dto->getCommodityType() == kFaceMaskGood;
            auto* confirm = dynamic_cast<BuyConfirmSpr*>(
                screens::openScreenFile(mask ? "shop_question.sbi" : "shop_question2.sbi"));
            if (!confirm) {
                e2d::log("shop: the purchase file holds no purchase confirmation");
                return;
            }
            // Kind and good are set before openOverShop, because the pop-up shows its good as it
            // enters.
            confirm->setBoxID(kShopBoxId);
            confirm->setItemDto(dto);
            openOverShop(this, confirm);
            // Goods other than face masks are not asked about: the pop-up is attached but hidden,
            // and its purchase starts at once.
            if (!mask) {
                confirm->setVisible(false);
                confirm->buyItemSelector();
            }
            return;
        }
        // A locked cell without this flag is a mask not on sale yet; a tap on it opens nothing.
        if (cell->getIsShowFaceMaskInfo()) {
            auto* info = dynamic_cast<Shop_mask_info*>(screens::openScreenFile("shop_maskInfo.sbi"));
            if (!info) {
                e2d::log("shop: \"shop_maskInfo.sbi\" holds no face-mask info");
                continue;
            }
            info->setBoxID(kShopBoxId);
            info->setItemDto(dto);
            openOverShop(this, info);
        }
    }
}

void ShopLayer::moveoutLayerAction()
{
    if (bg_mask)
        fadeOut(bg_mask);
    auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject());
    // A negative id means there is no such sequence. When there is one, closing goes on in
    // fadedOut.
    if (timelines && timelines->getSequenceId("fadeout") >= 0) {
        timelines->runAnimationsForSequenceNamed("fadeout");
        return;
    }
    // Without the timeline the shop would never close: close at once.
    e2d::log("shop: no \"fadeout\" timeline; closing at once");
    closeShop();
}

// The order matters: the buttons go back first, the screen beneath is refreshed while the shop is
// still its child, and the removal comes last. A call on a shop already removed finds no parent
// and does nothing.
void ShopLayer::closeShop()
{
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    ZBButton::getInstance()->changeLayer(this, parent);
    if (dynamic_cast<CheckPointChooseLayer*>(parent) || dynamic_cast<MenuScene_1*>(parent)) {
        menupopup::reviveBanner(parent);
    } else if (auto* battle = dynamic_cast<GameScene*>(parent)) {
        if (auto* hud = dynamic_cast<HudLayer*>(battle->getHud()))
            hud->resumeBattleFrom(this);
        else
            e2d::log("shop: the battle beneath has no HUD; it stays paused");
    } else if (auto* panel = dynamic_cast<MainMenu*>(parent)) {
        panel->initUpgradeItemLayer();
    } else if (auto* masks = dynamic_cast<MaskChooseLayer*>(parent)) {
        masks->checkNewMaskTag();
        masks->initmoveLayer();
    }
    // Removal may drop the last reference while the shop's own method is still running, so the
    // shop is held first.
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
}
