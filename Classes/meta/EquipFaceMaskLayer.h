#pragma once
// The short show of putting a face mask on (root of "mask_equip.sbi"): the hero's hair with
// the mask over it, a large picture of the mask, the equip sound and, at 1.4 s, the effect of
// "facemask_equip_eft_spr.sbi". At 3.5 s it hands the buttons back to the screen beneath
// (in a battle: to the HUD, and the battle goes on) and removes itself. The opener sets
// faceMaskID, hands it the buttons and adds it; the worn mask is saved by the opener.
#include "2d/Layer.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "extension/ScrollView.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"

namespace e2d {
class Sprite;
}

class EquipFaceMaskLayer : public e2d::Layer,
                           public scenebuilder::SBMemberVariableAssigner,
                           public ZBButtonDelegate,
                           public e2d::extension::ScrollViewDelegate {
public:
    static constexpr float kEffectAt = 1.4f;
    static constexpr float kEndAt = 3.5f;

    E2D_CREATE_FUNC(EquipFaceMaskLayer)
    ~EquipFaceMaskLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    // Nothing: the show has no buttons.
    void addButton() override;
    void removeButton() override;

    // Builds and times the show.
    void initSkillInfo();
    // The end: the buttons go back by the kind of the parent, the show leaves.
    void skillGetEnd();

    // The mask shown; the opener sets it before the show enters.
    int faceMaskID = 1;

    e2d::Sprite* hairSpr = nullptr;
    e2d::Sprite* facemaskSpr = nullptr;

protected:
    EquipFaceMaskLayer() = default;

private:
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(EquipFaceMaskLayer, LayerLoader)
