#pragma once
// The try-out notice (root of "mask_guide2.sbi") at the start of a level that lends a face
// mask: the hero wearing the lent mask with its name and the equip effect. It takes every touch,
// has no buttons, and after 3.5 s lets the level start go on (battle state 16).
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

class FaceMaskTryOutGuide : public e2d::Layer,
                            public scenebuilder::SBMemberVariableAssigner,
                            public ZBButtonDelegate,
                            public e2d::extension::ScrollViewDelegate {
public:
    // When the notice ends, from its entry.
    static constexpr float kShowSeconds = 3.5f;

    E2D_CREATE_FUNC(FaceMaskTryOutGuide)
    ~FaceMaskTryOutGuide() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    // The notice has no buttons.
    void addButton() override;
    void removeButton() override;
    // The lent mask; set by the battle before the notice enters.
    virtual int getFaceMaskID() const { return FaceMaskID; }
    virtual void setFaceMaskID(int id) { FaceMaskID = id; }

    // The pictures, the equip effect at 1.4 s and the end at 3.5 s.
    void initSkillInfo();
    // The battle goes on with its level start and takes the buttons back; the notice goes.
    void moveoutLayerAction();

    e2d::Sprite* faceMaskNameSpr = nullptr;
    e2d::Sprite* hairSpr = nullptr;
    e2d::Sprite* facemaskSpr = nullptr;
    e2d::Sprite* bg_mask = nullptr;

protected:
    FaceMaskTryOutGuide() = default;

private:
    std::array<scenemembers::Slot, 4> members();

    int FaceMaskID = 1;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(FaceMaskTryOutGuide, LayerLoader)
