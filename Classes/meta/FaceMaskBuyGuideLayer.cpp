/*
 * Fills a purchase hint for one face mask and ends it in one of two ways. Entering runs the base
 * class's entry, which calls initSkillInfo to put up the pictures and to move an unowned mask to
 * the on-sale state. One button leads to moveoutLayerAction and the other to gotoshopSelector;
 * both pass the hint's buttons to another node before the parent removes the hint.
 */
#include "meta/FaceMaskBuyGuideLayer.h"

#include "2d/Sprite.h"
#include "base/Log.h"
#include "data/UserData.h"
#include "meta/MenuPopupSupport.h"
#include "meta/ShopLayer.h"
#include "toolkit/ScreenSupport.h"

namespace {

// The pictures of a mask the hint knows: its icon, name, line of text and stars.
struct HintMask {
    int mask;
    const char* icon;
    const char* name;
    const char* words;
    const char* stars;
};
// The name and word pictures are numbered by row, not by mask: mask 16 stands in the third row and
// shows "mask_try_name3.png".
const HintMask kHintMasks[] = {
    {5, "maskget_icon_5.png", "mask_try_name1.png", "mask_try_word_1.png", "star_four.png"},
    {18, "maskget_icon_18.png", "mask_try_name2.png", "mask_try_word_2.png", "star_five.png"},
    {16, "maskget_icon_16.png", "mask_try_name3.png", "mask_try_word_3.png", "star_six.png"},
    {17, "maskget_icon_17.png", "mask_try_name4.png", "mask_try_word_4.png", "star_six.png"},
};

} // namespace

void FaceMaskBuyGuide::onEnter()
{
    // The base entry comes first, so the pictures are already chosen when the backdrop starts to
    // fade in.
    FaceMaskNotice::onEnter();
    if (black_mask)
        fadeIn(black_mask);
}

std::vector<scenemembers::Slot> FaceMaskBuyGuide::members()
{
    using scenemembers::slot;
    return {slot("faceMaskIcon", faceMaskIcon), slot("faceMaskNameSpr", faceMaskNameSpr),
        slot("faceMaskWordSpr", faceMaskWordSpr), slot("starSpr", starSpr), slot("closeLayer", closeLayer),
        slot("gotoShop", gotoShop), slot("black_mask", black_mask), slot("bg_mask", bg_mask)};
}

void FaceMaskBuyGuide::addButton()
{
    // Both callbacks hold a bare `this`, so neither registration may outlive the hint.
    screens::registerButton(
        closeLayer, [this] { moveoutLayerAction(); }, "mask_button_2.png", "mask_button_1.png");
    screens::registerButton(
        gotoShop, [this] { gotoshopSelector(); }, "mask_button_6.png", "mask_button_5.png");
}

void FaceMaskBuyGuide::removeButton()
{
    // Emptying nothing left both buttons live on a hint that was gone: a later tap ran the shop
    // route with no parent. Only these two go, the banner's registrations stay.
    ZBButton* buttons = ZBButton::getInstance();
    if (closeLayer)
        buttons->removeButton(closeLayer);
    if (gotoShop)
        buttons->removeButton(gotoShop);
}

void FaceMaskBuyGuide::initSkillInfo()
{
    for (const HintMask& offered : kHintMasks) {
        // A mask without a row here matches nothing, and the four sprites keep the pictures they
        // had.
        if (offered.mask != FaceMaskID)
            continue;
        screens::showPicture(faceMaskIcon, offered.icon);
        screens::showPicture(faceMaskNameSpr, offered.name);
        screens::showPicture(faceMaskWordSpr, offered.words);
        screens::showPicture(starSpr, offered.stars);
    }
    UserData* data = UserData::getInstance();
    // Only the unowned state is raised, so a mask already owned or on sale keeps its saved state.
    // ID 0, the constructor's value, saves nothing.
    if (FaceMaskID != 0 && data->getFaceMaskState(FaceMaskID) == UserData::kMaskUnowned)
        data->setFaceMaskState(FaceMaskID, UserData::kMaskOnSale);
}

void FaceMaskBuyGuide::moveoutLayerAction()
{
    e2d::Node* parent = getParent();
    if (!parent) {
        e2d::log("purchase hint: closed with no screen beneath; nothing to hand back");
        return;
    }
    menupopup::reRegisterBanner(parent);
    ZBButton::getInstance()->changeLayer(this, parent);
    // The close runs from the hint's own button callback, so the hint has to stay alive after its
    // parent lets go of it.
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
}

void FaceMaskBuyGuide::gotoshopSelector()
{
    e2d::Node* parent = getParent();
    if (!parent) {
        e2d::log("purchase hint: no screen beneath to open the shop on");
        return;
    }
    // The shop is opened before the hint is touched: if no node comes back, the hint stays up with
    // its buttons.
    e2d::Node* shop = screens::openScreenFile("shop_new.sbi");
    if (!shop)
        return;
    // Page and mask are set before addChild, so the shop already has them when it enters.
    if (auto* layer = dynamic_cast<ShopLayer*>(shop)) {
        layer->setShopPage(kMaskShopPage);
        layer->setChoosedItemID(FaceMaskID);
    } else {
        e2d::log("purchase hint: the shop opened is not the shop screen; mask %d is not chosen", FaceMaskID);
    }
    parent->addChild(shop);
    ZBButton::getInstance()->changeLayer(this, shop);
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
}
