#pragma once
// One purchase of a shop good (root of "shop_question.sbi" for face masks, which the player
// confirms, and of "shop_question2.sbi" for every other good, which the opener hides and buys
// at once): it takes the price in gold or diamonds, delivers the good, reports it to the main
// tasks and, for diamonds, to analytics, and shows the success pop-up, the face-mask award or
// the shortage prompt. Then the opener rebuilds its list and the confirmation leaves.
#include "meta/ShopGoodPopup.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScreenLoader.h"

class BuyConfirmSpr : public ShopGoodPopup {
public:
    // The success pop-up lies this far above the confirmation, on the screen under the opener.
    static constexpr int kSuccessZ = 1300;
    // The face-mask award over the opener.
    static constexpr int kMaskAwardZ = 999;
    // The shortage prompt over the opener.
    static constexpr int kShortageZ = 12;

    E2D_CREATE_FUNC(BuyConfirmSpr)
    ~BuyConfirmSpr() override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void addButton() override;

    // The question picture, and for a face mask its picture and icon (children tagged 1, 2).
    void initBuyConfirmSpr();
    // The purchase; ends by removing the confirmation from the opener.
    void buyItemSelector();
    // The analytics report of a purchase paid with diamonds.
    void costDiamondSendMessage(ShopItemDTO* dto);

    e2d::Sprite* wordSpr = nullptr;
    e2d::Sprite* btn1 = nullptr;
    e2d::Sprite* btn2 = nullptr;

protected:
    BuyConfirmSpr() = default;
    void fill() override { initBuyConfirmSpr(); }

private:
    // Delivers the paid good; the screen that took the buttons (the face-mask award), or null
    // when they go back to the opener.
    e2d::Node* deliver(ShopItemDTO* dto);
    e2d::Node* deliverMask(int maskId);
    // The shortage prompt over the opener with the buttons; null when none could open.
    e2d::Node* showShortage(int priceType);
    void showSuccess(int boxId, int count);
};

E2D_SCREEN_LOADER(BuyConfirmSpr, SpriteLoader)
