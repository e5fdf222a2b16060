/*
 * Fills one shop cell from a good's record and lays a page of such cells out in a horizontal
 * scroll view. openList runs first: it empties the area, makes the view and measures a cell. Its
 * result goes to fillList, which reads a new cell per good, lets initShopItem dress it and adds it
 * to the container. The flags initShopItem leaves on a cell tell the list screen how to answer a
 * tap, since the cell's own touch handlers decide nothing.
 */
#include "meta/ShopItem.h"

#include <cstdio>

#include "2d/Layer.h"
#include "base/LegacyDictionary.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "data/UserData.h"
#include "extension/ScrollView.h"
#include "label/Label.h"
#include "meta/MenuPopupSupport.h"
#include "meta/Purchase.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenSupport.h"

namespace {

// Face-mask states: below this the mask is not for sale yet, above it the player owns it.
constexpr int kMaskOnSale = 2;
constexpr float kMaskIconScale = 0.6f;

// Where a price in one currency is drawn. Fractions keep both parts in proportion for any holder
// width: at 200 points the gold picture stands at x 50.6 and its price at 113.4.
struct PriceLayout {
    int currency;
    const char* picture;
    // x of the currency picture and of the price, as fractions of their holder's width.
    float pictureX, priceX;
};
const PriceLayout kPriceLayouts[] = {
    {purchase::kGold, "upgrade_gold.png", 0.253f, 0.567f},
    {purchase::kDiamond, "upgrade_diamond.png", 0.276f, 0.555f},
};

void setItemShown(e2d::Node* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

} // namespace

ShopItem::~ShopItem() = default;

bool ShopItem::init()
{
    if (!e2d::Sprite::init())
        return false;
    setIsLock(false);
    setItemDTO(nullptr);
    setNotEnoughMoney(false);
    setIsShowFaceMaskInfo(false);
    return true;
}

void ShopItem::onEnter()
{
    e2d::Sprite::onEnter();
    // Not swallowing: the list screen hears every touch and tests the cells itself.
    screens::listenToTouches(this, _touchListener, false, E2D_SCREEN_TOUCHES(ShopItem));
}

void ShopItem::onExit() { e2d::Sprite::onExit(); }

bool ShopItem::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    using scenemembers::slot;
    const scenemembers::Slot members[] = {slot("priceLab", priceLab), slot("nameSpr", nameSpr),
        slot("priceTypeSpr", priceTypeSpr), slot("iconSpr", iconSpr), slot("nameLab", nameLab),
        slot("alreadyGetSpr", alreadyGetSpr), slot("shopItemLockSpr", shopItemLockSpr)};
    return target == this && scenemembers::assign("ShopItem", members, name, node);
}

void ShopItem::initShopItem(ShopItemDTO* dto)
{
    if (!dto)
        return;
    setItemShown(shopItemLockSpr, false);
    const char* currencyPicture = "upgrade_diamond.png";
    const float price = dto->getCommodityPrice();
    // A currency found in no row leaves the price text and both positions as they were, keeps the
    // diamond picture and leaves the balance untested.
    for (const PriceLayout& layout : kPriceLayouts) {
        if (layout.currency != dto->getCommodityPriceType())
            continue;
        currencyPicture = layout.picture;
        if (priceLab) {
            char text[32];
            // Rounded for display only: 19.6 reads "20", while canPay below gets the unrounded
            // price.
            std::snprintf(text, sizeof text, "%.0f", price);
            priceLab->setString(text);
        }
        const e2d::Node* holder = priceTypeSpr ? priceTypeSpr->getParent() : nullptr;
        if (holder) {
            const float width = holder->getContentSize().width;
            priceTypeSpr->setPositionX(layout.pictureX * width);
            if (priceLab)
                priceLab->setPositionX(layout.priceX * width);
        }
        setNotEnoughMoney(!purchase::canPay(layout.currency, price));
    }
    screens::showPicture(priceTypeSpr, currencyPicture);
    if (e2d::__String* picture = dto->getCommodityPicName())
        screens::showPicture(nameSpr, picture->getCString());

    const bool mask = dto->getCommodityType() == 5;
    const int maskId = static_cast<int>(dto->getCommodityNum());
    // Goods that are not masks take state 0 but skip the mask branches, so it locks nothing. For a
    // mask, state 1 gives a lock mark, a grey icon and no price; 2 leaves it buyable; 3 gives the
    // owned mark, no price and the info flag.
    const int state = mask ? UserData::getInstance()->getFaceMaskState(maskId) : 0;
    if (mask && state != kMaskOnSale) {
        setIsLock(true);
        // Undoes the balance test above: a mask that is not for sale must not also count as one
        // the player cannot afford.
        setNotEnoughMoney(false);
        if (state > kMaskOnSale) {
            setItemShown(alreadyGetSpr, true);
            setItemShown(priceTypeSpr, false);
            setItemShown(priceLab, false);
            setIsShowFaceMaskInfo(true);
        }
    }
    if (e2d::__String* icon = dto->getCommodityPicName2())
        screens::showPicture(iconSpr, icon->getCString());
    if (mask) {
        if (iconSpr)
            iconSpr->setScale(kMaskIconScale);
        // Has to follow the normal icon above, which would otherwise replace the grey one. Mask 7
        // takes "facemask_icon7_gray.png".
        if (state < kMaskOnSale) {
            char grey[48];
            std::snprintf(grey, sizeof grey, "facemask_icon%d_gray.png", maskId);
            screens::showPicture(iconSpr, grey);
            setItemShown(priceTypeSpr, false);
            setItemShown(priceLab, false);
            setItemShown(shopItemLockSpr, true);
        }
    }
    if (nameLab) {
        nameLab->setVisible(false);
        if (e2d::__String* name = dto->getCommodityName())
            nameLab->setString(name->getCString());
    }
    setItemDTO(dto);
}

