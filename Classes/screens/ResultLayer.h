#pragma once
// The win panel over a won campaign battle (root of "result.sbi"): the win skeleton with the
// stars of the difficulty, light and sparkles, the victory sound, the level's reward with the
// face-mask bonus paid into the purse, and the bookkeeping of the win (analytics, daily slot 4,
// first clear, combo counters, frontier, unlocks, main tasks). Its two buttons, live from 4.1 s,
// leave the battle through the iris for the main menu or the level map.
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
class Label;
class Sprite;
}

class ResultLayer : public e2d::Layer,
                    public scenebuilder::SBMemberVariableAssigner,
                    public ZBButtonDelegate,
                    public scenebuilder::SBAnimationManagerDelegate,
                    public scenebuilder::NodeLoaderListener {
public:
    // Local z-order of the sparkles and of the guide hand.
    static constexpr int kSparkleZ = 20;
    static constexpr int kHandZ = 100;

    E2D_CREATE_FUNC(ResultLayer)
    ~ResultLayer() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    // The timelines' ends trigger nothing.
    void completedAnimationSequenceNamed(const char*) override { }
    // The buttons are registered by the timed step of the opening.
    void addButton() override { }
    void removeButton() override;
    void onNodeLoadFinished(e2d::Node* node, scenebuilder::NodeLoader* nodeLoader) override;

    // Kind 2 shows the extra text, 1 hides it; fills the labels and pays the reward.
    void initResultLab(int kind);
    // Books the win.
    void addUserProgress();
    void addGuideMaskSpr1();
    void quitGameSelector();
    void nextGameSelector();
    void showLayerAction();

    e2d::Sprite* bg_mask = nullptr;
    e2d::Sprite* menuBG = nullptr;
    e2d::Sprite* quitGame = nullptr;
    e2d::Sprite* nextGame = nullptr;
    e2d::Label* winTitle = nullptr;
    e2d::Label* loseShowContent = nullptr;
    e2d::Label* checkPointLab = nullptr;
    e2d::Label* additionGoldLab = nullptr;
    e2d::Label* allGoldLab = nullptr;
    // 0 both buttons work, 1 quit stays unregistered, 2 next stays unregistered.
    int disabledButton = 0;

protected:
    ResultLayer() = default;

private:
    std::array<scenemembers::Slot, 9> members();
    void addSparkle();
    void showPanelBody();
    void enableButtons();
    // The iris over the battle, the panel hidden; full music unless it is off.
    void leave(void (ResultLayer::*then)());
    void openMenu();
    void openLevelMap();

    e2d::RefPtr<e2d::EventListenerTouchOneByOne> touchListener;
};

E2D_SCREEN_LOADER(ResultLayer, LayerLoader)
