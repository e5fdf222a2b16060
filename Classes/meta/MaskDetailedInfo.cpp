/*
 * Shows one face mask in detail and lets the player wear it, take it off, buy it or raise its
 * level. The chosen id selects the mask; its saved state and level then decide the figures, stars
 * and price drawn by initMaskInfoLayer and the actions offered by addButton. Wearing and taking
 * off also update the marks on the cells of the list underneath. An upgrade pays first, then saves
 * the level, reports the tasks and redraws the same screen. Closing hides the detail, waits
 * briefly, gives the buttons back to the parent and rebuilds the list when the mask is owned.
 */
#include "meta/MaskDetailedInfo.h"

#include <cstdio>
#include <string>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/LegacyDictionary.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/StringUtils.h"
#include "data/FaceMaskInfo.h"
#include "data/UserData.h"
#include "label/Label.h"
#include "meta/EquipFaceMaskLayer.h"
#include "meta/MainTaskManager.h"
#include "meta/MaskChooseLayer.h"
#include "meta/MaskItem.h"
#include "meta/MenuPopupSupport.h"
#include "meta/NotEnoughSpr.h"
#include "meta/Purchase.h"
#include "meta/ShopLayer.h"
#include "shell/TDTalkingDataManager.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenSupport.h"

namespace {

constexpr int kFaceMaskShopPage = 3;
constexpr int kFaceMaskDailyTask = 998;
// These two count upgrades of mask 1 alone; kAnyMaskTask below counts an upgrade of whichever
// mask.
constexpr int kFirstMaskTasks[] = {10067, 10072};
constexpr int kAnyMaskTask = 10019;
constexpr int kHandZ = 100;
constexpr int kEquipShowZ = 999;
constexpr int kShortageZ = 12;
// The tag of the lit picture inside a star node. The star nodes themselves are tagged by their
// number from 1.
constexpr int kLitStarTag = 1;
constexpr float kCloseDelay = 0.1f;

const char* const kQualityPictures[] = {"mask_level_1.png", "mask_level_2.png", "mask_level_3.png", "mask_level_4.png"};

// Picks the hint shown for a mask that cannot be had yet: one shared picture for these ids, a
// picture named after the id for the others.
bool isMaskTaughtByMainTask(int maskId) { return maskId == 8 || maskId == 12 || maskId == 15; }

// Null when the detail does not lie directly on a mask list; the callers then skip the work on the
// cells.
MaskChooseLayer* listOf(e2d::Node* detail) { return dynamic_cast<MaskChooseLayer*>(detail->getParent()); }

} // namespace

bool MaskDetailedInfo::init()
{
    if (!e2d::Layer::init())
        return false;
    // The worn mask is just a starting value. openDetail of the list replaces it before the detail
    // enters.
    setChoosedID(UserData::getInstance()->getFaceMaskID());
    return true;
}

void MaskDetailedInfo::onEnter()
{
    ScenePanel::onEnter();
    initMaskInfoLayer();
    listenToTimelines();
    if (bg_mask)
        fadeIn(bg_mask);
}

std::vector<scenemembers::Slot> MaskDetailedInfo::members()
{
    using scenemembers::slot;
    return {slot("closeLayerBtn", closeLayerBtn), slot("chooseTheMask", chooseTheMask), slot("bg_mask", bg_mask),
        slot("maskInfoBG", maskInfoBG), slot("upGradeBtn", upGradeBtn), slot("upgradeMoneyIcon", upgradeMoneyIcon),
        slot("upgradeMoneyLab", upgradeMoneyLab), slot("starLevelWordSpr", starLevelWordSpr),
        slot("faceMaskQualitySpr", faceMaskQualitySpr), slot("faceMaskShowSpr", faceMaskShowSpr),
        slot("faceMaskNameSpr", faceMaskNameSpr), slot("starLayer", starLayer),
        slot("singleBtnPosSpr", singleBtnPosSpr)};
}