// The cell changes nothing on a touch and never keeps one from the list screen.
bool ShopItem::onTouchBegan(e2d::Touch*, e2d::Event*) { return true; }

void ShopItem::onTouchMoved(e2d::Touch*, e2d::Event*) { }

void ShopItem::onTouchEnded(e2d::Touch*, e2d::Event*)
{
    if (_touchListener)
        _touchListener->setSwallowTouches(false);
}

void ShopItem::onTouchCancelled(e2d::Touch*, e2d::Event*) { }

namespace shopcells {

namespace {

ShopItem* readShopCell()
{
    auto* cell = dynamic_cast<ShopItem*>(screens::openScreenFile("shop_commodity.sbi"));
    if (!cell)
        e2d::log("shop list: \"shop_commodity.sbi\" holds no shop cell");
    return cell;
}

} // namespace

CellList openList(
    e2d::Node* area, e2d::extension::ScrollViewDelegate* delegate, const e2d::Vec2& savedOffset, bool dragging)
{
    CellList list;
    if (!area)
        return list;
    for (e2d::Node* old : area->getChildren())
        menupopup::keepUntilFrameEnd(old);
    // Drops the area's hold on the old cells, so they must have gone through keepUntilFrameEnd
    // before this line.
    area->removeAllChildrenWithCleanup(true);
    list.view = e2d::extension::ScrollView::create();
    area->addChild(list.view);
    list.container = e2d::Layer::create();
    list.view->setViewSize(area->getContentSize());
    list.view->setAnchorPoint(e2d::Vec2(0, 1));
    // Only x decides: a saved offset of (0, 15) is ignored and the container stays where it was
    // created.
    if (savedOffset.x != 0)
        list.container->setPosition(savedOffset);
    list.view->setDirection(e2d::extension::ScrollView::Direction::HORIZONTAL);
    list.view->setDelegate(delegate);
    list.view->setTouchEnabled(dragging);
    list.view->setContainer(list.container);
    // That cell is only measured.
    if (ShopItem* measured = readShopCell())
        list.cellWidth = measured->getContentSize().width;
    return list;
}

// Cells are placed by their key, not by how many were added, so a missing good leaves an empty
// place and the later ones keep theirs. With w = 100 and three goods the content is 3 * 130 + 30 =
// 420 wide and the cells stand at x 80, 210 and 340.
int fillList(const CellList& list, e2d::__Dictionary* goods)
{
    if (!list.view || !list.container)
        return 0;
    const float w = list.cellWidth;
    const int n = goods ? static_cast<int>(goods->count()) : 0;
    const e2d::Node* area = list.view->getParent();
    list.view->setContentSize(e2d::Size(n * (w + kCellGap) + kCellGap, area ? area->getContentSize().height : 0));
    // A width of 0 means openList could not measure a cell, so there is nothing to place.
    if (w <= 0)
        return 0;
    const float h = list.view->getContentSize().height;
    int added = 0;
    for (int k = 1; k <= n; ++k) {
        char key[16];
        std::snprintf(key, sizeof key, "%d", k);
        auto* dto = dynamic_cast<ShopItemDTO*>(goods->objectForKey(key));
        if (!dto) {
            e2d::log("shop list: no good under \"%s\" of %d", key, n);
            continue;
        }
        ShopItem* cell = readShopCell();
        // Stops instead of skipping: the remaining goods would be read from the same cell file.
        if (!cell)
            break;
        cell->initShopItem(dto);
        list.container->addChild(cell);
        cell->setPosition(e2d::Vec2(kCellGap * k + (k - 0.5f) * w, h / 2));
        ++added;
    }
    return added;
}

} // namespace shopcells
