/*
 * Closes a popup that sits on a menu screen: the parent takes over as the active layer, its banner
 * adds its buttons again, and the popup is detached last. The level map takes part only if its
 * header is present at build time.
 */
#include "MenuPopupSupport.h"

#include "2d/Node.h"
#include "Banner_Up.h"
#include "Camera/ZBButton.h"
#include "MenuScene_1.h"

#if __has_include("CheckPointChooseLayer.h")
#include "CheckPointChooseLayer.h"
#define E2D_HAS_LEVEL_MAP 1
#endif

namespace menupopup {

BannerUp_Layer1* bannerOf(e2d::Node* screen)
{
    if (auto* menu = dynamic_cast<MenuScene_1*>(screen))
        return dynamic_cast<BannerUp_Layer1*>(menu->getBanner());
#ifdef E2D_HAS_LEVEL_MAP
    if (auto* map = dynamic_cast<CheckPointChooseLayer*>(screen))
        return dynamic_cast<BannerUp_Layer1*>(map->getBanner());
#endif
    return nullptr;
}

void reRegisterBanner(e2d::Node* screen)
{
    if (BannerUp_Layer1* banner = bannerOf(screen))
        banner->addButton();
}

void keepUntilFrameEnd(e2d::Node* node)
{
    node->retain();
    node->autorelease();
}

void closeOntoParent(e2d::Node* popup)
{
    e2d::Node* parent = popup->getParent();
    if (!parent)
        return;
    ZBButton::getInstance()->changeLayer(popup, parent);
    reRegisterBanner(parent);
    // removeChild may drop the last reference, so the popup is held until the autorelease pool
    // drains.
    keepUntilFrameEnd(popup);
    parent->removeChild(popup, true);
}

} // namespace menupopup
