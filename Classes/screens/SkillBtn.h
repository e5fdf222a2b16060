#pragma once
// One round skill button of the battle HUD: an icon over a background, a radial cool-down
// shade, a touch highlight, rising smoke while ready and a short flash when the cool-down
// ends. A touch on a ready button while the battle runs fires one skill operation of the
// battle layer (`View`) and starts the cool-down. A new button is ready at once.
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "base/EventListenerTouch.h"
#include "base/LegacyString.h"
#include "base/RefPtr.h"

class GameScene;

class SkillBtn : public e2d::Sprite {
public:
    // Tag of the skill prompts the battle puts beside the placeholders.
    static constexpr int kSkillPromptTag = 1025;
    // Tag of a smoke puff.
    static constexpr int kSmokeTag = 4;

    // An operation of the battle layer that a skill id fires.
    typedef void (GameScene::*SkillOperation)();
    // The operation of the skill id; null for an id outside the table (it fires nothing).
    static SkillOperation skillOperation(int skillID);

    // The button a face mask gives the battle: its skill id, its icon, its cool-down (the worn
    // level's property `coolDownProperty`, or `coolDown` seconds when that is 0) and the
    // properties (digits) that the button and its skill read.
    struct FaceMaskButton {
        int faceMaskID;
        int skillID;
        const char* icon;
        int coolDownProperty;
        float coolDown;
        const char* reads;
    };
    // Null for a mask without a button.
    static const FaceMaskButton* faceMaskButton(int faceMaskID);

    static SkillBtn* create();
    ~SkillBtn() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    virtual float getCoolDownTime() const { return CoolDownTime; }
    virtual void setCoolDownTime(float time) { CoolDownTime = time; }
    virtual float getBaseCoolDownTime() const { return BaseCoolDownTime; }
    virtual void setBaseCoolDownTime(float time) { BaseCoolDownTime = time; }
    virtual float getCoolDownTimer() const { return CoolDownTimer; }
    virtual void setCoolDownTimer(float timer) { CoolDownTimer = timer; }
    virtual int getSkillID() const { return SkillID; }
    virtual void setSkillID(int id) { SkillID = id; }
    virtual e2d::Node* getView() const { return View; }
    virtual void setView(e2d::Node* view) { View = view; }
    virtual int getSkillLevel() const { return SkillLevel; }
    virtual void setSkillLevel(int level) { SkillLevel = level; }
    virtual e2d::__String* getSkillIconName() const { return SkillIconName.get(); }
    virtual void setSkillIconName(e2d::__String* name) { SkillIconName = name; }

    // Background and icon are image file names; the int is not used (the battle passes 1).
    void initSkillBtn(e2d::__String* background, e2d::__String* icon, int unused, float coolDown, int skillID);
    // Fires the skill of `SkillID` on the battle layer and starts the cool-down.
    void start(float unused);
    // The ready flash of "cool_time.plist".
    void showBlinkAnimate();
    // Action callbacks: remove a finished effect node from its parent.
    void removeNode(e2d::Node* node);
    using e2d::Node::removeFromParent;
    void removeFromParent(e2d::Node* node);

    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event);
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event);
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event);
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event);

    bool isButtonReady() const { return isReady; }
    e2d::Sprite* getIcon() const { return icon.get(); }
    e2d::Sprite* getTouchHighlight() const { return touchHighlight.get(); }
    e2d::ProgressTimer* getCoolDownShade() const { return coolDownShade.get(); }
    e2d::SpriteBatchNode* getBackSmoke() const { return backSmoke.get(); }
    e2d::SpriteBatchNode* getFrontSmoke() const { return frontSmoke.get(); }

protected:
    SkillBtn() = default;

private:
    void emitPuff(bool front);

    float CoolDownTime = 0.0f;
    float BaseCoolDownTime = 0.0f;
    float CoolDownTimer = 0.0f;
    int SkillID = 0;
    e2d::Node* View = nullptr; // weak: the battle layer outlives its HUD's buttons
    int SkillLevel = 0;
    e2d::RefPtr<e2d::__String> SkillIconName;

    e2d::RefPtr<e2d::Sprite> icon;
    e2d::RefPtr<e2d::ProgressTimer> coolDownShade;
    e2d::RefPtr<e2d::Sprite> touchHighlight;
    e2d::RefPtr<e2d::SpriteBatchNode> backSmoke;
    e2d::RefPtr<e2d::SpriteBatchNode> frontSmoke;
    float smokeTimer = 0.05f;
    bool isReady = true;
    bool isTouched = false;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> touchListener;
};
