#pragma once
// The level map's reward offer after three won battles in a row (root of
// "guide_win_3times.sbi", and of the two-defeats tip "guide_fail_twice.sbi" with box 9): a
// chooser of five face masks that only the two arrows slide, and a try button that pays 5
// diamonds for the challenge battle, level 4-7 at difficulty 9 with the picked mask lent.
// The back button fades it out and gives the buttons back to the level map beneath.
#include <array>

#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/LegacyArray.h"
#include "base/RefPtr.h"
#include "extension/ScrollView.h"
#include "scenebuilder/NodeLoaderListener.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/WholeFade.h"
#include "toolkit/ZBButton.h"

namespace e2d {
class Layer;
class LayerColor;
}

class ComboWinTipLayer : public e2d::Sprite,
                         public PanelTouches,
                         public scenebuilder::SBMemberVariableAssigner,
                         public ZBButtonDelegate,
                         public scenebuilder::SBAnimationManagerDelegate,
                         public e2d::extension::ScrollViewDelegate,
                         public scenebuilder::NodeLoaderListener {
public:
    // What the trial costs and the level record of the challenge.
    static constexpr int kTrialDiamonds = 5;
    static constexpr int kChallengeChapter = 4;
    static constexpr int kChallengeLevel = 7;
    static constexpr int kChallengeDifficulty = 9;
    static constexpr int kChallengeCost = 8;
    static constexpr float kChallengeReward = 8000.0f;
    // The box id of the two-defeats tip.
    static constexpr int kTwoDefeatsBox = 9;

    E2D_CREATE_FUNC(ComboWinTipLayer)
    ~ComboWinTipLayer() override;

    bool init() override;
    void onEnter() override;
    // The file's "fadeout" fades the root, and the tip with it as one picture.
    void visit(e2d::Renderer* renderer, const e2d::Mat4& parentTransform, uint32_t parentFlags) override;
    void onExit() override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void onNodeLoadFinished(e2d::Node* node, scenebuilder::NodeLoader* nodeLoader) override;
    void completedAnimationSequenceNamed(const char* name) override;
    // The offer does not act on these two; the openers set them.
    virtual int getBoxID() const { return BoxID; }
    virtual void setBoxID(int id) { BoxID = id; }
    virtual bool getIsLock() const { return IsLock; }
    virtual void setIsLock(bool lock) { IsLock = lock; }
    // The screen beneath; not retained (it is the offer's parent).
    virtual e2d::Node* getLastNode() const { return LastNode; }
    virtual void setLastNode(e2d::Node* node) { LastNode = node; }
    void addButton() override;
    void removeButton() override;
    // The offered mask ids as decimal texts.
    virtual e2d::__Array* getMaskArray() const { return MaskArray.get(); }
    virtual void setMaskArray(e2d::__Array* masks) { MaskArray = masks; }

    // Builds the chooser in maskmoveLayerBG with the mask at CurrentIndex in the middle.
    void initComboWinTipLayer();
    // Slides the icons by one place: -1 brings the left one into the middle, +1 the right one.
    void moveMaskLayerSelector(int direction);
    // An icon that slid past either end of the five places moves to the other end.
    void checkEndPos(e2d::Node* icon);
    // The try button: pays the trial or gives way to the not-enough-diamonds prompt.
    void gotoBattle();
    // The challenge's level, flag and lent mask, and the iris into the loading screen.
    void startGameSelector();
    // The back button: the "fadeout" timeline, then closeLayerSelector.
    void moveoutCloseLayer();
    void closeLayerSelector();

    int getCurrentIndex() const { return CurrentIndex; }
    int getCurrentMaskID() const { return CurrentMaskID; }
    e2d::extension::ScrollView* getMaskScrollView() const { return MaskScrollView; }
    e2d::Layer* getMaskContainer() const { return MaskContainer; }

    e2d::Sprite* maskNameLab = nullptr;
    e2d::Sprite* maskLeftBtn = nullptr;
    e2d::Sprite* maskRightBtn = nullptr;
    e2d::Sprite* btn1 = nullptr;
    e2d::Sprite* btn2 = nullptr;
    e2d::LayerColor* maskmoveLayerBG = nullptr;

protected:
    ComboWinTipLayer()
        : PanelTouches(this, Space::OnScreen)
    {
    }
    // The mask arrows turn the page on their release.
    void panelTouchEnded(const TouchAt& at) override;

private:
    std::array<scenemembers::Slot, 6> members();
    // Shows the mask's name picture and makes it the picked one.
    void pickMask(int maskId);

    int BoxID = 0;
    bool IsLock = false;
    e2d::Node* LastNode = nullptr;
    e2d::extension::ScrollView* MaskScrollView = nullptr; // a child of maskmoveLayerBG
    e2d::Layer* MaskContainer = nullptr;                  // the scroll view's container
    int CurrentIndex = 1;
    int CurrentMaskID = 0;
    e2d::RefPtr<e2d::__Array> MaskArray;
    WholeFade _fade;
    int MoveoutType = 0;
};

E2D_SCREEN_LOADER(ComboWinTipLayer, SpriteLoader)
