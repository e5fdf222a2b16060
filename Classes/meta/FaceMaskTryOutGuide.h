#pragma once
// The try-out notice (root of "mask_guide2.sbi") at the start of a level that lends a face
// mask: the hero wearing the lent mask with its name and the equip effect. It takes every touch,
// has no buttons, and after 3.5 s lets the level start go on (battle state 16).
#include "meta/FaceMaskNotice.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Sprite;
}

class FaceMaskTryOutGuide : public FaceMaskNotice {
public:
    // When the notice ends, from its entry.
    static constexpr float kShowSeconds = 3.5f;

    E2D_CREATE_FUNC(FaceMaskTryOutGuide)

    // The notice has no buttons.
    void addButton() override;
    void removeButton() override;

    // The pictures, the equip effect at 1.4 s and the end at 3.5 s.
    void initSkillInfo() override;
    // The battle goes on with its level start and takes the buttons back; the notice goes.
    void moveoutLayerAction();

    e2d::Sprite* faceMaskNameSpr = nullptr;
    e2d::Sprite* hairSpr = nullptr;
    e2d::Sprite* facemaskSpr = nullptr;

protected:
    FaceMaskTryOutGuide()
        : FaceMaskNotice("FaceMaskTryOutGuide", 1)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
};

E2D_SCREEN_LOADER(FaceMaskTryOutGuide, LayerLoader)
