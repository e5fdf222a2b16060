#pragma once
// The panel that ends an online battle (root of "PVP_result.sbi"). The local field reads it,
// sets resultType and adds it over itself: a won match shows the win animation with its light
// effects, a lost one the lose animation, both lost neither. It sets the ready state back to 0
// and gives no reward; both buttons leave: the session is disconnected (only over the local
// field), the iris closes over the battle and the main menu opens with the menu music.
#include "scenebuilder/LayerLoader.h"
#include "screens/TwoWayPanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Label;
class Sprite;
}

class PVPResultLayer : public TwoWayPanel {
public:
    // The values of resultType.
    static constexpr int kBothLost = 0;
    static constexpr int kWon = 1;
    static constexpr int kLost = 2;
    // The values of exitChoice.
    static constexpr float kQuit = kFirstWay;
    static constexpr float kContinue = kSecondWay;
    // Local z-orders: the win animation, the panel's frame once shown and the light effects
    // (the iris is on the panel's parent).
    static constexpr int kWinAnimationZ = 8;
    static constexpr int kFrameZ = 10;
    // The result's word, over the frame, so nothing covers it.
    static constexpr int kWordZ = 11;
    static constexpr int kSparkleZ = 20;
    // How long the frame with the buttons stays hidden behind a win or loss animation.
    static constexpr float kFrameHiddenSeconds = 1.0f;
    // The word of each result: who won, in each window.
    static const char* resultWord(int resultType);

    E2D_CREATE_FUNC(PVPResultLayer)

    // The match is over: the ready state goes back, and the result shows.
    void onEnter() override;
    void addButton() override;

    // The quit and the continue way; both lead to the main menu after an online battle.
    void startGameSelector() override;
    void restartGameSelector() override;

    e2d::Sprite* menuBG = nullptr;
    e2d::Sprite* quitGame = nullptr;
    e2d::Sprite* nextGame = nullptr;
    float exitChoice = 0.0f;
    // The result's word; made on entry.
    e2d::Label* resultLabel = nullptr;
    // Written by the local field after the file is read and before the panel is added.
    int resultType = kBothLost;

protected:
    PVPResultLayer()
        : TwoWayPanel("PVPResultLayer", Style::Timelined)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
    void fadedOut() override { takeWay(exitChoice); }
    void showResult();
    // The result's word on the animation's ribbon, in the frame's middle above the buttons.
    void showResultWord();
    // The frame with the buttons hides while the animation plays, then shows over it.
    void holdFrameBack();
    // Leaves the session over an online field and takes the way at once.
    void choose(float choice) override;
    // True while the panel sits over the local field of an online battle.
    bool overOnlineField() const;
};

E2D_SCREEN_LOADER(PVPResultLayer, LayerLoader)
