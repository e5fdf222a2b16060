#pragma once
// The short show of putting a face mask on (root of "mask_equip.sbi"): the hero's hair with
// the mask over it, a large picture of the mask, the equip sound and, at 1.4 s, the effect of
// "facemask_equip_eft_spr.sbi". At 3.5 s it hands the buttons back to the screen beneath
// (in a battle: to the HUD, and the battle goes on) and removes itself. The opener sets
// faceMaskID, hands it the buttons and adds it; the worn mask is saved by the opener.
#include "extension/ScrollView.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Sprite;
}

class EquipFaceMaskLayer : public ScenePanel, public e2d::extension::ScrollViewDelegate {
public:
    static constexpr float kEffectAt = 1.4f;
    static constexpr float kEndAt = 3.5f;

    E2D_CREATE_FUNC(EquipFaceMaskLayer)

    bool init() override;
    // The show starts as it enters.
    void onEnter() override;
    // Nothing: the show has no buttons.
    void addButton() override;

    // Builds and times the show.
    void initSkillInfo();
    // The end: the buttons go back by the kind of the parent, the show leaves.
    void skillGetEnd();

    // The mask shown; the opener sets it before the show enters.
    int faceMaskID = 1;

    e2d::Sprite* hairSpr = nullptr;
    e2d::Sprite* facemaskSpr = nullptr;

protected:
    EquipFaceMaskLayer()
        : ScenePanel("EquipFaceMaskLayer", Style::Plain)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
};

E2D_SCREEN_LOADER(EquipFaceMaskLayer, LayerLoader)
