/*
 * Lays the auto-aim packs out as a row of shop cells and turns a tap on one into a purchase by
 * driving a confirmation box that is then hidden. The press point is stored and compared at the
 * release; the cell hit supplies the pack. After a purchase the container's position is saved
 * before the list is rebuilt, and the count on the battle's HUD is renewed. Closing goes through
 * the fadeout animation, whose end calls closeShop. The HUD is reached through the parent, so the
 * panel has to be a direct child of the GameScene for the count and the resume to work.
 */
#include "screens/BuyAutoSightLayer.h"

#include <cstdio>
#include <vector>

#include "base/LegacyDictionary.h"
#include "base/Log.h"
#include "battle/GameScene.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "label/Label.h"
#include "meta/BuyConfirmSpr.h"
#include "meta/MenuPopupSupport.h"
#include "meta/ShopItem.h"
#include "screens/HudLayer.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"

namespace {

// Every opener of a confirmation gives it this box id.
constexpr int kAutoAimConfirmBox = 12;

} // namespace

bool BuyAutoSightLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    // An x of 0 doubles as "no position saved", so the first build leaves the new container where
    // it is.
    containerOffset = e2d::Vec2::ZERO;
    touchBeganPoint = e2d::Vec2::ZERO;
    return true;
}

std::vector<scenemembers::Slot> BuyAutoSightLayer::members()
{
    using scenemembers::slot;
    // initCommodityList uses moveLayerBG without a null check, so it depends on this slot being
    // filled.
    return {slot("closeBuyAutoSightLayer", closeBuyAutoSightLayer), slot("bg_mask", bg_mask), slot("menuBG", menuBG),
        slot("moveLayerBG", moveLayerBG)};
}

void BuyAutoSightLayer::onEnter()
{
    ScenePanel::onEnter();
    // init runs inside create, before members of the scene file can be bound, so building the list
    // has to wait until here.
    initCommodityList();
}

void BuyAutoSightLayer::addButton()
{
    screens::registerButton(
        closeBuyAutoSightLayer, [this] { moveoutLayerAction(); }, "login_close_2.png", "login_close.png");
}

void BuyAutoSightLayer::removeButton()
{
    if (closeBuyAutoSightLayer)
        ZBButton::getInstance()->removeButton(closeBuyAutoSightLayer);
}

void BuyAutoSightLayer::initCommodityList()
{
    // A purchase rebuilds the list from inside the touch handler that walks its
    // cells.
    if (listScrollView)
        menupopup::keepUntilFrameEnd(listScrollView.get());
    moveLayerBG->removeAllChildrenWithCleanup(true);
    listScrollView = e2d::extension::ScrollView::create();
    moveLayerBG->addChild(listScrollView.get());
    listContainer = e2d::Layer::create();
    const e2d::Size area = moveLayerBG->getContentSize();
    listScrollView->setViewSize(area);
    listScrollView->setAnchorPoint(e2d::Vec2(0, 1));
    // Testing x alone is enough because the list runs horizontally.
    if (containerOffset.x != 0)
        listContainer->setPosition(containerOffset);
    listScrollView->setDirection(e2d::extension::ScrollView::Direction::HORIZONTAL);
    listScrollView->setDelegate(this);
    // The list is not dragged: three packs fit.
    listScrollView->setTouchEnabled(false);
    listScrollView->setContainer(listContainer.get());

    // This cell is read just for its width, which the content size needs before the real cells
    // exist; it is never added to the list.
    auto* measured = dynamic_cast<ShopItem*>(screens::openScreenFile("shop_commodity.sbi"));
    if (!measured) {
        e2d::log("auto-aim purchase: \"shop_commodity.sbi\" holds no shop cell; "
                 "the list stays empty");
        return;
    }
    const float w = measured->getContentSize().width;
    e2d::__Dictionary* goods = GameConfig::getInstance()->getShopAutoSightInfoDic();
    // A missing dictionary counts as no packs and leaves an empty list.
    const int n = goods ? static_cast<int>(goods->count()) : 0;
    // There is one gap more than there are cells, so both ends have a margin: three cells 200 wide
    // give 3 × 230 + 30 = 720.
    listScrollView->setContentSize(e2d::Size(n * (w + kCellGap) + kCellGap, area.height));
    const float h = listScrollView->getContentSize().height;
    // The dictionary is read by the keys "1" to "n". A key without a pack is logged and skipped,
    // and its place stays empty because positions follow k.
    for (int k = 1; k <= n; ++k) {
        char key[16];
        std::snprintf(key, sizeof key, "%d", k);
        auto* dto = dynamic_cast<ShopItemDTO*>(goods->objectForKey(key));
        auto* cell = dto ? dynamic_cast<ShopItem*>(screens::openScreenFile("shop_commodity.sbi")) : nullptr;
        if (!cell) {
            e2d::log("auto-aim purchase: no pack or cell under \"%s\"", key);
            continue;
        }
        cell->initShopItem(dto);
        listContainer->addChild(cell);
        // The x is the middle of cell k: with w = 200 and k = 2 it is 60 + 300 = 360, so the cell
        // spans 260 to 460 and starts one gap after the first cell's end at 230.
        cell->setPosition(e2d::Vec2(kCellGap * k + (k - 0.5f) * w, h / 2));
    }
}

