#pragma once
// The notice of a face mask obtained (root of "mask_get.sbi"), opened by a battle's face-mask
// award and by the shop after a mask purchase: the mask's picture, name and stars; the mask is
// saved as newly owned at level 1 and the obtaining tasks are counted. Close hands the screen
// beneath back; equip wears the mask at once and shows the equip effect in the notice's place.
#include "meta/FaceMaskNotice.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Sprite;
}

class FaceMaskGetGuide : public FaceMaskNotice {
public:
    // The guide hand's tag and z-order, and the z-order of the equip effect it opens.
    static constexpr int kHandTag = 99;
    static constexpr int kHandZ = 100;
    static constexpr int kEquipZ = 999;

    E2D_CREATE_FUNC(FaceMaskGetGuide)

    // The guide hand points at the equip button.
    void onEnter() override;
    void addButton() override;
    // Kept for the openers; the notice behaves the same for every value.
    virtual int getShowType() const { return ShowType; }
    virtual void setShowType(int type) { ShowType = type; }

    // The pictures, the saved state and level, the task progress.
    void initSkillInfo() override;
    // The close, by the screen beneath: a battle goes on towards its win panel, the main menu
    // and its banner take the buttons, any other screen takes them back.
    void moveoutLayerAction();
    // Wears the mask and replaces the notice by the equip effect.
    void equitFaceMaskSelector();

    e2d::Sprite* faceMaskIcon = nullptr;
    e2d::Sprite* faceMaskNameSpr = nullptr;
    e2d::Sprite* starSpr = nullptr;
    e2d::Sprite* closeLayer = nullptr;
    e2d::Sprite* gotoShop = nullptr;

protected:
    FaceMaskGetGuide()
        : FaceMaskNotice("FaceMaskGetGuide", 0)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
    void addGuideHand();

    int ShowType = 1;
};

E2D_SCREEN_LOADER(FaceMaskGetGuide, LayerLoader)
