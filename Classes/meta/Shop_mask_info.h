#pragma once
// The pop-up the shop opens on the row of a face mask the player owns (root of
// "shop_maskInfo.sbi"): the mask's description picture and icon, and one button that closes
// it. Nothing is bought or changed.
#include "meta/ShopGoodPopup.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScreenLoader.h"

class Shop_mask_info : public ShopGoodPopup {
public:
    E2D_CREATE_FUNC(Shop_mask_info)
    ~Shop_mask_info() override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void addButton() override;

    // The mask's description picture and icon.
    void initShop_mask_info();

    e2d::Sprite* wordSpr = nullptr;
    e2d::Sprite* iconSpr = nullptr;
    e2d::Sprite* btn2 = nullptr;

protected:
    Shop_mask_info() = default;
    void fill() override { initShop_mask_info(); }
};

E2D_SCREEN_LOADER(Shop_mask_info, SpriteLoader)
