#pragma once
// The face-mask purchase hint (root of "mask_buy.sbi"), opened by the main menu and the level map
// after a battle fought with a lent mask: the mask's picture, name, a line about it and its
// stars, a close button and a button to the shop's face-mask page with the mask chosen. Showing
// it puts a still locked mask on sale.
#include "meta/FaceMaskNotice.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Sprite;
}

class FaceMaskBuyGuide : public FaceMaskNotice {
public:
    // The shop page of the face masks.
    static constexpr int kMaskShopPage = 3;

    E2D_CREATE_FUNC(FaceMaskBuyGuide)

    // The backdrop fades in.
    void onEnter() override;
    void addButton() override;
    // Unregisters the hint's own two buttons only: the banner and the screen beneath keep theirs.
    void removeButton() override;

    // The pictures of the offered mask; a locked mask goes on sale.
    void initSkillInfo() override;
    // The close: the banner of a menu or map beneath registers again, the buttons go back to
    // the parent, and the hint is removed.
    void moveoutLayerAction();
    // The shop on its face-mask page with the mask chosen, in the hint's place.
    void gotoshopSelector();

    e2d::Sprite* faceMaskIcon = nullptr;
    e2d::Sprite* faceMaskNameSpr = nullptr;
    e2d::Sprite* faceMaskWordSpr = nullptr;
    e2d::Sprite* starSpr = nullptr;
    e2d::Sprite* closeLayer = nullptr;
    e2d::Sprite* gotoShop = nullptr;
    e2d::Sprite* black_mask = nullptr;

protected:
    FaceMaskBuyGuide()
        : FaceMaskNotice("FaceMaskBuyGuide", 0)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
};

E2D_SCREEN_LOADER(FaceMaskBuyGuide, LayerLoader)
