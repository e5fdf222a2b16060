#pragma once
// Demonstration 5 (root of "GuideLayer5.sbi"): automatic fire and the missile skill. Ten
// monsters walk in on up to four height bands; after a drag down the cannon fires by itself,
// aimed for a while, then a timed drag turns it up, the hand moves onto the missile skill's
// slot and a missile showers the field with rings of shrapnel. The script ends at step 6.
#include "base/Macros.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScreenLoader.h"
#include "tutorials/Guide_Base.h"

class BulletMissiles;

class Guide_5 : public Guide_Base {
public:
    E2D_CREATE_FUNC(Guide_5)

    static constexpr int kEndStep = 6;

    void autoFire(float dt);
    // A plain ball, aimed at the leftmost monster in steps 1, 2, 5 and 6.
    void cannonFire() override;
    // Launches the missile along the cannon's angle.
    void cannonFireIce() override;

    e2d::Sprite* skilItem4 = nullptr;
    e2d::Sprite* skilItem3 = nullptr;
    e2d::Sprite* skilItem2 = nullptr;

protected:
    Guide_5();
    const char* className() const override { return "Guide_5"; }
    std::vector<scenemembers::Slot> memberSlots() override;
    void afterAimDots() override;
    void addMonsters() override;
    void afterLandingMark() override;
    void afterSchedule() override;
    void runStep(float dt) override;
    void battlePass(float dt) override;
    void afterWalk(MonsterBase* monster, float dt) override;

private:
    // Step 3, the timed drag up: the hand climbs 250 points, then the step runs out its timer.
    void runOwnStep(float dt) override;
    // The end of step 2: the slow motion starts again unless the hand is already showing.
    void slowIfHandHidden();
    // A ring of ten shrapnel pieces around the missile, entered in the new projectiles.
    void releaseRing(BulletMissiles* missile, e2d::__Array* newBullets);
};

E2D_SCREEN_LOADER(Guide_5, LayerLoader)
