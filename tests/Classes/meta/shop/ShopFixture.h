#pragma once
// The shop from the resource pack over a plain screen, a main menu or a real battle: the
// battle fixture's store, clock, sounds and analytics file, with a fixture root for the
// face-mask award ("mask_get.sbi") a bought mask opens, counted by class name.
#include <string>
#include <vector>

#include "../../screens/panels/PanelFixture.h"
#include "2d/LayerColor.h"
#include "base/LegacyDictionary.h"
#include "label/Label.h"
#include "meta/BuyConfirmSpr.h"
#include "meta/BuySuccessSpr.h"
#include "meta/NotEnoughSpr.h"
#include "meta/ShopItem.h"
#include "meta/ShopLayer.h"
#include "meta/Shop_mask_info.h"
#include "renderer/TextureCache.h"
#include "toolkit/NodeSupport.h"

namespace shoptest {

using RouteFixture = e2dtest::StandInScreen;

class ShopFixture : public panelstest::PanelFixture {
protected:
    void SetUp() override
    {
        registerAwardRoot();
        PanelFixture::SetUp();
        scenewriter::Document document;
        document.root.className = "FaceMaskGetGuide";
        document.root.properties.push_back(scenewriter::prop::size("contentSize", 1136, 640));
        ASSERT_TRUE(scenewriter::writeFile(folder.path() + "/mask_get.sbi", scenewriter::writeDocument(document)));
        MainTaskManager::getInstance()->initTaskBaseInfo();
        data()->setRewardDayCount(31); // no login rewards on a menu entry
        data()->setGameBeginGuideState(5);
        frame(); // the first tick only starts the clock: the fixture's scene runs from here
        // Touch points convert exactly only under the flat projection: the tap tests measure
        // distances to the point.
        director->setProjection(e2d::Director::Projection::_2D);
    }

    // A plain screen of the design size on the running scene.
    RouteFixture* openBeneath()
    {
        RouteFixture* screen = RouteFixture::make("Beneath");
        screen->setContentSize(e2d::Size(1136, 640));
        director->getRunningScene()->addChild(screen);
        return screen;
    }
    // The shop of the pack on the screen as the openers add it: page and chosen good first,
    // then the buttons from the screen.
    ShopLayer* openShop(e2d::Node* under, int page = 1, int chosen = 0)
    {
        auto* shop = dynamic_cast<ShopLayer*>(screens::openScreenFile("shop_new.sbi"));
        EXPECT_NE(shop, nullptr);
        if (!shop)
            return nullptr;
        shop->setShopPage(page);
        shop->setChoosedItemID(chosen);
        under->addChild(shop);
        buttons()->changeLayer(under, shop);
        frame();
        return shop;
    }

    static std::vector<ShopItem*> cells(ShopLayer* shop)
    {
        std::vector<ShopItem*> out;
        for (e2d::Node* child : shop->getContainer()->getChildren())
            if (auto* cell = dynamic_cast<ShopItem*>(child))
                out.push_back(cell);
        return out;
    }
    // The cell of the good with this CommodityID on the page shown.
    static ShopItem* cell(ShopLayer* shop, int commodityId)
    {
        for (ShopItem* c : cells(shop))
            if (c->getItemDTO() && c->getItemDTO()->getCommodityID() == commodityId)
                return c;
        return nullptr;
    }
    static e2d::Vec2 worldCentre(e2d::Node* node)
    {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // A touch that begins at one point and ends at another, then the frames a callback needs.
    void press(e2d::Vec2 from, e2d::Vec2 to)
    {
        touch(true, from.x, from.y);
        touch(false, to.x, to.y);
        frames(2);
    }
    void tapCell(ShopLayer* shop, int commodityId)
    {
        ShopItem* c = cell(shop, commodityId);
        ASSERT_NE(c, nullptr) << commodityId;
        press(worldCentre(c), worldCentre(c));
    }

    static bool shows(e2d::Sprite* sprite, const std::string& picture)
    {
        return sprite && sprite->getTexture() &&
            sprite->getTexture() == e2d::Director::getInstance()->getTextureCache()->addImage(picture);
    }
    static bool isRegistered(e2d::Sprite* sprite)
    {
        for (e2d::Ref* object : *buttons()->getButtonArray())
            if (static_cast<ButtonConfigDTO*>(object)->getButton() == sprite)
                return true;
        return false;
    }
    static int count(const std::string& text, const std::string& part)
    {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

private:
    // The award root goes first: the first loader of a name is kept.
    static void registerAwardRoot()
    {
        static bool done = [] {
            auto* loader = new e2dtest::StandInScreenLoader("FaceMaskGetGuide");
            loader->autorelease();
            scenebuilder::NodeLoaderLibrary::getInstance()->registerNodeLoader("FaceMaskGetGuide", loader);
            return true;
        }();
        (void)done;
    }
};

} // namespace shoptest