// Chooses picture and callback from the saved state, so it has to run again whenever the buttons
// come back to this screen. An owned mask gets wear or take off, one on sale gets buy, and a
// locked one gets a grey picture with no callback.
void MaskDetailedInfo::addButton()
{
    UserData* data = UserData::getInstance();
    const int m = _choosedID;
    FaceMaskInfoDTO* mask = MaskItem::maskEntry(m);
    // A mask the table does not know is shown as locked: nothing is offered.
    const int s = mask ? data->getFaceMaskState(m) : MaskItem::kLocked;
    ZBButton* buttons = ZBButton::getInstance();

    if (chooseTheMask) {
        // With one action left, its button moves to the place marked by singleBtnPosSpr and the
        // node around the price is hidden.
        auto single = [this] {
            if (singleBtnPosSpr)
                chooseTheMask->setPosition(singleBtnPosSpr->getPosition());
            if (upgradeMoneyIcon && upgradeMoneyIcon->getParent())
                upgradeMoneyIcon->getParent()->setVisible(false);
        };
        if (s >= MaskItem::kNewlyOwned && m == data->getFaceMaskID()) {
            screens::showPicture(chooseTheMask, "undress_1.png");
            screens::registerButton(
                chooseTheMask, [this] { removeTheMaskSelector(); }, "undress_2.png", "undress_1.png");
        } else if (s >= MaskItem::kNewlyOwned) {
            screens::showPicture(chooseTheMask, "dress_1.png");
            screens::registerButton(
                chooseTheMask, [this] { chooseTheMaskSelector(); }, "dress_2.png", "dress_1.png");
        } else if (s == MaskItem::kOnSale) {
            screens::showPicture(chooseTheMask, "buy_9.png");
            single();
            screens::registerButton(
                chooseTheMask, [this] { buyTheMaskSelector(); }, "buy_10.png", "buy_9.png");
        } else {
            screens::showPicture(chooseTheMask, "dress_0.png");
            single();
        }
    }

    if (upGradeBtn) {
        if (s < MaskItem::kNewlyOwned) {
            screens::showPicture(upGradeBtn, "increase_0.png");
            // A mask that is not owned cannot be upgraded, so the button is hidden and gets no
            // callback.
            upGradeBtn->setVisible(false);
        } else {
            // The old callback goes first, so that at the highest level, where nothing is
            // registered below, the button does nothing.
            buttons->removeButton(upGradeBtn);
            // The last row has no level above it. With a count of 6, level 4 passes (4 < 5) and
            // level 5 does not.
            if (MaskItem::shownLevel(mask, m) < MaskItem::levelRowCount(mask) - 1) {
                screens::registerButton(
                    upGradeBtn, [this] { upgradeItemSelector(); }, "increase_2.png", "increase_1.png");
                screens::showPicture(upGradeBtn, "increase_1.png");
                screens::addGuideHand(upGradeBtn, 0.6f, this, kHandZ, 2);
            } else {
                screens::showPicture(upGradeBtn, "increase_3.png");
            }
        }
    }

    screens::registerButton(
        closeLayerBtn, [this] { runcloseLayerAnimation(); }, "back_12.png", "back_11.png");
}

