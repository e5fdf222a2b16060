#pragma once
// The endless-modes menu (root of "endless_menu.sbi"), opened over the main menu: a tap on one
// of its two mode pictures opens that mode's entry pop-up over it; a pointing hand invites to
// the snowball mode once the menu has faded in; its one image button closes it.
#include <array>

#include "2d/Layer.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/NodeLoaderListener.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"

namespace e2d {
class Sprite;
}

class EndlessPointChooseLayer : public e2d::Layer,
                                public scenebuilder::SBMemberVariableAssigner,
                                public ZBButtonDelegate,
                                public scenebuilder::SBAnimationManagerDelegate,
                                public scenebuilder::NodeLoaderListener {
public:
    // The pointing hand's tag.
    static constexpr int kHandTag = 99;

    E2D_CREATE_FUNC(EndlessPointChooseLayer)
    ~EndlessPointChooseLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void onNodeLoadFinished(e2d::Node* node, scenebuilder::NodeLoader* nodeLoader) override;
    void completedAnimationSequenceNamed(const char* name) override;
    void addButton() override;
    // Only the menu's own close button: the screen beneath keeps whatever else is registered.
    void removeButton() override;

    // The close button: the backdrop fades out and "fadeout" plays, then closeLayerSelector.
    void moveoutLayerAction();
    void closeLayerSelector();
    // The hand pointing at the snowball mode, in place of any earlier one.
    void showPointingHand();

    e2d::Sprite* startSnowmanGameBtn = nullptr;
    e2d::Sprite* startHitAirForceGameBtn = nullptr;
    e2d::Sprite* closeLayerBtn = nullptr;
    e2d::Sprite* bg_mask = nullptr;
    e2d::Sprite* menuBG = nullptr;

protected:
    EndlessPointChooseLayer() = default;

private:
    std::array<scenemembers::Slot, 5> members();
    // Reads the mode's pop-up and adds it over the menu with the buttons.
    void openModePopup(const char* fileName);

    e2d::RefPtr<e2d::EventListenerTouchOneByOne> touchListener;
};

E2D_SCREEN_LOADER(EndlessPointChooseLayer, LayerLoader)
