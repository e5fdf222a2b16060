#pragma once
// The thirty-day login rewards (root of "login_reward.sbi"): one claim a day, in day order,
// of the cell whose day is the saved "rewarddaycount". The main menu opens it on entry once a
// local calendar day; today's cell can be claimed while nothing was claimed on this day.
#include "2d/Layer.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"

namespace e2d {
class Sprite;
}

class LoginRewardLayer : public e2d::Layer, public scenebuilder::SBMemberVariableAssigner, public ZBButtonDelegate {
public:
    E2D_CREATE_FUNC(LoginRewardLayer)
    ~LoginRewardLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void addButton() override;
    void removeButton() override;

    // Draws every day cell from the saved day counter and the claim-open flag.
    void initRewardItem();
    // Pays today's reward and moves the counter on; nothing while the claim is closed.
    void getRewardSelector();
    // The buttons go back to the screen beneath, which removes the pop-up.
    void closeLayerSelector();

    // Set by the opener before the pop-up enters: today's cell can be claimed.
    bool getClaimOpen() const { return _claimOpen; }
    void setClaimOpen(bool open) { _claimOpen = open; }

    // The days of rewards: past the last the pop-up no longer opens.
    static constexpr int kRewardDays = 30;

    // The opening rule of the main menu: while days are left and the pop-up has not been
    // shown on this local calendar day, it is read, added at z-order 999 and given the
    // screen's buttons; the claim is open when nothing was claimed on this day. Null when
    // nothing opened.
    static LoginRewardLayer* openOnMenuEntry(e2d::Node* screen);
    // True while nothing was claimed on this local calendar day.
    static bool isClaimOpenToday();

    e2d::Sprite* bg_mask = nullptr;
    e2d::Sprite* menuBG = nullptr;
    e2d::Sprite* itemLayer = nullptr;
    e2d::Sprite* closeLayerBtn = nullptr;

protected:
    LoginRewardLayer() = default;

private:
    bool _claimOpen = false;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(LoginRewardLayer, LayerLoader)
