#pragma once
// Demonstration 1 (root of "GuideLayer1.sbi"): aiming and firing. After a pause the hand drags
// down, the cannon lowers its barrel with the aim dots and the landing marker following, and
// fires; after another pause the hand drags up and the cannon fires again. Two monsters walk
// in and take the shots. The script ends at step 5.
#include "base/Macros.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScreenLoader.h"
#include "tutorials/Guide_Base.h"

class Guide_1 : public Guide_Base {
public:
    E2D_CREATE_FUNC(Guide_1)

    // The step the script stops at; a host that sees it writes the next value.
    static constexpr int kEndStep = 5;

protected:
    Guide_1();
    const char* className() const override { return "Guide_1"; }
    void addMonsters() override;
    void runStep(float dt) override;

private:
    // After a drag: the hero's and the cannon's shot, then the shot itself.
    void shotAfterDrag();
};

E2D_SCREEN_LOADER(Guide_1, LayerLoader)