// Draws everything that depends on the mask's state and level. It runs on entering and again after
// an upgrade, so it replaces the old panel instead of adding to it.
void MaskDetailedInfo::initMaskInfoLayer()
{
    UserData* data = UserData::getInstance();
    // Id 0 means that no mask is worn; the screen then shows mask 1.
    const int m = _choosedID == 0 ? 1 : _choosedID;
    FaceMaskInfoDTO* mask = MaskItem::maskEntry(m);
    const int s = mask ? data->getFaceMaskState(m) : MaskItem::kLocked;
    const int level = MaskItem::shownLevel(mask, m);
    // A mask on sale is described by row 0, before any level is reached; the other states use the
    // row of the shown level.
    FaceMaskLevelInfo* row = MaskItem::levelRow(mask, s == MaskItem::kOnSale ? 0 : level);
    if (mask && !row)
        e2d::log("mask detail: mask %d has no level row %d; its figures stay", m, s == MaskItem::kOnSale ? 0 : level);

    if (maskInfoBG) {
        maskInfoBG->removeAllChildrenWithCleanup(true);
        const e2d::Size size = maskInfoBG->getContentSize();
        const e2d::Vec2 centre(0.5f * size.width, 0.5f * size.height);
        // The figures need both a known row and a mask that is at least on sale. Failing either,
        // the panel with the hint on how to get the mask is shown.
        if (s >= MaskItem::kOnSale && row) {
            e2d::__Dictionary* pictures = row->getPropertyPicDic();
            // The row names its own panel file under key "1", so the layout can differ between
            // rows.
            auto* file = pictures ? dynamic_cast<e2d::__String*>(pictures->objectForKey("1")) : nullptr;
            e2d::Node* panel = file ? screens::openScreenFile(file->getCString()) : nullptr;
            if (panel) {
                maskInfoBG->addChild(panel);
                panel->setPosition(centre);
                e2d::__Dictionary* texts = row->getPropertyDic();
                const int count = texts ? static_cast<int>(texts->count()) : 0;
                // The texts are keyed "1", "2" and so on, and text i goes to the label tagged i. A
                // gap on either side leaves that label as the file has it.
                for (int i = 1; i <= count; ++i) {
                    auto* label = dynamic_cast<e2d::Label*>(panel->getChildByTag(i));
                    auto* text = dynamic_cast<e2d::__String*>(texts->objectForKey(std::to_string(i)));
                    if (label && text)
                        label->setString(text->getCString());
                }
            }
        } else if (e2d::Node* panel = screens::openScreenFile("mask_notHaveInfo.sbi")) {
            maskInfoBG->addChild(panel);
            panel->setPosition(centre);
            screens::showPicture(dynamic_cast<e2d::Sprite*>(panel->getChildByTag(1)),
                isMaskTaughtByMainTask(m) ? "faceMask_notGet_ByMainTask.png"
                                          : e2d::StringUtils::format("lock_word_mask_%d.png", m).c_str());
        }
    }

    const long long price = row ? purchase::wholeAmount(row->getUpgradePriceCount()) : 0;
    // A row without a price offers no further upgrade. The other branch hides the price and takes
    // the callback off the button, which matters after an upgrade, since upgradeItemSelector
    // redraws without calling addButton.
    if (row && row->getUpgradePriceCount() > 0.0f) {
        if (upgradeMoneyLab)
            upgradeMoneyLab->setString(std::to_string(price < 0 ? 0 : price));
        const int type = static_cast<int>(row->getUpgradePriceType());
        if (type == purchase::kGold)
            screens::showPicture(upgradeMoneyIcon, "upgrade_gold.png");
        else if (type == purchase::kDiamond)
            screens::showPicture(upgradeMoneyIcon, "upgrade_diamond.png");
        if (s >= MaskItem::kNewlyOwned)
            screens::showPicture(upGradeBtn, "increase_1.png");
    } else {
        if (upgradeMoneyLab)
            upgradeMoneyLab->setVisible(false);
        if (upgradeMoneyIcon) {
            upgradeMoneyIcon->setVisible(false);
            if (upgradeMoneyIcon->getParent())
                upgradeMoneyIcon->getParent()->setVisible(false);
        }
        if (upGradeBtn) {
            ZBButton::getInstance()->removeButton(upGradeBtn);
            screens::showPicture(upGradeBtn, "increase_3.png");
            // Loops because getChildByTag returns one child at a time and more than one hand can
            // be on the button.
            while (e2d::Node* hand = upGradeBtn->getChildByTag(kHandTag))
                hand->removeFromParentAndCleanup(true);
        }
    }

    screens::showPicture(faceMaskShowSpr, e2d::StringUtils::format("mask_dress_face_%d.png", m).c_str());
    screens::showPicture(faceMaskNameSpr, e2d::StringUtils::format("mask_name_%d.png", m).c_str());
    if (faceMaskShowSpr)
        faceMaskShowSpr->setVisible(s > 1);
    const int quality = row ? row->getMaskQuality() : 0;
    // Quality runs from 1 to 4 and the picture table from 0. A missing row gives 0, which leaves
    // the picture unchanged.
    if (quality >= 1 && quality <= 4)
        screens::showPicture(faceMaskQualitySpr, kQualityPictures[quality - 1]);
    const int stars = row ? row->getMaskStarCOunt() : 0;
    if (starLevelWordSpr)
        starLevelWordSpr->setVisible(stars != 0);
    if (starLayer) {
        // A mask on sale shows no lit star: its row is row 0.
        const int lit = s == MaskItem::kOnSale ? 0 : level - 1;
        for (e2d::Node* star : starLayer->getChildren()) {
            const int t = star->getTag();
            // The upgrade burst is played into this same layer under kHandTag, so a child with
            // that tag is not a star and must not be hidden or lit.
            if (t == kHandTag)
                continue;
            // The row's star count decides how many stars are visible, and the level how many of
            // them are lit. With 5 stars at level 3, stars 1 to 5 are visible and 1 and 2 are lit.
            star->setVisible(t <= stars);
            if (e2d::Node* shine = star->getChildByTag(kLitStarTag))
                shine->setVisible(t <= lit);
        }
    }
}

