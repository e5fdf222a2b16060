/*
 * Moves between the main menu, the level map and the pop-ups over them while keeping one screen in
 * charge of the buttons. Closing passes the buttons from the pop-up to its parent, then lets that
 * parent's banner register again, then removes the pop-up. Opening works the other way round: the
 * new screen is read first, and the buttons move to it if that succeeded. The state shared with
 * other screens is the button registry and the try-out values in GameConfig.
 */
#include "meta/MenuPopupSupport.h"

#include <string>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "meta/MenuScene_1.h"
#include "screens/Banner_Up.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"

#include "data/GameConfig.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/FaceMaskBuyGuideLayer.h"

namespace menupopup {

BannerUp_Layer1* bannerOf(e2d::Node* screen)
{
    // Both casts give null for a null screen, so callers may pass one without a check.
    if (auto* menu = dynamic_cast<MenuScene_1*>(screen))
        return dynamic_cast<BannerUp_Layer1*>(menu->getBanner());
    if (auto* map = dynamic_cast<CheckPointChooseLayer*>(screen))
        return dynamic_cast<BannerUp_Layer1*>(map->getBanner());
    return nullptr;
}

void reRegisterBanner(e2d::Node* screen)
{
    if (BannerUp_Layer1* banner = bannerOf(screen))
        banner->addButton();
}

void reviveBanner(e2d::Node* screen)
{
    BannerUp_Layer1* banner = bannerOf(screen);
    if (!banner)
        return;
    banner->addButton();
    // The badge is switched on here but not off when no mask is new.
    if (banner->newMenuTag && banner->checkIsHaveNewMask())
        banner->newMenuTag->setVisible(true);
}

void keepUntilFrameEnd(e2d::Node* node)
{
    // The extra reference is handed to the autorelease pool, so the count balances once the pool
    // is drained.
    node->retain();
    node->autorelease();
}

void closeOntoParent(e2d::Node* popup, bool badge)
{
    e2d::Node* parent = popup->getParent();
    if (!parent)
        return;
    ZBButton::getInstance()->changeLayer(popup, parent);
    if (badge)
        reviveBanner(parent);
    else
        reRegisterBanner(parent);
    // Removal may drop the last reference while the pop-up's own callback is still running, so the
    // pop-up is kept alive first.
    keepUntilFrameEnd(popup);
    parent->removeChild(popup, true);
}

bool openTryOutOffer(e2d::Node* screen)
{
    GameConfig* config = GameConfig::getInstance();
    if (!screen || config->getTryFaceMaskID() == 0 || config->getTryFaceMaskState() == GameConfig::kTryOutNone)
        return false;
    e2d::Node* hint = screens::openScreenFile("mask_buy.sbi");
    if (hint) {
        if (auto* guide = dynamic_cast<FaceMaskBuyGuide*>(hint))
            guide->setFaceMaskID(config->getTryFaceMaskID());
        else
            e2d::log("menus: the purchase hint is not the hint screen; its face mask is not set");
        screen->addChild(hint);
        ZBButton::getInstance()->changeLayer(screen, hint);
        hint->setLocalZOrder(999);
    }
    // Both values are cleared even when the hint could not be read, so an offer is tried once. The
    // id must be handed to the hint before this point.
    config->setTryFaceMaskID(0);
    config->setTryFaceMaskState(GameConfig::kTryOutNone);
    return hint != nullptr;
}

e2d::Node* openMenuThen(const char* fileName)
{
    e2d::Node* menu = screens::openScreenFile("menu_new.sbi");
    if (!menu) {
        e2d::log("menus: the main menu cannot be read; \"%s\" is not opened", fileName ? fileName : "");
        return nullptr;
    }
    // The flag must be set before the menu enters its scene, because its onEnter reads it when it
    // adds the banner.
    if (auto* mainMenu = dynamic_cast<MenuScene_1*>(menu))
        mainMenu->setIsAddBanner(false);
    e2d::Scene* scene = e2d::Scene::create();
    ZBButton::getInstance()->removeAllbutton();
    scene->addChild(menu);
    e2d::Director::getInstance()->replaceScene(scene);
    // The name is copied because the callback runs after this function has returned, when the
    // caller's text may be gone.
    const std::string file = fileName ? fileName : "";
    // The timer is the menu's child (the menu as its user object would hold the menu in a
    // cycle): it runs only while the menu does.
    e2d::Sprite* timer = e2d::Sprite::create();
    menu->addChild(timer);
    timer->runAction(
        e2d::Sequence::create(e2d::DelayTime::create(0.4f), e2d::CallFuncN::create([file](e2d::Node* self) {
            e2d::Node* under = self->getParent();
            // If the file cannot be read, the menu stays up with its own buttons.
            if (e2d::Node* screen = under ? screens::openScreenFile(file.c_str()) : nullptr) {
                ZBButton::getInstance()->changeLayer(under, screen);
                under->addChild(screen);
            }
            self->removeFromParentAndCleanup(true);
        }),
            nullptr));
    return menu;
}

} // namespace menupopup
