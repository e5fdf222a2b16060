#pragma once
// The short pop-up of a completed purchase (root of "BuySuccess_1.sbi"): the picture of what
// was bought and how many.
#include "meta/CountPopup.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScreenLoader.h"

class BuySuccessSpr : public CountPopup {
public:
    // What was bought (BoxID).
    static constexpr int kDiamond = 1;
    static constexpr int kStrength = 2;
    static constexpr int kGold = 3;
    static constexpr int kAutoSight = 4;

    E2D_CREATE_FUNC(BuySuccessSpr)
    ~BuySuccessSpr() override;

    // The count, always, and the picture of BoxID.
    void initBuySuccessSpr();

protected:
    BuySuccessSpr()
        : CountPopup("BuySuccessSpr")
    {
    }
    void fill() override { initBuySuccessSpr(); }
};

E2D_SCREEN_LOADER(BuySuccessSpr, SpriteLoader)