// Wears the mask, moves the mark in the list to its cell, turns the button into "take off" and
// opens the equip show on top.
void MaskDetailedInfo::chooseTheMaskSelector()
{
    const int m = _choosedID;
    UserData* data = UserData::getInstance();
    if (MaskChooseLayer* list = listOf(this)) {
        if (e2d::__Array* cells = list->getMaskItemArray())
            for (e2d::Ref* object : *cells) {
                auto* cell = static_cast<MaskItem*>(object);
                // Each cell loses its mark before it is compared, so afterwards the chosen mask's
                // cell is the one marked.
                if (cell->isChooseSpr)
                    cell->isChooseSpr->setVisible(false);
                // The worn id is saved here, on finding an unlocked cell of this mask, so it
                // depends on the list having been built.
                if (cell->getMaskID() == m && !cell->getIsLock()) {
                    data->setFaceMaskID(m);
                    if (cell->isChooseSpr)
                        cell->isChooseSpr->setVisible(true);
                }
            }
    }

    ZBButton* buttons = ZBButton::getInstance();
    if (chooseTheMask) {
        // The button still carries the "wear" callback; it is dropped before "take off" is
        // registered on the same sprite.
        buttons->removeButton(chooseTheMask);
        screens::showPicture(chooseTheMask, "undress_1.png");
        screens::registerButton(
            chooseTheMask, [this] { removeTheMaskSelector(); }, "undress_2.png", "undress_1.png");
    }

    auto* show = dynamic_cast<EquipFaceMaskLayer*>(screens::openScreenFile("mask_equip.sbi"));
    if (!show) {
        e2d::log("mask detail: \"mask_equip.sbi\" holds no equip show");
        return;
    }
    // The show has to know its mask before it gets the buttons and enters the scene.
    show->faceMaskID = m;
    buttons->changeLayer(this, show);
    addChild(show, kEquipShowZ);
}

void MaskDetailedInfo::removeTheMaskSelector()
{
    // 0 stands for "no mask worn". No cell has to be looked up for it, so it is saved even without
    // a list.
    UserData::getInstance()->setFaceMaskID(0);
    if (MaskChooseLayer* list = listOf(this))
        if (e2d::__Array* cells = list->getMaskItemArray())
            for (e2d::Ref* object : *cells)
                if (e2d::Sprite* mark = static_cast<MaskItem*>(object)->isChooseSpr)
                    mark->setVisible(false);
    if (chooseTheMask) {
        ZBButton::getInstance()->removeButton(chooseTheMask);
        screens::showPicture(chooseTheMask, "dress_1.png");
        screens::registerButton(
            chooseTheMask, [this] { chooseTheMaskSelector(); }, "dress_2.png", "dress_1.png");
    }
}

void MaskDetailedInfo::buyTheMaskSelector()
{
    e2d::Node* list = getParent();
    auto* shop = dynamic_cast<ShopLayer*>(screens::openScreenFile("shop_new.sbi"));
    // Both are checked before anything changes, so on failure the detail stays open with its
    // buttons.
    if (!shop || !list) {
        e2d::log("mask detail: the shop cannot be opened");
        return;
    }
    shop->setShopPage(kFaceMaskShopPage);
    shop->setChoosedItemID(_choosedID);
    // The shop becomes a child of the detail's parent, not of the detail, which is removed below
    // and would take the shop with it.
    list->addChild(shop);
    ZBButton::getInstance()->changeLayer(this, shop);
    // The detail's own button callback is still running here, so the object has to outlive its
    // removal from the parent.
    menupopup::keepUntilFrameEnd(this);
    list->removeChild(this, true);
}

