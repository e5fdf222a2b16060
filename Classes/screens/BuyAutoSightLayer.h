#pragma once
// The auto-aim purchase over a running battle (root of "automitic_buy.sbi"),
// opened by the HUD, which has paused the battle: the auto-aim packs as shop
// rows, each bought with one tap. Its close lets the battle run on at its own
// speed.
#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "base/RefPtr.h"
#include "extension/ScrollView.h"
#include "meta/Purchase.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

class BuyAutoSightLayer : public ScenePanel, public e2d::extension::ScrollViewDelegate, public purchase::ListScreen {
public:
    // A release this far or farther from its press is no tap.
    static constexpr float kTapReach = 20.0f;
    static constexpr float kCellGap = 30.0f;

    E2D_CREATE_FUNC(BuyAutoSightLayer)

    bool init() override;
    void onEnter() override;
    // The press is kept to tell a tap from a drag.
    void panelTouchBegan(const TouchAt& at) override;
    // A tap on a pack buys it.
    void panelTouchEnded(const TouchAt& at) override;

    void addButton() override;
    // Unregisters the close button only.
    void removeButton() override;
    // After a purchase: the list again at its position, and the HUD's count of
    // auto-aim uses.
    void refreshAfterPurchase() override;

    // (Re)builds the list of the auto-aim packs, at containerOffset when its x is
    // not 0.
    void initCommodityList();
    // The close button: fades the backdrop and plays "fadeout", whose end closes.
    void moveoutLayerAction();
    // Lets the battle beneath run on and removes the pop-up.
    void closeShop();

    e2d::Sprite* closeBuyAutoSightLayer = nullptr;
    e2d::Sprite* menuBG = nullptr;
    e2d::LayerColor* moveLayerBG = nullptr;

    e2d::RefPtr<e2d::extension::ScrollView> listScrollView;
    e2d::RefPtr<e2d::Layer> listContainer;
    e2d::Vec2 containerOffset;
    e2d::Vec2 touchBeganPoint;

protected:
    // The four members must come with the file.
    BuyAutoSightLayer()
        : ScenePanel("BuyAutoSightLayer", Style::Timelined)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
    void fadedOut() override { closeShop(); }
    // The purchase of the cell's pack, through the hidden confirmation.
    void buyPackOf(e2d::Node* cell);
};

E2D_SCREEN_LOADER(BuyAutoSightLayer, LayerLoader)
