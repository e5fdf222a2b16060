#pragma once
// A weapon's figures at one level (root of "Skill_Info_1.sbi" to "Skill_Info_4.sbi", one per
// skill), opened over the upgrade panel from a row's info button. It takes the panel's buttons
// and every touch while shown; its close button plays "fadeout", whose end hands the buttons
// back to the panel.
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"

namespace e2d {
class Label;
}

class Skill_Info_Spr : public e2d::Sprite,
                       public PanelTouches,
                       public scenebuilder::SBMemberVariableAssigner,
                       public scenebuilder::SBAnimationManagerDelegate,
                       public ZBButtonDelegate {
public:
    E2D_CREATE_FUNC(Skill_Info_Spr)
    ~Skill_Info_Spr() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void completedAnimationSequenceNamed(const char* name) override;
    // The skill id and the level shown (at least 1), set by the opener before the pop-up enters.
    virtual int getBoxID() const { return _boxID; }
    virtual void setBoxID(int id) { _boxID = id; }
    virtual int getBoxLevel() const { return _boxLevel; }
    virtual void setBoxLevel(int level) { _boxLevel = level; }
    virtual bool getIsLock() const { return _isLock; }
    virtual void setIsLock(bool lock) { _isLock = lock; }
    void addButton() override;
    void removeButton() override;

    void initSkill_Info_Spr();
    // The close button: plays "fadeout".
    void moveoutLayerSelector();
    // Hands the buttons back to the panel beneath and removes the pop-up.
    void closeLayerSelector();

    e2d::Label* lab1 = nullptr;
    e2d::Label* lab2 = nullptr;
    e2d::Label* lab3 = nullptr;
    e2d::Sprite* closeLayerBtn = nullptr;

protected:
    Skill_Info_Spr()
        : PanelTouches(this, Space::OnScreen)
    {
    }

private:
    int _boxID = 0;
    int _boxLevel = 0;
    bool _isLock = false;
};

E2D_SCREEN_LOADER(Skill_Info_Spr, SpriteLoader)
