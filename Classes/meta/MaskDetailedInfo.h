#pragma once
// The detail of one face mask (root of "mask_single.sbi"), opened by the face-mask list over
// itself: picture, name, quality, stars and the properties panel of the mask's level, with
// the action button by the mask's state (dress, undress, buy in the shop, or a disabled
// picture) and the star upgrade for gold or diamonds. A short purse opens the not-enough
// prompt. Closing through "fadeout" hands the buttons back to the list and, for an owned
// mask, rebuilds the list on that mask's page.
#include "extension/ScrollView.h"
#include "math/Vec2.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Label;
class Sprite;
}
class FaceMaskInfoDTO;
class FaceMaskLevelInfo;

class MaskDetailedInfo : public ScenePanel, public e2d::extension::ScrollViewDelegate {
public:
    // The guide hand and the star effect carry this tag.
    static constexpr int kHandTag = 99;
    static constexpr float kUpgradeEffectScale = 1.4f;

    E2D_CREATE_FUNC(MaskDetailedInfo)

    bool init() override;
    void onEnter() override;
    // The mask shown.
    virtual int getChoosedID() const { return _choosedID; }
    virtual void setChoosedID(int id) { _choosedID = id; }
    void scrollViewDidScroll(e2d::extension::ScrollView* view) override;
    void scrollViewDidZoom(e2d::extension::ScrollView* view) override;
    // Shows and registers the buttons for the mask's state.
    void addButton() override;

    // Draws the mask's picture, stars, price and properties panel.
    void initMaskInfoLayer();
    // The dress button: the mask is worn and the equip show opens.
    void chooseTheMaskSelector();
    // The undress button: no mask is worn.
    void removeTheMaskSelector();
    // The buy button: the shop opens on the face-mask page with this mask chosen.
    void buyTheMaskSelector();
    // The upgrade button: one star for the price of the current level.
    void upgradeItemSelector();
    // The close button: "fadeout" plays and the backdrop fades.
    void runcloseLayerAnimation();
    // Hides the detail; 0.1 s later the buttons go back to the list and the detail leaves.
    void closeLayerSelector();
    // Reports a diamond upgrade from the level row to the analytics client.
    void costDiamondSendMessage(FaceMaskLevelInfo* row, FaceMaskInfoDTO* mask);
    // The star effect at the position on the parent.
    void showUpgradeAnimation(const e2d::Vec2& position, float scale, e2d::Node* parent);
    // The end of the star effect.
    void removeFromParent(e2d::Node* node);

    e2d::Sprite* closeLayerBtn = nullptr;
    e2d::Sprite* chooseTheMask = nullptr;
    e2d::Sprite* maskInfoBG = nullptr;
    e2d::Sprite* upGradeBtn = nullptr;
    e2d::Sprite* upgradeMoneyIcon = nullptr;
    e2d::Label* upgradeMoneyLab = nullptr;
    e2d::Sprite* starLevelWordSpr = nullptr;
    e2d::Sprite* faceMaskQualitySpr = nullptr;
    e2d::Sprite* faceMaskShowSpr = nullptr;
    e2d::Sprite* faceMaskNameSpr = nullptr;
    e2d::Node* starLayer = nullptr;
    e2d::Sprite* singleBtnPosSpr = nullptr;

    // The removeFromParent name of the base class stays reachable.
    using e2d::Node::removeFromParent;

protected:
    // A member may be missing; the timelines report to the detail from its entry on.
    MaskDetailedInfo()
        : ScenePanel("MaskDetailedInfo", Style::Plain)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
    void fadedOut() override { closeLayerSelector(); }
    void finishClose();

    int _choosedID = 0;
};

E2D_SCREEN_LOADER(MaskDetailedInfo, LayerLoader)