void BuyAutoSightLayer::refreshAfterPurchase()
{
    // Read before the rebuild, which replaces listContainer with a new layer.
    if (listContainer)
        containerOffset = listContainer->getPosition();
    initCommodityList();
    auto* battle = dynamic_cast<GameScene*>(getParent());
    auto* hud = battle ? dynamic_cast<HudLayer*>(battle->getHud()) : nullptr;
    if (hud && hud->autoFireCountLab) {
        char count[24];
        std::snprintf(count, sizeof count, "x%d", UserData::getInstance()->getAutoSightCount());
        hud->autoFireCountLab->setString(count);
    }
}

void BuyAutoSightLayer::buyPackOf(e2d::Node* cell)
{
    auto* row = dynamic_cast<ShopItem*>(cell);
    auto* confirm = dynamic_cast<BuyConfirmSpr*>(screens::openScreenFile("shop_question2.sbi"));
    if (!row || !confirm) {
        e2d::log("auto-aim purchase: \"shop_question2.sbi\" holds no confirmation; "
                 "nothing is bought");
        return;
    }
    // The box id and the pack have to be set before buyItemSelector runs, since the purchase is
    // started from the confirmation itself.
    confirm->setBoxID(kAutoAimConfirmBox);
    confirm->setItemDto(row->getItemDTO());
    ZBButton::getInstance()->changeLayer(this, confirm);
    confirm->setPosition(e2d::Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.5f));
    addChild(confirm);
    // Never seen: the pack is bought on the tap.
    e2d::RefPtr<BuyConfirmSpr> held(confirm);
    confirm->buyItemSelector();
    confirm->setVisible(false);
}

void BuyAutoSightLayer::panelTouchBegan(const TouchAt& at) { touchBeganPoint = at.point; }

void BuyAutoSightLayer::panelTouchEnded(const TouchAt& at)
{
    const e2d::Vec2 point = at.point;
    // The limit itself is no tap: a press at (100, 100) released at (112, 116) is exactly 20 away
    // and buys nothing.
    if (point.distance(touchBeganPoint) >= kTapReach || !listContainer)
        return;
    // The purchase rebuilds the list: walk a copy.
    const std::vector<e2d::RefPtr<e2d::Node>> cells(
        listContainer->getChildren().begin(), listContainer->getChildren().end());
    for (const auto& cell : cells) {
        if (!touchreach::hits(cell.get(), point))
            continue;
        buyPackOf(cell.get());
        // One tap buys at most one pack, even where cells overlap.
        break;
    }
}

void BuyAutoSightLayer::moveoutLayerAction()
{
    fadeOut(bg_mask);
    playFadeout();
}

void BuyAutoSightLayer::closeShop()
{
    auto* battle = dynamic_cast<GameScene*>(getParent());
    auto* hud = battle ? dynamic_cast<HudLayer*>(battle->getHud()) : nullptr;
    // The HUD is called while this panel is still attached to the battle, since it receives the
    // panel as its argument. Without a HUD the panel is still removed below.
    if (hud)
        hud->resumeBattleFrom(this);
    else
        e2d::log("auto-aim purchase: not over a battle with its HUD; nothing to resume");
    if (e2d::Node* parent = getParent()) {
        // Removal can drop the last reference while this method is still running on the panel, so
        // the panel is held until the frame ends.
        menupopup::keepUntilFrameEnd(this);
        parent->removeChild(this, true);
    }
}
