#pragma once
// Demonstration 4 (root of "GuideLayer4.sbi"): the rolling stone skill. After a drag without a
// shot the hand rests beside the stone skill's slot, fades away, and the cannon throws a stone
// that lands on the ground line and rolls into a column of seven monsters, hurting each once
// with a burst of debris and raising dust while it is fast. Aimed automatic fire runs from
// the drag's end to the script's end at step 5.
#include "base/Macros.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScreenLoader.h"
#include "tutorials/Guide_Base.h"

class BulletStone;

class Guide_4 : public Guide_Base {
public:
    E2D_CREATE_FUNC(Guide_4)

    static constexpr int kEndStep = 5;

    void autoFire(float dt);
    void cannonFire() override;
    // Throws the stone along the cannon's angle.
    void cannonFireIce() override;

    e2d::Sprite* skilItem4 = nullptr;
    e2d::Sprite* skilItem3 = nullptr;

protected:
    Guide_4();
    const char* className() const override { return "Guide_4"; }
    std::vector<scenemembers::Slot> memberSlots() override;
    void afterAimDots() override;
    void addMonsters() override;
    void afterLandingMark() override;
    void afterSchedule() override;
    void runStep(float dt) override;
    void battlePass(float dt) override;

private:
    void stonePass(BulletStone* stone, float dt);
    void addStoneDust(BulletStone* stone);
};

E2D_SCREEN_LOADER(Guide_4, LayerLoader)
