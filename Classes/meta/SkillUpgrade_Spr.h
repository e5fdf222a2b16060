#pragma once
// The upgrade result over the upgrade panel (root of "skill_upgrade_1.sbi"): the weapon's
// figures before and after the new level, with arrows between them. It takes no input (its
// listener never swallows, so the panel beneath keeps working), plays its opening and its
// "fadeout" by itself and removes itself when "fadeout" ends.
#include <string>

#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/WholeFade.h"

namespace e2d {
class Label;
}

class SkillUpgrade_Spr : public e2d::Sprite,
                         public scenebuilder::SBMemberVariableAssigner,
                         public scenebuilder::SBAnimationManagerDelegate {
public:
    E2D_CREATE_FUNC(SkillUpgrade_Spr)
    ~SkillUpgrade_Spr() override;

    bool init() override;
    void onEnter() override;
    // The file's "fadeout" fades the root, and the result with it as one picture.
    void visit(e2d::Renderer* renderer, const e2d::Mat4& parentTransform, uint32_t parentFlags) override;
    void onExit() override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void completedAnimationSequenceNamed(const char* name) override;
    // The skill id and the level reached, set by the opener before the pop-up enters.
    virtual int getBoxID() const { return _boxID; }
    virtual void setBoxID(int id) { _boxID = id; }
    virtual int getBoxLevel() const { return _boxLevel; }
    virtual void setBoxLevel(int level) { _boxLevel = level; }
    virtual bool getIsLock() const { return _isLock; }
    virtual void setIsLock(bool lock) { _isLock = lock; }

    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event);
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event);
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event);
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event);

    void initSkillUpgrade_Spr();

    // A weapon's figure (1 first, 2 second; only skill 2 has a second) at the level index 0 to
    // 8; 0 for any other skill, figure or index.
    static float figure(int skillId, int which, int index);
    // "%.0f" of a figure.
    static std::string figureText(int skillId, int which, int index);

    e2d::Label* lab1 = nullptr;
    e2d::Label* lab2 = nullptr;
    e2d::Label* lab3 = nullptr;
    e2d::Label* lab4 = nullptr;
    e2d::Sprite* introduction1 = nullptr;
    e2d::Sprite* introduction2 = nullptr;
    e2d::Sprite* arrow1 = nullptr;
    e2d::Sprite* arrow2 = nullptr;

protected:
    SkillUpgrade_Spr() = default;

private:
    int _boxID = 0;
    int _boxLevel = 0;
    bool _isLock = false;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
    WholeFade _fade;
};

E2D_SCREEN_LOADER(SkillUpgrade_Spr, SpriteLoader)
