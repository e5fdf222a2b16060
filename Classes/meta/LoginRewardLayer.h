#pragma once
// The thirty-day login rewards (root of "login_reward.sbi"): one claim a day, in day order,
// of the cell whose day is the saved "rewarddaycount". The main menu opens it on entry once a
// local calendar day; today's cell can be claimed on a day later than the last claim's.
#include "base/RefPtr.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Sprite;
}

class LoginRewardLayer : public ScenePanel {
public:
    E2D_CREATE_FUNC(LoginRewardLayer)

    bool init() override;
    // The backdrop fades in and the cells are drawn.
    void onEnter() override;
    // A touch ending on an open cell claims it.
    void panelTouchEnded(const TouchAt& at) override;
    void addButton() override;

    // Draws every day cell from the saved day counter and the claim-open flag.
    void initRewardItem();
    // Pays today's reward and moves the counter on; nothing while the claim is closed.
    void getRewardSelector();
    // The buttons go back to the screen that held them (the parent unless the opener named
    // another), which shows what the claim changed; the pop-up is removed.
    void closeLayerSelector();

    // Set by the opener before the pop-up enters: today's cell can be claimed.
    bool getClaimOpen() const { return _claimOpen; }
    void setClaimOpen(bool open) { _claimOpen = open; }

    // The days of rewards: past the last the pop-up no longer opens.
    static constexpr int kRewardDays = 30;

    // The opening rule of the main menu: while days are left and the pop-up has not been
    // shown on this local calendar day or a later one, it is read, added at z-order 999 and
    // given the screen's buttons, with the claim open as isClaimOpenToday says. Null when
    // nothing opened. `holder` is a screen over `screen` that holds the buttons (the way from a
    // defeat to the upgrades); the pop-up takes them from it and gives them back to it.
    static LoginRewardLayer* openOnMenuEntry(e2d::Node* screen, e2d::Node* holder = nullptr);
    // True when this local calendar day is later than the day of the last claim: a day the
    // clock went back to opens nothing.
    static bool isClaimOpenToday();

    e2d::Sprite* menuBG = nullptr;
    e2d::Sprite* itemLayer = nullptr;
    e2d::Sprite* closeLayerBtn = nullptr;

protected:
    LoginRewardLayer()
        : ScenePanel("LoginRewardLayer", Style::Lenient)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;

    bool _claimOpen = false;
    e2d::RefPtr<e2d::Node> _holder;
};

E2D_SCREEN_LOADER(LoginRewardLayer, LayerLoader)
