#pragma once
// The face-mask purchase hint (root of "mask_buy.sbi"), opened by the main menu and the level map
// after a battle fought with a lent mask: the mask's picture, name, a line about it and its
// stars, a close button and a button to the shop's face-mask page with the mask chosen. Showing
// it puts a still locked mask on sale.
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

class FaceMaskBuyGuide : public e2d::Layer,
                         public scenebuilder::SBMemberVariableAssigner,
                         public ZBButtonDelegate,
                         public e2d::extension::ScrollViewDelegate {
public:
    // The shop page of the face masks.
    static constexpr int kMaskShopPage = 3;

    E2D_CREATE_FUNC(FaceMaskBuyGuide)
    ~FaceMaskBuyGuide() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void addButton() override;
    // Unregisters the hint's own two buttons only: the banner and the screen beneath keep theirs.
    void removeButton() override;
    // The mask offered; set by the opener before the hint enters.
    virtual int getFaceMaskID() const { return FaceMaskID; }
    virtual void setFaceMaskID(int id) { FaceMaskID = id; }

    // The pictures of the offered mask; a locked mask goes on sale.
    void initSkillInfo();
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
    e2d::Sprite* bg_mask = nullptr;

protected:
    FaceMaskBuyGuide() = default;

private:
    std::array<scenemembers::Slot, 8> members();

    int FaceMaskID = 0;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(FaceMaskBuyGuide, LayerLoader)
