#pragma once
// The snowball mode's battle layer (game mode 1): a 200 s run in which the endless wave plans
// follow each other from the saved wave level on, with the snowball boss on the field. The
// run ends when the time is up (the saved level goes up by one) or a monster breaks through,
// and books the collected gold, the mask's bonus and the diamonds on the endless result panel.
#include "battle/GameScene.h"

class GameScene_SnowBallMode : public GameScene {
public:
    static e2d::Scene* scene();
    // Null when the battle layer's set-up fails.
    static GameScene_SnowBallMode* create();

    bool init() override;
    void update(float dt) override;

    virtual int getWaveCount() const { return WaveCount; }
    virtual void setWaveCount(int count) { WaveCount = count; }

protected:
    GameScene_SnowBallMode() = default;

private:
    // State 8: every monster and projectile leaves the field.
    void clearField();

    int WaveCount = 0;
};
