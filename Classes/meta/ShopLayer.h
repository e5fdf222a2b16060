#pragma once
// The shop (root of "shop_new.sbi"): gold, strength, face masks and auto-aim uses on four
// pages, each a horizontal scrolling row of cells. A tab switches the page; a tap on a cell
// starts its purchase or, for an owned face mask, opens its info pop-up. Other screens open
// it over themselves on a chosen page; it closes through its "fadeout" timeline, handing the
// buttons back to the screen beneath and refreshing it (over a battle, the battle resumes).
#include "base/RefPtr.h"
#include "extension/ScrollView.h"
#include "math/Vec2.h"
#include "meta/Purchase.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class LayerColor;
class Sprite;
}

class ShopLayer : public ScenePanel, public e2d::extension::ScrollViewDelegate, public purchase::ListScreen {
public:
    // A touch that ends this far or farther from where it began scrolls the list.
    static constexpr float kTapSlop = 20.0f;

    E2D_CREATE_FUNC(ShopLayer)

    bool init() override;
    void onEnter() override;
    // The press is kept to tell a tap from a scroll.
    void panelTouchBegan(const TouchAt& at) override;
    // A touch ending on a tab shows its page, a tap on a cell opens it.
    void panelTouchEnded(const TouchAt& at) override;
    void addButton() override;
    void removeButton() override;
    // The page shown, 1 to 4.
    virtual int getShopPage() const { return _shopPage; }
    virtual void setShopPage(int page) { _shopPage = page; }
    // On pages 3 and 4, the CommodityNum of the cell the next list build scrolls to the first
    // place; every build clears it.
    virtual int getChoosedItemID() const { return _choosedItemID; }
    virtual void setChoosedItemID(int id) { _choosedItemID = id; }
    // Does nothing.
    void scrollViewDidScroll(e2d::extension::ScrollView* view) override;

    // The list container position the next build restores when its x is not 0.
    e2d::Vec2 getSavedListOffset() const { return _savedListOffset; }
    void setSavedListOffset(const e2d::Vec2& offset) { _savedListOffset = offset; }

    // Builds the list of the shown page anew.
    void initCommodityList();
    // The close button: the backdrop fades and "fadeout" plays, whose end closes the shop.
    void moveoutLayerAction();
    // Gives the buttons back to the screen beneath, refreshes it and leaves it.
    void closeShop();
    // After a purchase: the list is built again where it is scrolled to.
    void refreshAfterPurchase() override;

    e2d::extension::ScrollView* getScrollView() const { return _scrollView.get(); }
    e2d::Layer* getContainer() const { return _container.get(); }

    e2d::Sprite* closeShopLayer = nullptr;
    e2d::Sprite* menuBG = nullptr;
    e2d::LayerColor* moveLayerBG = nullptr;
    e2d::Sprite* pageTag1 = nullptr;
    e2d::Sprite* pageTag2 = nullptr;
    e2d::Sprite* pageTag3 = nullptr;
    e2d::Sprite* pageTag4 = nullptr;

protected:
    // A member may be missing; the timelines report to the shop from its entry on.
    ShopLayer()
        : ScenePanel("ShopLayer", Style::Plain)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
    void fadedOut() override { closeShop(); }
    // The cell of a tap at the point (in the shop's space) starts its purchase or info pop-up.
    void openCellAt(const e2d::Vec2& point);

    int _shopPage = 1;
    int _choosedItemID = 0;
    e2d::Vec2 _savedListOffset;
    e2d::Vec2 _touchStart;
    e2d::RefPtr<e2d::extension::ScrollView> _scrollView;
    e2d::RefPtr<e2d::Layer> _container;
};

E2D_SCREEN_LOADER(ShopLayer, LayerLoader)