void MaskDetailedInfo::upgradeItemSelector()
{
    const int m = _choosedID;
    FaceMaskInfoDTO* mask = MaskItem::maskEntry(m);
    const int level = MaskItem::shownLevel(mask, m);
    // The same limit as in addButton, tested again so that a button left registered cannot raise
    // the level past the last row.
    if (!mask || level >= MaskItem::levelRowCount(mask) - 1)
        return;
    // The price stands in the row of the current level: going from level 2 to 3 costs what row 2
    // says.
    FaceMaskLevelInfo* row = MaskItem::levelRow(mask, level);
    if (!row)
        return;
    const float price = row->getUpgradePriceCount();
    const int type = static_cast<int>(row->getUpgradePriceType());
    const bool currency = type == purchase::kGold || type == purchase::kDiamond;

    // An unknown price type is refused before pay is called. The level is raised further down, so
    // a refused payment leaves it as it was.
    if (!currency || !purchase::pay(type, price)) {
        auto* shortage = dynamic_cast<NotEnoughSpr*>(screens::openScreenFile("not_enough.sbi"));
        if (!shortage) {
            e2d::log("mask detail: \"not_enough.sbi\" holds no shortage prompt");
            return;
        }
        // The fallback for a price that is neither gold nor diamond; the two known currencies
        // replace it below.
        shortage->setBoxID(NotEnoughSpr::kDiamondCloseOnly);
        if (type == purchase::kGold)
            shortage->setBoxID(NotEnoughSpr::kMaskGold);
        else if (type == purchase::kDiamond)
            shortage->setBoxID(NotEnoughSpr::kMaskDiamond);
        shortage->setLastNode(this);
        const e2d::Size size = getContentSize();
        shortage->setPosition(e2d::Vec2(0.5f * size.width, 0.5f * size.height));
        addChild(shortage, kShortageZ);
        ZBButton::getInstance()->changeLayer(this, shortage);
        return;
    }
    // Uses the row fetched before the upgrade, so the reported level and price are those the
    // player paid at.
    if (type == purchase::kDiamond)
        costDiamondSendMessage(row, mask);

    UserData::getInstance()->setFaceMaskLevel(m, level + 1);
    UserData::bookDailyTask(kFaceMaskDailyTask);
    MainTaskManager* tasks = MainTaskManager::getInstance();
    if (m == 1)
        for (int udid : kFirstMaskTasks)
            tasks->updateTaskProgressSelector(1.0f, udid);
    tasks->updateTaskProgressSelector(1.0f, kAnyMaskTask);
    // Runs once after all the events: the calls above change the progress, and this one marks the
    // tasks that have reached their target. An upgrade of mask 1 sends three events, any other
    // mask one.
    tasks->checkTaskProgressSelector();

    // The new level must be saved before this redraw, which reads it again. Star number "old
    // level" is the one newly lit: going from 2 to 3 lights 3 - 1 = 2 stars, so the burst plays on
    // star 2.
    initMaskInfoLayer();
    if (starLayer)
        if (e2d::Node* star = starLayer->getChildByTag(level))
            showUpgradeAnimation(star->getPosition(), kUpgradeEffectScale, starLayer);
}

void MaskDetailedInfo::costDiamondSendMessage(FaceMaskLevelInfo* row, FaceMaskInfoDTO* mask)
{
    if (!row || !mask)
        return;
    const char* name = mask->getFaceMaskName() ? mask->getFaceMaskName()->getCString() : "";
    char item[128];
    // snprintf cuts the text to fit: at most 127 bytes and the closing zero, however long the
    // mask's name is.
    std::snprintf(item, sizeof item, "强化%s%d星", name, row->getLevel());
    TDTalkingDataManager::getInstance()->onPurchase(item, 1, static_cast<double>(row->getUpgradePriceCount()));
}

void MaskDetailedInfo::showUpgradeAnimation(const e2d::Vec2& position, float scale, e2d::Node* parent)
{
    screens::playCoinBurst(parent, position, scale, kHandTag);
}

void MaskDetailedInfo::removeFromParent(e2d::Node* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}

void MaskDetailedInfo::runcloseLayerAnimation()
{
    // The backdrop fades by its own action next to the timeline, so it is started whether or not
    // the file has a "fadeout" timeline.
    if (bg_mask)
        fadeOut(bg_mask);
    auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject());
    if (timelines && timelines->getSequenceId("fadeout") >= 0) {
        timelines->runAnimationsForSequenceNamed("fadeout");
        return;
    }
    e2d::log("mask detail: no \"fadeout\" timeline; closing at once");
    closeLayerSelector();
}

void MaskDetailedInfo::closeLayerSelector()
{
    setVisible(false);
    // The action runs on the detail itself, so it has to stay in the tree, though hidden, until
    // the delay of 0.1 seconds is over.
    runAction(e2d::Sequence::create(
        e2d::DelayTime::create(kCloseDelay), e2d::CallFunc::create([this] { finishClose(); }), nullptr));
}

void MaskDetailedInfo::finishClose()
{
    // The detail may have lost its parent by other means during the delay; then there is nothing
    // to hand back.
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    ZBButton::getInstance()->changeLayer(this, parent);
    // An owned mask may have been worn, upgraded or seen for the first time here, so the list is
    // built again. The page is set first because initmoveLayer places the container by it. The
    // detail is a child of the list itself, not of its list area, so the rebuild does not remove
    // it.
    if (auto* list = dynamic_cast<MaskChooseLayer*>(parent))
        if (UserData::getInstance()->getFaceMaskState(_choosedID) >= MaskItem::kNewlyOwned) {
            list->setChoosedID(_choosedID);
            list->setPageCount();
            list->initmoveLayer();
        }
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
}

void MaskDetailedInfo::scrollViewDidScroll(e2d::extension::ScrollView*) { }

void MaskDetailedInfo::scrollViewDidZoom(e2d::extension::ScrollView*) { }
