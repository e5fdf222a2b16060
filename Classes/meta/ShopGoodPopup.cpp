/*
 * Holds what shop pop-ups share: cleared state at creation, swallowed touches, closing onto the
 * parent and picture names built from a mask id. Entry ends with fill, so whatever fill needs must
 * be set before the pop-up enters the tree.
 */
#include "meta/ShopGoodPopup.h"

#include <cstdio>

#include "meta/MenuPopupSupport.h"
#include "toolkit/ScreenSupport.h"

ShopGoodPopup::~ShopGoodPopup() = default;

bool ShopGoodPopup::init()
{
    if (!e2d::Sprite::init())
        return false;
    setBoxID(0);
    setIsLock(false);
    setLastNode(nullptr);
    setItemDto(nullptr);
    return true;
}

void ShopGoodPopup::onEnter()
{
    e2d::Sprite::onEnter();
    // Swallowing: nothing below the pop-up hears a touch while it is on screen.
    listenToPanelTouches(true);
    fill();
}

void ShopGoodPopup::onExit() { e2d::Sprite::onExit(); }

void ShopGoodPopup::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

void ShopGoodPopup::closeLayerSelector() { menupopup::closeOntoParent(this); }

// Reads the item without a check, so it must not be null.
int ShopGoodPopup::maskIdOf(const ShopItemDTO* dto) { return static_cast<int>(dto->getCommodityNum()); }

// Mask 3 gives shop_question_mask_3.png and maskget_icon_3.png.
void ShopGoodPopup::showMaskPictures(int maskId, e2d::Sprite* description, e2d::Sprite* icon)
{
    char picture[48];
    std::snprintf(picture, sizeof picture, "shop_question_mask_%d.png", maskId);
    screens::showPicture(description, picture);
    std::snprintf(picture, sizeof picture, "maskget_icon_%d.png", maskId);
    screens::showPicture(icon, picture);
}
