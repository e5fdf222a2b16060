#pragma once
// A panel that ends a battle with two ways out, one button each: the first and the second
// choice, taken by startGameSelector and restartGameSelector through the iris over the battle.
#include "toolkit/ScenePanel.h"

class TwoWayPanel : public ScenePanel {
public:
    static constexpr float kFirstWay = 1.0f;
    static constexpr float kSecondWay = 2.0f;
    // The iris's local z-order on the battle layer.
    static constexpr int kIrisZ = 999;

    // The first and the second button.
    void moveoutLayerAction() { choose(kFirstWay); }
    void moveOutLayerNextAction() { choose(kSecondWay); }
    virtual void startGameSelector() = 0;
    virtual void restartGameSelector() = 0;

protected:
    using ScenePanel::ScenePanel;

    // What a button does with its choice.
    virtual void choose(float choice) = 0;
    // Takes the way chosen; none before a choice is made.
    void takeWay(float choice)
    {
        if (choice == kFirstWay)
            startGameSelector();
        else if (choice == kSecondWay)
            restartGameSelector();
    }
};
