#pragma once
// The weapon-upgrade panel (root of "menu.sbi"): one UpgradeItem row per shell skill under
// upgradeItemLayer (the row's tag is its skill id), a close button and a dark backdrop. It is
// added over the main menu, the level map or the face-mask list and takes every touch; a touch
// released on a row's info button opens that skill's info pop-up. Closing refreshes the
// banner of the screen beneath.
#include <array>

#include "2d/Layer.h"
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "extension/ScrollView.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/NodeLoaderListener.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"

class MainMenu : public e2d::Layer,
                 public scenebuilder::SBMemberVariableAssigner,
                 public ZBButtonDelegate,
                 public e2d::extension::ScrollViewDelegate,
                 public scenebuilder::SBAnimationManagerDelegate,
                 public scenebuilder::NodeLoaderListener {
public:
    E2D_CREATE_FUNC(MainMenu)
    ~MainMenu() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void completedAnimationSequenceNamed(const char* name) override;
    virtual e2d::Node* getBanner() const { return _banner; }
    virtual void setBanner(e2d::Node* banner) { _banner = banner; }
    void addButton() override;
    void removeButton() override;
    // The three members must have come with the file.
    void onNodeLoadFinished(e2d::Node* node, scenebuilder::NodeLoader* nodeLoader) override;

    // The close button: plays "fadeout", whose end closes the panel.
    void layerMoveOutSelector();
    // Hands the buttons back to the parent, refreshes its banner and removes the panel.
    void closeLayerSelector();
    // Rebuilds every row for the current levels and gold: screens closing over the panel call it.
    void initUpgradeItemLayer();
    // Removes the node from its parent with cleanup (an action sequence's last step).
    void removeFromParent(e2d::Node* node);
    using e2d::Node::removeFromParent;

    e2d::Layer* upgradeItemLayer = nullptr;
    e2d::Sprite* bg_mask = nullptr;
    e2d::Sprite* closeLayerBtn = nullptr;

protected:
    MainMenu() = default;

private:
    std::array<scenemembers::Slot, 3> members();
    // The info pop-up of the row whose info button holds the point, if any.
    void openSkillInfoAt(const e2d::Vec2& point);

    e2d::Node* _banner = nullptr; // not retained: the banner belongs to the screen beneath
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(MainMenu, LayerLoader)
