#pragma once
// The result panel of a snowball or air-force run (root of "EndLessFaildLayer.sbi"): the mode
// scene books the run and fills the three counts before the panel enters; the panel shows
// them and leads back, through the iris, to the main menu or to the endless-modes menu over
// it. It books nothing itself. A button's choice is carried out when "fadeout" ends.
#include <array>

#include "2d/Layer.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/NodeLoaderListener.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "screens/BattleExit.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"

namespace e2d {
class Label;
class Sprite;
}

class EndLessFaildLayer : public e2d::Layer,
                          public scenebuilder::SBMemberVariableAssigner,
                          public ZBButtonDelegate,
                          public scenebuilder::SBAnimationManagerDelegate,
                          public scenebuilder::NodeLoaderListener {
public:
    // The values of leaveChoice.
    static constexpr float kBackToMenu = 1.0f;
    static constexpr float kPlayAgain = 2.0f;
    // The endless-modes menu's z-order over the main menu (the leaving panels share it).
    static constexpr int kEndlessMenuZ = battleexit::kEndlessMenuZ;
    // The iris's local z-order on the battle layer.
    static constexpr int kIrisZ = 999;

    E2D_CREATE_FUNC(EndLessFaildLayer)
    ~EndLessFaildLayer() override;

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

    void moveoutLayerAction();
    void moveOutLayerNextAction();
    // Close the iris over the battle, then the main menu; or the main menu with the
    // endless-modes menu over it.
    void startGameSelector();
    void restartGameSelector();

    e2d::Sprite* bg_mask = nullptr;
    e2d::Sprite* menuBG = nullptr;
    e2d::Sprite* backToMenuBtn = nullptr;
    e2d::Sprite* openRankBtn = nullptr;
    e2d::Label* goldLab = nullptr;
    e2d::Label* additionGoldLab = nullptr;
    e2d::Label* diamondLab = nullptr;
    // Why coins went missing: shown only when some sank at sea.
    e2d::Label* seaNoteLab = nullptr;
    // The title says why the run ended: its time ran out, or a monster broke through.
    e2d::Label* endTitleLab = nullptr;
    // Written by the mode scene before the panel enters.
    float goldCount = 0.0f;
    float additionGoldCount = 0.0f;
    float diamondCount = 0.0f;
    // Dropped gold and diamonds that fell into the sea in the run, uncredited.
    int sunkCount = 0;
    bool timeUp = false;
    float leaveChoice = 0.0f;

protected:
    EndLessFaildLayer() = default;

private:
    std::array<scenemembers::Slot, 9> members();
    void runFadeout(float choice);
    // The iris on the battle layer, then the main menu; with the endless menu over it when
    // asked and the battle was an endless run.
    void leaveFor(bool endlessMenu);
    void openMenu(bool endlessMenu, bool fromEndlessRun);

    e2d::RefPtr<e2d::EventListenerTouchOneByOne> touchListener;
};

E2D_SCREEN_LOADER(EndLessFaildLayer, LayerLoader)
