#pragma once
// The air-force mode's battle layer (game mode 3): a 120 s run of short waves of flying money
// carriers, 8 s apart, from the saved wave count on, with one skill button of its own. The run
// ends when the time is up (the saved count goes up by one) or a flyer reaches the line, and
// books the collected gold, the mask's bonus and the diamonds on the endless result panel.
#include "battle/GameScene.h"

class GameScene_HitAirForceMode : public GameScene {
public:
    static e2d::Scene* scene();
    // Null when the battle layer's set-up fails.
    static GameScene_HitAirForceMode* create();

    ~GameScene_HitAirForceMode() override;
    bool init() override;
    void update(float dt) override;
    // Skill 4's button alone (skill id 2), with skill 4 at level 1 or more.
    void initSkillArray() override;

    virtual int getWaveCount() const { return WaveCount; }
    virtual void setWaveCount(int count) { WaveCount = count; }

protected:
    GameScene_HitAirForceMode() = default;

private:
    int WaveCount = 0;
};
