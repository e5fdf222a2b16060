#pragma once
// Demonstration 2 (root of "GuideLayer2.sbi"): automatic fire and the ice shot. One drag aims
// the cannon without a shot; the cannon then fires by itself every 0.8 s at the leftmost
// monster; the hand points at the ice skill's slot, an ice shot freezes what it strikes while
// the slot shows its cool-down sweep, and a closing wait ends the script at step 5.
#include "base/Macros.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScreenLoader.h"
#include "tutorials/Guide_Base.h"

class Guide_2 : public Guide_Base {
public:
    E2D_CREATE_FUNC(Guide_2)

    static constexpr int kEndStep = 5;

    // Every 0.8 s of scheduler time: the hero and the cannon fire one aimed shot in steps 2 to 4.
    void autoFire(float dt);
    // One normal shot at the leftmost monster.
    void cannonFire() override;
    // One ice shot along the cannon's angle.
    void cannonFireIce() override;

    e2d::Sprite* skilItem4 = nullptr;

protected:
    Guide_2();
    const char* className() const override { return "Guide_2"; }
    std::vector<scenemembers::Slot> memberSlots() override;
    void afterAimDots() override;
    void addMonsters() override;
    void afterLandingMark() override;
    void afterSchedule() override;
    void runStep(float dt) override;
    void battlePass(float dt) override;
    void afterWalk(MonsterBase* monster, float dt) override;
};

E2D_SCREEN_LOADER(Guide_2, LayerLoader)
