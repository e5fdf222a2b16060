#pragma once
// The notice of a face mask obtained (root of "mask_get.sbi"), opened by a battle's face-mask
// award and by the shop after a mask purchase: the mask's picture, name and stars; the mask is
// saved as newly owned at level 1 and the obtaining tasks are counted. Close hands the screen
// beneath back; equip wears the mask at once and shows the equip effect in the notice's place.
#include <array>

#include "2d/Layer.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "extension/ScrollView.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"

namespace e2d {
class Sprite;
}

class FaceMaskGetGuide : public e2d::Layer,
                         public scenebuilder::SBMemberVariableAssigner,
                         public ZBButtonDelegate,
                         public e2d::extension::ScrollViewDelegate {
public:
    // The guide hand's tag and z-order, and the z-order of the equip effect it opens.
    static constexpr int kHandTag = 99;
    static constexpr int kHandZ = 100;
    static constexpr int kEquipZ = 999;

    E2D_CREATE_FUNC(FaceMaskGetGuide)
    ~FaceMaskGetGuide() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void addButton() override;
    void removeButton() override;
    // The mask obtained; set by the opener before the notice enters.
    virtual int getFaceMaskID() const { return FaceMaskID; }
    virtual void setFaceMaskID(int id) { FaceMaskID = id; }
    // Kept for the openers; the notice behaves the same for every value.
    virtual int getShowType() const { return ShowType; }
    virtual void setShowType(int type) { ShowType = type; }

    // The pictures, the saved state and level, the task progress.
    void initSkillInfo();
    // The close, by the screen beneath: a battle goes on towards its win panel, the main menu
    // and its banner take the buttons, any other screen takes them back.
    void moveoutLayerAction();
    // Wears the mask and replaces the notice by the equip effect.
    void equitFaceMaskSelector();

    e2d::Sprite* faceMaskIcon = nullptr;
    e2d::Sprite* faceMaskNameSpr = nullptr;
    e2d::Sprite* bg_mask = nullptr;
    e2d::Sprite* starSpr = nullptr;
    e2d::Sprite* closeLayer = nullptr;
    e2d::Sprite* gotoShop = nullptr;

protected:
    FaceMaskGetGuide() = default;

private:
    std::array<scenemembers::Slot, 6> members();
    void addGuideHand();

    int FaceMaskID = 0;
    int ShowType = 1;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(FaceMaskGetGuide, LayerLoader)
