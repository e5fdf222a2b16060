#pragma once
// The panel that ends an online battle (root of "PVP_result.sbi"). The local field reads it,
// sets resultType and adds it over itself: a won match shows the win animation with its light
// effects, a lost one the lose animation, both lost neither. It sets the ready state back to 0
// and gives no reward; both buttons leave: the session is disconnected (only over the local
// field), the iris closes over the battle and the main menu opens with the menu music.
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

#include <array>

namespace e2d {
class Label;
class Sprite;
}

class PVPResultLayer : public e2d::Layer,
                       public scenebuilder::SBMemberVariableAssigner,
                       public ZBButtonDelegate,
                       public scenebuilder::SBAnimationManagerDelegate,
                       public scenebuilder::NodeLoaderListener {
public:
    // The values of resultType.
    static constexpr int kBothLost = 0;
    static constexpr int kWon = 1;
    static constexpr int kLost = 2;
    // The values of exitChoice.
    static constexpr float kQuit = 1.0f;
    static constexpr float kContinue = 2.0f;
    // Local z-orders: the win animation, the panel's frame once shown, the light effects, and
    // the iris on the panel's parent.
    static constexpr int kWinAnimationZ = 8;
    static constexpr int kFrameZ = 10;
    // The result's word, over the frame, so nothing covers it.
    static constexpr int kWordZ = 11;
    static constexpr int kSparkleZ = 20;
    static constexpr int kIrisZ = 999;
    // How long the frame with the buttons stays hidden behind a win or loss animation.
    static constexpr float kFrameHiddenSeconds = 1.0f;
    // The word of each result: who won, in each window.
    static const char* resultWord(int resultType);

    E2D_CREATE_FUNC(PVPResultLayer)
    ~PVPResultLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void completedAnimationSequenceNamed(const char* name) override;
    void addButton() override;
    void removeButton() override;
    // Every member must have come with the file.
    void onNodeLoadFinished(e2d::Node* node, scenebuilder::NodeLoader* nodeLoader) override;

    // The quit and the continue button.
    void moveoutLayerAction();
    void moveOutLayerNextAction();
    // The two iris exits; both lead to the main menu after an online battle.
    void startGameSelector();
    void restartGameSelector();

    e2d::Sprite* bg_mask = nullptr;
    e2d::Sprite* menuBG = nullptr;
    e2d::Sprite* quitGame = nullptr;
    e2d::Sprite* nextGame = nullptr;
    float exitChoice = 0.0f;
    // The result's word; made on entry.
    e2d::Label* resultLabel = nullptr;
    // Written by the local field after the file is read and before the panel is added.
    int resultType = kBothLost;

protected:
    PVPResultLayer() = default;

private:
    std::array<scenemembers::Slot, 4> members();
    void showResult();
    // The result's word on the animation's ribbon, in the frame's middle above the buttons.
    void showResultWord();
    // The frame with the buttons hides while the animation plays, then shows over it.
    void holdFrameBack();
    void leave(float choice);
    // True while the panel sits over the local field of an online battle.
    bool overOnlineField() const;

    e2d::RefPtr<e2d::EventListenerTouchOneByOne> touchListener;
};

E2D_SCREEN_LOADER(PVPResultLayer, LayerLoader)
